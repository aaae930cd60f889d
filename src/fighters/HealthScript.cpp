#include "fighters/HealthScript.h"

#include <algorithm>
#include <cmath>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/CountDown.h"
#include "fighters/CutTexture.h"
#include "fighters/FightLog.h"
#include "fighters/InputScript.h"
#include "fighters/Load_Moves.h"
#include "fighters/LookAtScript.h"
#include "fighters/Moves.h"
#include "fighters/NumberFormat.h"
#include "fighters/Tackle.h"
#include "match/CameraScript.h"
#include "match/Sounds.h"
#include "platform/Animator.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Image.h"
#include "platform/Material.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/SaveStore.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "shell/PlaySingleAudio.h"
#include "shell/TutorialScript.h"

namespace mma {

// ------------------------------------------------------------------------------ pure rules

float RegenCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().first) return keys.front().second;
  if (t >= keys.back().first) return keys.back().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      const auto& [t0, v0] = keys[i - 1];
      const auto& [t1, v1] = keys[i];
      const float span = t1 - t0;
      return span > 0 ? v0 + (v1 - v0) * (t - t0) / span : v1;
    }
  }
  return keys.back().second;
}

void from_json(const eng::Json& j, RegenCurve& curve) {
  curve.keys.clear();
  for (const eng::Json& k : j) {
    if (k.is_array() && k.size() >= 2) curve.keys.emplace_back(k[0].get<float>(), k[1].get<float>());
  }
  std::sort(curve.keys.begin(), curve.keys.end());
}

StrikeResult ComputeStrikeDamage(const StrikeDamage& in) {
  StrikeResult r;
  if (in.comboRunning && in.comboCounter >= 1 && in.comboCounter <= 3) r.comboFactor = 1.0f + 0.1f * in.comboCounter;
  const float extra = std::max(1.0f, in.extraDamage);
  r.defended = in.lifeFloat2 * in.defenceValue - in.extraStartDmg;
  const float ratio = in.startEnergy > 0 ? in.energy / in.startEnergy : 0.0f;
  r.staminaFactor = 1.333f - ratio / 3.0f;
  r.damage = r.staminaFactor * extra * in.damageBoost * (r.defended + r.comboFactor * r.defended) * 0.7f * 0.666f;
  return r;
}

bool KnockDownRollGoesDown(float life, float startLife, int draw) {
  const float t = 200.0f - 250.0f * (startLife > 0 ? life / startLife : 0.0f);
  return t < static_cast<float>(draw);
}

// ---------------------------------------------------------------------------- registration

