// HealthScript: knock-downs, getting up and the ends of the fight.
#include "fighters/HealthScript.h"

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/CountDown.h"
#include "fighters/CutTexture.h"
#include "fighters/FightLog.h"
#include "fighters/GameKeys.h"
#include "fighters/HealthScriptHelpers.h"
#include "fighters/InputScript.h"
#include "fighters/LookAtScript.h"
#include "fighters/Tackle.h"
#include "fighters/TouchScript.h"
#include "match/CameraScript.h"
#include "match/Ending.h"
#include "match/GettingUpCam.h"
#include "match/RoundPoints.h"
#include "match/RoundTimer.h"
#include "match/Sounds.h"
#include "match/StartScript.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Text.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "shell/TutorialScript.h"

namespace mma {

using namespace health_helpers;

// ---------------------------------------------------------------------- knock-down rules

int FallAnimationFor(int attackId) {
  // Maps an attack id to the KO value that picks the fall in the animator. The negative result for
  // 500 is a marker for CheckAttackKoInt, not an animation, and ids not listed, such as the ground
  // ids 200 to 203, share fall 1.
  switch (attackId) {
    case 500:
      return -1;
    case 1:
    case 4:
    case 104:
      return 2;
    case 2:
    case 37:
    case 101:
    case 112:
    case 214:
      return 3;
    case 5:
    case 20:
    case 27:
    case 29:
    case 30:
    case 33:
    case 34:
    case 35:
    case 38:
    case 39:
    case 42:
    case 100:
    case 102:
    case 113:
      return 4;
    case 3:
    case 6:
    case 15:
    case 22:
    case 70:
    case 72:
    case 103:
    case 105:
    case 111:
    case 114:
    case 211:
    case 212:
    case 213:
      return 5;
    case 21:
    case 26:
    case 28:
    case 31:
    case 32:
    case 60:
    case 71:
      return 6;
    case 18:
      return 21;
    case 13:
    case 36:
      return 999;
    default:
      return 1;
  }
}

// Gives the count at which a fallen fighter rises, from the number of earlier downs. With a
// maximum of 2 the offline answers are 4, 8, then 11; online they are 2, 4, then 11. The caller
// treats 11 as staying down and has the referee end the count.
int GetUpCountFor(int downsBefore, bool online, int maxDowns) {
  if (online) return downsBefore > 1 ? 11 : 2 + 2 * downsBefore;
  return downsBefore >= maxDowns ? 11 : 4 * (downsBefore + 1);
}

// ---------------------------------------------------------------------------- knock-downs

void HealthScript::KnockDownIcons() {
  // Must run before KnockDown and the third-down test, which read the raised counter. The old
  // count is the index of the icon to colour.
  const int old = KO_Counter++;
  // The last icon is left out: with three icons the first two downs turn icons 0 and 1 red, and
  // the second down also sets icon 2 blinking.
  if (KO_Counter < static_cast<int>(kdIcons.size()) && kdIcons[static_cast<size_t>(old)]) {
    kdIcons[static_cast<size_t>(old)]->color = eng::Color{1, 0, 0, 1};
  }
  if (KO_Counter == 2 && kdIcons.size() > 2 && kdIcons[2]) {
    if (auto* blink = kdIcons[2]->GetComponent<eng::Animator>()) blink->SetEnabled(true);
  }
}

// Starts the fall that suits the attack and moves the collider to its lying position;
// StartFightAgainRoutine moves it back. The submission id sets a matching pair of values on both
// fighters and leaves KO alone.
void HealthScript::CheckAttackKoInt(int attackId) {
  if (auto* capsule = GetComponent<eng::CapsuleCollider>()) capsule->center = ColldierKOCenter;
  const int fall = FallAnimationFor(attackId);
  if (fall < 0) {
    if (PlayerAnimator) PlayerAnimator->SetInteger("SubmissionInt", 500);
    if (OtherPlayerAnimC) OtherPlayerAnimC->SetInteger("SubmissionInt", 501);
    return;
  }
  if (PlayerAnimator) PlayerAnimator->SetInteger("KO", fall);
}

void HealthScript::ResetKO() {
  if (PlayerAnimator) PlayerAnimator->SetInteger("KO", 0);
}

// Freezes the fight and hands over to GettingUpDelayRoutine. From there the fighter either rises
// through GetUpGround, which leads to StartFightAgainRoutine, or is counted out in LayDownGround.
void HealthScript::KnockDown() {
  FightLog::Line("%s is down (knock-down %d)", AIBool ? "Player2" : "Player1", KO_Counter);
  if (controller_) {
    controller_->ResetBlock();
    controller_->ResetDodge();
  }
  if (!TutorialBool) {
    if (Sounds* s = DirectorSounds()) s->KDComFunc();
  }
  if (painSoundSource && !knockdownGrunts.empty()) {
    painSoundSource->clip =
        knockdownGrunts[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(knockdownGrunts.size())))];
    painSoundSource->Play();
  }
  PlayPunchSound();

  Enable(roundtimerS, false);
  // The extra minus goes to the fighter who fell.
  if (roundpointScript) ++(AIBool ? roundpointScript->ExtraMinuesPlayer2 : roundpointScript->ExtraMinuesPlayer1);

  FightersStandUpFight(false);
  Enable(controller_, false);
  Enable(touchS, false);

  CheckAttackKoInt(KOInteger);
  BothAttacksOff();
  GettingUpDelay();
  if (camScript) {
    camScript->KnockDownBool = true;
    camScript->Player1WinsBool = !AIBool;
  }
}

