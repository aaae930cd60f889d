/*
 * Runs the ground phase of a fight, from the takedown landing through strikes, submissions and the
 * ground clinch to the return to standing. Animation events and other scripts call the public
 * methods; nearly all of these first call Resolve to fill in missing references, then change both
 * fighters' animators, bodies and colliders, the camera flags and the buttons. Strikes pass their
 * damage to the other fighter's HealthScript, while holds and clinches start the tap-bar contest.
 * Timed steps are coroutines that look at the between-rounds flag after waking. EndGroundDelay
 * leads to EndGround for a gradual finish, and DeactivateGround finishes at once.
 */
#include "fighters/Tackle.h"

#include <cstdio>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/FightLog.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/LookAtScript.h"
#include "fighters/TouchScript.h"
#include "match/CameraScript.h"
#include "match/StartScript.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"
#include "platform/GameObject.h"
#include "platform/Joystick.h"
#include "platform/NullSafe.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "shell/TutorialScript.h"

namespace mma {

namespace {

// This and the other Delay constants are seconds passed to Wait::Seconds. They do not stretch with
// the animators' slow motion, which changes the animator speed and nothing else.
constexpr float kContinueDelay = 1.25f;
constexpr float kCamGroundDelay = 2.0f;
constexpr float kGroundBarDelay = 1.45f;
constexpr float kSubmissionContestDelay = 3.0f;
constexpr float kFixedSubmissionContestDelay = 5.0f;
constexpr float kGetOutDelay = 0.5f;
constexpr float kGetOutEndDelay = 2.0f;
constexpr float kEventFlagsDelay = 1.5f;
constexpr float kPositionFixDelay = 0.35f;
constexpr float kHangingSpeed = 0.05f;  // the takedown hangs in slow motion during its contest
constexpr int kGroundLayer = 8;
constexpr int kGuardIntensityLayer = 6;

eng::Animator* AnimatorOf(eng::GameObject* fighter) {
  if (!fighter) return nullptr;
  if (auto* a = fighter->GetComponent<eng::Animator>()) return a;
  return fighter->GetComponentInChildren<eng::Animator>(true);
}

void SetHeight(eng::GameObject* o, float y) {
  if (!o) return;
  eng::Vec3 p = o->transform().position();
  p.y = y;
  o->transform().SetPosition(p);
}

// Drops pitch and roll and keeps the heading: a fighter lying at (80, 120, 5) ends at (0, 120, 0),
// upright and still facing the same way.
void YawOnly(eng::GameObject* o) {
  if (!o) return;
  const eng::Vec3 e = o->transform().eulerAngles();
  o->transform().SetEulerAngles({0, e.y, 0});
}

// Without a mark the object stays where it is. The mark's height is copied too, so callers that
// need a fixed root height must set it afterwards.
void PlaceAt(eng::GameObject* o, const eng::GameObject* mark, bool withRotation) {
  if (!o || !mark) return;
  o->transform().SetPosition(mark->transform().position());
  if (withRotation) o->transform().SetRotation(mark->transform().rotation());
}

// The context object only gives access to the world in which the stick is looked up by name.
void ResetStick(eng::GameObject* context) {
  if (!context) return;
  if (eng::Joystick* stick = eng::Joystick::Find(context->world(), "Movement")) stick->Reset();
}

// Coroutines read this after their wait, not before it, because the round may end while they
// sleep.
bool BetweenRounds() { return StartScript::BetweenTheRoundBool; }

}  // namespace

// An entry outside 1 to 3 gives None, for which RandomSubmission starts nothing.
SubmissionKind SubmissionFromList(int entry) {
  switch (entry) {
    case 1:
      return SubmissionKind::Armbar;
    case 2:
      return SubmissionKind::KneeBar;
    case 3:
      return SubmissionKind::Guillotine;
    default:
      return SubmissionKind::None;
  }
}

MMA_REGISTER_COMPONENT(Tackle) {
  // The strings are the outside names of the fields, so renaming a C++ member does not rename what
  // data refers to.
  b.Field("Player1AnimC", &Tackle::Player1AnimC)
      .Field("Player2AnimC", &Tackle::Player2AnimC)
      .Field("Player1GO", &Tackle::Player1GO)
      .Field("Player2GO", &Tackle::Player2GO)
      .Field("AiBool", &Tackle::AiBool)
      .Field("Player1SpeedF", &Tackle::Player1SpeedF)
      .Field("Player2SpeedF", &Tackle::Player2SpeedF)
      .Field("CornerMiniGame", &Tackle::CornerMiniGame)
      .Field("CamScript", &Tackle::CamScript)
      .Field("ControllerScript", &Tackle::ControllerScript)
      .Field("touchscript", &Tackle::touchscript)
      .Field("JoyStickGO", &Tackle::JoyStickGO)
      .Field("AllButtonsGO", &Tackle::AllButtonsGO)
      .Field("GroundBarGO", &Tackle::GroundBarGO)
      .Field("Activ_Ground_Bar", &Tackle::Activ_Ground_Bar)
      .Field("Passiv_Ground_Bar", &Tackle::Passiv_Ground_Bar)
      .Field("SuperBunchBtn1", &Tackle::SuperBunchBtn1)
      .Field("SuperBunchBtn2", &Tackle::SuperBunchBtn2)
      .Field("SuperBunchBtn3", &Tackle::SuperBunchBtn3)
      .Field("SuperPassivBtn1", &Tackle::SuperPassivBtn1)
      .Field("SuperPassivBtn2", &Tackle::SuperPassivBtn2)
      .Field("SuperPassivBtn3", &Tackle::SuperPassivBtn3)
      .Field("TackleFinalPos", &Tackle::TackleFinalPos)
      .Field("EndGroundPosIdleGround", &Tackle::EndGroundPosIdleGround)
      .Field("GroundArmbarPos", &Tackle::GroundArmbarPos)
      .Field("GuitineStartPos", &Tackle::GuitineStartPos)
      .Field("KneeBar_Start_Pos", &Tackle::KneeBar_Start_Pos)
      .Field("Player1AudioSource", &Tackle::Player1AudioSource)
      .Field("Player2AudioSource", &Tackle::Player2AudioSource)
      .Field("GroundSound", &Tackle::GroundSound)
      .Field("GrapSound", &Tackle::GrapSound)
      .Field("MultiplyDmgValue", &Tackle::MultiplyDmgValue)
      .Field("Damage_RegularPunches", &Tackle::Damage_RegularPunches)
      .Field("DamageValue2", &Tackle::DamageValue2)
      .Field("SpecialGroundPunches", &Tackle::SpecialGroundPunches)
      .Field("HammerCounter", &Tackle::HammerCounter)
      .Field("ElbowCounter", &Tackle::ElbowCounter)
      .Field("SubmissionList", &Tackle::SubmissionList)
      .Field("SubmissionCounter", &Tackle::SubmissionCounter)
      .Field("Player1_LAY_On_Ground_Bool", &Tackle::Player1_LAY_On_Ground_Bool)
      .Field("RotationDelayF", &Tackle::RotationDelayF)
      .Field("DelayTimeF", &Tackle::DelayTimeF)
      .Field("GameOverBool", &Tackle::GameOverBool)
      .Field("TutorialBool", &Tackle::TutorialBool)
      .Field("TutorialGO", &Tackle::TutorialGO)
      .Field("Damage_LeftElbow", &Tackle::Damage_LeftElbow)
      .Field("Damage_RightElbow", &Tackle::Damage_RightElbow)
      .Field("Damage_LeftGroundHammer", &Tackle::Damage_LeftGroundHammer)
      .Field("Damage_RightGroundHammer", &Tackle::Damage_RightGroundHammer)
      .Field("TakeDownDamageF", &Tackle::TakeDownDamageF);
  // Methods are exposed by name in the same way, and an animation event can reach one only through
  // its string here. Keep the odd spellings in step with the clips.
  b.Method("ActivateGroundLogic", &Tackle::ActivateGroundLogic)
      .Method("RejectTacle", &Tackle::RejectTacle)
      .Method("ContinueGround", &Tackle::ContinueGround)
      .Method("ContinueGroundDelay", &Tackle::ContinueGroundDelay)
      .Method("Player1GroundAttack", &Tackle::Player1GroundAttack)
      .Method("HammerSlamGroundF", &Tackle::HammerSlamGroundF)
      .Method("ElbowGround", &Tackle::ElbowGround)
      .Method("EndGroundPunch", &Tackle::EndGroundPunch)
      .Method("EndRegularAttack", &Tackle::EndRegularAttack)
      .Method("PlayGroundSound", &Tackle::PlayGroundSound)
      .Method("PlayGrapSound", &Tackle::PlayGrapSound)
      .Method("RandomSubmission", &Tackle::RandomSubmission)
      .Method("Submission1", &Tackle::Submission1)
      .Method("Submission4", &Tackle::Submission4)
      .Method("Submission5", &Tackle::Submission5)
      .Method("Submission3", &Tackle::Submission3)
      .Method("SubmissionEndOF", &Tackle::SubmissionEndOF)
      .Method("Submission2", &Tackle::Submission2)
      .Method("GetOutOfGround_FromTop", &Tackle::GetOutOfGround_FromTop)
      .Method("EndGroundDelay", &Tackle::EndGroundDelay)
      .Method("EndGround", &Tackle::EndGround)
      .Method("DeactivateGround", &Tackle::DeactivateGround)
      .Method("Correcty_MY_POSITION", &Tackle::Correcty_MY_POSITION)
      .Method("ContinueGroundIdle", &Tackle::ContinueGroundIdle)
      .Method("CorrectyMyPosB", &Tackle::CorrectyMyPosB)
      .Method("StartFirstCorrectioN", &Tackle::StartFirstCorrectioN)
      .Method("ActivateRest", &Tackle::ActivateRest)
      .Method("ActivateColliders", &Tackle::ActivateColliders)
      .Method("ActivatePhyisics", &Tackle::ActivatePhyisics)
      .Method("DelayShoBorder", &Tackle::DelayShoBorder)
      .Method("ExtraDelayEndGround", &Tackle::ExtraDelayEndGround)
      .Method("MoreIntensityBlock", &Tackle::MoreIntensityBlock)
      .Method("LessIntensityBlock", &Tackle::LessIntensityBlock)
      .Method("SendHealthScriptPassiv", &Tackle::SendHealthScriptPassiv)
      .Method("RegularAttacks", &Tackle::RegularAttacks)
      .Method("CheckDamageValue", &Tackle::CheckDamageValue)
      .Method("TakeDownDamage", &Tackle::TakeDownDamage)
      .Method("FixTacklePosition", &Tackle::FixTacklePosition)
      .Method("EndOFGroundSpecial", &Tackle::EndOFGroundSpecial);
}

// ------------------------------------------------------------------------------------ helpers

void Tackle::Resolve() {
  // Fills only the pointers that are still null, so assigned references survive and repeated calls
  // are cheap. The fighters come before the animators because Other() reads Player1GO or
  // Player2GO.
  eng::World& world = gameObject()->world();
  if (!Player1GO) Player1GO = AiBool ? world.FindWithTag("Player1") : gameObject();
  if (!Player2GO) Player2GO = AiBool ? gameObject() : world.FindWithTag("Player2");
  // The numbering differs between objects and animators. Player1GO is the player's fighter in both
  // components, but Player1AnimC belongs to the owner of this component, so on the computer's
  // component it is the computer's animator.
  if (!Player1AnimC) Player1AnimC = AnimatorOf(Self());
  if (!Player2AnimC) Player2AnimC = AnimatorOf(Other());
}

// The field CornerMiniGame hides the class of the same name inside Tackle, hence the mma::
// qualifier here and wherever else the type is meant.
mma::CornerMiniGame* Tackle::Contest() const { return On<mma::CornerMiniGame>(CornerMiniGame); }

Tackle* Tackle::OtherTackle() const { return On<Tackle>(Other()); }

AICombat* Tackle::Computer() const { return On<AICombat>(Player2GO); }

void Tackle::LogGround(const char* text) const {
  FightLog::Line("Ground (%s): %s", AiBool ? "Player2" : "Player1", text);
}

void Tackle::BothSpeeds(float speed) const {
  for (eng::Animator* a : {Player1AnimC, Player2AnimC}) {
    if (a) a->speed = speed;
  }
}

// The player's animator plays at the player's speed and the computer's at its own, whichever
// fighter's component does it.
void Tackle::RestoreSpeeds() const {
  // These are animator parameters, separate from the playback speed that BothSpeeds sets. Ending
  // the slow motion therefore takes BothSpeeds(1); this call alone would not do it.
  if (eng::Animator* a = PlayerAnimator()) {
    a->SetFloat("Speed", Player1SpeedF);
    a->SetFloat("MovementSpeed", Player1SpeedF);
  }
  if (eng::Animator* a = ComputerAnimator()) {
    a->SetFloat("Speed", Player2SpeedF);
    a->SetFloat("MovementSpeed", Player2SpeedF);
  }
}

void Tackle::BothInt(const char* name, int value) const {
  for (eng::Animator* a : {Player1AnimC, Player2AnimC}) {
    if (a) a->SetInteger(name, value);
  }
}

void Tackle::BothBool(const char* name, bool value) const {
  for (eng::Animator* a : {Player1AnimC, Player2AnimC}) {
    if (a) a->SetBool(name, value);
  }
}

void Tackle::BothLayerWeight(int layer, float weight) const {
  for (eng::Animator* a : {Player1AnimC, Player2AnimC}) {
    if (a) a->SetLayerWeight(layer, weight);
  }
}

void Tackle::RebindBoth() const {
  for (eng::Animator* a : {Player1AnimC, Player2AnimC}) {
    if (a) a->Rebind();
  }
}

// The three submission views are cleared whatever value ground has, so a submission must raise its
// own flag after a call to this, not before.
void Tackle::CameraGroundFlags(bool ground) const {
  if (!CamScript) return;
  CamScript->GroundBool = ground;
  CamScript->Armbar_Cam_Bool = false;
  CamScript->Guitine_Cam_Bool = false;
  CamScript->Knee_Bar_Cam_Bool = false;
}

// A trigger capsule reports overlaps but blocks nothing, which lets the fighters pass into each
// other.
void Tackle::CapsulesSolid(bool solid) const {
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* c = On<eng::CapsuleCollider>(f)) c->isTrigger = !solid;
  }
}