MMA_REGISTER_COMPONENT(HealthScript) {
  b.Field("GettingUpCamGO", &HealthScript::GettingUpCamGO).Field("countDownS", &HealthScript::countDownS);
  b.Field("CutsTexture", &HealthScript::CutsTexture)
      .Field("StaminaBoost", &HealthScript::StaminaBoost)
      .Field("SpeedBoostF", &HealthScript::SpeedBoostF)
      .Field("DamageBoostF", &HealthScript::DamageBoostF)
      .Field("Multiplayerbool", &HealthScript::Multiplayerbool)
      .Field("PlayerSpeed", &HealthScript::PlayerSpeed)
      .Field("StaminaRegenerationCruve", &HealthScript::StaminaRegenerationCruve)
      .Field("lifePercentage", &HealthScript::lifePercentage)
      .Field("StartLife", &HealthScript::StartLife)
      .Field("StartEnergy", &HealthScript::StartEnergy)
      .Field("PlayerMeshM", &HealthScript::PlayerMeshM)
      .Field("StartCutTexture", &HealthScript::StartCutTexture)
      .Field("CutLeftEye", &HealthScript::CutLeftEye)
      .Field("CutLeftEyeCounter", &HealthScript::CutLeftEyeCounter)
      .Field("CutRightEyeCounter", &HealthScript::CutRightEyeCounter)
      .Field("CutNoseCounter", &HealthScript::CutNoseCounter)
      .Field("AllreadyCutOnFace", &HealthScript::AllreadyCutOnFace)
      .Field("LeftEyeBool", &HealthScript::LeftEyeBool)
      .Field("RightEyeBool", &HealthScript::RightEyeBool)
      .Field("NoseBool", &HealthScript::NoseBool)
      .Field("LeftBodyBool", &HealthScript::LeftBodyBool)
      .Field("RightBodyBool", &HealthScript::RightBodyBool)
      .Field("AIBool", &HealthScript::AIBool)
      .Field("DefenceValue", &HealthScript::DefenceValue)
      .Field("TutorialBool", &HealthScript::TutorialBool)
      .Field("CountBlocking_Tutorial", &HealthScript::CountBlocking_Tutorial)
      .Field("Tutorial_GO", &HealthScript::Tutorial_GO)
      .Field("ExtraBlockInt", &HealthScript::ExtraBlockInt)
      .Field("MinusBlockToWeak", &HealthScript::MinusBlockToWeak)
      .Field("regenQuicker", &HealthScript::regenQuicker)
      .Field("counterat", &HealthScript::counterat)
      .Field("WaterDropsAnimC", &HealthScript::WaterDropsAnimC)
      .Field("BloodDropsAnimC", &HealthScript::BloodDropsAnimC)
      .Field("OnceCutBool", &HealthScript::OnceCutBool)
      .Field("DoNot_KO_HIM_Now", &HealthScript::DoNot_KO_HIM_Now)
      .Field("NextPunchKO_Value", &HealthScript::NextPunchKO_Value)
      .Field("MultiHitCounter", &HealthScript::MultiHitCounter)
      .Field("HitTimerF", &HealthScript::HitTimerF)
      .Field("RecorveryDamage", &HealthScript::RecorveryDamage)
      .Field("LifeBarStartSize", &HealthScript::LifeBarStartSize)
      .Field("EnergyBarStartSize", &HealthScript::EnergyBarStartSize)
      .Field("EnergyPointMultiplicator", &HealthScript::EnergyPointMultiplicator)
      .Field("LifePointMultiplicator", &HealthScript::LifePointMultiplicator)
      .Field("life", &HealthScript::life)
      .Field("energy", &HealthScript::energy)
      .Field("MaxEnergyPool", &HealthScript::MaxEnergyPool)
      .Field("energyRegen2", &HealthScript::energyRegen2)
      .Field("multiplayer", &HealthScript::multiplayer)
      .Field("KOInteger", &HealthScript::KOInteger)
      .Field("KOInt", &HealthScript::KOInt)
      .Field("DontCalcITonEndBool", &HealthScript::DontCalcITonEndBool)
      .Field("BlockCounter2", &HealthScript::BlockCounter2)
      .Field("LifeFloat2", &HealthScript::LifeFloat2)
      .Field("InjuredKOF", &HealthScript::InjuredKOF)
      .Field("HardKickCounter", &HealthScript::HardKickCounter)
      .Field("AddSomeSmalExtraStartDMG", &HealthScript::AddSomeSmalExtraStartDMG)
      .Field("punchComCounter", &HealthScript::punchComCounter)
      .Field("specialComCounter", &HealthScript::specialComCounter)
      .Field("StopKnockDownAgain", &HealthScript::StopKnockDownAgain)
      .Field("gameOver", &HealthScript::gameOver)
      .Field("KO_Counter", &HealthScript::KO_Counter)
      .Field("noteveryFrame", &HealthScript::noteveryFrame)
      .Field("GetCurrentTime", &HealthScript::GetCurrentTime)
      .Field("getEnergyBoost", &HealthScript::getEnergyBoost)
      .Field("LifeRegenBool", &HealthScript::LifeRegenBool)
      .Field("RegenTimer", &HealthScript::RegenTimer)
      .Field("RecovyryRegenHealth", &HealthScript::RecovyryRegenHealth)
      .Field("SpeedReducedMultiplierF", &HealthScript::SpeedReducedMultiplierF)
      .Field("TutorialRegenTimer", &HealthScript::TutorialRegenTimer)
      .Field("StaminaRegenSTOP", &HealthScript::StaminaRegenSTOP)
      .Field("StaminaRegenTimerF", &HealthScript::StaminaRegenTimerF)
      .Field("once", &HealthScript::once)
      .Field("soundsGO", &HealthScript::soundsGO)
      .Field("MainCamGO", &HealthScript::MainCamGO)
      .Field("camScript", &HealthScript::camScript)
      .Field("LifeBar", &HealthScript::LifeBar)
      .Field("EnergyBar", &HealthScript::EnergyBar)
      .Field("My_LifeBar_Rect", &HealthScript::My_LifeBar_Rect)
      .Field("EnergyBar_Transform", &HealthScript::EnergyBar_Transform)
      .Field("LifeText", &HealthScript::LifeText)
      .Field("EnergyText", &HealthScript::EnergyText)
      .Field("Other_Inputscript", &HealthScript::Other_Inputscript)
      .Field("Controller_Script", &HealthScript::Controller_Script)
      .Field("this_InpustScript", &HealthScript::this_InpustScript)
      .Field("cheeringAudio", &HealthScript::cheeringAudio)
      .Field("CherringSoundGO", &HealthScript::CherringSoundGO)
      .Field("HealthBGBorder", &HealthScript::HealthBGBorder)
      .Field("PlayerAnimator", &HealthScript::PlayerAnimator)
      .Field("OtherPlayerAnimC", &HealthScript::OtherPlayerAnimC)
      .Field("ThisAudioSource", &HealthScript::ThisAudioSource)
      .Field("BlockSound", &HealthScript::BlockSound)
      .Field("PunchSound", &HealthScript::PunchSound)
      .Field("KO_SOund", &HealthScript::KO_SOund)
      .Field("cornerMinigameS", &HealthScript::cornerMinigameS)
      .Field("MiniGameBarBorderGO", &HealthScript::MiniGameBarBorderGO)
      .Field("punchesCounter", &HealthScript::punchesCounter)
      .Field("kdIcons", &HealthScript::kdIcons)
      .Field("noEnergyWarning", &HealthScript::noEnergyWarning)
      .Field("MaxStepsCounter", &HealthScript::MaxStepsCounter)
      .Field("CriticalCounter", &HealthScript::CriticalCounter)
      .Field("SuperPunchIntervall", &HealthScript::SuperPunchIntervall)
      .Field("ComboInterval", &HealthScript::ComboInterval)
      .Field("ClinchInterval", &HealthScript::ClinchInterval)
      .Field("SuperBarMultiplicator", &HealthScript::SuperBarMultiplicator)
      .Field("GroundPunchIntervall2", &HealthScript::GroundPunchIntervall2)
      .Field("GroundBarMultiplicator", &HealthScript::GroundBarMultiplicator)
      .Field("GroundBarImage", &HealthScript::GroundBarImage)
      .Field("TutorialBool_Critical", &HealthScript::TutorialBool_Critical)
      .Field("BetweenTheRoundsRegen", &HealthScript::BetweenTheRoundsRegen)
      .Field("BodyImage", &HealthScript::BodyImage)
      .Field("CriticalDamageBool2", &HealthScript::CriticalDamageBool2)
      .Field("ChanceOnClinch", &HealthScript::ChanceOnClinch)
      .Field("GetStaminaBoostOnCriticalEvent", &HealthScript::GetStaminaBoostOnCriticalEvent)
      .Field("RageWhenYouAreInCritical", &HealthScript::RageWhenYouAreInCritical)
      .Field("Rage_When_You_Cause_Critcial_Bool", &HealthScript::Rage_When_You_Cause_Critcial_Bool)
      .Field("ExtraDamageForSomeTime", &HealthScript::ExtraDamageForSomeTime)
      .Field("ComboBoost_Gives_More_Damage", &HealthScript::ComboBoost_Gives_More_Damage)
      .Field("ExtraTimeCriticalEventBool", &HealthScript::ExtraTimeCriticalEventBool)
      .Field("Hits_25_InRow_GivesStaminaBoost", &HealthScript::Hits_25_InRow_GivesStaminaBoost)
      .Field("Hits_25_InRow_GivesStaminaBoost_Counter", &HealthScript::Hits_25_InRow_GivesStaminaBoost_Counter)
      .Field("Hits_30_InRow_Gives_SpecialPunch", &HealthScript::Hits_30_InRow_Gives_SpecialPunch)
      .Field("Hits_30_InRow_Gives_SpecialPunch_Counter", &HealthScript::Hits_30_InRow_Gives_SpecialPunch_Counter)
      .Field("Hits_30_Gives_extra_Combo", &HealthScript::Hits_30_Gives_extra_Combo)
      .Field("Hits_30_Gives_extra_Combo_Counter", &HealthScript::Hits_30_Gives_extra_Combo_Counter)
      .Field("criticalIcon", &HealthScript::criticalIcon)
      .Field("KickBarOtherPlayer", &HealthScript::KickBarOtherPlayer)
      .Field("SuperPunchHits", &HealthScript::SuperPunchHits)
      .Field("ComboBarOtherPlayer", &HealthScript::ComboBarOtherPlayer)
      .Field("ClinchBarOtherPlayer", &HealthScript::ClinchBarOtherPlayer)
      .Field("ComboPunchHits", &HealthScript::ComboPunchHits)
      .Field("ClinchHits", &HealthScript::ClinchHits)
      .Field("ComboBarMultiplicator", &HealthScript::ComboBarMultiplicator)
      .Field("ClinchBarMultiplicator", &HealthScript::ClinchBarMultiplicator)
      .Field("SuperPunchBtn1", &HealthScript::SuperPunchBtn1)
      .Field("SuperPunchBtn2", &HealthScript::SuperPunchBtn2)
      .Field("CriticalSoundGO", &HealthScript::CriticalSoundGO)
      .Field("SuperGroundAttacks", &HealthScript::SuperGroundAttacks)
      .Field("SuperGroundBtnCounter", &HealthScript::SuperGroundBtnCounter)
      .Field("SuperGroundBtn1", &HealthScript::SuperGroundBtn1)
      .Field("SuperGroundBtn2", &HealthScript::SuperGroundBtn2)
      .Field("SuperGroundBtn3", &HealthScript::SuperGroundBtn3)
      .Field("SuperGroundBtn1_Passiv", &HealthScript::SuperGroundBtn1_Passiv)
      .Field("SuperGroundBtn2_Passiv", &HealthScript::SuperGroundBtn2_Passiv)
      .Field("SuperGroundBtn3_Passiv", &HealthScript::SuperGroundBtn3_Passiv)
      .Field("SubmissionImage_Counter", &HealthScript::SubmissionImage_Counter)
      .Field("Hammer_Images_Counter", &HealthScript::Hammer_Images_Counter)
      .Field("Elbow_Images_Counter", &HealthScript::Elbow_Images_Counter)
      .Field("SubmissionImage", &HealthScript::SubmissionImage)
      .Field("Hammer_Images", &HealthScript::Hammer_Images)
      .Field("Elbow_Images", &HealthScript::Elbow_Images)
      .Field("SpecialGenerationList", &HealthScript::SpecialGenerationList)
      .Field("SpecialGenerationCounter", &HealthScript::SpecialGenerationCounter)
      .Field("PunchImage_Counter", &HealthScript::PunchImage_Counter)
      .Field("KickImage_Counter", &HealthScript::KickImage_Counter)
      .Field("PunchImage", &HealthScript::PunchImage)
      .Field("KickImage", &HealthScript::KickImage)
      .Field("ClinchImage", &HealthScript::ClinchImage)
      .Field("GetStaminaBoostOnCombo", &HealthScript::GetStaminaBoostOnCombo)
      .Field("RegenerationTimerF", &HealthScript::RegenerationTimerF)
      .Field("OnCritStartWithBlock", &HealthScript::OnCritStartWithBlock)
      .Field("GroundImage", &HealthScript::GroundImage)
      .Field("Clinch_Knee_Image", &HealthScript::Clinch_Knee_Image)
      .Field("ComboInt", &HealthScript::ComboInt)
      .Field("InCriticalCounter", &HealthScript::InCriticalCounter);
  b.Field("Defence", &HealthScript::Defence).Field("critcialMultiplayerregen", &HealthScript::critcialMultiplayerregen);
  b.Method("GetLife2", &HealthScript::GetLife2)
      .Method("Get_LifeGround", &HealthScript::Get_LifeGround)
      .Method("GetEnergy", &HealthScript::GetEnergy)
      .Method("StopRegenSomeTime2", &HealthScript::StopRegenSomeTime2)
      .Method("UpdateLife", &HealthScript::UpdateLife)
      .Method("StromatchHit", &HealthScript::StromatchHit)
      .Method("PauseRegen", &HealthScript::PauseRegen)
      .Method("WaitWithRegenCounter", &HealthScript::WaitWithRegenCounter)
      .Method("RecoveryDamageF", &HealthScript::RecoveryDamageF)
      .Method("Restart", &HealthScript::Restart)
      .Method("PlayPunchSound", &HealthScript::PlayPunchSound)
      .Method("PlayPunchSoundGround", &HealthScript::PlayPunchSoundGround)
      .Method("PlayBlockSound", &HealthScript::PlayBlockSound)
      .Method("KO_SoundF", &HealthScript::KO_SoundF)
      .Method("RegenEnergySmooth", &HealthScript::RegenEnergySmooth)
      .Method("CheckAttackKoInt", &HealthScript::CheckAttackKoInt)
      .Method("KnockDown", &HealthScript::KnockDown)
      .Method("ShowNewCriticalRegen", &HealthScript::ShowNewCriticalRegen)
      .Method("PrepareChargeBars", &HealthScript::PrepareChargeBars)
      .Method("StrikeCharge", &HealthScript::StrikeCharge)
      .Method("ComboStep", &HealthScript::ComboStep)
      .Method("CriticalGrowth", &HealthScript::CriticalGrowth)
      .Method("CriticalStateCheck", &HealthScript::CriticalStateCheck)
      .Method("CriticalPhysicsStep", &HealthScript::CriticalPhysicsStep)
      .Method("GroundCharge", &HealthScript::GroundCharge)
      .Method("KnockDownIcons", &HealthScript::KnockDownIcons)
      .Method("KnockOutOnStrike", &HealthScript::KnockOutOnStrike)
      .Method("GroundFinish", &HealthScript::GroundFinish)
      .Method("DrawLifeBar", &HealthScript::DrawLifeBar)
      .Method("DrawEnergyBar", &HealthScript::DrawEnergyBar)
      .Method("DrawRecoveryBand", &HealthScript::DrawRecoveryBand);
}

