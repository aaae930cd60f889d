#pragma once
// The end-of-fight sequence on the fight scene's "Controller" object. From StartEndScene on it owns
// the scene: it freezes both fighters and the computer opponent, plays a stand-up or ground finish
// in slow motion while the loser falls as a ragdoll, stages the ring scene, replays the recorded
// knock-out at half playback speed until the player skips it, shows the arena, then the final ring
// scene with referee, corner crews and the announcer's verdict, and hands over to the results
// board. Decisions go straight to the arena view.
//
// The steps are chains of timed routines on the scaled clock. The automatic chain and the skip
// controls can reach the same step, so each stage (ring scene, replay, arena view, final scene)
// runs at most once; each step writes one "Ending: ..." log line with the real time since the end
// began.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Replay.h"

namespace eng {
class Animator;
class AudioSource;
struct AudioClip;
}  // namespace eng

class AI_Options;

namespace mma {

class Controller;
class SpawnScript;
class StartScript;
class TouchScript;

// The winner's "EndingInt" from a draw r in 99..103: with the big celebrations every r below 101
// becomes 100, without them every r below 103 becomes 102.
int WinnerEndingInt(int drawn, bool bigCelebration);

class Ending;
// How the fight ended, in words: "decision", "submission", "technical knock-out" (" (count-out)"
// when the fallen fighter was counted out, " on the ground" when ground strikes finished it),
// "knock-out" (" on the ground" when it ended there), else "ground finish" or "stoppage".
const char* EndingKind(const Ending& e);

class Ending : public eng::Component {
  MMA_COMPONENT(Ending)

  eng::GameObject* Player1GO = nullptr;
  eng::GameObject* Player2GO = nullptr;
  eng::GameObject* EndingFlashingUI = nullptr;
  eng::GameObject* AnnouncerGO = nullptr;    // optional
  eng::GameObject* LaserLightsGO = nullptr;  // optional
  eng::AudioSource* trippleBellEnd = nullptr;
  AI_Options* optionsScript = nullptr;
  const eng::AudioClip* KO_Sound = nullptr;
  bool EndingOnGroundBool = false;
  const eng::AudioClip* KO_Sound2 = nullptr;
  eng::GameObject* AmbientSoundGO = nullptr;
  const eng::AudioClip* LogoTransitionSound = nullptr;
  bool SkipBool = false;
  eng::GameObject* MainCamGO = nullptr;
  eng::GameObject* KO_Sound_Source = nullptr;
  bool Player1WinsBool = false;
  eng::GameObject* WinnerPlayer = nullptr;
  eng::GameObject* LooserPlayer = nullptr;
  int LastPunchInt = 0;
  eng::GameObject* UI_BtnsGO = nullptr;
  std::vector<eng::GameObject*> ResetGOs;
  bool WinnerByDecissionBool = false;
  eng::GameObject* victoryRopes = nullptr;  // a place: its position and rotation
  eng::GameObject* PosLooser = nullptr;
  eng::GameObject* EndingCam1GO = nullptr;
  eng::GameObject* LogoTransitionGO = nullptr;
  eng::GameObject* JoyStickGO = nullptr;
  eng::GameObject* fenceSequence = nullptr;
  float smoothValue = 0;
  eng::GameObject* replayDisclaimerText = nullptr;
  eng::GameObject* EndingCamArenaView = nullptr;
  eng::GameObject* WinnerPlaceEndGO = nullptr;
  eng::GameObject* LooserPlaceEndGO = nullptr;
  const eng::AudioClip* EndingThemeSound = nullptr;
  eng::GameObject* Crowd3D = nullptr;  // optional, with Crowd2D
  eng::GameObject* Crowd2D = nullptr;
  eng::GameObject* LastCamGO = nullptr;
  eng::GameObject* VeryLastCamAngle = nullptr;
  eng::GameObject* WinboardGO = nullptr;
  eng::GameObject* SkipGO = nullptr;
  bool KO_Bool = false;
  bool TKO_Bool = false;
  bool BigCelebrationBool = false;
  bool WinnerBySubmission = false;
  eng::GameObject* refEndPos = nullptr;  // a place: its position and rotation
  bool once = false;

