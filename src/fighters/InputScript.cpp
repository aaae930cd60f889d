/*
 * Runs one fighter's attacks from start to end and passes their effects to the opponent.
 * AttackFunction looks an attack up in a fixed table, charges stamina, marks the target zone and
 * damage on the opponent's health, and arms one limb; HitScript then lands the blow and calls
 * PassivFunction for the reaction. SendDodge has to run before AttackFunction, which consumes its
 * result. The end events reset animator parameters and disarm the limbs. Short locks and combo
 * timeouts are countdown fields that Update runs down, while FixedUpdate handles idling and the
 * special buttons.
 */
#include "fighters/InputScript.h"

#include <array>

#include "fighters/AICombat.h"
#include "fighters/Controller.h"
#include "fighters/FightLog.h"
#include "fighters/HealthScript.h"
#include "fighters/HitScript.h"
#include "fighters/LookAtScript.h"
#include "fighters/Moves.h"
#include "platform/Animator.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Collider.h"
#include "platform/Image.h"
#include "platform/NullSafe.h"
#include "platform/Random.h"
#include "platform/StartLookup.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace mma {

namespace {

using Zone = AttackRow::Zone;
using Limb = AttackRow::Limb;

// The first five arguments are the attack id, its index in MoveList, the zone marked on the
// opponent, the striking limb and the reaction code. The rest default to off, so only rows that
// need them spell them out.
constexpr AttackRow Row(int id, int move, Zone zone, Limb limb, int reaction, bool dodgeable = false,
                        float fixedCharge = 0, bool fixedKO = false) {
  AttackRow r;
  r.id = id;
  r.move = move;
  r.zone = zone;
  r.limb = limb;
  r.reaction = reaction;
  r.dodgeable = dodgeable;
  r.fixedCharge = fixedCharge;
  r.fixedKO = fixedKO;
  return r;
}

// These short names keep the table readable. Row(4, 4, Zone::Nose, R, 1, true, 15) reads as attack
// 4, move 4, aimed at the nose with the right limb, reaction 1, dodgeable, with a fixed charge of
// 15. Ids and move indexes part ways from id 100 on, which uses move 28, and two ids may share a
// move, as 116 and 120 do with 44.
constexpr Limb L = Limb::Left;
constexpr Limb R = Limb::Right;

// clang-format off
constexpr std::array kAttackTable = {
  Row(1, 1, Zone::Nose, L, 1, true),          Row(2, 2, Zone::LeftEye, L, 2, true),
  Row(3, 3, Zone::None, L, 3, true),          Row(4, 4, Zone::Nose, R, 1, true, 15),
  Row(5, 5, Zone::RightEye, R, 4, true),      Row(6, 6, Zone::None, R, 3, true),
  Row(7, 7, Zone::LeftBody, L, 40),           Row(8, 8, Zone::LeftBody, L, 41),
  Row(9, 9, Zone::LeftBody, L, 40),           Row(10, 10, Zone::RightBody, R, 40),
  Row(11, 11, Zone::RightBody, R, 42),        Row(12, 12, Zone::RightBody, R, 42),
  Row(13, 13, Zone::None, L, 9),              Row(14, 14, Zone::None, R, 7),
  Row(15, 15, Zone::None, L, 12),             Row(16, 16, Zone::None, R, 6),
  Row(17, 17, Zone::None, L, 8),              Row(18, 18, Zone::None, L, 13),
  Row(19, 19, Zone::None, L, 7),              Row(20, 20, Zone::None, L, 2),
  Row(21, 21, Zone::None, R, 7),              Row(22, 22, Zone::None, R, 7),
  Row(23, 23, Zone::None, L, 11),             Row(24, 24, Zone::None, L, 8),
  Row(25, 25, Zone::None, R, 8),              Row(26, 26, Zone::None, L, 1),
  Row(27, 27, Zone::None, R, 4),
  Row(100, 28, Zone::Nose, L, 10),            Row(101, 29, Zone::LeftEye, L, 11),
  Row(102, 30, Zone::None, L, 12),            Row(103, 31, Zone::Nose, R, 10),
  Row(104, 32, Zone::RightEye, R, 12),        Row(105, 33, Zone::None, R, 10),
  Row(106, 34, Zone::LeftBody, L, 5),         Row(107, 35, Zone::LeftBody, L, 8),
  Row(108, 36, Zone::LeftBody, L, 6),         Row(109, 37, Zone::RightBody, R, 8),
  Row(110, 38, Zone::RightBody, R, 8),        Row(111, 39, Zone::RightBody, R, 7),
  Row(112, 40, Zone::LeftEye, L, 11),         Row(113, 41, Zone::RightEye, R, 12),
  Row(114, 42, Zone::LeftEye, R, 12),         Row(115, 43, Zone::RightBody, R, 8),
  Row(116, 44, Zone::LeftBody, L, 8),         Row(120, 44, Zone::LeftBody, L, 8),
  Row(212, 40, Zone::LeftEye, L, 11, false, 0, true),
  Row(213, 41, Zone::RightEye, R, 12, false, 0, true),
  Row(214, 42, Zone::LeftEye, L, 11, false, 0, true),
  Row(215, 43, Zone::RightBody, R, 8, false, 0, true),
  Row(216, 44, Zone::LeftBody, L, 8, false, 0, true),
};
// clang-format on

bool IsReactionCode(int code) {
  // PassivFunction writes only these codes to the animator; any other value, 0 included, leaves
  // its "Passiv" parameter as it was.
  return (code >= 1 && code <= 14) || code == 30 || code == 40 || code == 41 || code == 42;
}

// Only raises flags. A zone marked by an earlier attack stays marked until EndOfAttack2 clears all
// five, and Zone::None adds nothing.
void SetZone(HealthScript& h, Zone zone) {
  switch (zone) {
    case Zone::Nose:
      h.NoseBool = true;
      break;
    case Zone::LeftEye:
      h.LeftEyeBool = true;
      break;
    case Zone::RightEye:
      h.RightEyeBool = true;
      break;
    case Zone::LeftBody:
      h.LeftBodyBool = true;
      break;
    case Zone::RightBody:
      h.RightBodyBool = true;
      break;
    case Zone::None:
      break;
  }
}

void Disarm(HitScript* limb) {
  if (limb) limb->HitCheckBool = false;
}

}  // namespace