// ------------------------------------------------------------------------------- start

void HealthScript::CacheLookups() {
  if (CherringSoundGO) cheeringAudio = CherringSoundGO->GetComponent<PlaySingleAudio>();
  if (!this_InpustScript) this_InpustScript = GetComponent<InputScript>();
  if (!PlayerAnimator && this_InpustScript) PlayerAnimator = this_InpustScript->PlayerAnimator;
  if (!PlayerAnimator) PlayerAnimator = GetComponentInChildren<eng::Animator>(true);
  eng::GameObject* controllerGO = gameObject()->world().Find("Controller");
  controller_ = Controller_Script;
  if (!controller_ && controllerGO) controller_ = controllerGO->GetComponent<Controller>();
  if (controllerGO) moves_ = controllerGO->GetComponent<Load_Moves>();
  if (soundsGO) sounds_ = soundsGO->GetComponent<Sounds>();
  if (!camScript && MainCamGO) camScript = MainCamGO->GetComponent<CameraScript>();
  if (Tutorial_GO) tutorial_ = Tutorial_GO->GetComponent<TutorialScript>();
  look_ = GetComponent<LookAtScript>();
  tackle_ = GetComponent<Tackle>();
  combat_ = GetComponent<AICombat>();
  movement_ = GetComponent<AIMovement>();
  attacker_ = Other_Inputscript;
  if (!My_LifeBar_Rect && LifeBar) My_LifeBar_Rect = LifeBar->GetComponent<eng::RectTransform>();
  if (!EnergyBar_Transform && EnergyBar) EnergyBar_Transform = EnergyBar->GetComponent<eng::RectTransform>();
}