// A knock-down stops the stand-up fight of both fighters and the get-up starts it again: guard
// layer, the computer's footwork and attacks, facing and the attack executors.
void HealthScript::FightersStandUpFight(bool on) {
  // The guard flag is cleared in both directions, so nobody enters or leaves a knock-down with the
  // guard up. The computer's scripts are found through helpers, so this works whichever fighter
  // fell.
  if (PlayerAnimator) {
    PlayerAnimator->SetLayerWeight(4, on ? 1.0f : 0.0f);
    PlayerAnimator->SetBool("BlockUp", false);
  }
  AICombat* ai = ComputerCombat();
  AIMovement* aiMove = ComputerMovement();
  // Movement is reset before the component is switched, so footwork from before the stop does not
  // carry over.
  if (aiMove) aiMove->ResetMovement();
  if (ai) ai->NoAttacksAIBool2 = !on;
  Enable(ai, on);
  Enable(aiMove, on);
  Enable(look_, on);
  Enable(OpponentLook(), on);
  Enable(this_InpustScript, on);
  Enable(Other_Inputscript, on);
}

void HealthScript::GettingUpDelay() { StartRoutine("GettingUpDelay", GettingUpDelayRoutine()); }

eng::Routine HealthScript::GettingUpDelayRoutine() {
  // Sets the get-up scene after a two-second pause that leaves time for the fall. CameraAfterGetUp
  // and StartFightAgainRoutine undo what is changed here, so a new change needs its counterpart
  // there.
  for (eng::GameObject* o : UI_Elements) Show(o, false);
  co_await eng::Wait::Seconds(2.0f);

  if (countDownS) countDownS->GettingUPStop = false;
  CommentatorGetUpKD(static_cast<float>(eng::Random::Range(1, 5)));

  // The computer's result is settled here before the count starts, while the player has to earn it
  // in the getting-up mini-game.
  if (AIBool) {
    if (countDownS) countDownS->PlayerLayDownBool = false;
    GettingUPMAx = 2;
    const int at = GetUpCountFor(GettingUPCounter, Multiplayerbool, GettingUPMAx);
    if (countDownS) countDownS->GettingUPInt = at;
    if (at == 11) SetRefEndKO(1.0f);
    FightLog::Line("Player2 will get up at %d", at);
    // Raised after the lookup, which expects the number of earlier downs without this one.
    ++GettingUPCounter;
  } else {
    if (cornerMinigameS) cornerMinigameS->StartMiniGameGettingUpPlayer1();
    if (countDownS) countDownS->PlayerLayDownBool = true;
  }

  if (countDownS) {
    countDownS->gameObject()->SetActive(true);
    countDownS->StartCountDown();
  }
  Show(LogoTransition, true);
  PlayState(LogoTransition, "BoxingLogoAnim");

  eng::GameObject* opponent = OpponentObject();
  if (!TutorialBool) {
    if (KO_POS) {
      // The old parent is remembered for GetUpGround. Clearing the local position and rotation
      // puts the fighter exactly on the marker, and gravity is switched off below so that physics
      // does not pull the body away from it.
      koParent_ = transform().parent();
      transform().SetParent(&KO_POS->transform(), false);
      transform().localPosition = eng::Vec3{};
      transform().localRotation = eng::Quat::Identity();
    }
    if (auto* body = GetComponent<eng::Rigidbody>()) body->useGravity = false;
    if (StartScriptS) {
      // The ring referee is swapped for the counting one. Its controller is set before Count is
      // looked up, because the parameters depend on the controller in use.
      Show(StartScriptS->Ref_AI, false);
      if (eng::GameObject* ref = StartScriptS->Ref) {
        Show(ref, true);
        if (ref_KO_POS) {
          ref->transform().SetPosition(ref_KO_POS->transform().position());
          ref->transform().SetRotation(ref_KO_POS->transform().rotation());
        }
        if (eng::Animator* a = AnimatorOf(ref)) {
          if (!StartScriptS->refCounting.empty()) a->SetController(StartScriptS->refCounting);
          if (a->HasParameter("Count")) a->SetBool("Count", true);
        }
      }
    }
  }

  Show(GettingUpCamGO, true);
  Show(MainCamGO, false);
  if (GettingUpCamGO) {
    auto* cam = GettingUpCamGO->GetComponent<GettingUpCam>();
    // The camera script may sit on the object itself or on a parent.
    if (!cam) cam = GettingUpCamGO->GetComponentInParent<GettingUpCam>();
    if (cam) cam->InstantRotation(!AIBool);
  }
  Enable(roundtimerS, false);
  Show(opponent, false);
  Show(GettingUp_Parent_CameraGO, true);

  if (PlayerAnimator) {
    // Layer 5 carries the get-up animation and stays at full weight until the fight resumes.
    PlayerAnimator->SetLayerWeight(5, 1);
    PlayerAnimator->Play("getting_up", 5);
  }
}

