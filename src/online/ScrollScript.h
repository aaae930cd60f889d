#pragma once
// The online lobby's event strip: eight tiles in a horizontal strip that snaps to one tile at a
// time, each event with its experience requirement, entry fee and rewards (all from
// online::EventTable, the file the results board pays from). Sits on the object that carries the
// strip's scroll bar and the lobby's scene switcher.
//
// - Opening (Awake): tiles recorded in "Multiplayer_Unlocked_Stages.txt" are marked and shown
//   open; the texts are filled; the bar goes to the stored "MultiplayerEvent" (clamped to the
//   strip) and again 0.5 s later.
// - Every frame: a touch that began or ended clears DraggingBool, a moving one sets it. The
//   highlight pass picks the tile within half a step of the bar; only 0.75 s after a touch ended
//   does the bar glide to it (critically damped, from rest), so the strip never snaps before the
//   first touch.
// - UnlockStage(k): experience strictly above the tile's requirement opens it (sound, lock
//   dissolve, the tile's start button) and records it once in the file.
// - TEST_LoadLevelIfClicked: starts the highlighted event when the gold covers the fee and there
//   is energy; charges the fee through the gold counter and hands over through "EmptyScene".
#include <vector>

#include "fighters/GameKeys.h"
#include "platform/Component.h"
#include "platform/Routine.h"

class PlaySingleAudio;
class GlobalGoldScript;
class LoadLevel;
namespace eng {
class Text;
class Scrollbar;
class ScrollRect;
}  // namespace eng

class ScrollScript : public eng::Component {
  MMA_COMPONENT(ScrollScript)

  PlaySingleAudio* deniedSound = nullptr;
  eng::GameObject* BtnClickGo = nullptr;
  std::vector<int> XP_Requirement_Int, XP_Reward_Int, Gold_Prices_Int, EntyFee_Int, Abillity_Int;
  std::vector<eng::Text*> XPRequrementText, EntyFee, GoldPrice, XPReward, AbillityPoints;
  std::vector<eng::GameObject*> unlockableStages;
  std::vector<eng::GameObject*> unlockedStages;
  std::vector<eng::GameObject*> ScrollrectObjects;
  std::vector<float> ALL_Pos;
  float StepLength = 0;
  bool DraggingBool = false;
  float speedF = 1;
  int Samecounter = 0;
  float TimerF = 0;
  int oldInt = 0;
  eng::GameObject* GlobalGoldScript = nullptr;
  eng::GameObject* BeepSoundGO = nullptr;
  // The strip's view, moved with the bar.
  eng::ScrollRect* strip = nullptr;

  static constexpr const char* kUnlockedFile = mma::keys::FileOf<mma::keys::save::Multiplayer_Unlocked_Stages>;
  // Half the step between two of eight tiles: the highlight window.
  static constexpr float kHalfStep = 0.07142855f;
  static constexpr float kSnapAfter = 0.75f;

  void Awake() override;
  void Update() override;

  void UnlockStage(int k);
  void TEST_LoadLevelIfClicked();
  void ShowAgain();
  // One frame's strip logic without the touches (tests drive it through the bar and DraggingBool).
  void Tick(float dt);

  float barValue() const;

 private:
  void SetBar(float value);
  void PositionOnStoredEvent();
  void SetBig(int tile, bool big);
  void HighlightPass();
  void ShowUnlocked(eng::GameObject* tile);
  eng::Routine DelayShowBig();
  eng::Routine RemoveLock(eng::GameObject* panel);
  eng::Routine FadeLock(eng::GameObject* panel);
};