// Takes the bodies away from gravity and forces so that the clips alone move the fighters. The
// constraints are left as they are, unlike in ActivateGroundLogic.
void Tackle::GroundPose() const {
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* body = On<eng::Rigidbody>(f)) {
      body->useGravity = false;
      body->isKinematic = true;
    }
  }
}

void Tackle::StandingPhysics() const {
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* body = On<eng::Rigidbody>(f)) {
      body->useGravity = true;
      body->constraints = eng::RigidbodyConstraints::None;
      // Assignment replaces the whole set, so the body ends with its rotation frozen and its
      // position free. This drops the FreezeAll of the landing and the height lock of
      // EndGroundDelay.
      body->constraints = eng::RigidbodyConstraints::FreezeRotation;
      body->isKinematic = false;
    }
  }
}

// Smoothing is reset only when facing is switched on, which releases a hold that was placed by
// setting the timer to 0.
void Tackle::Facing(bool on) const {
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* look = On<LookAtScript>(f)) {
      look->SetEnabled(on);
      if (on) look->ResetSmooth();
    }
  }
}

// ------------------------------------------------------------------------- takedown landing

void Tackle::ActivateGroundLogic() {
  // Runs on the component of the fighter who landed the takedown, so AiBool decides who is on top.
  // Input and footwork are shut off first, then the sides are set, and the bodies are frozen and
  // placed last.
  Resolve();
  if (TutorialBool) {
    if (auto* tutorial = On<::TutorialScript>(TutorialGO)) tutorial->FreezeTutorial_Ground_PunchesHints();
  }
  if (touchscript) touchscript->SetEnabled(false);
  Show(JoyStickGO, false);
  // Both bars are hidden before the side is known; the branch below shows the one that fits, so a
  // bar left over from an earlier phase cannot stay visible.
  Show(Activ_Ground_Bar, false);
  Show(Passiv_Ground_Bar, false);
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* ai = On<AICombat>(f)) ai->GroundBool2 = true;
    if (auto* feet = On<AIMovement>(f)) feet->SetEnabled(false);
  }
  if (CamScript) CamScript->GroundBool = true;
  Show(AllButtonsGO, false);
  Show(GroundBarGO, true);

  Tackle* other = OtherTackle();
  AICombat* computer = Computer();
  // The result is written to both Tackle components and to AICombat, so that they agree on who
  // lies underneath whichever one is asked.
  if (AiBool) {
    if (auto* h = On<HealthScript>(Player2GO)) h->ResetGroundBtns();
    Show(Passiv_Ground_Bar, true);
    Player1_LAY_On_Ground_Bool = true;
    if (other) other->Player1_LAY_On_Ground_Bool = true;
    if (computer) computer->AI_IsON_TOP_Ground_Bool = true;
  } else {
    if (auto* h = On<HealthScript>(Player1GO)) h->ResetGroundBtns();
    Player1_LAY_On_Ground_Bool = false;
    if (other) other->Player1_LAY_On_Ground_Bool = false;
    Show(Activ_Ground_Bar, true);
    if (computer) computer->AI_IsON_TOP_Ground_Bool = false;
  }

  // The bodies become kinematic and fully frozen before the fighter is moved, so forces cannot
  // push it off its mark.
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* body = On<eng::Rigidbody>(f)) {
      body->useGravity = false;
      body->constraints = eng::RigidbodyConstraints::FreezeAll;
      body->isKinematic = true;
    }
  }
  // Only the attacker moves to the mark. The heights follow because PlaceAt also copies the mark's
  // y; both roots then lie at -0.037.
  PlaceAt(Self(), TackleFinalPos, true);
  SetHeight(Player1GO, kGroundRootHeight);
  SetHeight(Player2GO, kGroundRootHeight);
  // Lets the ground layer dominate the pose without fully replacing the layers below.
  // DeactivateGround puts the weight back to 0.
  BothLayerWeight(kGroundLayer, 0.9f);
  LogGround(AiBool ? "takedown landed, the computer on top" : "takedown landed, the player on top");
}