// Folds the ids from 201 up onto those 100 lower: 205 becomes 105, while 200 stays 200.
int LowerAttackId(int id) { return id >= 201 ? id - 100 : id; }

const AttackRow* FindAttackRow(int id) {
  for (const AttackRow& r : kAttackTable) {
    if (r.id == id) return &r;
  }
  // Ids without a row, such as 28 to 99, end here. AttackFunction then arms no limb and charges no
  // stamina, though it still hands over a damage value.
  return nullptr;
}

// The quoted names are literals of their own, odd spellings included, so renaming a member does
// not change the name it is registered under.
MMA_REGISTER_COMPONENT(InputScript) {
  b.Field("ReducedStaminaCoost_Bool", &InputScript::ReducedStaminaCoost_Bool)
      .Field("MoveList", &InputScript::MoveList)
      .Field("RoundHits", &InputScript::RoundHits)
      .Field("GroundBtnGO1", &InputScript::GroundBtnGO1)
      .Field("GroundBtnGO2", &InputScript::GroundBtnGO2)
      .Field("GroundBtnGO3", &InputScript::GroundBtnGO3)
      .Field("MyRightHand", &InputScript::MyRightHand)
      .Field("MyLeftHand", &InputScript::MyLeftHand)
      .Field("MyRightLegLow", &InputScript::MyRightLegLow)
      .Field("MyLeftLegLow", &InputScript::MyLeftLegLow)
      .Field("PlayerAnimator", &InputScript::PlayerAnimator)
      .Field("BlockChanceF", &InputScript::BlockChanceF)
      .Field("HardKickList", &InputScript::HardKickList)
      .Field("TotalBlocks", &InputScript::TotalBlocks)
      .Field("TotalKicks", &InputScript::TotalKicks)
      .Field("TotalPunches", &InputScript::TotalPunches)
      .Field("TotalPunchesStarted", &InputScript::TotalPunchesStarted)
      .Field("TotalKicksStarted", &InputScript::TotalKicksStarted)
      .Field("GroundKOSound", &InputScript::GroundKOSound)
      .Field("KnockDownSoundGO", &InputScript::KnockDownSoundGO)
      .Field("DodgeChance", &InputScript::DodgeChance)
      .Field("AttackListDmg2", &InputScript::AttackListDmg2)
      .Field("NoPunchesKnockedOn", &InputScript::NoPunchesKnockedOn)
      .Field("SpeedF1", &InputScript::SpeedF1)
      .Field("SpeedF2", &InputScript::SpeedF2)
      .Field("clinchButton", &InputScript::clinchButton)
      .Field("SlowMotionSound", &InputScript::SlowMotionSound)
      .Field("SuccesfullDodge", &InputScript::SuccesfullDodge)
      .Field("NotSoMuchDodges", &InputScript::NotSoMuchDodges)
      .Field("LookAtScript", &InputScript::LookAtScript)
      .Field("YouCanCounterBool", &InputScript::YouCanCounterBool)
      .Field("AI_Bool", &InputScript::AI_Bool)
      .Field("AI_CombatScript", &InputScript::AI_CombatScript)
      .Field("Multiplayerbool", &InputScript::Multiplayerbool)
      .Field("OtherPlayerAnimC", &InputScript::OtherPlayerAnimC)
      .Field("HittedEnemyBool", &InputScript::HittedEnemyBool)
      .Field("NoEventBool", &InputScript::NoEventBool)
      .Field("IdleTimer", &InputScript::IdleTimer)
      .Field("DummyDodgeActive", &InputScript::DummyDodgeActive)
      .Field("ComboImgs", &InputScript::ComboImgs)
      .Field("HealthScript", &InputScript::HealthScript)
      .Field("SuperPunchBtn1", &InputScript::SuperPunchBtn1)
      .Field("SuperPunchBtn2", &InputScript::SuperPunchBtn2)
      .Field("SuperPunchBtn3", &InputScript::SuperPunchBtn3)
      .Field("SuperPunchAvaibleCounter", &InputScript::SuperPunchAvaibleCounter)
      .Field("SuperPunchesF", &InputScript::SuperPunchesF)
      .Field("SuperPunchCounter", &InputScript::SuperPunchCounter)
      .Field("ControllerScript", &InputScript::ControllerScript)
      .Field("SuperBtn1Counter", &InputScript::SuperBtn1Counter)
      .Field("SuperBtn1Int", &InputScript::SuperBtn1Int)
      .Field("SuperBtn2Int", &InputScript::SuperBtn2Int)
      .Field("NoDodgeCounter", &InputScript::NoDodgeCounter)
      .Field("ComboBool", &InputScript::ComboBool)
      .Field("ComboCounter", &InputScript::ComboCounter)
      .Field("Check_Activ_PunchesInt", &InputScript::Check_Activ_PunchesInt)
      .Field("Punch_ID1", &InputScript::Punch_ID1)
      .Field("Punch_ID2", &InputScript::Punch_ID2)
      .Field("Punch_ID3", &InputScript::Punch_ID3)
      .Field("SuperKicksAvaibleCounter", &InputScript::SuperKicksAvaibleCounter)
      .Field("SuperKicksF", &InputScript::SuperKicksF)
      .Field("SuperKicksCounter", &InputScript::SuperKicksCounter)
      .Field("Check_Activ_KicksInt", &InputScript::Check_Activ_KicksInt)
      .Field("Kick_ID1", &InputScript::Kick_ID1)
      .Field("Kick_ID2", &InputScript::Kick_ID2)
      .Field("Kick_ID3", &InputScript::Kick_ID3)
      .Field("PunchSound1", &InputScript::PunchSound1)
      .Field("PunchSound3Body", &InputScript::PunchSound3Body)
      .Field("KickSound1", &InputScript::KickSound1)
      .Field("KickSound2", &InputScript::KickSound2)
      .Field("ComboSound", &InputScript::ComboSound)
      .Field("NotBetweenTheRounds", &InputScript::NotBetweenTheRounds)
      .Field("NoEnergyCounter", &InputScript::NoEnergyCounter)
      .Field("not2energylost", &InputScript::not2energylost)
      .Field("ComboMissedBool", &InputScript::ComboMissedBool)
      .Field("ComboThroughCounter", &InputScript::ComboThroughCounter)
      .Field("MyLastAttacKFunction", &InputScript::MyLastAttacKFunction)
      .Field("FirstComboAttackBool", &InputScript::FirstComboAttackBool)
      .Field("AttackInt_Passiv", &InputScript::AttackInt_Passiv)
      .Field("NoPassivOnDodge", &InputScript::NoPassivOnDodge);
  b.Method("AttackFunction", &InputScript::AttackFunction)
      .Method("SendDodge", &InputScript::SendDodge)
      .Method("GotHitted2", &InputScript::GotHitted2)
      .Method("SlowMotionVoid", &InputScript::SlowMotionVoid)
      .Method("SlowMotionEnd", &InputScript::SlowMotionEnd)
      .Method("EndOfAttack2", &InputScript::EndOfAttack2)
      .Method("EndOfHitTrigger", &InputScript::EndOfHitTrigger)
      .Method("EndOfPassiv", &InputScript::EndOfPassiv)
      .Method("EndOfBlock", &InputScript::EndOfBlock)
      .Method("EndOFKO", &InputScript::EndOFKO)
      .Method("EndingEnd", &InputScript::EndingEnd)
      .Method("EndOfEtnry", &InputScript::EndOfEtnry)
      .Method("EndOfMovement", &InputScript::EndOfMovement)
      .Method("BlockBreaker", &InputScript::BlockBreaker)
      .Method("HardBreakFalse", &InputScript::HardBreakFalse)
      .Method("CancledDodge", &InputScript::CancledDodge)
      .Method("CheckDistance", &InputScript::CheckDistance)
      .Method("KnockDown_SoundF", &InputScript::KnockDown_SoundF)
      .Method("HeadBlockBool", &InputScript::HeadBlockBool)
      .Method("BodyBlockBool", &InputScript::BodyBlockBool)
      .Method("MultiplayerBlock", &InputScript::MultiplayerBlock)
      .Method("YouCanCounter", &InputScript::YouCanCounter)
      .Method("IdleEnd", &InputScript::IdleEnd)
      .Method("CheckGeneration", &InputScript::CheckGeneration)
      .Method("HighKick", &InputScript::HighKick)
      .Method("DisableClinchButton", &InputScript::DisableClinchButton)
      .Method("SuperBtn1", &InputScript::SuperBtn1)
      .Method("SuperBtn2", &InputScript::SuperBtn2)
      .Method("SuperBtn3", &InputScript::SuperBtn3)
      .Method("TunrOFCombo", &InputScript::TunrOFCombo)
      .Method("ShowComboImg2", &InputScript::ShowComboImg2)
      .Method("ResetInputScript", &InputScript::ResetInputScript)
      .Method("StaminaCostPunch", &InputScript::StaminaCostPunch)
      .Method("PassivFunction", &InputScript::PassivFunction)
      .Method("SuperPunchesFunc", &InputScript::SuperPunchesFunc)
      .Method("SuperHardKicksFunc", &InputScript::SuperHardKicksFunc);
}