void HealthScript::Start() {
  CacheLookups();
  const char* modeEntry = "Current_GameMode.txt?tag=Name";
  if (eng::SaveFiles::Exists(modeEntry)) multiplayer = eng::SaveFiles::LoadString(modeEntry) == "Multiplayer";
  for (eng::Image* icon : kdIcons) {
    if (icon) icon->gameObject()->SetActive(true);
  }
  PrepareChargeBars();

  life = StartLife * lifePercentage / 100.0f;
  StartLife = life;
  energy = StartEnergy;
  MaxEnergyPool = StartEnergy;

  LifeBarStartSize = BarWidth(My_LifeBar_Rect, LifeBar);
  LifePointMultiplicator = life > 0 ? LifeBarStartSize / life : 0;
  EnergyBarStartSize = BarWidth(EnergyBar_Transform, EnergyBar);
  EnergyPointMultiplicator = StartEnergy > 0 ? EnergyBarStartSize / StartEnergy : 0;

  // Every fighter walks in with the same stamina; regeneration then fills its own pool.
  energy = 250;
  DrawEnergyBar();
  DrawLifeBar();

  RecovyryRegenHealth = StartLife * 0.0008f;
  energyRegen2 = StartEnergy / 750.0f + 1.0f;
}

void HealthScript::Restart() {
  life = StartLife * lifePercentage / 100.0f;
  StartLife = life;
  energy = StartEnergy;
  MaxEnergyPool = StartEnergy;
  LifePointMultiplicator = life > 0 ? LifeBarStartSize / life : 0;
  EnergyBarStartSize = BarWidth(EnergyBar_Transform, EnergyBar);
  EnergyPointMultiplicator = StartEnergy > 0 ? EnergyBarStartSize / StartEnergy : 0;
  energy = 250;
  DrawLifeBar();
  DrawEnergyBar();
  energyRegen2 = StartEnergy / 750.0f + 1.0f;
}