void Tackle::RejectTacle() {
  // Opens the contest over the takedown. Both animators drop to 0.05 of normal speed, so one
  // second of clip lasts twenty, until ContinueGround or one of the phase ends sets the speed back
  // to 1.
  Resolve();
  Show(AllButtonsGO, false);
  Show(CornerMiniGame, true);
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* look = On<LookAtScript>(f)) {
      // A timer of 0 with smoothing off holds the fighters' facing. ResetSmooth has to release it
      // later, which Facing and RotationDelay do.
      look->FacingSmmoth = false;
      look->TimerFloat = 0;
    }
  }
  BothBool("RejectTacle", false);
  BothSpeeds(kHangingSpeed);
}

void Tackle::ContinueGround() {
  // Resumes a hanging takedown at normal speed. The camera switches 2 seconds later, so the fall
  // is still seen from the standing view.
  Resolve();
  BothSpeeds(1);
  StartRoutine("DelayCamGround", DelayCamGround());
  Show(GroundBarGO, true);
  CapsulesSolid(true);
  // The bar is already shown above; this shows it again after 1.45 seconds, which brings it back
  // if something hid it in the meantime.
  StartRoutine("DelayShowGroundBorder", DelayShowGroundBorder());
  GroundPose();
  PlaceAt(Self(), TackleFinalPos, true);
  // Must follow PlaceAt, which would otherwise overwrite the height with that of the mark.
  SetHeight(Self(), kGroundRootHeight);
  LogGround("the takedown goes to the ground");
}