// Authored references are set before Awake, so a scene's fighter knows its opponent even when an
// animation event reaches it before it starts; Start takes them again for fighters wired in code.
void InputScript::Awake() {
  ownSource_ = GetComponent<eng::AudioSource>();
  CacheOpponent();
}

void InputScript::Start() {
  ownSource_ = GetComponent<eng::AudioSource>();
  CacheOpponent();
}

void InputScript::CacheOpponent() {
  // Without an opponent animator the cached pointers keep their earlier values, so running this
  // from both Awake and Start cannot lose an opponent already found.
  if (!OtherPlayerAnimC) return;
  eng::GameObject* other = OtherPlayerAnimC->gameObject();
  otherHealth_ = eng::FoundAtStart(*this, other->GetComponentInParent<mma::HealthScript>(), "OtherPlayerAnimC");
  otherInput_ = eng::FoundAtStart(*this, other->GetComponentInParent<InputScript>(), "OtherPlayerAnimC");
  // Fetched without FoundAtStart, unlike the two above; HeadBlockBool checks the result for null
  // before using it.
  otherCombat_ = other->GetComponentInParent<AICombat>();
}

float InputScript::OpponentDistance() const {
  if (LookAtScript) return LookAtScript->Distance;
  // With no opponent the distance is huge, so the range tests in SendDodge fail and CheckDistance
  // reports out of reach.
  if (!OtherPlayerAnimC) return 1e9f;
  eng::Vec3 d = OtherPlayerAnimC->transform().position() - transform().position();
  // Drops the height difference so only ground distance counts: an offset of (3, 2, 4) measures 5.
  d.y = 0;
  return d.Length();
}