void HealthScript::CommentatorGetUpKD(float seconds) {
  StartRoutine("CommentatorGetUpKD", CommentatorRoutine(seconds));
}

eng::Routine HealthScript::CommentatorRoutine(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  // The tutorial check comes after the wait, so it goes by the state at the moment of speaking.
  if (TutorialBool) co_return;
  if (Sounds* s = DirectorSounds()) s->TryingToGetUpFromKOComFunc();
}

void HealthScript::SetRefEndKO(float seconds) { StartRoutine("SetRefEndKO", RefEndRoutine(seconds)); }

eng::Routine HealthScript::RefEndRoutine(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  // The referee is looked up after the wait, and the parameter is tested first because the
  // controller in use may lack it.
  eng::Animator* a = StartScriptS ? AnimatorOf(StartScriptS->Ref) : nullptr;
  if (a && a->HasParameter("End")) a->SetBool("End", true);
  FightLog::Line("Referee ends the count");
}

void HealthScript::GetUpGround() {
  FightLog::Line("%s gets up", AIBool ? "Player2" : "Player1");
  if (PlayerAnimator) PlayerAnimator->SetTrigger("GettingUpContinue");
  // The parent is restored only if the fighter really hangs under the marker; in the tutorial the
  // move is skipped. The fight itself resumes later, in the routine started below.
  if (KO_POS && transform().parent() == &KO_POS->transform()) transform().SetParent(koParent_, true);
  koParent_ = nullptr;
  StartFightAgain();
}

