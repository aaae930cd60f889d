#pragma once
// The match director of the fight scene, on the "Controller" object. It stages the opening that the
// game mode and the arena call for (walk-outs, corner presentations, the greeting), puts both
// fighters on their start marks and releases them toward each other, rings the bell 2.75 s after
// the release and hands control to the player, the computer opponent and the round clock. It owns
// the flags other components poll and the helpers that freeze and restore the fighters.
//
// Opening steps are chains of timed routines. The automatic chain and the skip buttons (SkipScript)
// may start the same step twice, so every step is guarded by a one-shot flag; once the opening is
// skipped to the fight or the fighters have been released, no pending opening step runs any more.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Animator;
class AudioSource;
class MeshRenderer;
class Rigidbody;
class Text;
}  // namespace eng

class AI_Options;
class JoyStickShow;

namespace mma {

class Controller;
class HealthScript;
class InputScript;
class MidPosition;
class SkipScript;
class Sounds;
class SpawnScript;

class StartScript : public eng::Component {
  MMA_COMPONENT(StartScript)

  eng::Text* playerConnText = nullptr;
  eng::GameObject* startStaff = nullptr;
  eng::GameObject* endStaff = nullptr;
  eng::GameObject* BlueCrew = nullptr;
  eng::GameObject* RedCrew = nullptr;
  std::string blueCrewAnim;  // animator controllers by resource name
  std::string redCrewAnim;
  eng::GameObject* introCameraRED = nullptr;
  eng::GameObject* introCameraBLUE = nullptr;
  eng::GameObject* introPosPlayer = nullptr;
  std::string walkingAnim;
  std::vector<eng::GameObject*> spotlightBlicevi;
  std::vector<eng::GameObject*> BLUEStaff;
  std::vector<eng::GameObject*> REDStaff;
  std::vector<eng::GameObject*> Staff;
  bool SkipToBlueIntro = false;
  bool SkipToRedIntro = false;
  bool SkipToNajava = false;  // scene flag, expected off
  bool SkipToRedCorner = false;
  bool SkipToBlueCorner = false;
  eng::AudioSource* announcerSound = nullptr;
  eng::GameObject* cheeringAudioP1 = nullptr;
  eng::GameObject* cheeringAudioP2 = nullptr;
  AI_Options* OptionsS = nullptr;
  JoyStickShow* JoystickShowS = nullptr;
  eng::GameObject* JoyStickGO = nullptr;
  eng::GameObject* SoundsGO = nullptr;
  eng::GameObject* SoundGo = nullptr;  // plays the bell that starts a round
  eng::GameObject* Player1 = nullptr;
  eng::GameObject* Player2 = nullptr;
  bool StopBool = false;  // the release walk has ended
  eng::Vec3 StartPosPlayer1{};
  eng::Vec3 StartPosPlayer2{};
  eng::Vec3 StartRotationPlayer1{};  // Euler degrees
  eng::Vec3 StartRotationPlayer2{};
  eng::GameObject* RedCornerCam = nullptr;
  eng::GameObject* BlueCornerCam = nullptr;
  eng::GameObject* NextRoundCamGO = nullptr;
  eng::GameObject* MainCamera = nullptr;
  eng::GameObject* FirstStartCam = nullptr;
  eng::GameObject* RedCornerStart = nullptr;
  eng::GameObject* BlueCornerStart = nullptr;
  eng::GameObject* GroundLightsGO = nullptr;
  bool SkipStartBool = false;   // the opening was skipped straight to the fight
  bool SkipCornerBool = false;  // scene flag, expected off
  eng::GameObject* BigPlayerBorderGO = nullptr;
  eng::GameObject* Crowd3D = nullptr;
  eng::GameObject* Crowd2D = nullptr;
  eng::GameObject* FogEffectGO = nullptr;
  eng::GameObject* Normal_Fog = nullptr;
  std::vector<int> WarmingUpList;
  eng::MeshRenderer* Ring_Mesh = nullptr;
  Controller* Controller_Script = nullptr;
  eng::Animator* Player1_Animator = nullptr;
  eng::Animator* Player2_Animator = nullptr;