void InputScript::DisarmHands(bool reportMiss) {
  // Must be read before the limbs are disarmed. HitScript clears the flag when a blow lands, so a
  // limb still armed at this point has not hit. Once EndOfHitTrigger has reported the miss,
  // EndOfAttack2 finds nothing armed and does not report it twice.
  const bool armed = (MyLeftHand && MyLeftHand->HitCheckBool) || (MyRightHand && MyRightHand->HitCheckBool);
  if (reportMiss && armed) FightLog::Line("%s attack %d missed", AI_Bool ? "Player2" : "Player1", MyLastAttacKFunction);
  Disarm(MyLeftHand);
  Disarm(MyRightHand);
}

// ---------------------------------------------------------------------------------------- attacks

void InputScript::AttackFunction(int AttackInt) {
  // n may be folded to a lower id further down, while MyLastAttacKFunction keeps the id as it was
  // passed in. PassivFunction compares that stored id with 12, and the hit and miss log lines
  // print it.
  int n = AttackInt;
  MyLastAttacKFunction = n;
  // Restarts the one-second hold on stamina regeneration, so a steady run of attacks keeps it off.
  if (HealthScript) HealthScript->StopRegenSomeTime2();
  // Records only the opening attack as the opponent's ComboInt. SuperHardKicksFunc lowers the flag
  // again, so the first attack after it is recorded anew.
  if (!FirstComboAttackBool && otherHealth_) otherHealth_->ComboInt = n;
  FirstComboAttackBool = true;

  // Every blow tires: the pool shrinks faster the emptier the fighter already is.
  if (HealthScript && HealthScript->StartEnergy > 0) {
    const float pool = HealthScript->StartEnergy;
    // At a pool of 100 and energy 40 the loss is 0.51 * 0.6 = 0.306, leaving 99.694; a fighter
    // with full energy loses nothing. The check above keeps the division away from a zero pool.
    HealthScript->StartEnergy = pool - 0.51f * (1.0f - HealthScript->energy / pool);
  }

  if (ComboMissedBool) {
    ++ComboThroughCounter;
    // The third attack since SuperHardKicksFunc reset the counter starts the countdown that ends
    // the combo in Update.
    if (ComboThroughCounter >= 3) DelayTurnOffMissingCombo();
  }

  // Arming, stamina costs and zone marks happen only while this flag is false. The damage
  // hand-over and the dodge reset at the end run either way.
  if (!NotBetweenTheRounds) {
    if (LookAtScript) LookAtScript->Z_Angry();
    // Both limbs are switched off before one is chosen, so a limb left armed by an interrupted
    // attack cannot land together with the new one.
    for (HitScript* hand : {MyLeftHand, MyRightHand}) {
      if (!hand) continue;
      hand->gameObject()->SetActive(false);
      hand->HitCheckBool = false;
      if (eng::Collider* c = hand->LimbCollider()) c->SetEnabled(false);
    }

    if (n <= 12) {
      ++TotalPunchesStarted;
    } else {
      ++TotalKicksStarted;
    }

    if (otherHealth_) otherHealth_->KOInt = otherHealth_->KOInteger = n;
    if (n >= 201) {
      n = LowerAttackId(n);
      if (otherHealth_) otherHealth_->KOInt = otherHealth_->KOInteger = n;
    }

    if (const AttackRow* row = FindAttackRow(n)) {
      // A list too short for the index gives null, just like an empty entry. The limb is still
      // armed then, but no move cost is charged.
      const ::Moves* move =
          row->move < static_cast<int>(MoveList.size()) ? MoveList[static_cast<size_t>(row->move)] : nullptr;
      if (otherHealth_) {
        SetZone(*otherHealth_, row->zone);
        if (row->fixedKO) {
          otherHealth_->NextPunchKO_Value = 1.5f;
        } else if (move) {
          otherHealth_->NextPunchKO_Value = move->KnockoutValue;
        }
      }
      // A fixed charge that goes through sets not2energylost, which makes the move cost on the
      // next line a no-op. For attack 4 the fighter then pays on the basis of 15 instead of the
      // move's own EnergyCost.
      if (row->fixedCharge > 0) StaminaCostPunch(row->fixedCharge);
      if (move) StaminaCostPunch(move->EnergyCost);

      // Only rows 1 to 6 are dodgeable. A dodged attack leaves both limbs disarmed and
      // AttackInt_Passiv unchanged, so no contact can land; for other rows an earlier dodge has no
      // effect.
      const bool dodged = row->dodgeable && SuccesfullDodge;
      HitScript* limb = row->limb == Limb::Left ? MyLeftHand : MyRightHand;
      if (!dodged && limb) {
        // Flag, collider and reaction code are set before the object becomes active, so a contact
        // reported from then on finds the limb armed and the right reaction in place.
        limb->HitCheckBool = true;
        if (eng::Collider* c = limb->LimbCollider()) c->SetEnabled(true);
        AttackInt_Passiv = row->reaction;
        limb->gameObject()->SetActive(true);
      } else if (!dodged) {
        AttackInt_Passiv = row->reaction;
      }
      FightLog::Line("%s attack %d started%s", AI_Bool ? "Player2" : "Player1", AttackInt, dodged ? " (dodged)" : "");
    }
  }

  // The opponent is handed the damage entry of the blow, whether or not it will land.
  if (otherHealth_) {
    // The id itself is the index here, not the table's move. An id past the end falls back to
    // entry 2: attack 105 with a list of 50 entries uses AttackListDmg2[2]. Lists of two entries
    // or fewer give 0 in that case.
    const int size = static_cast<int>(AttackListDmg2.size());
    if (n >= 0 && n < size) {
      otherHealth_->LifeFloat2 = AttackListDmg2[static_cast<size_t>(n)];
    } else if (size > 2) {
      otherHealth_->LifeFloat2 = AttackListDmg2[2];
    } else {
      otherHealth_->LifeFloat2 = 0;
    }
  }
  // A dodge counts for one attack only; left set, it would also cancel the next dodgeable one.
  SuccesfullDodge = false;
}