// Runs at most once per knock-down: the flag is set here and cleared in StartFightAgainRoutine, so
// repeated calls do not repeat the voice. It also stops the referee's counting and hides the
// count.
void HealthScript::HandsUpVoice() {
  if (TutorialBool || nottwiceHandsUp != 0) return;
  nottwiceHandsUp = 1;
  if (countDownS) PlayOn(countDownS->HandsUp);
  if (StartScriptS) {
    if (eng::Animator* a = AnimatorOf(StartScriptS->Ref); a && a->HasParameter("Count")) a->SetBool("Count", false);
  }
  if (Sounds* s = DirectorSounds()) s->GetUpFromKOComFunc();
  if (countDownS) {
    countDownS->gameObject()->SetActive(false);
    if (countDownS->AudioS) countDownS->AudioS->Stop();
  }
}

// Guarded in the same way as HandsUpVoice, with its own flag.
void HealthScript::OutVoice() {
  if (TutorialBool || nottwiceOut != 0) return;
  nottwiceOut = 1;
  if (countDownS) {
    PlayOn(countDownS->Out);
    if (countDownS->AudioS) countDownS->AudioS->Stop();
  }
}

void HealthScript::StartFightAgain() { StartRoutine("StartFightAgain", StartFightAgainRoutine()); }

// Reverses the camera swap of GettingUpDelayRoutine and brings the hidden opponent back.
void HealthScript::CameraAfterGetUp() {
  Show(GettingUpCamGO, false);
  Show(MainCamGO, true);
  if (camScript) camScript->KnockDownBool = false;
  Show(OpponentObject(), true);
  Show(GettingUp_Parent_CameraGO, false);
}

eng::Routine HealthScript::StartFightAgainRoutine() {
  // Puts the fighters back in two stages: after six seconds the bodies, referee and cameras
  // return, and 1.5 seconds later the bell, the controls and the timer follow.
  co_await eng::Wait::Seconds(6.0f);
  // Allows InjuryAndRoll to knock this fighter down again.
  StopKnockDownAgain = false;
  // The fall cuts the knock-down blow before its slow motion ends, which would leave both
  // fighters at a seventh of their speed for the rest of the fight.
  SpeedReducedMultiplierF = 1;
  if (InputScript* other = attacker_ ? attacker_ : Other_Inputscript; other && other->HealthScript)
    other->HealthScript->SpeedReducedMultiplierF = 1;
  nottwiceHandsUp = 0;
  nottwiceOut = 0;

  auto* capsule = GetComponent<eng::CapsuleCollider>();
  if (!TutorialBool) {
    if (auto* body = GetComponent<eng::Rigidbody>()) body->useGravity = true;
  }
  if (capsule) capsule->center = ColldierCenterIngame;
  if (countDownS) countDownS->gameObject()->SetActive(false);
  PlayState(LogoTransition, "BoxingLogoAnim");
  if (!TutorialBool && StartScriptS) {
    if (eng::GameObject* ring = StartScriptS->Ref_AI) {
      // A stored value of 1 keeps the ring referee hidden; any other value shows him at his start
      // position.
      if (eng::Prefs::GetInt(mma::keys::pref::Options_RefSettings) == 1) {
        Show(ring, false);
      } else {
        Show(ring, true);
        if (StartScriptS->AIRefStartPos)
          ring->transform().SetPosition(StartScriptS->AIRefStartPos->transform().position());
      }
    }
    Show(StartScriptS->Ref, false);
  }
  if (PlayerAnimator) {
    PlayerAnimator->Play("Layer5Idle", 5);
    PlayerAnimator->SetLayerWeight(5, 0);
  }
  // The fighters are placed before the main camera comes back, so the move is not seen from it.
  if (StartScriptS) StartScriptS->PlayersOnStartPos();
  CameraAfterGetUp();
  // The tutorial leaves here. The bell, critical counters and controls below are not touched, and
  // the tutorial script is told to carry on.
  if (TutorialBool) {
    if (tutorial_) tutorial_->CriticalEventEnd2();
    co_await eng::Wait::Seconds(1.5f);
    co_return;
  }
  co_await eng::Wait::Seconds(1.5f);

  if (Sounds* s = DirectorSounds()) s->BoxingBell2();
  Enable(ComputerCombat(), true);
  HealthScript* other = AttackerHealth();
  // Both fighters come out of a knock-down with lower critical counters, the fallen one by more: 8
  // against 4 offline, 50 against 30 online.
  CriticalCounter -= Multiplayerbool ? 50.0f : 8.0f;
  if (other) other->CriticalCounter -= Multiplayerbool ? 30.0f : 4.0f;
  CriticalDamageBool2 = false;
  BodyIconBlink(false);
  ColourCorrection(false);
  if (camScript) camScript->CamRotatePlayer1 = camScript->CamRotatePlayer2 = false;
  CriticalRegen();

  // Undoes the matching call in KnockDown; the timer, controller and touch input stopped there are
  // switched on separately below.
  FightersStandUpFight(true);
  Enable(roundtimerS, true);
  Enable(controller_, true);
  Enable(touchS, true);
  for (eng::GameObject* o : UI_Elements) Show(o, true);
  for (InputScript* input : {this_InpustScript, Other_Inputscript}) {
    if (input) input->TunrOFCombo();
  }
  Show(OpponentObject(), true);
  Show(GettingUp_Parent_CameraGO, false);
  FightLog::Line("Fight resumes after the knock-down of %s", AIBool ? "Player2" : "Player1");
}