void Tackle::ContinueGroundDelay() { StartRoutine("ContinueGroundDelayF", ContinueGroundDelayF()); }

eng::Routine Tackle::ContinueGroundDelayF() {
  // ContinueGround starts further waits of its own, so counted from ContinueGroundDelay the bar is
  // shown again at about 2.70 seconds and the camera changes at about 3.25.
  co_await eng::Wait::Seconds(kContinueDelay);
  if (BetweenRounds()) co_return;
  ContinueGround();
}

eng::Routine Tackle::DelayCamGround() {
  co_await eng::Wait::Seconds(kCamGroundDelay);
  if (BetweenRounds()) co_return;
  if (CamScript) CamScript->GroundBool = true;
}

eng::Routine Tackle::DelayShowGroundBorder() {
  co_await eng::Wait::Seconds(kGroundBarDelay);
  if (BetweenRounds()) co_return;
  Show(GroundBarGO, true);
}

// ------------------------------------------------------------------------- strikes and specials

void Tackle::Player1GroundAttack(int PassivInt) {
  // Works out the damage of one strike and gives it to the other fighter. The default is
  // DamageValue2; a strike with code 700 that is not a hammer or elbow is scaled by the contest
  // instead.
  Resolve();
  float damage = DamageValue2;
  if (PassivInt == 700 && !SpecialGroundPunches) {
    float f = 0;
    if (const mma::CornerMiniGame* contest = Contest()) {
      if (contest->Player1_Started_Clinch) {
        // The share of the bar that is filled, with 0 in place of a division by an empty maximum.
        // A height of 30 with a maximum of 60 gives 0.5. If the player did not start the clinch,
        // the computer's own value is used undivided.
        f = contest->MaxSizeF > 0 ? contest->BarHeight() / contest->MaxSizeF : 0.0f;
      } else {
        f = contest->RegenPowerClinch_AI;
      }
    }
    // With a factor of -0.1, a half-full bar and the default base of 50, this is -0.1 * 0.5 * 50 *
    // 4 = -10. The sign comes from the factor, since damage is negative. Without a contest f stays
    // 0 and so does the damage.
    damage = MultiplyDmgValue * f * Damage_RegularPunches * 4;
  }
  // The mark set by a hammer or elbow covers one strike. It is cleared before the check for a
  // victim, so it is used up even if nobody can be hit.
  SpecialGroundPunches = false;
  HealthScript* victim = On<HealthScript>(Other());
  if (!victim) return;
  // The strike lands at its hit frame: the other fighter takes it as its ground reaction.
  victim->LifeFloat2 = damage;
  // The call carries just the strike code; the amount travels in LifeFloat2, which therefore has
  // to be written first.
  victim->Get_LifeGround(PassivInt);
  char line[80];
  std::snprintf(line, sizeof line, "strike %d, damage %.1f, life left %.0f", PassivInt, damage, victim->life);
  LogGround(line);
}