// --------------------------------------------------------------------------------- HUD

float HealthScript::BarWidth(eng::RectTransform* rect, eng::Image* image) const {
  if (!rect && image) rect = image->GetComponent<eng::RectTransform>();
  return rect ? rect->size().x : 0.0f;
}

void HealthScript::SetBarWidth(eng::RectTransform* rect, eng::Image* image, float width) {
  if (!rect && image) rect = image->GetComponent<eng::RectTransform>();
  if (rect) rect->SetSizeWithCurrentAnchors(0, std::max(0.0f, width));
}

void HealthScript::DrawLifeBar() {
  SetBarWidth(My_LifeBar_Rect, LifeBar, life * LifePointMultiplicator);
  if (LifeText) LifeText->text = FormatWhole(life);
}

void HealthScript::DrawEnergyBar() {
  SetBarWidth(EnergyBar_Transform, EnergyBar, energy * EnergyPointMultiplicator);
  if (EnergyText) EnergyText->text = FormatWhole(energy);
}

void HealthScript::DrawRecoveryBand() {
  if (HealthBGBorder)
    HealthBGBorder->SetSizeWithCurrentAnchors(0, std::max(0.0f, (life + RecorveryDamage) * LifePointMultiplicator));
}

// ------------------------------------------------------------------------------- sounds