void InputScript::StaminaCostPunch(float EnergyCost) {
  // A counter of 3, as set by SuperPunchesFunc, lets two charges pass free: it drops to 2, then 1,
  // and the third call reaches 0 and pays. Below zero it no longer matters.
  --NoEnergyCounter;
  if (NoEnergyCounter > 0) return;
  // One attack can ask for stamina more than once, so a charge is ignored while the lock from the
  // previous one lasts.
  if (not2energylost) return;
  if (HealthScript) HealthScript->GetEnergy(ReducedStaminaCoost_Bool ? -(EnergyCost - 2) : -EnergyCost);
  not2energylost = true;
  DontLooeAgainSoFast();
}

// Update clears not2energylost when this quarter second has run out.
void InputScript::DontLooeAgainSoFast() { energyLockLeft_ = 0.25f; }

// ----------------------------------------------------------------------------------------- dodges

void InputScript::SendDodge(int DodgeInt) {
  // Works like the stamina counter: after PressSpecial sets it to 3, the next two calls return
  // before any dodge is tried.
  --NoDodgeCounter;
  if (NoDodgeCounter > 0) return;
  static constexpr const char* kTriggers[] = {"Dodge1", "Dodge2", "Dodge3"};
  const char* trigger = DodgeInt >= 1 && DodgeInt <= 3 ? kTriggers[DodgeInt - 1] : nullptr;
  const float distance = OpponentDistance();

  if (!NotSoMuchDodges) {
    const int r = eng::Random::Range(0, 10000);
    if (!AI_Bool) {
      // The roll is divided by 100, so DodgeChance is a percentage with steps of a hundredth. A
      // chance of 25 passes for rolls from 0 to 2499. The value belongs to the opponent, who would
      // be the one dodging.
      const bool chance = otherInput_ && otherInput_->DodgeChance > static_cast<float>(r) / 100.0f;
      const bool guardDown = OtherPlayerAnimC && OtherPlayerAnimC->GetCurrentStateInfo(4).IsName("NoBlock");
      if (chance && guardDown && distance < 1.85f) {
        // An opponent in the middle of an attack above 12 cannot dodge. The lock below is still
        // taken, so such a try also uses up the next 0.4 seconds.
        if (OtherPlayerAnimC->GetInteger("Attack") <= 12) {
          OtherPlayerAnimC->SetLayerWeight(1, 0.35f);
          if (trigger) OtherPlayerAnimC->SetTrigger(trigger);
          SuccesfullDodge = true;
          // The dodge cancels the opponent's own attack: its request is zeroed and layer 0 is sent
          // to "ExitAnim".
          OtherPlayerAnimC->SetInteger("Attack", 0);
          OtherPlayerAnimC->Play("ExitAnim", 0);
          FightLog::Line("Player2 dodged attack %d", PlayerAnimator ? PlayerAnimator->GetInteger("Attack") : 0);
        }
        NotSoMuchDodges = true;
        NotMoreDodges();
      } else {
        SuccesfullDodge = false;
      }
    }
  }

  // This path makes no roll and does not look at the guard, and it needs a closer distance. It is
  // passed over when the block above has just taken the lock, so one call cannot trigger two
  // dodges.
  if (DummyDodgeActive && !NotSoMuchDodges) {
    if (distance < 1.7f) {
      if (OtherPlayerAnimC && OtherPlayerAnimC->GetInteger("Attack") <= 12) {
        OtherPlayerAnimC->SetLayerWeight(1, 0.35f);
        if (trigger) OtherPlayerAnimC->SetTrigger(trigger);
        SuccesfullDodge = true;
        NotSoMuchDodges = true;
        NotMoreDodges();
        FightLog::Line("Player1 dodged attack %d", PlayerAnimator ? PlayerAnimator->GetInteger("Attack") : 0);
      }
    } else {
      SuccesfullDodge = false;
    }
  }
}

// Update lifts NotSoMuchDodges after this time, which limits how often a dodge can be attempted.
void InputScript::NotMoreDodges() { dodgeLockLeft_ = 0.4f; }

// ------------------------------------------------------------------------------- hits and reactions