void Tackle::HammerSlamGroundF() {
  // Jab triggers still waiting are cleared so that a queued jab does not play on top of the
  // hammer.
  Resolve();
  if (Player1AnimC) {
    Player1AnimC->ResetTrigger("GroundJabRight");
    Player1AnimC->ResetTrigger("GroundJabLeft");
  }
  // Remembered until the hit frame, where Player1GroundAttack then uses DamageValue2 even for code
  // 700.
  SpecialGroundPunches = true;
  // Even counts strike with the right and odd counts with the left, so starting from 0 the hammers
  // go right, left, right.
  if (Player1AnimC) Player1AnimC->SetTrigger(HammerCounter % 2 == 0 ? "GRHammerRight" : "GRHammerLeft");
  ++HammerCounter;
  Show(SuperBunchBtn2, false);
  LogGround("hammer");
}

void Tackle::ElbowGround() {
  // Works like the hammer but alternates on its own counter, so a hammer in between does not
  // change which elbow comes next.
  Resolve();
  if (Player1AnimC) {
    Player1AnimC->ResetTrigger("GroundJabRight");
    Player1AnimC->ResetTrigger("GroundJabLeft");
  }
  SpecialGroundPunches = true;
  if (Player1AnimC) Player1AnimC->SetTrigger(ElbowCounter % 2 == 0 ? "GRElbowRight" : "GRElbowLeft");
  ++ElbowCounter;
  Show(SuperBunchBtn1, false);
  LogGround("elbow");
}

void Tackle::EndGroundPunch() {
  // Resets the striker's animator alone; the other fighter's GroundInt keeps its value.
  Resolve();
  if (Player1AnimC) Player1AnimC->SetInteger("GroundInt", 0);
}

void Tackle::EndRegularAttack() {
  Resolve();
  if (Player1AnimC) Player1AnimC->SetInteger("GroundInt", 0);
}

void Tackle::PlayGroundSound() {
  if (Player1AudioSource && GroundSound) Player1AudioSource->PlayOneShot(GroundSound);
}

void Tackle::PlayGrapSound() {
  if (Player2AudioSource && GrapSound) Player2AudioSource->PlayOneShot(GrapSound);
}

// ---------------------------------------------------------------------------------- submissions

void Tackle::RandomSubmission() {
  // Despite the name, the list is worked through in order. With {1, 3} the first call starts the
  // armbar, the second the guillotine, and the third begins again. The tutorial gets the
  // guillotine each time and leaves the counter alone.
  Resolve();
  if (TutorialBool) {
    Submission4();
    return;
  }
  if (SubmissionList.empty()) return;
  // The counter is a registered field and the list can change length, so an index outside the list
  // restarts at 0 instead of reading past the end.
  if (SubmissionCounter < 0 || SubmissionCounter >= static_cast<int>(SubmissionList.size())) SubmissionCounter = 0;
  switch (SubmissionFromList(SubmissionList[static_cast<size_t>(SubmissionCounter)])) {
    case SubmissionKind::Armbar:
      Submission1();
      break;
    case SubmissionKind::KneeBar:
      Submission5();
      break;
    case SubmissionKind::Guillotine:
      Submission4();
      break;
    case SubmissionKind::None:
      break;
  }
  // The turn is used up even by an entry that starts nothing, so one unknown number cannot block
  // the rest of the list.
  if (++SubmissionCounter >= static_cast<int>(SubmissionList.size())) SubmissionCounter = 0;
}