  // The knock-out replay.
  eng::GameObject* recordScript = nullptr;  // carries the eng::ReplayRecorder of the fight
  eng::GameObject* recordingPanel = nullptr;
  std::vector<const eng::AudioClip*> pitchedReplayPunch;
  int replayCamCounter = 0;
  std::vector<eng::GameObject*> replayCams;
  eng::GameObject* ReplayCamGO1 = nullptr;
  eng::GameObject* ReplayCamGO1_SubCam = nullptr;
  eng::GameObject* ReplayCamGO2_SubCam = nullptr;
  eng::GameObject* ReplayCamGO3_SubCam = nullptr;
  eng::GameObject* ReplayCamGO2 = nullptr;
  eng::GameObject* ReplayCamGO3 = nullptr;
  eng::GameObject* KO_Winner_Transform = nullptr;  // places of the re-enacted replay
  eng::GameObject* KO_Looser_Transform = nullptr;

  // The mode progression's fields.
  int YourStageInt = 0;
  bool isBelt = false;
  std::vector<eng::GameObject*> BigCelebrationShow;
  std::vector<eng::GameObject*> BigCelebrationHide;
  eng::GameObject* BigCelebrationPosition = nullptr;
  eng::GameObject* BigCelebration_130 = nullptr;

  void Start() override;

  // The entry point: the caller sets Player1WinsBool and the verdict flags first.
  void StartEndScene(int LastPunchInt2);

  void SkipEnding();
  void ResetAgain();
  void ResetCompleteController();
  void ResetBothPlayers();
  void CrowdSound();
  void PlayKO_Sound();
  void PlayKO_Sound2();
  void PlayLogoTransitionSound();
  void EndingThemeSoundF();

  eng::Routine Ending1();
  eng::Routine Ending2();
  eng::Routine Ending6();
  eng::Routine Ending7();
  eng::Routine TrippleBellEndSound(float waitTime);
  eng::Routine FacialMorphSmooth(float waitTime);

  // The loser's ragdoll fall.
  eng::Routine StartRagdoll(float waitTime, bool player1Wins);
  eng::Routine RagdollColliders(float waitTime, bool playerWins);
  eng::Routine RelaxRagdoll(float waitTime, bool playerWins);
  eng::Routine DisableRagdoll(float waitTime, bool player1Wins);

  // The knock-out replay.
  eng::Routine EndingPlayBack();
  void SkipRecording();
  void SwitchReplayRight();
  void SwitchReplayLeft();
  void ReplayCam1();
  void ReplayCam2();
  void ReplayCam3();
  // The re-enacted replay with the live fighters; nothing starts it.
  eng::Routine Ending3();
  eng::Routine Ending4();
  eng::Routine Ending5();

  // The ring-side step of the mode progression.
  void CheckGameMode();
  void CheckCelebration(int Career_Stage_Counter);
  void StartBigCelebration();
  void StartBigCelebration_Career();

  // What the ending has reached, for the runner's log and the tests.
  bool endStarted() const { return started_; }
  bool finalSceneStarted() const { return ending7Started_; }
  eng::ReplayHandle replayPlayback() const { return playback_; }

 private:
  // A won challenge, tournament or play-off final; `onceKey` empty when the mode has none.
  void FinalCelebration(const std::string& onceKey);
  void PlayFinalCamera();
  void PlaceWinners();

  void FindOwnComponents();
  void LogStep(const char* format, ...) const __attribute__((format(printf, 2, 3)));
  bool Decision() const { return WinnerByDecissionBool; }
  eng::GameObject* Winner() const { return Player1WinsBool ? Player1GO : Player2GO; }
  eng::GameObject* Loser() const { return Player1WinsBool ? Player2GO : Player1GO; }
  void SetWinnerAndLoser();
  void PlaceFightersForFinal() const;
  void ShowCrowd3D() const;
  void SetRingShininess(float value) const;
  eng::GameObject* HDCrowd() const;
  eng::ReplayRecorder* Recorder() const;
  void ReplaceRefereeAtEnd() const;
  void ReEnactedPlaces() const;
  void ReplayCamera(eng::GameObject* show);

  StartScript* start_ = nullptr;
  SpawnScript* spawn_ = nullptr;
  Controller* controller_ = nullptr;
  TouchScript* touch_ = nullptr;
  eng::ReplayHandle playback_;
  double startedAt_ = 0;  // unscaled clock at StartEndScene
  // One-shot guards of the stages.
  bool started_ = false;
  bool ending2Started_ = false;
  bool playbackStarted_ = false;
  bool recordingSkipped_ = false;
  bool skipEndingDone_ = false;
  bool ending6Started_ = false;
  bool ending7Started_ = false;
};

}  // namespace mma