void HealthScript::PlayOn(const eng::AudioClip* clip) {
  if (!ThisAudioSource || !clip) return;
  ThisAudioSource->clip = clip;
  ThisAudioSource->Play();
}

void HealthScript::PlayPunchSound() {
  if (PunchSound.empty()) return;
  PlayOn(PunchSound[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(PunchSound.size())))]);
}

void HealthScript::PlayPunchSoundGround() { PlayPunchSound(); }
void HealthScript::PlayBlockSound() { PlayOn(BlockSound); }
void HealthScript::KO_SoundF() { PlayOn(KO_SOund); }

void HealthScript::Cheer() {
  if (cheeringAudio) cheeringAudio->SucessSoundRandom();
}

HealthScript* HealthScript::AttackerHealth() const { return attacker_ ? attacker_->HealthScript : nullptr; }

// ------------------------------------------------------------------------ stand-up strike

void HealthScript::GetLife2() {
  if (!PlayerAnimator) CacheLookups();
  if (!attacker_) attacker_ = Other_Inputscript;
  const bool comboMissed = attacker_ && attacker_->ComboMissedBool;

  ++MultiHitCounter;
  AddSomeSmalExtraStartDMG = 1;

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
    if (AIBool) {
      life += r.damage;
      FightLog::Line(
          "Stamina Damage Multiplier to AI is %.4f x %.2f x %.2f x (%.3f + %.2f x %.3f) x 0.7 x 0.666 = %.3f",
          r.staminaFactor, ExtraDamageForSomeTime, DamageBoostF, r.defended, r.comboFactor, r.defended, r.damage);
    } else {
      life += 1.05f * r.damage;
      FightLog::Line("Stamina Damage Multiplier to us is %.3f", 1.05f * r.damage);
    }
    ComboStep();

    if (!TutorialBool) {
      RecorveryDamage = std::min(RecorveryDamage + r.defended * -0.4f, StartLife * 0.15f);
      DrawRecoveryBand();
    }
    ApplyFaceDamage();
    CriticalGrowth();
    PlayDrops();
    ShowNewCriticalRegen();
  }

  if (PlayerAnimator && PlayerAnimator->GetBool("BlockUp")) {
    BlockedStrike();
  } else {
    InjuryAndRoll();
    if (life <= 0 && !gameOver) KnockOutOnStrike();
    life = std::min(life, StartLife);
    DrawLifeBar();
    FightLog::Line("%s life %.1f of %.1f, stamina %.1f", AIBool ? "Player2" : "Player1", life, StartLife, energy);
    CriticalStateCheck();
  }
  LeftEyeBool = RightEyeBool = NoseBool = LeftBodyBool = RightBodyBool = false;
}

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