// Common path of the three triggered submissions. The owner of this component attacks and the
// other fighter defends; the member pointers pick which camera flag and which contest flag are
// raised.
void Tackle::StartSubmission(int eventInt, const char* attacker, const char* defender, bool CameraScript::*camFlag,
                             bool mma::CornerMiniGame::*contestFlag, eng::GameObject* mark, bool markRotation) {
  Resolve();
  mma::CornerMiniGame* contest = Contest();
  if (contest) contest->SubmissionEventInt = eventInt;
  if (CamScript) CamScript->*camFlag = true;
  Show(GroundBarGO, false);
  Show(SuperBunchBtn3, false);
  // The rebind comes before the speeds, GroundInt and triggers, because resetting the animators
  // after those writes could undo them.
  RebindBoth();
  RestoreSpeeds();
  BothInt("GroundInt", 0);
  if (Player1AnimC) Player1AnimC->SetTrigger(attacker);
  if (Player2AnimC) Player2AnimC->SetTrigger(defender);
  // Replaces the FreezeAll of the landing with a rotation lock. The kinematic flag is not touched,
  // so physics still does not drive the bodies.
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* body = On<eng::Rigidbody>(f)) body->constraints = eng::RigidbodyConstraints::FreezeRotation;
  }
  PlaceAt(Self(), mark, markRotation);
  if (contest) contest->*contestFlag = true;
  // Gives the entry clip three seconds before the tapping starts. The contest already knows by
  // then which hold it is deciding, since its number and flag are set above.
  StartRoutine(StartCornerMiniGameWithDelay(kSubmissionContestDelay));
  LogGround(attacker);
}

// The event numbers 1, 4 and 5 follow the method names, not the list entries: the guillotine is
// entry 3 but event 4, and the knee bar is entry 2 but event 5.
void Tackle::Submission1() {
  StartSubmission(1, "ArmbarAttacker", "ArmbarDefender", &CameraScript::Armbar_Cam_Bool,
                  &mma::CornerMiniGame::ArmBarBool, GroundArmbarPos, true);
}

void Tackle::Submission4() {
  StartSubmission(4, "GuitineAttacker", "GuitineDefender", &CameraScript::Guitine_Cam_Bool,
                  &mma::CornerMiniGame::GuitineBool, GuitineStartPos, true);
}

// Takes the position of its mark but keeps the attacker's own rotation, unlike the other two
// holds.
void Tackle::Submission5() {
  StartSubmission(5, "KneebarAttacker", "KneebarDefender", &CameraScript::Knee_Bar_Cam_Bool,
                  &mma::CornerMiniGame::KneeBarBool, KneeBar_Start_Pos, false);
}

// Sets up a hold without StartSubmission: the clips are chosen by SubmissionInt, 5 for the
// attacker and 6 for the defender, no camera or contest flag is raised, and the contest waits five
// seconds instead of three.
void Tackle::Submission3() {
  Resolve();
  Show(GroundBarGO, false);
  Show(SuperBunchBtn3, false);
  RebindBoth();
  RestoreSpeeds();
  BothInt("GroundInt", 0);
  if (Player1AnimC) Player1AnimC->SetInteger("SubmissionInt", 5);
  if (Player2AnimC) Player2AnimC->SetInteger("SubmissionInt", 6);
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* body = On<eng::Rigidbody>(f)) body->constraints = eng::RigidbodyConstraints::FreezeRotation;
  }
  PlaceAt(Self(), GuitineStartPos, true);
  StartRoutine(StartCornerMiniGameWithDelay(kFixedSubmissionContestDelay));
  LogGround("rear choke");
}

eng::Routine Tackle::StartCornerMiniGameWithDelay(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  if (BetweenRounds()) co_return;
  mma::CornerMiniGame* contest = Contest();
  if (!contest) co_return;
  // On the computer's component the player must escape; on the player's the player squeezes.
  if (AiBool) {
    contest->StartMiniGameDMG_Player2();
  } else {
    contest->StartMiniGameDMG_Player1();
  }
}

// Clears the integer on this fighter's animator only, so the two fighters leave the hold
// separately.
void Tackle::SubmissionEndOF() {
  Resolve();
  if (Player1AnimC) Player1AnimC->SetInteger("SubmissionInt", 0);
}

// ----------------------------------------------------------------------- ground clinch from below

void Tackle::Submission2(int BtnInt) {
  // Here the owner of this component is the one underneath, so its animator gets the bottom clip
  // and the other fighter's the top clip.
  Resolve();
  // The empty first slot lets the button number serve directly as the index. With 0 or a number
  // above 3, no button is hidden.
  eng::GameObject* const pressed[] = {nullptr, SuperPassivBtn1, SuperPassivBtn2, SuperPassivBtn3};
  if (BtnInt >= 1 && BtnInt <= 3) Show(pressed[BtnInt], false);
  Show(AllButtonsGO, false);
  Show(GroundBarGO, false);
  RebindBoth();
  RestoreSpeeds();
  BothInt("GroundInt", 0);
  if (Player1AnimC) Player1AnimC->SetTrigger("GroundClinchBottom");
  if (Player2AnimC) Player2AnimC->SetTrigger("GroundClinchTop");
  // The fighter on top is moved to the mark, while the one underneath stays in place.
  PlaceAt(Other(), EndGroundPosIdleGround, true);
  // The contest object is made visible before its start method is called below.
  Show(CornerMiniGame, true);
  LogGround("ground clinch from underneath");
  mma::CornerMiniGame* contest = Contest();
  if (!contest) return;
  if (AiBool) {
    contest->StartContinueMiniGame();
  } else {
    contest->StartContinueMiniGame_Player_On_Ground();
  }
}

