#pragma once
// The scene switcher of the menus, the mode screens and the fight's pause and results panels.
// Screens store what the next scene needs and ask it for the next scene by name; it owns the game
// mode entry, the back-to-menu memory "MenuScene", the loading sequence, the per-mode routers and
// leaving a fight by game mode (with the loss a quit costs in the career and online).
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
struct AudioClip;
}
class Load_Career_Fighters;
class SelectionScene;

class LoadLevel : public eng::Component {
  MMA_COMPONENT(LoadLevel)

  bool Connected_Bool = false;
  bool BackBtn = false;
  bool DelayBool = false;
  eng::GameObject* UIBlockerGO = nullptr;
  eng::GameObject* LoadingScreen = nullptr;
  bool SelectionSceneBool = false;
  std::string currentLevelName;
  bool OfflineBool = false;
  bool DoNotCalcLooseBool = false;
  std::vector<eng::GameObject*> mmb;
  Load_Career_Fighters* Career_Load_Script = nullptr;
  SelectionScene* SelectionScript = nullptr;
  const eng::AudioClip* BoostSound = nullptr;
  eng::GameObject* FlashLightsGO = nullptr;
  eng::GameObject* PleaseConnectToGoogleplayBorder = nullptr;
  int YourStageInt = 0;
  bool isQuitting = false;

  // A load this switcher started is still to come (a switcher kept across scenes starts afresh).
  bool loadStarted() const;

  void LoadLevelFunc(std::string sceneName);
  void LoadLevelFunc_Multiplayer(std::string sceneName);
  void SaveGameMode(std::string gameMode);
  void LoadLevel_League(std::string gameMode);
  void LoadLevel_Challenge(std::string gameMode);
  void LoadLevel_Tournament(std::string gameMode);
  void ContinuePO();
  void TournamentBackToAdequateScene();
  void Exit_InGame();
  void LoseOnQuit();
  void QuitExit();
  void SetLocation(std::string location);
  void OpenPanel(std::string panelName);
  void AnimationTrigger(std::string triggerName);
  void Play2Anims();
  void LoadLevel2(std::string sceneName);
  void LoadLevelFunc2(std::string sceneName);

  eng::Routine StartLoading(std::string sceneName);
  eng::Routine MultiplayerServer_Lose(float waitSeconds, int experience);

 private:
  // True while this scene already has a load under way: a second request is ignored, so a double
  // press never loads twice or books a quit twice.
  bool LoadPending() const;
  static std::string RememberedMenu();
  void ShowLoading();
  void Load(const std::string& sceneName);
  // The stage a router works with: the stage entry when stored, else the last one read.
  int StageOf(const std::string& stageEntry);
  void RouteChallengeClass(const std::string& weightWord, const std::string& shortWord);
  void RouteTournamentClass(const std::string& weightWord, const std::string& shortWord,
                            const std::string& sceneWithoutFighter);
  void RoutePlayOffs();

  void MarkLoadStarted();
  long loadStartedAt_ = -1;  // the world's scene-load count when this switcher started a load
};