void InputScript::GotHitted2() {
  // Applies the reaction only for a hit still waiting to be answered and clears the flag, so
  // calling it twice reacts once.
  if (!HittedEnemyBool) return;
  PassivFunction();
  HittedEnemyBool = false;
}

void InputScript::PassivFunction() {
  if (!OtherPlayerAnimC) return;
  const bool idle = OtherPlayerAnimC->GetCurrentStateInfo(0).IsName("idle") ||
                    OtherPlayerAnimC->GetCurrentStateInfo(0).IsName("Switch");
  // An opponent standing idle with no attack takes the reaction layer at full weight; one that is
  // busy takes it at half. Attacks above 12 override this: id 5 against a busy opponent gives 0.5,
  // id 15 gives 1.
  const bool full = (idle && OtherPlayerAnimC->GetInteger("Attack") == 0) || MyLastAttacKFunction > 12;
  OtherPlayerAnimC->SetLayerWeight(1, full ? 1.0f : 0.5f);
  // NoPassivOnDodge suppresses a single reaction. It is lowered right after, so the next blow is
  // shown again.
  if (!NoPassivOnDodge && IsReactionCode(AttackInt_Passiv)) OtherPlayerAnimC->SetInteger("Passiv", AttackInt_Passiv);
  NoPassivOnDodge = false;
}

// ------------------------------------------------------------------------------------- end events

void InputScript::EndOfAttack2() {
  if (PlayerAnimator) PlayerAnimator->SetInteger("Attack", 0);
  DisarmHands(true);
  if (otherHealth_) {
    // Undoes what SetZone raised for this attack; otherwise the next blow would start with the old
    // zones still marked.
    otherHealth_->LeftEyeBool = otherHealth_->RightEyeBool = otherHealth_->NoseBool = false;
    otherHealth_->LeftBodyBool = otherHealth_->RightBodyBool = false;
  }
}

void InputScript::EndOfHitTrigger() { DisarmHands(true); }

void InputScript::EndOfPassiv() {
  if (PlayerAnimator) PlayerAnimator->SetInteger("Passiv", 0);
  // Passing false disarms quietly: an attack cut short by a reaction is not logged as a miss.
  // EndOfBlock does the same.
  DisarmHands(false);
}

void InputScript::EndOfBlock() {
  if (PlayerAnimator) {
    PlayerAnimator->SetInteger("Block", 0);
    PlayerAnimator->SetInteger("Attack", 0);
  }
  DisarmHands(false);
}

void InputScript::EndOFKO() {
  if (PlayerAnimator) PlayerAnimator->SetInteger("KO", 0);
}

void InputScript::EndingEnd() {
  if (!PlayerAnimator) return;
  PlayerAnimator->SetInteger("KO", 0);
  PlayerAnimator->SetInteger("EndingInt", 0);
}

void InputScript::EndOfEtnry() {
  if (PlayerAnimator) PlayerAnimator->SetBool("StartFight", false);
}

void InputScript::EndOfMovement() {
  if (!PlayerAnimator) return;
  for (const char* step : {"StepForward", "StepBackward", "StepRight", "StepLeft", "BigStepBackward", "BigStepForward",
                           "BigStepLeft", "BigStepRight"}) {
    PlayerAnimator->SetBool(step, false);
  }
}

void InputScript::BlockBreaker() {
  if (PlayerAnimator) PlayerAnimator->SetBool("BlockBreaker", false);
}

void InputScript::HardBreakFalse() {
  if (PlayerAnimator) PlayerAnimator->SetBool("HardBreak", false);
}

void InputScript::CancledDodge() {
  if (PlayerAnimator) PlayerAnimator->SetInteger("DodgeInt", 0);
}

void InputScript::CheckDistance(float neededDistance) {
  // The parameter is a switch, not a length: 0 means within reach, 1 means too far. A needed
  // distance of 1.5 at an actual 1.2 gives 0.
  if (PlayerAnimator) PlayerAnimator->SetFloat("distance", neededDistance > OpponentDistance() ? 0.0f : 1.0f);
}

void InputScript::KnockDown_SoundF() {
  if (!KnockDownSoundGO || !GroundKOSound) return;
  if (auto* source = KnockDownSoundGO->GetComponent<eng::AudioSource>()) {
    source->clip = GroundKOSound;
    source->Play();
  }
}

void InputScript::HeadBlockBool() {
  if (AI_Bool) return;
  // The assigned combat script wins over the one found on the opponent, and with neither the
  // request is dropped. Body and head blocks both end up here, so the two are not told apart.
  if (AICombat* ai = AI_CombatScript ? AI_CombatScript : otherCombat_) ai->RandomBlock();
}

void InputScript::BodyBlockBool() { HeadBlockBool(); }

void InputScript::MultiplayerBlock() {
  if (Multiplayerbool) HeadBlockBool();
}

void InputScript::YouCanCounter() { YouCanCounterBool = true; }
void InputScript::IdleEnd() {}
void InputScript::CheckGeneration() {}

// -------------------------------------------------------------------------------- slow motion

void InputScript::SlowMotionVoid(int SlowMotionPunch) {
  // Value 1 slows both fighters to 0.15. Any other value slows them to 0.4, and only while
  // ComboMissedBool is set; outside a combo it does nothing. RegenEnergySmooth turns the factor
  // into animator speed.
  float factor = 0;
  const eng::AudioClip* sound = nullptr;
  if (SlowMotionPunch == 1) {
    factor = 0.15f;
    sound = SlowMotionSound;
  } else if (ComboMissedBool) {
    factor = 0.4f;
    sound = ComboSound;
  } else {
    return;
  }
  if (HealthScript) HealthScript->SpeedReducedMultiplierF = factor;
  if (otherHealth_) otherHealth_->SpeedReducedMultiplierF = factor;
  if (sound && ownSource_) ownSource_->PlayOneShot(sound);
}