// ------------------------------------------------------------------------------ getting up

void Tackle::GetOutOfGround_FromTop() {
  // Plays the same clips as the ground clinch but starts no contest. After 0.5 seconds GetOutDelay
  // asks for an end in 2 more, so EndGround runs about 2.5 seconds after this call.
  Resolve();
  BothInt("GroundInt", 0);
  if (Player1AnimC) Player1AnimC->SetTrigger("GroundClinchBottom");
  if (Player2AnimC) Player2AnimC->SetTrigger("GroundClinchTop");
  StartRoutine("GetOutDelay", GetOutDelay());
  LogGround("both get up");
}

eng::Routine Tackle::GetOutDelay() {
  co_await eng::Wait::Seconds(kGetOutDelay);
  if (BetweenRounds()) co_return;
  BothInt("SubmissionInt", 500);
  CameraGroundFlags(false);
  EndGroundDelay(kGetOutEndDelay);
}

// Straightens the fighters at once but leaves controls, colliders and physics to EndGround, which
// follows after DelayT seconds.
void Tackle::EndGroundDelay(float DelayT) {
  Resolve();
  DelayTimeF = DelayT;
  CameraGroundFlags(false);
  BothSpeeds(1);
  YawOnly(Player1GO);
  YawOnly(Player2GO);
  // Adds the height lock to the constraints already present, so existing locks remain. It holds
  // this fighter at the root height set next until StandingPhysics replaces the set.
  if (auto* body = On<eng::Rigidbody>(Self())) {
    body->constraints = body->constraints | eng::RigidbodyConstraints::FreezePositionY;
  }
  SetHeight(Player1GO, kStandingRootHeight);
  SetHeight(Player2GO, kStandingRootHeight);
  // Each call starts its own pair: several delayed ends may be pending at once.
  StartRoutine(DelayGroundEnd(DelayT));
  // The event locks are lifted 1.5 seconds from now whatever DelayT is; with a delay of 2 that is
  // half a second before EndGround.
  StartRoutine(ExtraDelay());
  char line[48];
  std::snprintf(line, sizeof line, "getting up in %.2f s", DelayT);
  LogGround(line);
}

eng::Routine Tackle::DelayGroundEnd(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  // Between rounds the director has ended the phase; once the fight is over the end of the fight
  // has (it switches this component off), and a late return would show the stand-up buttons again.
  if (BetweenRounds() || !enabled()) co_return;
  EndGround();
}

eng::Routine Tackle::ExtraDelay() {
  co_await eng::Wait::Seconds(kEventFlagsDelay);
  if (BetweenRounds()) co_return;
  if (auto* input = On<InputScript>(Player1GO)) input->NoEventBool = false;
  if (AICombat* computer = Computer()) computer->NoEventBool = false;
}

// Undoes the ground phase in full: camera, facing, solid capsules, physics, the computer's combat
// and footwork, stick and buttons. It can be called directly as well as through the delay.
void Tackle::EndGround() {
  Resolve();
  BothSpeeds(1);
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* h = On<HealthScript>(f)) h->ResetGroundBtns();
  }
  CameraGroundFlags(false);
  if (CamScript) CamScript->GroundTONormal_Cam();
  Facing(true);
  CapsulesSolid(true);
  StandingPhysics();
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    // A fighter without AICombat is skipped, and its footwork is not switched on here either.
    AICombat* ai = On<AICombat>(f);
    if (!ai) continue;
    ai->GroundBool2 = false;
    ai->NoAttacksAIBool2 = false;
    ai->SetEnabled(true);
    if (auto* feet = On<AIMovement>(f)) feet->SetEnabled(true);
    Show(JoyStickGO, true);
    ResetStick(gameObject());
    if (ControllerScript) ControllerScript->ColliderON();
  }
  if (touchscript) touchscript->SetEnabled(true);
  Show(JoyStickGO, true);
  ResetStick(gameObject());
  RestoreSpeeds();
  // The flag is cleared right after it is read, so it hides the buttons for a single end. A second
  // EndGround would show them, which is why DelayGroundEnd stops when the component is disabled.
  Show(AllButtonsGO, !GameOverBool);
  GameOverBool = false;
  Show(GroundBarGO, false);
  StandingPhysics();
  LogGround("back to standing");
}