 private:
  eng::Rigidbody* Player1_rigidbody = nullptr;
  eng::Rigidbody* Player2_rigidbody = nullptr;
  InputScript* player1Inputscript = nullptr;
  InputScript* player2Inputscript = nullptr;
  HealthScript* Player1_HealthScript = nullptr;
  HealthScript* Player2_HealthScript = nullptr;

 public:
  MidPosition* PlayerMId_Script = nullptr;
  std::string Player1AnimationWarmUpString;  // a fighter's own taunt state; empty: a numbered taunt
  std::string Player2AnimationWarmUpString;
  eng::GameObject* refGreetSound = nullptr;
  std::vector<eng::GameObject*> greetPos;  // 0 the player's model, 1 the opponent's, 2 the referee
  std::string greetAnimator;
  std::string refGreetAnimator;
  std::string refDefaultAnimator;
  eng::GameObject* Ref = nullptr;     // the presentation referee
  eng::GameObject* Ref_AI = nullptr;  // the ring referee of the rounds
  eng::GameObject* greetCam = nullptr;
  eng::GameObject* greetScene = nullptr;
  eng::GameObject* betweenTheRoundsRefPos = nullptr;
  bool blockRef = false;  // the ring referee must stay hidden
  eng::GameObject* LogoTransitionGO = nullptr;
  eng::GameObject* optionsPanel = nullptr;
  eng::GameObject* optionsPanelFirstTime = nullptr;
  float Player1SpeedF = 0;
  float Player2SpeedF = 0;
  float Player1_IdleFloat = 0;
  float Player2_IdleFloat = 0;
  bool TutorialBool = false;  // scene flag: the in-ring tutorial drives the scene
  eng::GameObject* AttackBtnsGO = nullptr;
  static bool BetweenTheRoundBool;  // from a round's end until the next bell

 private:
  float addlife1 = 0;
  float addlife2 = 0;

 public:
  eng::GameObject* BetweenRoundAllGO = nullptr;
  eng::GameObject* Player1SittingPos = nullptr;
  eng::GameObject* Player2SittingPos = nullptr;
  eng::GameObject* GlasGO = nullptr;
  eng::GameObject* AttackBtns = nullptr;
  eng::GameObject* GroundBtns1 = nullptr;
  eng::GameObject* GroundBtns2 = nullptr;
  eng::GameObject* AllGround_PassivGO = nullptr;
  eng::GameObject* ScoreGO = nullptr;
  eng::GameObject* SkipBtn = nullptr;
  eng::GameObject* LaserLightsGO = nullptr;

 private:
  double StartDelayTimer = 0;  // seconds since the release; summed in double so 165 frames make 2.75 s
  bool StartDelaybool = false;

 public:
  bool StartGameBool = false;  // the release phase is running

 private:
  bool StartOutViewTimerBool = false;
  bool RedViewTimerBool = false;
  bool StartNewRoundTimerBool = false;
  float OutViewTimer = 0;
  float RedViewTimer = 0;
  float StartNewRoundTimer = 0;

 public:
  bool MP_MatchOver = false;

 private:
  bool alreadyLost = false;

 public:
  void Start() override;
  void Update() override;

  // The bell is armed: the release-to-bell timer runs.
  bool startDelayArmed() const { return StartDelaybool; }
  double startDelayTimer() const { return StartDelayTimer; }
  // The first start has run (once per fight).
  bool firstStartDone() const { return firstStartDone_; }

  // Opening routines.
  eng::Routine RedCornerIntro(int seconds);
  eng::Routine BlueCornerIntro(int seconds);
  eng::Routine StartRedCornerOn(float seconds);
  eng::Routine StartBlueCornerOn(float seconds);
  eng::Routine GreetScene(int seconds);
  eng::Routine StartFight(float seconds);
  eng::Routine ResetMiddle();
  eng::Routine SkipDelay(float seconds);
  eng::Routine SkipDelayOther(float seconds);
  eng::Routine FirstTimeOptions(float seconds);

  void RedCornerOn();
  void BlueCornerOn();
  void FirstStartFight();
  void EnableALL();