void HealthScript::delayCelebration() { StartRoutine("delayCelebration", CelebrationRoutine()); }

// The trigger goes to the opponent's animator, a moment after this fighter loses.
eng::Routine HealthScript::CelebrationRoutine() {
  co_await eng::Wait::Seconds(0.35f);
  if (OtherPlayerAnimC) OtherPlayerAnimC->SetTrigger("CelebrationPunch");
}

// ---------------------------------------------------------------------- ends of the fight

void HealthScript::FightEnd(int attackId, bool evenInTutorial) {
  // Shared last step of LayDownGround, KnockOutOnStrike and GroundFinish. Callers must set the
  // result flags on EndingS first, because the end scene starts in here. With evenInTutorial
  // false, a tutorial fight stops without an end scene.
  Enable(controller_, false);
  Enable(StartScriptS ? StartScriptS->GetComponent<TouchScript>() : touchS, false);
  const bool handOver = !TutorialBool || evenInTutorial;
  if (handOver && StartScriptS) StartScriptS->DisableInputScript();
  Enable(look_, false);
  Enable(OpponentLook(), false);
  Enable(ComputerMovement(), false);
  // The two callers that pass false have already set NoAttacksAIBool2 themselves; GroundFinish has
  // not, so the attacks are switched off here.
  if (evenInTutorial) Enable(ComputerCombat(), false);
  if (AIBool && EndingS) EndingS->Player1WinsBool = true;
  FightLog::Line("%s loses, the fight ends (attack %d)", AIBool ? "Player2" : "Player1", attackId);
  if (handOver && EndingS) EndingS->StartEndScene(attackId);
  Show(TimerGO, false);
  // From now on GetLife2 and Get_LifeGround leave life alone.
  DontCalcITonEndBool = true;
}

// Ends the fight when the count runs out. The result is a TKO on the ground, and the ending gets
// the combo attack id if ComboMissedBool is set, otherwise the normal one.
void HealthScript::LayDownGround() {
  FightLog::Line("%s is counted out", AIBool ? "Player2" : "Player1");
  if (AIMovement* m = ComputerMovement()) m->ResetMovement();
  if (AICombat* ai = ComputerCombat()) ai->NoAttacksAIBool2 = true;
  BothAttacksOff();
  if (PlayerAnimator) PlayerAnimator->SetTrigger("GettingUpFail");
  delayCelebration();
  Show(GettingUp_Parent_CameraGO, true);
  if (StartScriptS) Show(StartScriptS->Ref, true);
  if (countDownS && countDownS->CountDownText) countDownS->CountDownText->text = "OUT";
  if (EndingS) {
    EndingS->TKO_Bool = true;
    EndingS->EndingOnGroundBool = true;
  }
  OutVoice();
  const bool comboMissed = attacker_ && attacker_->ComboMissedBool;
  FightEnd(comboMissed ? ComboInt : KOInt, false);
}