void Tackle::DeactivateGround() {
  // Ends the phase without waiting and without handing control back completely: the computer's
  // combat is switched off instead of on, the capsules become triggers and facing returns only
  // after RotationDelayF.
  Resolve();
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    SetHeight(f, kStandingRootHeight);
    YawOnly(f);
  }
  BothInt("GroundInt", 0);
  CapsulesSolid(false);
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* body = On<eng::Rigidbody>(f)) {
      body->constraints = eng::RigidbodyConstraints::None;
      // Replaces the previous set, leaving only the height locked at the standing root set above.
      // Gravity and the kinematic flag are not changed here.
      body->constraints = eng::RigidbodyConstraints::FreezePositionY;
    }
  }
  // The bars are reset while the contest object is still shown, so that the next contest does not
  // open with old values.
  if (mma::CornerMiniGame* contest = Contest()) contest->ResetMiniBarAll();
  Show(CornerMiniGame, false);
  // RejectTacle set this to false when the takedown began to hang; true on both animators is the
  // opposite signal.
  BothBool("RejectTacle", true);
  StartRoutine("RotationDelay", RotationDelay());
  BothSpeeds(1);
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* h = On<HealthScript>(f)) h->ResetGroundBtns();
  }
  CameraGroundFlags(false);
  if (CamScript) {
    CamScript->GroundTONormal_Cam();
    if (CamScript->CamShakeAnimator) CamScript->CamShakeAnimator->SetBool("CamShakeLoop", false);
  }
  // Breaks off an attack in progress: the parameter is cleared and the idle attack state is
  // entered directly, without waiting for a transition.
  if (eng::Animator* computerAnimator = ComputerAnimator()) {
    computerAnimator->SetInteger("Attack", 0);
    computerAnimator->Play("NoAttack");
  }
  if (AICombat* computer = Computer()) {
    computer->SetEnabled(false);
    computer->GroundBool2 = false;
    computer->NoAttacksAIBool2 = false;
  }
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* feet = On<AIMovement>(f)) feet->SetEnabled(true);
  }
  RestoreSpeeds();
  Show(AllButtonsGO, !GameOverBool);
  GameOverBool = false;
  Show(GroundBarGO, false);
  BothLayerWeight(kGroundLayer, 0);
  LogGround("ground phase ended at once");
}

eng::Routine Tackle::RotationDelay() {
  co_await eng::Wait::Seconds(RotationDelayF);
  // A round end ends the phase at once and the grappling start held both fighters' facing (timer
  // 0): release the hold even in the corner break, or they would never turn again. The components
  // themselves stay as the director left them; it switches them back on at the next bell.
  if (BetweenRounds()) {
    for (eng::GameObject* f : {Player1GO, Player2GO}) {
      if (auto* look = On<LookAtScript>(f)) look->ResetSmooth();
    }
    co_return;
  }
  // Outside a break the LookAtScript components are switched on as well as released, which the
  // branch above leaves out.
  Facing(true);
}

// ---------------------------------------------------------------------------- clip helpers

void Tackle::Correcty_MY_POSITION() { StartRoutine("delayCorrect", delayCorrect()); }

eng::Routine Tackle::delayCorrect() {
  co_await eng::Wait::Seconds(kPositionFixDelay);
  // Has an effect on the computer's component alone, which steps back 0.1 units along its own
  // facing.
  if (BetweenRounds() || !AiBool) co_return;
  eng::Transform& t = gameObject()->transform();
  t.SetPosition(t.position() - t.forward() * 0.1f);
}

// Needs no Resolve, since it uses nothing but the own object and the mark. The rotation is kept.
void Tackle::ContinueGroundIdle() { PlaceAt(Self(), EndGroundPosIdleGround, false); }

void Tackle::CorrectyMyPosB() {
  eng::Transform& t = gameObject()->transform();
  // The step follows the heading from before the turn below; swapping the two lines would move the
  // fighter 25 degrees off this direction.
  t.SetPosition(t.position() + t.forward() * (AiBool ? 0.4f : 0.35f));
  t.Rotate({0, 25, 0});
}

// Counterpart of RejectTacle's hold: the timer also starts at 0, but smoothing is on.
void Tackle::StartFirstCorrectioN() {
  Resolve();
  for (eng::GameObject* f : {Player1GO, Player2GO}) {
    if (auto* look = On<LookAtScript>(f)) {
      look->FacingSmmoth = true;
      look->TimerFloat = 0;
    }
  }
}

void Tackle::ActivateRest() {
  Resolve();
  CapsulesSolid(true);
}

// Restores both physics and solid capsules; ActivateRest and ActivatePhyisics each cover one half
// of this.
void Tackle::ActivateColliders() {
  Resolve();
  if (ControllerScript) ControllerScript->ColliderON();
  StandingPhysics();
  CapsulesSolid(true);
}

void Tackle::ActivatePhyisics() {
  Resolve();
  StandingPhysics();
}

void Tackle::DelayShoBorder() { StartRoutine("DelayShowGroundBorder", DelayShowGroundBorder()); }

// Lifts the event locks after 1.5 seconds without scheduling an EndGround.
void Tackle::ExtraDelayEndGround() { StartRoutine(ExtraDelay()); }

void Tackle::MoreIntensityBlock() {
  Resolve();
  if (Player1AnimC) Player1AnimC->SetLayerWeight(kGuardIntensityLayer, 1);
}

// Eases the guard layer to 0.65 instead of 0, so the guard stays partly visible between the
// stronger moments.
void Tackle::LessIntensityBlock() {
  Resolve();
  if (Player1AnimC) Player1AnimC->SetLayerWeight(kGuardIntensityLayer, 0.65f);
}

// These empty bodies are still bound by name in the registration, so an event naming one finds a
// target. Removing a method means removing its entry there too.
void Tackle::SendHealthScriptPassiv() {}
void Tackle::RegularAttacks() {}
void Tackle::CheckDamageValue() {}
void Tackle::TakeDownDamage(int) {}
void Tackle::FixTacklePosition() {}
void Tackle::EndOFGroundSpecial() {}

}  // namespace mma