  // Freeze and restore.
  void DisableAnimations();
  void DisableAnimatorValues(eng::GameObject* fighter);
  void DisableInputScript();
  void PlayersOnStartPos();
  void ResetIt();

  // Bound in the scene.
  void NextFight();
  void EndFight();
  void ReturnTime();
  void DisableAnimationPlayer1();
  void DisableAnimationPlayer2();

 private:
  // The opening is over: skipped to the fight, or the fighters have been released.
  bool OpeningOver() const { return SkipStartBool || firstStartDone_; }
  // What tells the two corners' lead-ins apart: the skip flag, the camera, the log step, what follows.
  struct CornerLeadIn {
    bool StartScript::*skipped;
    eng::GameObject* StartScript::*camera;
    const char* step;
    void (StartScript::*present)();
  };
  eng::Routine CornerLeadInRoutine(float seconds, CornerLeadIn side);
  void TrainingSetUp();
  void Taunt(eng::Animator* animator, const std::string& warmUpState, int n) const;
  void ShowSkipButton(int index, bool on) const;
  void HideAllSkipButtons() const;
  void SetRingShininess(float value) const;
  void ShowModels(bool on) const;
  void ShowFighters(bool on) const;
  void PutOnStartMarks() const;
  void RestoreAnimatorFloats() const;
  void SetBothBool(const char* name, bool value) const;
  void SetBothLayerWeight(int layer, float weight) const;
  void EnableLookAt(bool on) const;
  void EnableCamera(eng::GameObject* cameraObject, bool on) const;
  void PlaceAt(eng::GameObject* object, const eng::GameObject* marker) const;
  void GiveController(eng::GameObject* model, const std::string& controller) const;
  void PlayLogoTransition() const;
  bool RefereeOff() const;
  eng::GameObject* PlayerModel() const;
  eng::GameObject* OpponentModel() const;
  Sounds* RingSounds() const;
  std::string GameMode() const;
  void LogStep(const char* text) const;

  SpawnScript* spawn_ = nullptr;
  SkipScript* skip_ = nullptr;
  bool firstStartDone_ = false;
  float openedAt_ = 0;  // game time of the director's start, for the log
 public:
  std::string refEnding;  // the referee's controller of the final scene, by resource name
  // The knock-down's referee: the ring referee's return mark and the counting controller.
  eng::GameObject* AIRefStartPos = nullptr;
  std::string refCounting;  // by resource name

  // The round side: the end of a round, the corner break and the quit that counts as a loss.
  void NextRound();
  void ResetBetweenRound();
  eng::Routine StopFight(float seconds);
  void NextRound1();
  void ShowNextRoundQuipment();
  void CoachBetweenRound();
  void CoachBetweenRoundReset();
  void OutsideViewNextRound();
  void RedConerView();
  void BackToOldCam();
  void OnApplicationQuit() override;
  eng::Routine MultiplayerServer_Lose(float seconds, int experience);
  // What the last corner break gave each fighter (before the defence factor).
  float cornerLife1() const { return addlife1; }
  float cornerLife2() const { return addlife2; }
  bool onlineLossSent() const { return alreadyLost; }
  // The results board has counted this fight's result (its board is up).
  bool ResultBooked() const;
  // An online fight left before its result: the loss that the server is sent, counted on the
  // preferences and on the online fighter's record.
  static void BookOnlineLoss();

 private:
  void CornerBreakViews(float dt);
  void RegenerateInCorner();
  void ResetGuardAndDodge() const;
  void SetBothInt(const char* name, int value) const;
  void LogCorner(const char* text) const;

  float roundEndedAt_ = 0;  // game time of the last round-end bell, for the log
};

// The corner break's regeneration of one fighter: life to regain (before the defence factor) and the
// stamina pool after the break.
struct CornerRegen {
  float amount = 0;       // a
  float startEnergy = 0;  // the new StartEnergy: doubled, at most the pool, at least 75
  float lifeFloat2 = 0;   // what UpdateLife adds, times the defence factor
};
CornerRegen CornerRegeneration(float life, float startLife, float startEnergy, float maxEnergyPool);

}  // namespace mma
