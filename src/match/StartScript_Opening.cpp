// StartScript: the scene opening, walk-outs, corner presentations and the first start.
#include "match/StartScript.h"

#include <string_view>

#include "fighters/Controller.h"
#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/SpawnScript.h"
#include "match/Arena_Script.h"
#include "match/CameraScript.h"
#include "match/Ending.h"
#include "match/PlayMeshSequence.h"
#include "match/RoundTimer.h"
#include "match/SkipScript.h"
#include "match/Sounds.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "shell/AI_Options.h"

namespace mma {

namespace {

// Start gives the ring this value. RedCornerOn or FirstStartFight, whichever runs first, changes
// it to the fight value.
constexpr float kOpeningShininess = 0.164f;
constexpr float kFightShininess = 0.03900001f;

// The modes that stage the walk-outs in the big arena.
constexpr std::string_view kStagedBigArenaModes[] = {
    "Career",       "QuickFight",   "LW_Tournament", "MW_Tournament",    "HW_Tournament", "Rumble_Tournament",
    "LW_Challenge", "MW_Challenge", "HW_Challenge",  "Rumble_Challenge", "CyberLeague",   "CyberLeague_PlayOffs"};

// The arena objects whose out-of-fight crowd the first start hides.
constexpr const char* kArenaObjects[] = {"Arena MMA Baked",     "Arena Medium 2020", "Arena Small 2020",
                                         "Arena Las Vegas HOF", "ToroArena",         "RipperArena",
                                         "ViperArena",          "Arena Medium Mid"};

// Null entries are allowed: Show ignores them, so a gap in a scene list does not stop the rest.
void ShowAll(const std::vector<eng::GameObject*>& list, bool on) {
  for (eng::GameObject* o : list) Show(o, on);
}

// The match is exact and case-sensitive. A big-arena mode missing from the table gets no automatic
// walk-outs and waits for the skip buttons.
bool IsStagedBigArenaMode(std::string_view mode) {
  for (std::string_view m : kStagedBigArenaModes) {
    if (m == mode) return true;
  }
  return false;
}

}  // namespace

// ----------------------------------------------------------------------------------------------
// Scene opening.

void StartScript::Start() {
  openedAt_ = eng::Time::time();
  spawn_ = GetComponent<SpawnScript>();
  skip_ = GetComponent<SkipScript>();
  // The referee changes controllers between the rounds: bound ahead, so the round end allocates nothing.
  if (auto* refAnimator = Ref ? Ref->GetComponentInChildren<eng::Animator>(true) : nullptr) {
    if (!refDefaultAnimator.empty()) refAnimator->Prepare(refDefaultAnimator);
  }

  // The models and the real fighters stand in for each other: walk-outs and greeting show the
  // models, corner presentations and the fight show the fighters. Each step that shows one set
  // hides the other.
  if (!TutorialBool) ShowModels(false);
  if (Controller_Script) Controller_Script->GetAllCams(0.05f);
  if (!TutorialBool) {
    if (RefereeOff()) Show(Ref_AI, false);
    // Stays set through the whole opening; FirstStartFight clears it when the ring referee may
    // appear.
    blockRef = true;
  }
  eng::Prefs::SetInt("AlreadyLost", 0);
  if (!TutorialBool) {
    const Ending* ending = GetComponent<Ending>();
    if (ending && ending->optionsScript && ending->optionsScript->currentCrowd) {
      Show(eng::FindDeepChild(*ending->optionsScript->currentCrowd, "HDCrowd"), false);
    }
  }

  // These lookups come before the tutorial's early return, so the freeze and restore helpers have
  // their references there too. A missing fighter leaves null, which later uses have to test.
  Player1_HealthScript = On<HealthScript>(Player1);
  Player2_HealthScript = On<HealthScript>(Player2);
  // An animator bound in the scene wins; the search only fills an empty field.
  if (!Player1_Animator && Player1) Player1_Animator = Player1->GetComponentInChildren<eng::Animator>(true);
  if (!Player2_Animator && Player2) Player2_Animator = Player2->GetComponentInChildren<eng::Animator>(true);
  Player1_rigidbody = On<eng::Rigidbody>(Player1);
  Player2_rigidbody = On<eng::Rigidbody>(Player2);
  player1Inputscript = On<InputScript>(Player1);
  player2Inputscript = On<InputScript>(Player2);

  // Disabling the component does not leave this method: the fog setup below still runs before the
  // tutorial returns.
  if (TutorialBool) SetEnabled(false);  // no per-frame step in the tutorial
  if (FogEffectGO) {
    if (auto* fog = FogEffectGO->GetComponentInChildren<eng::Renderer>(true)) {
      // White at alpha 25/255, about 0.1, so the fog is only a faint veil.
      if (eng::Material* m = fog->material()) m->SetColor({1, 1, 1, 25.0f / 255.0f});
    }
    FogEffectGO->SetActive(false);
    FogEffectGO->SetActive(true);
  }
  if (TutorialBool) return;

  SetRingShininess(kOpeningShininess);
  eng::Prefs::SetInt("PowerUps", 1);
  if (Player1_Animator) Player1_Animator->Play("StartAnimation");
  if (Player2_Animator) Player2_Animator->Play("WarmingUp2");
  if (Sounds* s = RingSounds()) s->StartingSoundFunc();

  if (Player1) {
    // The scene placement is recorded before any opening step can move the fighters. An unbound
    // fighter keeps zero vectors.
    StartPosPlayer1 = Player1->transform().position();
    StartRotationPlayer1 = Player1->transform().eulerAngles();
  }
  if (Player2) {
    StartPosPlayer2 = Player2->transform().position();
    StartRotationPlayer2 = Player2->transform().eulerAngles();
  }

  Show(BigPlayerBorderGO, false);
  StartRoutine("ResetMiddle", ResetMiddle());
  Show(FirstStartCam, true);

  const std::string player1Name = eng::Prefs::GetString("Player1");
  const std::string mode = GameMode();
  const Arena_Script* arena = GetComponent<Arena_Script>();
  // Without an Arena_Script the arena counts as normal.
  const bool bigArena = arena && arena->bigArena;
  const bool online = spawn_ && spawn_->MultiplayerBool;
  eng::Log::Info("Opening: game mode \"" + mode + "\", " + (bigArena ? "big arena" : "normal arena") + ", " +
                 (online ? "online" : "offline"));

  // The order of the branches matters: online is tested before the mode names, so an online fight
  // goes straight to the greeting in either arena size. It greets at 5 s and releases at 12 s,
  // after the greeting's 7 s.
  if (bigArena && online) {
    StartRoutine(GreetScene(5));
  } else if (bigArena && IsStagedBigArenaMode(mode)) {
    StartRoutine(SkipDelay(3));
    ShowAll(BLUEStaff, false);
    ShowAll(REDStaff, false);
    ShowAll(Staff, false);
    ShowFighters(false);
    if (mode != "QuickFight") eng::SaveFiles::Save(fighter_record::Path(player1Name, "isFinalStageMatch"), 0);
    // Left alone, this chain runs: red walk-out at 9 s, blue at 14 s, red corner at 20 s, blue
    // corner at 24 s, greeting at 28 s, release at 35 s. With SkipToRedIntro already on, it does
    // not start by itself.
    if (!SkipToRedIntro) StartRoutine(RedCornerIntro(9));
  } else if (bigArena) {
    // Nothing is staged; the opening goes on through the skip buttons only.
    StartRoutine(SkipDelay(3));
    ShowAll(BLUEStaff, false);
    ShowAll(REDStaff, false);
  } else if (online) {
    StartRoutine(GreetScene(5));
  } else if (mode == "Training") {
    TrainingSetUp();
    // Training has a single step: after 9 s StartFight goes directly to the release.
    StartRoutine(StartFight(9));
  } else {
    StartRoutine(SkipDelayOther(3));
    // The normal arena joins the chain at the corners: red at 5 s, blue at 9 s, greeting at 13 s,
    // release at 20 s.
    StartRoutine(StartRedCornerOn(5));
  }

  if (mode == "Multiplayer" && playerConnText) {
    const FighterStats* opponent = spawn_ ? spawn_->Script_Prefab_Player2 : nullptr;
    playerConnText->gameObject()->SetActive(true);
    playerConnText->text = (opponent ? opponent->Surname : std::string()) + " connected...";
  }
  // The 3D crowd stands in for the 2D one during the opening; FirstStartFight swaps them back.
  if (Crowd3D) {
    Crowd3D->SetActive(true);
    Show(Crowd2D, false);
  }
}

void StartScript::TrainingSetUp() {
  LogStep("Opening: training, no walk-outs, presentations or greeting");
  if (skip_) Show(skip_->BtnGO, false);
  for (HealthScript* h : {Player1_HealthScript, Player2_HealthScript}) {
    if (!h) continue;
    // StartLife and life are raised together, so the fighter still begins at full life relative to
    // his maximum.
    h->StartLife = 100000;
    h->life = 100000;
    h->MaxStepsCounter = 500;
  }
  Show(cheeringAudioP1, false);
  Show(cheeringAudioP2, false);
  for (InputScript* in : {player1Inputscript, player2Inputscript}) {
    if (!in) continue;
    for (float& d : in->AttackListDmg2) d = -1;
  }
  if (auto* clock = GetComponent<RoundTimer>()) {
    if (clock->RoundsText) clock->RoundsText->gameObject()->SetActive(false);
    if (clock->RoundTimerText) clock->RoundTimerText->gameObject()->SetActive(false);
    // With the component disabled its per-frame step no longer runs, so training has no round
    // clock.
    clock->SetEnabled(false);
  }
  ShowAll(Staff, false);
  ShowAll(BLUEStaff, false);
  ShowAll(REDStaff, false);
}

// ----------------------------------------------------------------------------------------------
// Walk-outs (big arena).

eng::Routine StartScript::RedCornerIntro(int seconds) {
  co_await eng::Wait::Seconds(static_cast<float>(seconds));
  // Tested after the wait, because a skip may have staged this walk-out or ended the opening
  // meanwhile. No wait lies between this test and setting the flag below, so two pending copies
  // cannot both pass.
  if (SkipToRedIntro || OpeningOver()) co_return;
  ShowAll(REDStaff, true);
  eng::GameObject* model = OpponentModel();
  Show(model, true);
  Show(FirstStartCam, false);
  // Both walk-outs use this same mark, one after the other; that is why the blue one hides the
  // opponent's model.
  PlaceAt(model, introPosPlayer);
  GiveController(model, walkingAnim);
  ShowSkipButton(0, false);
  // The buttons move on with the stages: 0 gives way to 1 here, and 1 to 2 in the blue walk-out.
  ShowSkipButton(1, true);
  eng::Log::Info("RedIntro");
  LogStep("Opening: red walk-out, the opponent");
  Show(introCameraRED, true);
  Show(introCameraBLUE, false);
  SkipToRedIntro = true;
  StartRoutine(BlueCornerIntro(5));
}

eng::Routine StartScript::BlueCornerIntro(int seconds) {
  co_await eng::Wait::Seconds(static_cast<float>(seconds));
  if (SkipToBlueIntro || OpeningOver()) co_return;
  ShowAll(Staff, true);
  ShowAll(REDStaff, false);
  ShowAll(BLUEStaff, true);
  SkipToBlueIntro = true;
  ShowSkipButton(1, false);
  ShowSkipButton(2, true);
  eng::GameObject* model = PlayerModel();
  Show(model, true);
  Show(OpponentModel(), false);
  Show(FirstStartCam, false);
  PlaceAt(model, introPosPlayer);
  GiveController(model, walkingAnim);
  eng::Log::Info("BlueIntro");
  LogStep("Opening: blue walk-out, the player");
  Show(introCameraRED, false);
  Show(introCameraBLUE, true);
  // The size is checked before the index. If the skip script, the entry or its object is missing,
  // or SkipToNajava is on, the automatic chain ends here and the corners need another caller.
  const bool button1 = skip_ && skip_->skipBtns.size() > 1 && skip_->skipBtns[1];
  if (button1 && !SkipToNajava) StartRoutine(StartRedCornerOn(6));
}

// ----------------------------------------------------------------------------------------------
// Corner presentations.

// The corner's camera shows for the last quarter second before its presentation.
eng::Routine StartScript::CornerLeadInRoutine(float seconds, CornerLeadIn side) {
  // A lead-in started after the opening is over ends at once, without waiting.
  if (OpeningOver()) co_return;
  // The two waits add up to the requested time: 6 s becomes 5.75 s, then 0.25 s with the camera
  // on. Callers must pass at least 0.25.
  co_await eng::Wait::Seconds(seconds - 0.25f);
  // The flag is read through the member pointer at this moment, not when the routine was started,
  // so a skip made during the wait counts.
  if (OpeningOver() || this->*side.skipped) co_return;
  Show(this->*side.camera, true);
  LogStep(side.step);
  co_await eng::Wait::Seconds(0.25f);
  // Tested again, since a skip can also fall within the last quarter second and must not lead to a
  // second presentation.
  if (OpeningOver() || this->*side.skipped) co_return;
  (this->*side.present)();
}

eng::Routine StartScript::StartRedCornerOn(float seconds) {
  // The braces build a temporary, but the lead-in takes it by value, so the coroutine keeps its
  // own copy after this method returns.
  return CornerLeadInRoutine(seconds, {&StartScript::SkipToRedCorner, &StartScript::RedCornerStart,
                                       "Opening: red-corner camera", &StartScript::RedCornerOn});
}

eng::Routine StartScript::StartBlueCornerOn(float seconds) {
  return CornerLeadInRoutine(seconds, {&StartScript::SkipToBlueCorner, &StartScript::BlueCornerStart,
                                       "Opening: blue-corner camera", &StartScript::BlueCornerOn});
}

void StartScript::RedCornerOn() {
  // Online, the skip comes first. If it ends the opening, the test below stops the presentation.
  if (spawn_ && spawn_->MultiplayerBool && skip_) skip_->SkipIntro();
  if (OpeningOver()) return;
  ShowAll(Staff, true);
  Show(introCameraRED, false);
  Show(introCameraBLUE, false);
  // The lead-in tests this flag, not this method: a red lead-in still waiting will end without
  // presenting again.
  SkipToRedCorner = true;
  ShowModels(false);
  ShowFighters(true);
  SetRingShininess(kFightShininess);
  HideAllSkipButtons();
  ShowAll(BLUEStaff, false);
  ShowAll(spotlightBlicevi, false);
  Show(GroundLightsGO, false);
  EnableCamera(RedCornerStart, true);
  Show(FirstStartCam, false);
  // A running announcement is not talked over; with no announcer bound, the commentary plays.
  if (!announcerSound || !announcerSound->isPlaying()) {
    if (Sounds* s = RingSounds()) s->CornerComFunc();
  }
  // Drawn once for both, so two fighters without a taunt state of their own get the same numbered
  // taunt.
  const int n = eng::Random::Range(0, 7);
  // With root motion off, the taunts cannot carry the fighters away from where they stand.
  // GreetScene turns it on again.
  if (Player1_Animator) Player1_Animator->applyRootMotion = false;
  if (Player2_Animator) Player2_Animator->applyRootMotion = false;
  if (Player1_Animator) Player1_Animator->SetBool("ExitBool", true);
  Taunt(Player1_Animator, Player1AnimationWarmUpString, n);
  Taunt(Player2_Animator, Player2AnimationWarmUpString, n);
  LogStep("Opening: red-corner presentation");
  StartRoutine(StartBlueCornerOn(4));
}

void StartScript::BlueCornerOn() {
  if (OpeningOver()) return;
  Show(introCameraRED, false);
  Show(introCameraBLUE, false);
  SkipToBlueCorner = true;
  Show(SkipBtn, false);
  ShowModels(false);
  ShowFighters(true);
  EnableCamera(BlueCornerStart, true);
  Show(RedCornerStart, false);
  LogStep("Opening: blue-corner presentation");
  // The greeting's 4 s start now, so they cover the taunts begun below.
  StartRoutine(GreetScene(4));
  if (Player2_Animator) Player2_Animator->SetBool("ExitBool", true);
  // A fresh draw: the blue corner need not repeat the number of the red one.
  const int n = eng::Random::Range(0, 7);
  Taunt(Player2_Animator, Player2AnimationWarmUpString, n);
  Taunt(Player1_Animator, Player1AnimationWarmUpString, n);
}

// ----------------------------------------------------------------------------------------------
// Greeting and first start.

eng::Routine StartScript::GreetScene(int seconds) {
  co_await eng::Wait::Seconds(static_cast<float>(seconds));
  if (OpeningOver()) co_return;
  EnableCamera(BlueCornerStart, false);
  EnableCamera(RedCornerStart, false);
  Show(BlueCornerStart, false);
  Show(RedCornerStart, false);
  // Ends the hold that RedCornerOn put on root motion, so animations can move the fighters again
  // for the release walk.
  if (Player1_Animator) Player1_Animator->applyRootMotion = true;
  if (Player2_Animator) Player2_Animator->applyRootMotion = true;
  if (RefereeOff()) Show(Ref_AI, false);
  Show(greetScene, true);
  Show(startStaff, false);
  ShowFighters(false);
  Show(refGreetSound, true);
  ShowModels(true);
  Show(FirstStartCam, false);
  StopRoutine("StartBlueCornerOn");
  StopRoutine("BlueCornerOn");
  StopRoutine("StartRedCornerOn");
  StopRoutine("RedCornerOn");
  Show(Ref, true);
  // A greetPos list that is too short yields a null marker here instead of an out-of-range read;
  // the same goes for the two lines below.
  PlaceAt(PlayerModel(), greetPos.size() > 0 ? greetPos[0] : nullptr);
  PlaceAt(OpponentModel(), greetPos.size() > 1 ? greetPos[1] : nullptr);
  PlaceAt(Ref, greetPos.size() > 2 ? greetPos[2] : nullptr);
  GiveController(PlayerModel(), greetAnimator);
  GiveController(OpponentModel(), greetAnimator);
  GiveController(Ref, refGreetAnimator);
  Show(greetCam, true);
  LogStep("Opening: greeting in the ring centre");
  co_await eng::Wait::Seconds(7);
  // A skip during the 7 s greeting may already have released the fighters.
  if (OpeningOver()) co_return;
  FirstStartFight();
}

eng::Routine StartScript::StartFight(float seconds) {
  if (SkipStartBool) co_return;
  co_await eng::Wait::Seconds(seconds);
  // Both endings are tested after the wait, so a release made meanwhile is not repeated.
  if (OpeningOver()) co_return;
  FirstStartFight();
}

void StartScript::FirstStartFight() {
  // The automatic chain and a skip may both arrive here; the fighters are released once.
  if (firstStartDone_) return;
  // Set before anything else: from here OpeningOver is true, and each pending opening step that
  // tests it ends when its wait is over.
  firstStartDone_ = true;

  ShowFighters(true);
  ShowModels(false);
  Show(startStaff, false);
  Show(Ref, false);
  blockRef = false;
  if (RefereeOff()) {
    Show(Ref_AI, false);
  } else if (Ref_AI) {
    Ref_AI->SetActive(true);
    // The ring referee takes the greeting referee's place, so the change happens on one spot. Only
    // the position is copied, not the rotation.
    if (greetPos.size() > 2 && greetPos[2]) Ref_AI->transform().SetPosition(greetPos[2]->transform().position());
  }
  const auto* clock = GetComponent<RoundTimer>();
  // The introduction commentary belongs to round 1 only; without a clock it is left out.
  if (clock && clock->RoundsInt1 == 1) {
    if (Sounds* s = RingSounds()) s->IntroComFunc();
  }
  Show(greetCam, false);
  if (FogEffectGO) {
    FogEffectGO->SetActive(false);
    Show(Normal_Fog, true);
  }
  Show(greetScene, false);
  for (eng::GameObject* fighter : {Player1, Player2}) {
    if (!fighter) continue;
    // The shirt is destroyed, not hidden, so it cannot come back in later rounds. Fighters without
    // one are passed over.
    if (eng::GameObject* shirt = eng::FindDeepChild(*fighter, "RippedShirt")) fighter->world().Destroy(shirt);
  }
  PlayLogoTransition();
  for (const char* arenaName : kArenaObjects) {
    // Names absent from the world give null, which On and Show let through, so only arenas that
    // are present are touched.
    eng::GameObject* arenaObject = gameObject()->world().Find(arenaName);
    if (const auto* crowd = On<PlayMeshSequence>(arenaObject)) Show(crowd->Not_IngameCrowed_GO, false);
  }
  if (Crowd3D) {
    Show(Crowd2D, true);
    Crowd3D->SetActive(false);
  }
  // Both flags are raised together: one arms the release-to-bell timer, the other marks the
  // release phase.
  StartDelaybool = true;
  StartGameBool = true;
  SetRingShininess(kFightShininess);
  DisableAnimations();
  // StartFight is lowered here and raised again only after the fighters are on their marks, so the
  // release walk begins from there and not from wherever the opening left them.
  SetBothBool("StartFight", false);
  SetBothBool("PlayerAhead", false);
  DisableAnimations();
  if (MainCamera) {
    MainCamera->SetActive(true);
    Enable(MainCamera->GetComponent<CameraScript>(), true);
  }
  Show(BlueCornerStart, false);
  // Placement comes before the bodies are made non-kinematic, so physics takes over from the
  // marks.
  PutOnStartMarks();
  if (Player1_rigidbody) Player1_rigidbody->isKinematic = false;
  if (Player2_rigidbody) Player2_rigidbody->isKinematic = false;
  SetBothBool("StartFight", true);
  SetBothLayerWeight(5, 0);
  Show(SkipBtn, false);
  Show(ScoreGO, false);
  EnableLookAt(true);
  LogStep("First start: fighters on their marks, release walk");
  // The mode name decides here, not the spawn script's online flag.
  if (GameMode() != "Multiplayer") StartRoutine(FirstTimeOptions(1.5f));
}

}  // namespace mma