// The factor has to return to exactly 1, because RegenEnergySmooth compares it with 1.0f to
// recognise normal speed.
void InputScript::SlowMotionEnd(int) {
  if (HealthScript) HealthScript->SpeedReducedMultiplierF = 1;
  if (otherHealth_) otherHealth_->SpeedReducedMultiplierF = 1;
}

// ---------------------------------------------------------------------------- special buttons

void InputScript::SuperBtn1() {
  // Both buttons share PressSpecial and differ only in this data: the slot, the members to act on,
  // whose dodges are held back, and whether a use is counted.
  PressSpecial({1, &InputScript::SuperBtn1Int, &InputScript::GroundBtnGO1, &Controller::GroundBtnGO1,
                &InputScript::SuperPunchBtn1, false, true});
}

void InputScript::SuperBtn2() {
  PressSpecial({2, &InputScript::SuperBtn2Int, &InputScript::GroundBtnGO2, &Controller::GroundBtnGO2,
                &InputScript::SuperPunchBtn2, true, false});
}

// The member pointers let one routine read and clear the fields of whichever button was pressed.
// The stored choice picks the action and is then zeroed and the button hidden, so another press
// does nothing until a new choice is stored.
void InputScript::PressSpecial(const SpecialButton& b) {
  if (b.holdsOpponentsDodges) {
    if (!AI_Bool && otherInput_) otherInput_->NoDodgeCounter = 3;
  } else if (!AI_Bool) {
    NoDodgeCounter = 3;
  }
  const int what = this->*b.choice;
  switch (what) {
    case 1:
      SuperPunchesFunc(b.slot);
      break;
    case 2:
      SuperHardKicksFunc(b.slot);
      // SuperHardKicksFunc returns early without an animator, so the combo flags are set here as
      // well to open the combo in either case.
      FirstComboAttackBool = false;
      ComboBool = true;
      ComboMissedBool = true;
      break;
    case 3:
      if (ControllerScript) ControllerScript->GroundTakeDowns();
      break;
    case 4:
      if (ControllerScript) ControllerScript->ClinchFunction();
      break;
    case 5:
      if (ControllerScript) ControllerScript->Clinch_Knee_Kick();
      break;
    default:
      break;
  }
  if (what >= 1 && what <= 5) {
    // FixedUpdate leaves a button alone while it equals its ground button. Clearing both
    // references hands it back to the normal refresh.
    this->*b.groundButton = nullptr;
    if (ControllerScript) ControllerScript->*b.controllerGroundButton = nullptr;
  }
  if (b.countsUses && SuperBtn1Counter > 0) --SuperBtn1Counter;
  this->*b.choice = 0;
  Show(this->*b.button, false);
}

void InputScript::SuperBtn3() {}

void InputScript::SuperPunchesFunc(int btnPressed) {
  if (!PlayerAnimator) return;
  // An AI fighter that is not idle first has its current attack request dropped. EndOfAttack2
  // follows only when layer 2 is in "New State", and it also disarms the limbs and clears the
  // marked zones.
  if (AI_Bool && !PlayerAnimator->GetCurrentStateInfo(0).IsName("idle")) {
    PlayerAnimator->SetInteger("Attack", 0);
    if (PlayerAnimator->GetCurrentStateInfo(2).IsName("New State")) EndOfAttack2();
    NoEnergyCounter = 3;
  }
  PlayerAnimator->SetBool("BlockUp", false);
  if (btnPressed < 1 || btnPressed > 3) return;
  // The pressed button selects a Punch_ID, and that in turn is an index into SuperPunchesF, whose
  // entry is the attack number given to the animator. The range check below covers unset negative
  // ids and short lists.
  const int slot = btnPressed == 1 ? Punch_ID1 : btnPressed == 2 ? Punch_ID2 : Punch_ID3;
  // A fighter without special punches (or a slot past its list) has nothing to throw.
  if (slot < 0 || slot >= static_cast<int>(SuperPunchesF.size())) {
    FightLog::Line("special punch slot %d is empty", slot);
    return;
  }
  PlayerAnimator->SetInteger("Attack", SuperPunchesF[static_cast<size_t>(slot)]);
  // Lets the next two stamina charges pass free, as counted down in StaminaCostPunch.
  NoEnergyCounter = 3;
}

void InputScript::SuperHardKicksFunc(int BtnPressed) {
  if (!PlayerAnimator) return;
  if (AI_Bool && !PlayerAnimator->GetCurrentStateInfo(0).IsName("idle")) {
    PlayerAnimator->SetInteger("Attack", 0);
    if (PlayerAnimator->GetCurrentStateInfo(2).IsName("New State")) EndOfAttack2();
  }
  PlayerAnimator->SetBool("BlockUp", false);
  if (BtnPressed >= 1 && BtnPressed <= 3) {
    // The same two-step lookup as for punches, through Kick_ID and SuperKicksF.
    const int slot = BtnPressed == 1 ? Kick_ID1 : BtnPressed == 2 ? Kick_ID2 : Kick_ID3;
    if (slot >= 0 && slot < static_cast<int>(SuperKicksF.size())) {
      PlayerAnimator->SetInteger("Attack", SuperKicksF[static_cast<size_t>(slot)]);
    } else {
      FightLog::Line("special combo slot %d is empty", slot);
    }
  }
  // These four lines open a combo: the next attack becomes the opponent's ComboInt, SlowMotionVoid
  // may use the combo slowdown, and counting toward the third attack starts from zero.
  FirstComboAttackBool = false;
  ComboBool = true;
  ComboMissedBool = true;
  ComboThroughCounter = 0;
}