void HealthScript::InjuryAndRoll() {
  const bool injured = PlayerAnimator && PlayerAnimator->GetBool("Injured");
  InjuredKOF = injured ? InjuredKOF + NextPunchKO_Value : 0.0f;
  if (TutorialBool) {
    if (AIBool && CriticalDamageBool2) {
      InjuredKOF += NextPunchKO_Value;
      if (InjuredKOF >= 3.5f && !StopKnockDownAgain) {
        KnockDownIcons();
        KnockDown();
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
    life = 0;
  }
  StopKnockDownAgain = true;
}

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
  if (!PlayerAnimator) CacheLookups();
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
    a = n == 1 ? 20.0f : n == 2 ? 30.0f : n == 3 ? 40.0f : 1.0f;
  }
  ExtraDamageForSomeTime = std::max(1.0f, ExtraDamageForSomeTime);
  const float b = LifeFloat2 * DefenceValue - 3.0f;
  const float before = life;
  life += ExtraDamageForSomeTime * a * b * 0.7f;

  if (DoNot_KO_HIM_Now && life <= 0) {
    DoNot_KO_HIM_Now = false;
    life = 10;
  }
  if (!TutorialBool) RecorveryDamage += b * -0.65f;

  if (kind == 3 || kind == 4) {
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

// --------------------------------------------------------------------- life and stamina

void HealthScript::GetEnergy(float amount) {
  energy = std::clamp(energy + amount, 0.0f, std::max(0.0f, StartEnergy));
  StaminaRegenSTOP = true;
  DrawEnergyBar();
}

void HealthScript::StopRegenSomeTime2() {
  StaminaRegenTimerF = 0;
  StaminaRegenSTOP = true;
}

void HealthScript::UpdateLife() {
  life = std::min(StartLife, life + LifeFloat2 * DefenceValue);
  DrawLifeBar();
}

void HealthScript::StromatchHit(float amount) {
  energy = std::clamp(energy + amount, 0.0f, std::max(0.0f, StartEnergy));
  DrawEnergyBar();
}

void HealthScript::PauseRegen() {
  RegenTimer = 0;
  LifeRegenBool = true;
}

void HealthScript::RecoveryTimerStep(float dt) {
  RegenTimer += dt;
  if (RegenTimer > 2.0f) {
    LifeRegenBool = false;
    RegenTimer = 0;
  }
}

void HealthScript::WaitWithRegenCounter() { RecoveryTimerStep(eng::Time::fixedDeltaTime()); }

void HealthScript::RecoveryDamageF(float amount) {
  if (TutorialBool) return;
  if (RecorveryDamage <= 0) {
    RecorveryDamage = 0;
    return;
  }
  // Never more than the band is regained, so the band cannot go negative and take life back.
  const float gain = std::min(amount, RecorveryDamage);
  RecorveryDamage -= gain;
  life = std::min(std::max(0.0f, life + gain), StartLife);
  SetBarWidth(My_LifeBar_Rect, LifeBar, life * LifePointMultiplicator);
  DrawRecoveryBand();
  if (++noteveryFrame % 5 == 0 && LifeText) LifeText->text = FormatWhole(life);
}

void HealthScript::RegenEnergySmooth(float amount) {
  GetCurrentTime = MaxEnergyPool > 0 ? std::min(1.0f, energy / MaxEnergyPool) : 0.0f;
  if (!StaminaRegenSTOP) {
    const float g = StaminaRegenerationCruve.Evaluate(GetCurrentTime);
    getEnergyBoost = g;
    energy += g * amount * StaminaBoost * (AIBool ? 1.45f : 1.15f);
  }
  float s = std::clamp(2.0f * (PlayerSpeed * GetCurrentTime / 5.0f + 0.666f), 1.75f, 2.2f);
  if (PlayerAnimator) {
    float speed;
    if (energy < 35) {
      s = 1.75f;
      speed = 1.75f;
    } else if (SpeedReducedMultiplierF == 1.0f) {
      speed = std::max(1.7f, s * SpeedBoostF);
    } else {
      speed = s * SpeedReducedMultiplierF * SpeedBoostF;
    }
    PlayerAnimator->SetFloat("Speed", speed);
    PlayerAnimator->SetFloat("MovementSpeed", std::max(0.7f, SpeedBoostF * SpeedReducedMultiplierF * 0.5f * s));
  }
  energy = std::clamp(energy, 0.0f, std::max(0.0f, StartEnergy));
  DrawEnergyBar();
}

void HealthScript::RestartRegen(float seconds) {
  if (warningHideLeft_ < 0) warningHideLeft_ = seconds;
}

void HealthScript::WarningStep(float dt) {
  if (warningHideLeft_ >= 0 && (warningHideLeft_ -= dt) <= 0) {
    warningHideLeft_ = -1;
    if (noEnergyWarning) noEnergyWarning->SetActive(false);
  }
  if (energy < StartEnergy * 0.05f && !once) {
    if (noEnergyWarning && !noEnergyWarning->activeSelf()) noEnergyWarning->SetActive(true);
    RestartRegen(1.5f);
  }
}

void HealthScript::CounterTrigger(float dt) {
  if (!AIBool || MultiHitCounter < 1) return;
  if (!combat_) combat_ = GetComponent<AICombat>();
  HitTimerF += dt;
  if (Multiplayerbool) {
    if (HitTimerF < 3 && MultiHitCounter >= counterat) {
      MultiHitCounter = 0;
      HitTimerF = 0;
      const int attack = eng::Random::Range(18, 21);
      if (combat_) {
        combat_->RandomAttack = attack;
        combat_->Better_AICOUNTER();
      }
    }
  } else if (HitTimerF < 3) {
    MultiHitCounter = 0;
    HitTimerF = 0;
    const int attack = eng::Random::Range(0, 100) <= 49 ? 20 : 19;
    if (combat_) {
      combat_->RandomAttack = attack;
      combat_->CombatAI_Counter2();
    }
  }
  if (HitTimerF > 3) HitTimerF = 0;
}

void HealthScript::FixedUpdate() {
  const float dt = eng::Time::deltaTime();
  if (!TutorialBool) CriticalPhysicsStep();

  StaminaRegenTimerF += dt;
  if (StaminaRegenTimerF > 1.0f && StaminaRegenSTOP) {
    StaminaRegenSTOP = false;
    if (energy < StartEnergy) {
      FightLog::Line("%s stamina regenerating from %.1f of %.1f", AIBool ? "Player2" : "Player1", energy, StartEnergy);
    }
  }

  CounterTrigger(dt);

  RecoveryTimerStep(dt);
  if (!LifeRegenBool && energy > 20) RecoveryDamageF(RecovyryRegenHealth);

  WarningStep(dt);

  if (TutorialBool) {
    TutorialRegenTimer += dt;
    if (TutorialRegenTimer >= 0.5f) {
      TutorialRegenTimer = 0;
      LifeFloat2 = 300;
      UpdateLife();
    }
  }

  RegenEnergySmooth(energyRegen2);
  if (regenQuicker) RegenEnergySmooth(2.0f * energyRegen2);
}

// --------------------------------------------- steps completed by the critical state and knock-downs

void HealthScript::PrepareChargeBars() {}

void HealthScript::StrikeCharge() {
  if (look_) look_->Z_Pain();
}

void HealthScript::ComboStep() {
  if (!attacker_ || !attacker_->ComboBool) return;
  ++attacker_->ComboCounter;
  attacker_->ShowComboImg2();
  if (attacker_->ComboCounter >= 3) {
    if (HealthScript* a = AttackerHealth()) a->GetEnergy(30);
    FightLog::Line("%s combo completed", AIBool ? "Player1" : "Player2");
    attacker_->TunrOFCombo();
  }
}

void HealthScript::CriticalGrowth() {}
void HealthScript::CriticalStateCheck() {}
void HealthScript::CriticalPhysicsStep() {}
void HealthScript::GroundCharge() {}
void HealthScript::ShowNewCriticalRegen() {}
void HealthScript::CheckAttackKoInt(int) {}
void HealthScript::KnockDown() {}

void HealthScript::KnockDownIcons() {
  const int old = KO_Counter++;
  if (KO_Counter < static_cast<int>(kdIcons.size()) && kdIcons[static_cast<size_t>(old)]) {
    kdIcons[static_cast<size_t>(old)]->color = eng::Color{1, 0, 0, 1};
  }
  if (KO_Counter == 2 && kdIcons.size() > 2 && kdIcons[2]) {
    if (auto* blink = kdIcons[2]->GetComponent<eng::Animator>()) blink->SetEnabled(true);
  }
}

void HealthScript::KnockOutOnStrike() {
  const bool leftEye = LeftEyeBool;
  life = 0;
  gameOver = true;
  CriticalCounter = 0;
  CheckAttackKoInt(KOInteger);
  FightLog::Line("%s knock-out by attack %d", AIBool ? "Player2" : "Player1", KOInt);
  if (!leftEye) return;
  if (AllreadyCutOnFace && CutLeftEyeCounter == 0) CutLeftEyeCounter = 1;
  if (CutLeftEyeCounter < 0 || CutLeftEyeCounter >= static_cast<int>(CutLeftEye.size())) return;
  const eng::Texture* cut = CutTexture::AlphaBlend(StartCutTexture, CutLeftEye[static_cast<size_t>(CutLeftEyeCounter)]);
  if (!cut) return;
  StartCutTexture = cut;
  if (PlayerMeshM) {
    const auto& mats = PlayerMeshM->materials();
    if (!mats.empty() && mats[0]) mats[0]->SetTexture("_Overlay", cut);
  }
  AllreadyCutOnFace = true;
  ++CutLeftEyeCounter;
}

void HealthScript::GroundFinish(int kind) {
  life = 0;
  CriticalCounter = 0;
  FightLog::Line("%s finished on the ground (kind %d)", AIBool ? "Player2" : "Player1", kind);
}

}  // namespace mma