void HealthScript::KnockOutOnStrike() {
  // Copied before the ending calls, so the cut at the bottom depends on the strike and not on what
  // those calls do to the flag.
  const bool leftEye = LeftEyeBool;
  life = 0;
  gameOver = true;
  if (AIMovement* m = ComputerMovement()) m->ResetMovement();
  if (AICombat* ai = ComputerCombat()) ai->NoAttacksAIBool2 = true;
  BothAttacksOff();
  delayCelebration();
  // From the third knock-down on, the result is not marked as a plain KO.
  if (EndingS) EndingS->KO_Bool = KO_Counter < 3;
  CriticalCounter = 0;
  CheckAttackKoInt(KOInteger);
  FightLog::Line("%s knock-out by attack %d", AIBool ? "Player2" : "Player1", KOInt);
  FightEnd(KOInt, false);

  if (!leftEye) return;
  // If the face already has a cut, the first left-eye texture is skipped: a count of 0 becomes 1,
  // entry 1 is used and the count ends at 2. Past the end of the list no cut is added.
  if (AllreadyCutOnFace && CutLeftEyeCounter == 0) CutLeftEyeCounter = 1;
  if (CutLeftEyeCounter < 0 || CutLeftEyeCounter >= static_cast<int>(CutLeftEye.size())) return;
  const eng::Texture* cut = CutTexture::AlphaBlend(StartCutTexture, CutLeftEye[static_cast<size_t>(CutLeftEyeCounter)]);
  if (!cut) return;
  // The blended result becomes the new base, so a later cut is laid over this one.
  StartCutTexture = cut;
  if (PlayerMeshM) {
    const auto& mats = PlayerMeshM->materials();
    if (!mats.empty() && mats[0]) mats[0]->SetTexture("_Overlay", cut);
  }
  AllreadyCutOnFace = true;
  ++CutLeftEyeCounter;
}

void HealthScript::GroundFinish(int kind) {
  for (eng::Animator* a : {PlayerAnimator, OtherPlayerAnimC}) {
    if (a) a->SetInteger("GroundInt", 0);
  }
  if (!tackle_) tackle_ = GetComponent<Tackle>();
  Tackle* playerTackle = tackle_;
  // DeactivateGround goes to the player's Tackle, which belongs to the opponent when the computer
  // is the one finished. The bar hidden below is on this fighter's own Tackle.
  if (AIBool) {
    eng::GameObject* o = OpponentObject();
    playerTackle = o ? o->GetComponent<Tackle>() : nullptr;
  }
  if (playerTackle) playerTackle->DeactivateGround();
  if (tackle_) Show(tackle_->GroundBarGO, false);
  if (EndingS) {
    // Kinds 1 and 2 count as a TKO and the rest as a submission, unless the clinch state on layer
    // 2 turns the submission into a KO.
    if (kind == 1 || kind == 2) {
      EndingS->TKO_Bool = true;
    } else {
      EndingS->WinnerBySubmission = true;
    }
    if (PlayerAnimator && PlayerAnimator->GetCurrentStateInfo(2).IsName("ClinchIdleDefnder")) {
      EndingS->WinnerBySubmission = false;
      EndingS->KO_Bool = true;
    }
    EndingS->EndingOnGroundBool = true;
  }
  life = 0;
  CriticalCounter = 0;
  FightLog::Line("%s finished on the ground (kind %d)", AIBool ? "Player2" : "Player1", kind);
  const bool comboMissed = attacker_ && attacker_->ComboMissedBool;
  // Passes KOInteger because Get_LifeGround stores the ground attack id there, and passes true so
  // that the end scene starts in the tutorial as well.
  FightEnd(comboMissed ? ComboInt : KOInteger, true);
}

}  // namespace mma
