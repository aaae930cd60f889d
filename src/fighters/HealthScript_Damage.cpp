// HealthScript: strikes taken standing and on the ground.
#include "fighters/HealthScript.h"

#include <algorithm>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/FightLog.h"
#include "fighters/InputScript.h"
#include "fighters/Load_Moves.h"
#include "fighters/Moves.h"
#include "fighters/Tackle.h"
#include "match/CameraScript.h"
#include "match/Ending.h"
#include "match/Sounds.h"
#include "platform/Animator.h"
#include "platform/Random.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Text.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "shell/TutorialScript.h"

namespace mma {

// -------------------------------------------------------------------------- strike rules

StrikeResult ComputeStrikeDamage(const StrikeDamage& in) {
  // Damage is a signed amount that the callers add to life, so a negative defended value is what
  // takes life away. Full energy gives a stamina factor of 1.333 - 0.333 = 1.0 and empty energy
  // gives 1.333; a start energy of zero or less counts as empty, which also avoids the division.
  StrikeResult r;
  // Counts 1, 2 and 3 give 1.1, 1.2 and 1.3. Outside that range the factor keeps the default of
  // StrikeResult.
  if (in.comboRunning && in.comboCounter >= 1 && in.comboCounter <= 3) r.comboFactor = 1.0f + 0.1f * in.comboCounter;
  const float extra = std::max(1.0f, in.extraDamage);
  r.defended = in.lifeFloat2 * in.defenceValue - in.extraStartDmg;
  const float ratio = in.startEnergy > 0 ? in.energy / in.startEnergy : 0.0f;
  r.staminaFactor = 1.333f - ratio / 3.0f;
  // The bracket equals defended times (1 + comboFactor), so with defended at -3 and a factor of
  // 1.1 it is -6.3 before the other multipliers apply.
  r.damage = kStandUpBlowWeight * r.staminaFactor * extra * in.damageBoost * (r.defended + r.comboFactor * r.defended) *
             0.7f * 0.666f;
  return r;
}

bool KnockDownRollGoesDown(float life, float startLife, int draw) {
  // More life makes a knock-down likelier than a knock-out. At 40% life the threshold is 100, so a
  // draw of 101 goes down and 100 does not; above 80% it is negative and every draw from 0 up goes
  // down. A start life of zero or less uses the highest threshold, 200.
  const float t = 200.0f - 250.0f * (startLife > 0 ? life / startLife : 0.0f);
  return t < static_cast<float>(draw);
}

// ------------------------------------------------------------------------ stand-up strike

void HealthScript::GetLife2() {
  // Resolves one standing strike on this fighter: crowd and camera effects first, then damage if
  // the guard is down, then either the block handling or the knock-down and knock-out checks. The
  // opponent's input script stands in until an attacker has been set.
  if (!attacker_) attacker_ = Other_Inputscript;
  const bool comboMissed = attacker_ && attacker_->ComboMissedBool;

  ++MultiHitCounter;
  AddSomeSmalExtraStartDMG = 1;

  // Four strikes in a row with an id of 13 or more bring a cheer and restart the count; a lower id
  // breaks the run. Blocked strikes count too, because the guard has not been looked at yet.
  if (KOInt >= 13) {
    ++HardKickCounter;
    if (!TutorialBool && camScript) camScript->StartSingleShake();
  } else {
    HardKickCounter = 0;
    if (comboMissed && !TutorialBool && camScript) camScript->StartSingleShake();
  }
  if (HardKickCounter == 4) {
    Cheer();
    HardKickCounter = 0;
  }

  PlayPunchSound();

  // FightEnd sets this flag. A later strike still gets its sound and fall animation, but it cannot
  // change life or end the fight a second time.
  if (DontCalcITonEndBool) {
    KO_SoundF();
    CheckAttackKoInt(KOInteger);
    LeftEyeBool = RightEyeBool = NoseBool = LeftBodyBool = RightBodyBool = false;
    return;
  }

  const bool blocked = PlayerAnimator && PlayerAnimator->GetBool("BlockUp");
  if (!blocked) {
    if (attacker_) {
      ++attacker_->RoundHits;
      if (!TutorialBool && punchesCounter) punchesCounter->text = "PUNCHES: " + std::to_string(attacker_->RoundHits);
      if (KOInt > 12 || comboMissed) {
        ++attacker_->TotalKicks;
      } else {
        ++attacker_->TotalPunches;
      }
    }

    if (!TutorialBool && moves_ && OtherPlayerAnimC) {
      const int attack = OtherPlayerAnimC->GetInteger("Attack");
      // The opponent's current Attack value is matched against the move list to tell punches from
      // kicks. Each kind has its own counter, and the third match calls its commentary and starts
      // again from zero. The loop does not stop at the first match, so moves sharing an id each
      // count.
      for (eng::GameObject* o : moves_->All_Moves) {
        const ::Moves* m = o ? o->GetComponent<::Moves>() : nullptr;
        if (!m || m->Attack_Int != attack) continue;
        if (m->PunchBool && ++punchComCounter > 2) {
          punchComCounter = 0;
          if (sounds_) sounds_->PunchComFunc();
        }
        if (m->KickBool && ++specialComCounter > 2) {
          specialComCounter = 0;
          if (sounds_) sounds_->SpecialComFunc();
        }
      }
    }

    StrikeCharge();

    RegenTimer = 0;
    LifeRegenBool = true;

    ExtraDamageStep();
    // The field itself is raised to at least 1, so the value kept for later strikes and the one in
    // the log line agree with the one used in the formula.
    ExtraDamageForSomeTime = std::max(1.0f, ExtraDamageForSomeTime);
    StrikeDamage in;
    in.lifeFloat2 = LifeFloat2;
    in.defenceValue = DefenceValue;
    in.extraStartDmg = AddSomeSmalExtraStartDMG;
    in.energy = energy;
    in.startEnergy = StartEnergy;
    in.extraDamage = ExtraDamageForSomeTime;
    in.damageBoost = DamageBoostF;
    in.comboRunning = attacker_ && attacker_->ComboBool;
    in.comboCounter = attacker_ ? attacker_->ComboCounter : 0;
    const StrikeResult r = ComputeStrikeDamage(in);
    lastComboFactor_ = r.comboFactor;
    // The player's fighter loses 5% more than the computer's for the same strike: a result of -20
    // costs the computer 20 and the player 21.
    if (AIBool) {
      life += r.damage;
      FightLog::Line(
          "Stamina Damage Multiplier to AI is %.0f x %.4f x %.2f x %.2f x (%.3f + %.2f x %.3f) x 0.7 x 0.666 = %.3f",
          kStandUpBlowWeight, r.staminaFactor, ExtraDamageForSomeTime, DamageBoostF, r.defended, r.comboFactor,
          r.defended, r.damage);
    } else {
      life += 1.05f * r.damage;
      FightLog::Line("Stamina Damage Multiplier to us is %.3f", 1.05f * r.damage);
    }
    // The combo count was copied into the strike data above, so a change made to it here can
    // affect later strikes but not this one.
    ComboStep();

    if (!TutorialBool) {
      // Recoverable damage grows by 40% of the defended value, not of the full damage, and stops
      // at 15% of start life. A defended value of -10 adds 4; with a start life of 100 the total
      // stays at or below 15.
      RecorveryDamage = std::min(RecorveryDamage + r.defended * -0.4f, StartLife * 0.15f);
      DrawRecoveryBand();
    }
    // This must follow the change to life, since the cut thresholds are compared with the life
    // left after the strike.
    ApplyFaceDamage();
    CriticalGrowth();
    PlayDrops();
    ShowNewCriticalRegen();
  }

  // The guard is read afresh here. If it stayed up throughout, the damage part was skipped and the
  // strike costs no life, only block count.
  if (PlayerAnimator && PlayerAnimator->GetBool("BlockUp")) {
    BlockedStrike();
  } else {
    // The order matters: InjuryAndRoll can set life to zero, and the next line turns that into a
    // knock-out. gameOver keeps the knock-out from running twice, and life is capped before the
    // bar is drawn.
    InjuryAndRoll();
    if (life <= 0 && !gameOver) KnockOutOnStrike();
    life = std::min(life, StartLife);
    DrawLifeBar();
    FightLog::Line("%s life %.1f of %.1f, stamina %.1f", AIBool ? "Player2" : "Player1", life, StartLife, energy);
    CriticalStateCheck();
  }
  // The hit areas belong to one strike. Both exits clear them so that the next strike does not
  // inherit them.
  LeftEyeBool = RightEyeBool = NoseBool = LeftBodyBool = RightBodyBool = false;
}

// Counts the block and drops the guard once enough have been taken. The limit is ExtraBlockInt +
// 2, so a value of 1 gives way on the third block; an injured computer fighter uses
// MinusBlockToWeak + 4 instead and keeps its count when the guard falls.
void HealthScript::BlockedStrike() {
  if (this_InpustScript) ++this_InpustScript->TotalBlocks;
  PlayBlockSound();
  const bool injured = PlayerAnimator && PlayerAnimator->GetBool("Injured");
  if (injured) {
    ++BlockCounter2;
    if (AIBool) {
      if (BlockCounter2 >= MinusBlockToWeak + 4) {
        if (controller_) controller_->BlockingUp = false;
        if (PlayerAnimator) PlayerAnimator->SetBool("BlockUp", false);
        if (!movement_) movement_ = GetComponent<AIMovement>();
        if (movement_) movement_->NoMoreBlocks();
        FightLog::Line("Player2 guard dropped (injured)");
      }
    } else if (BlockCounter2 >= ExtraBlockInt + 2) {
      BlockCounter2 = 0;
      if (controller_) controller_->BlockingUp = false;
      if (PlayerAnimator) PlayerAnimator->SetBool("BlockUp", false);
      FightLog::Line("Player1 guard dropped (injured)");
    }
  } else {
    ++BlockCounter2;
    if (BlockCounter2 >= 2 && !TutorialBool && sounds_) sounds_->BlockComFunc();
    if (BlockCounter2 >= ExtraBlockInt + 2) {
      BlockCounter2 = 0;
      if (PlayerAnimator) {
        // Only an uninjured fighter gets the guard-break animation; the injured paths above just
        // lower the guard.
        PlayerAnimator->SetBool("BlockBreaker", true);
        PlayerAnimator->SetBool("BlockUp", false);
      }
      if (AIBool && !combat_) combat_ = GetComponent<AICombat>();
      if (AIBool && combat_) combat_->BlockTimer = 0;
      FightLog::Line("%s guard broken", AIBool ? "Player2" : "Player1");
    } else {
      FightLog::Line("%s blocked", AIBool ? "Player2" : "Player1");
    }
  }
  if (CountBlocking_Tutorial && tutorial_) tutorial_->RecievesBlocks();
}

// Injured fighters build up InjuredKOF with each unblocked strike, and a strike taken uninjured
// resets it. At 3.5 the fighter goes down or out. With a NextPunchKO_Value of 1, the fourth
// injured strike reaches the roll.
void HealthScript::InjuryAndRoll() {
  const bool injured = PlayerAnimator && PlayerAnimator->GetBool("Injured");
  InjuredKOF = injured ? InjuredKOF + NextPunchKO_Value : 0.0f;
  if (TutorialBool) {
    if (AIBool && CriticalDamageBool2) {
      // In the tutorial the value is added a second time, so with a value of 1 an injured computer
      // fighter goes 2, then 4, and falls on the second strike without a roll.
      InjuredKOF += NextPunchKO_Value;
      if (InjuredKOF >= 3.5f && !StopKnockDownAgain) {
        KnockDownIcons();
        // KnockDownIcons has just raised KO_Counter, so this is met from the third knock-down on.
        // KnockOutOnStrike later derives the same false KO_Bool from that count.
        if (multiplayer && KO_Counter > 2) {
          life = 0;
          if (EndingS) {
            EndingS->KO_Bool = false;
            EndingS->TKO_Bool = true;
          }
        } else {
          KnockDown();
        }
        StopKnockDownAgain = true;
      }
    }
    return;
  }
  if (!injured || life <= 0 || InjuredKOF < 3.5f || StopKnockDownAgain) return;
  const int b = eng::Random::Range(0, 1000);
  if (KnockDownRollGoesDown(life, StartLife, b)) {
    FightLog::Line("%s knocked down (roll %d)", AIBool ? "Player2" : "Player1", b);
    KnockDownIcons();
    KnockDown();
  } else {
    FightLog::Line("%s knocked out (roll %d)", AIBool ? "Player2" : "Player1", b);
    // Setting life to zero is enough, because GetLife2 checks for it right after this method
    // returns.
    life = 0;
  }
  // Holds off another knock-down until StartFightAgainRoutine clears it.
  StopKnockDownAgain = true;
}

// Marks the face at each tenth of start life lost, up to half. With a start life of 100 the steps
// fire below 90, 80, 70, 60 and 50, each once per OnceCutBool entry, even if life later recovers.
// A drop from 95 to 65 runs three steps in order, so the third texture stays.
void HealthScript::ApplyFaceDamage() {
  const float e = StartLife * 0.1f;
  for (int i = 0; i < 5; ++i) {
    const size_t k = static_cast<size_t>(i);
    if (OnceCutBool[k] || !(life < StartLife - static_cast<float>(i + 1) * e)) continue;
    if (PlayerMeshM) {
      const auto& mats = PlayerMeshM->materials();
      if (!mats.empty() && mats[0] && k < CutsTexture.size()) {
        mats[0]->SetTexture("_DetailMask", CutsTexture[k]);
        mats[0]->SetTexture("_DetailAlbedoMap", CutsTexture[k]);
      }
      if (PlayerMeshM->sharedMesh.blendShapeNames.size() > 1) {
        PlayerMeshM->SetBlendShapeWeight(1, 20.0f * static_cast<float>(i + 1));
      }
    }
    Cheer();
    OnceCutBool[k] = true;
  }
}

void HealthScript::PlayDrops() {
  const bool bleeding = CutNoseCounter > 1 || CutRightEyeCounter > 1 || CutLeftEyeCounter > 1;
  eng::Animator* drops = bleeding ? BloodDropsAnimC : WaterDropsAnimC;
  if (!drops) return;
  const bool comboMissed = attacker_ && attacker_->ComboMissedBool;
  const bool show = (KOInteger >= 13 && KOInteger <= 105) || (KOInteger >= 112 && KOInteger <= 114) ||
                    (KOInteger <= 5 && comboMissed);
  if (!show) return;
  drops->gameObject()->SetActive(true);
  drops->Play("Drops");
}

// ---------------------------------------------------------------------- ground strikes

void HealthScript::Get_LifeGround(int kind) {
  // Resolves one ground strike. Kinds 1 to 4 choose the reaction and the attack id, which
  // GroundFinish may later pass to the ending; other kinds leave both as they were.
  if (!AIBool && Other_Inputscript) {
    if (auto* ai = Other_Inputscript->gameObject()->GetComponent<AICombat>()) ++ai->SpecialAttackPunches;
  }
  switch (kind) {
    case 1:
    case 2:
      if (PlayerAnimator) PlayerAnimator->SetInteger("Passiv", kind == 1 ? 130 : 131);
      KOInteger = kind == 1 ? 200 : 201;
      if (camScript) {
        camScript->RandomCamMovementGround();
        camScript->AddExtraMovment();
      }
      break;
    case 3:
    case 4:
      if (PlayerAnimator) PlayerAnimator->SetInteger("Passiv", 132);
      KOInteger = kind == 3 ? 202 : 203;
      break;
    default:
      break;
  }
  // The reaction above still plays after the fight has ended; life and recovery stay untouched.
  if (DontCalcITonEndBool) return;

  const bool blocking = PlayerAnimator && PlayerAnimator->GetBool("BlockUp");
  const bool contest =
      cornerMinigameS && (cornerMinigameS->Player1_DMG_MiniGame || cornerMinigameS->Player2_DMG_MiniGame);
  if (AIBool && !blocking && !contest) GroundCharge();

  RegenTimer = 0;
  LifeRegenBool = true;

  float a = 1;
  if (attacker_ && attacker_->ComboBool) {
    const int n = attacker_->ComboCounter;
    // Ground combos multiply far more than standing ones. With b at -5 and no extra damage, a
    // plain strike costs 3.5 life and one at count 2 costs 105.
    a = n == 1 ? 20.0f : n == 2 ? 30.0f : n == 3 ? 40.0f : 1.0f;
  }
  ExtraDamageStep();
  ExtraDamageForSomeTime = std::max(1.0f, ExtraDamageForSomeTime);
  const float b = LifeFloat2 * DefenceValue - 3.0f;
  const float before = life;
  // The guard is not part of this sum: a blocked ground strike costs the same life and differs in
  // sound and guard count.
  life += ExtraDamageForSomeTime * a * b * 0.7f;

  // A one-time rescue: the first strike that would finish the fighter leaves 10 life and uses up
  // the flag.
  if (DoNot_KO_HIM_Now && life <= 0) {
    DoNot_KO_HIM_Now = false;
    life = 10;
  }
  if (!TutorialBool) RecorveryDamage += b * -0.65f;

  if (kind == 3 || kind == 4) {
    // Kinds 3 and 4 stop at 5% of start life for the player, or for a computer fighter while
    // Player1_LAY_On_Ground_Bool is set. With a floor of 5, a strike from 8 down to -2 leaves 5,
    // and one from 3 leaves 3.
    const float floor = StartLife * 0.05f;
    if (!tackle_) tackle_ = GetComponent<Tackle>();
    const bool holds = (tackle_ && tackle_->Player1_LAY_On_Ground_Bool) || !AIBool;
    if (holds && life < floor) {
      // The floor stops the strike; it never lifts a fighter who was already below it.
      life = std::min(floor, before);
      if (Other_Inputscript) {
        if (auto* t = Other_Inputscript->gameObject()->GetComponent<Tackle>()) t->GetOutOfGround_FromTop();
      }
    }
  }
  if (!TutorialBool) {
    RecorveryDamage = std::min(RecorveryDamage, StartLife * 0.5f);
    DrawRecoveryBand();
  }
  if (kind == 700) PlayPunchSoundGround();

  const bool barShown = MiniGameBarBorderGO && MiniGameBarBorderGO->activeSelf();
  if (blocking) {
    if (!barShown) PlayBlockSound();
    GuardDropOnGround();
    // A guard does not save a fighter whose life the strike has taken.
    if (life <= 0) GroundFinish(kind);
    return;
  }
  if (!barShown) PlayPunchSoundGround();
  if (life <= 0) GroundFinish(kind);
  life = std::min(life, StartLife);
  DrawLifeBar();
}

// Uses the same limits as BlockedStrike but plays no guard-break animation. Only the path with the
// ExtraBlockInt limit restarts the count.
void HealthScript::GuardDropOnGround() {
  ++BlockCounter2;
  const bool injured = PlayerAnimator && PlayerAnimator->GetBool("Injured");
  bool drop = false;
  if (injured && AIBool) {
    drop = BlockCounter2 >= MinusBlockToWeak + 4;
  } else if (BlockCounter2 >= ExtraBlockInt + 2) {
    drop = true;
    BlockCounter2 = 0;
  }
  if (!drop) return;
  if (controller_) controller_->BlockingUp = false;
  if (PlayerAnimator) PlayerAnimator->SetBool("BlockUp", false);
}

}  // namespace mma