void InputScript::HighKick() {
  if (PlayerAnimator) PlayerAnimator->SetInteger("Attack", 15);
  Show(SuperPunchBtn3, false);
}

void InputScript::DisableClinchButton() { Show(clinchButton, false); }

void InputScript::ResetInputScript() {}

// --------------------------------------------------------------------------------------- combos

void InputScript::HideComboImgs() {
  for (eng::Image* img : ComboImgs) {
    if (img) img->gameObject()->SetActive(false);
  }
}

void InputScript::TunrOFCombo() {
  // The combo state ends at once, but the pictures stay up for another second so the last one can
  // be seen. An AI fighter has no such countdown.
  ComboCounter = 0;
  ComboBool = false;
  if (!AI_Bool) DelayTurnOff();
}

// Every call restarts the full second, unlike DelayTurnOffMissingCombo, which keeps a countdown
// already running.
void InputScript::DelayTurnOff() { comboImgsOffLeft_ = 1.0f; }

void InputScript::ShowComboImg2() {
  if (AI_Bool || !ComboBool || ComboCounter <= 0) return;
  HideComboImgs();
  // The counter starts at 1 and the list at 0, so a count of 3 shows ComboImgs[2]. The early
  // return above keeps the subtraction from going negative, and a count past the list leaves every
  // picture hidden.
  const size_t i = static_cast<size_t>(ComboCounter - 1);
  if (i < ComboImgs.size() && ComboImgs[i]) ComboImgs[i]->gameObject()->SetActive(true);
}

void InputScript::DelayTurnOffMissingCombo() {
  // Further attacks after the third call this again; keeping the first countdown stops them from
  // stretching the combo.
  if (missingComboLeft_ < 0) missingComboLeft_ = 0.25f;
}

// ------------------------------------------------------------------------------------- per step

void InputScript::Update() {
  const float dt = eng::Time::deltaTime();
  // All four countdowns follow this pattern: negative is idle, and the subtraction happens only
  // while running. With steps of 0.1 a lock of 0.25 goes to 0.15, 0.05, -0.05 and is released on
  // the third. Writing -1 matters when the result is exactly 0, which would still count as
  // running.
  if (energyLockLeft_ >= 0 && (energyLockLeft_ -= dt) <= 0) {
    energyLockLeft_ = -1;
    not2energylost = false;
  }
  if (dodgeLockLeft_ >= 0 && (dodgeLockLeft_ -= dt) <= 0) {
    dodgeLockLeft_ = -1;
    NotSoMuchDodges = false;
  }
  if (comboImgsOffLeft_ >= 0 && (comboImgsOffLeft_ -= dt) <= 0) {
    comboImgsOffLeft_ = -1;
    HideComboImgs();
  }
  if (missingComboLeft_ >= 0 && (missingComboLeft_ -= dt) <= 0) {
    missingComboLeft_ = -1;
    ComboMissedBool = false;
    // If TunrOFCombo has already ended the combo, this is skipped and the pictures keep their own
    // one-second countdown.
    if (ComboBool) {
      ComboCounter = 0;
      ComboBool = false;
      HideComboImgs();
    }
  }
}

void InputScript::RefreshSpecialButton(eng::GameObject* button, bool available) {
  if (!button) return;
  if (auto* img = button->GetComponent<eng::Image>()) {
    // The tint and the enabled state change together, so a greyed button is also one that cannot
    // be pressed.
    img->color = available ? eng::Color{1, 1, 1, 1} : eng::Color{0.5f, 0.5f, 0.5f, 1};
  }
  if (auto* btn = button->GetComponent<eng::Button>()) btn->SetEnabled(available);
}

void InputScript::FixedUpdate() {
  if (!PlayerAnimator) return;
  if (OpponentDistance() > 1.25f && PlayerAnimator->GetCurrentStateInfo(0).IsName("idle")) {
    // Time is added only while the fighter stands idle out of reach, and it is kept when that is
    // interrupted, so separate spells add up to the 0.75 seconds.
    IdleTimer += eng::Time::deltaTime();
    if (IdleTimer > 0.75f) {
      PlayerAnimator->SetInteger("IdleInt", 1);
      IdleTimer = 0;
    }
  }
  if (AI_Bool) return;
  // Special moves are offered only when layer 3 rests in "New State", the guard is down by both
  // the parameter and layer 4, and NoEventBool is not set.
  const bool available = PlayerAnimator->GetCurrentStateInfo(3).IsName("New State") &&
                         !PlayerAnimator->GetBool("BlockUp") &&
                         PlayerAnimator->GetCurrentStateInfo(4).IsName("NoBlock") && !NoEventBool;
  // A button currently serving as a ground button is skipped, so its look and enabled state are
  // not overwritten here.
  if (SuperPunchBtn1 != GroundBtnGO1) RefreshSpecialButton(SuperPunchBtn1, available);
  if (SuperPunchBtn2 != GroundBtnGO2) RefreshSpecialButton(SuperPunchBtn2, available);
  if (SuperPunchBtn3 != GroundBtnGO3) RefreshSpecialButton(SuperPunchBtn3, available);
}

}  // namespace mma
