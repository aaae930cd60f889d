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
#include "fighters/SpawnScript.h"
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
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/CapsuleCollider.h"
#include "platform/Image.h"
#include "platform/Material.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Rigidbody.h"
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
  r.damage = kStandUpBlowWeight * r.staminaFactor * extra * in.damageBoost * (r.defended + r.comboFactor * r.defended) *
             0.7f * 0.666f;
  return r;
}

bool KnockDownRollGoesDown(float life, float startLife, int draw) {
  const float t = 200.0f - 250.0f * (startLife > 0 ? life / startLife : 0.0f);
  return t < static_cast<float>(draw);
}

// ---------------------------------------------------------------------------- registration

MMA_REGISTER_COMPONENT(HealthScript) {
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
      .Field("ParticleSoundGO", &HealthScript::ParticleSoundGO)
      .Field("ParticleSound", &HealthScript::ParticleSound)
      .Field("painSoundSource", &HealthScript::painSoundSource)
      .Field("knockdownGrunts", &HealthScript::knockdownGrunts)
      .Field("StartScriptS", &HealthScript::StartScriptS)
      .Field("TimerGO", &HealthScript::TimerGO)
      .Field("EndingS", &HealthScript::EndingS)
      .Field("touchS", &HealthScript::touchS)
      .Field("roundpointScript", &HealthScript::roundpointScript)
      .Field("GettingUp_Parent_CameraGO", &HealthScript::GettingUp_Parent_CameraGO)
      .Field("GettingUpCamGO", &HealthScript::GettingUpCamGO)
      .Field("roundtimerS", &HealthScript::roundtimerS)
      .Field("countDownS", &HealthScript::countDownS)
      .Field("LogoTransition", &HealthScript::LogoTransition)
      .Field("UI_Elements", &HealthScript::UI_Elements)
      .Field("GettingUPCounter", &HealthScript::GettingUPCounter)
      .Field("GettingUPMAx", &HealthScript::GettingUPMAx)
      .Field("KO_POS", &HealthScript::KO_POS)
      .Field("ref_KO_POS", &HealthScript::ref_KO_POS)
      .Field("nottwiceHandsUp", &HealthScript::nottwiceHandsUp)
      .Field("nottwiceOut", &HealthScript::nottwiceOut)
      .Field("ColldierKOCenter", &HealthScript::ColldierKOCenter)
      .Field("ColldierCenterIngame", &HealthScript::ColldierCenterIngame)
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
      .Method("CriticalRegen", &HealthScript::CriticalRegen)
      .Method("ShowNewCriticalRegen", &HealthScript::ShowNewCriticalRegen)
      .Method("GetExtraDamageFunc", &HealthScript::GetExtraDamageFunc)
      .Method("ResetGroundBtns", &HealthScript::ResetGroundBtns)
      .Method("PlayParticleSound", &HealthScript::PlayParticleSound)
      .Method("DisableCriticalInstantly", &HealthScript::DisableCriticalInstantly)
      .Method("CrititcalDamage", &HealthScript::CrititcalDamage)
      .Method("KnockDown", &HealthScript::KnockDown)
      .Method("GettingUpDelay", &HealthScript::GettingUpDelay)
      .Method("CommentatorGetUpKD", &HealthScript::CommentatorGetUpKD)
      .Method("SetRefEndKO", &HealthScript::SetRefEndKO)
      .Method("GetUpGround", &HealthScript::GetUpGround)
      .Method("HandsUpVoice", &HealthScript::HandsUpVoice)
      .Method("OutVoice", &HealthScript::OutVoice)
      .Method("StartFightAgain", &HealthScript::StartFightAgain)
      .Method("LayDownGround", &HealthScript::LayDownGround)
      .Method("delayCelebration", &HealthScript::delayCelebration)
      .Method("CheckAttackKoInt", &HealthScript::CheckAttackKoInt)
      .Method("ResetKO", &HealthScript::ResetKO)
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
  CacheFightLookups();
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

    ExtraDamageStep();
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
        if (multiplayer && KO_Counter > 2) {
          life = 0;
          if (!EndingS) CacheFightLookups();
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
  ExtraDamageStep();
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
  ExtraDamageStep();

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

// ------------------------------------------------------------------ critical meter: rules

float CriticalGrowthAmount(float koValue, float energy, float maxEnergyPool, float comboFactor, float life,
                           float startLife, bool computerOpponent) {
  const float f = energy <= 25 ? 5.0f : 2.0f - (maxEnergyPool > 0 ? energy / maxEnergyPool : 0.0f);
  const float v = std::min(7.5f, comboFactor * f * koValue * 1.25f);
  const float share = startLife > 0 ? life / startLife : 0.0f;
  return (1.0f - share / 5.0f) * v * (computerOpponent ? 0.925f : 0.825f);
}

float CriticalDrainAmount(float energy, float maxEnergyPool) {
  const float r = maxEnergyPool > 0 ? energy / maxEnergyPool : 0.0f;
  return 1.89f * (1.4f - r / 2.5f);
}

int FallAnimationFor(int attackId) {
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

int GetUpCountFor(int downsBefore, bool online, int maxDowns) {
  if (online) return downsBefore > 1 ? 11 : 2 + 2 * downsBefore;
  return downsBefore >= maxDowns ? 11 : 4 * (downsBefore + 1);
}

// ------------------------------------------------------------------------ small helpers

namespace {
void ShowObject(eng::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
template <class C>
void Enable(C* c, bool on) {
  if (c) c->SetEnabled(on);
}
void PlayState(eng::GameObject* o, const char* state) {
  if (!o) return;
  auto* a = o->GetComponent<eng::Animator>();
  if (a && a->runtimeAnimatorController()) a->Play(state);
}
void SetSprite(eng::GameObject* button, const eng::Sprite* sprite) {
  if (!button) return;
  if (auto* img = button->GetComponent<eng::Image>()) img->sprite = sprite;
}
eng::Animator* AnimatorOf(eng::GameObject* o) {
  if (!o) return nullptr;
  if (auto* a = o->GetComponent<eng::Animator>()) return a;
  return o->GetComponentInChildren<eng::Animator>(true);
}
}  // namespace

void HealthScript::CacheFightLookups() {
  eng::GameObject* controllerGO = gameObject()->world().Find("Controller");
  if (controllerGO) {
    if (!StartScriptS) StartScriptS = controllerGO->GetComponent<StartScript>();
    if (!EndingS) EndingS = controllerGO->GetComponent<Ending>();
    if (!roundtimerS) roundtimerS = controllerGO->GetComponent<RoundTimer>();
    if (!roundpointScript) roundpointScript = controllerGO->GetComponent<RoundPoints>();
    if (!touchS) touchS = controllerGO->GetComponent<TouchScript>();
    if (!spawn_) spawn_ = controllerGO->GetComponent<SpawnScript>();
  }
  if (!sounds_ && StartScriptS && StartScriptS->SoundsGO) sounds_ = StartScriptS->SoundsGO->GetComponent<Sounds>();
}

eng::GameObject* HealthScript::OpponentObject() const {
  return Other_Inputscript ? Other_Inputscript->gameObject() : nullptr;
}

LookAtScript* HealthScript::OpponentLook() const {
  eng::GameObject* o = OpponentObject();
  return o ? o->GetComponent<LookAtScript>() : nullptr;
}

AICombat* HealthScript::OpponentAICombat() const {
  eng::GameObject* o = OpponentObject();
  return o ? o->GetComponent<AICombat>() : nullptr;
}

AIMovement* HealthScript::OpponentAIMovement() const {
  eng::GameObject* o = OpponentObject();
  return o ? o->GetComponent<AIMovement>() : nullptr;
}

AICombat* HealthScript::ComputerCombat() const { return AIBool ? combat_ : OpponentAICombat(); }
AIMovement* HealthScript::ComputerMovement() const { return AIBool ? movement_ : OpponentAIMovement(); }

Sounds* HealthScript::DirectorSounds() const {
  if (StartScriptS && StartScriptS->SoundsGO) {
    if (auto* s = StartScriptS->SoundsGO->GetComponent<Sounds>()) return s;
  }
  return sounds_;
}

void HealthScript::BothAttacksOff() {
  for (eng::Animator* a : {PlayerAnimator, OtherPlayerAnimC}) {
    if (a) a->SetInteger("Attack", 0);
  }
}

void HealthScript::DrawBar(eng::Image* bar, float width) { SetBarWidth(nullptr, bar, width); }

void HealthScript::GainStaminaFullBar(float amount) {
  GetEnergy(amount);
  // The bar flashes full until the next redraw.
  SetBarWidth(EnergyBar_Transform, EnergyBar, StartEnergy * EnergyPointMultiplicator);
}

void HealthScript::PlayParticleSound() {
  if (!ParticleSoundGO || !ParticleSound) return;
  if (auto* source = ParticleSoundGO->GetComponent<eng::AudioSource>()) {
    source->clip = ParticleSound;
    source->Play();
  }
}

void HealthScript::DisableCriticalInstantly() {}
void HealthScript::CrititcalDamage() {}

// -------------------------------------------------------------------------- charge bars

void HealthScript::PrepareChargeBars() {
  auto perStrike = [this](eng::Image* bar, int interval) {
    return interval > 0 ? BarWidth(nullptr, bar) / static_cast<float>(interval) : 0.0f;
  };
  if (AIBool) {
    SuperBarMultiplicator = perStrike(KickBarOtherPlayer, SuperPunchIntervall);
    DrawBar(KickBarOtherPlayer, 0);
    if (!TutorialBool) {
      ComboBarMultiplicator = perStrike(ComboBarOtherPlayer, ComboInterval);
      DrawBar(ComboBarOtherPlayer, 0);
    }
    GroundBarMultiplicator = perStrike(GroundBarImage, GroundPunchIntervall2);
    DrawBar(GroundBarImage, 0);
  } else if (!TutorialBool) {
    ClinchBarMultiplicator = perStrike(ClinchBarOtherPlayer, ClinchInterval);
    DrawBar(ClinchBarOtherPlayer, 0);
  }
}

// Slot 1 of the player holds a special punch now; slot 2 a special combo.
void HealthScript::LightSpecialPunch() {
  ShowObject(SuperPunchBtn1, true);
  PlayParticleSound();
  if (PunchImage_Counter < 0 || PunchImage_Counter >= static_cast<int>(PunchImage.size())) PunchImage_Counter = 0;
  if (!PunchImage.empty()) SetSprite(SuperPunchBtn1, PunchImage[static_cast<size_t>(PunchImage_Counter)]);
  if (attacker_) {
    attacker_->Punch_ID1 = PunchImage_Counter;
    attacker_->SuperBtn1Int = 1;
  }
  ++PunchImage_Counter;
  if (attacker_ && SuperPunchBtn1 && attacker_->GroundBtnGO1 == SuperPunchBtn1) {
    attacker_->GroundBtnGO1 = nullptr;
    if (controller_) controller_->GroundBtnGO1 = nullptr;
  }
}

void HealthScript::LightSpecialCombo(bool sound) {
  ShowObject(SuperPunchBtn2, true);
  if (sound) PlayParticleSound();
  if (KickImage_Counter < 0 || KickImage_Counter >= static_cast<int>(KickImage.size())) KickImage_Counter = 0;
  if (!KickImage.empty()) SetSprite(SuperPunchBtn2, KickImage[static_cast<size_t>(KickImage_Counter)]);
  if (attacker_) {
    attacker_->Kick_ID2 = KickImage_Counter;
    attacker_->SuperBtn2Int = 2;
  }
  if (attacker_ && SuperPunchBtn2 && attacker_->GroundBtnGO2 == SuperPunchBtn2) {
    attacker_->GroundBtnGO2 = nullptr;
    if (controller_) controller_->GroundBtnGO2 = nullptr;
  }
  ++KickImage_Counter;
}

void HealthScript::StrikeCharge() {
  if (!AIBool) {
    // The player is struck: the opponent's own specials and the player's clinch button charge.
    if (look_) look_->Z_Pain();
    if (AICombat* ai = OpponentAICombat()) {
      ++ai->superHitCounter;
      ++ai->superComboCounter;
    }
    ++ClinchHits;
    if (spawn_ && spawn_->TutorialBool) return;
    DrawBar(ClinchBarOtherPlayer, ClinchBarMultiplicator * static_cast<float>(ClinchHits));
    if (ClinchHits >= ClinchInterval) {
      if (this_InpustScript) ShowObject(this_InpustScript->clinchButton, true);
      ClinchHits = 0;
      DrawBar(ClinchBarOtherPlayer, 0);
      FightLog::Line("Player1 clinch button charged");
    }
    return;
  }
  if (TutorialBool) return;
  ++SuperPunchHits;
  ++ComboPunchHits;
  if (look_) look_->Z_Pain();

  const bool comboMissed = attacker_ && attacker_->ComboMissedBool;
  if (KOInteger >= 7 && KOInteger <= 12) {
    StartEnergy -= comboMissed ? 0.9f : 0.45f;
  } else if ((KOInteger >= 106 && KOInteger <= 111) || KOInteger == 115 || KOInteger == 116) {
    energy = std::clamp(energy - 30.0f, 0.0f, std::max(0.0f, StartEnergy));
    StaminaRegenSTOP = true;
    StartEnergy -= 2.7f;
  }

  HealthScript* player = AttackerHealth();
  if (Hits_25_InRow_GivesStaminaBoost && ++Hits_25_InRow_GivesStaminaBoost_Counter >= 25) {
    Hits_25_InRow_GivesStaminaBoost_Counter = 0;
    if (player) player->GainStaminaFullBar(50);
  }
  // The two strike-count rewards light the player's own buttons, as a charge would.
  if (Hits_30_InRow_Gives_SpecialPunch && ++Hits_30_InRow_Gives_SpecialPunch_Counter >= 26) {
    Hits_30_InRow_Gives_SpecialPunch_Counter = 0;
    LightSpecialPunch();
  }
  if (Hits_30_Gives_extra_Combo && ++Hits_30_Gives_extra_Combo_Counter >= 26) {
    Hits_30_Gives_extra_Combo_Counter = 0;
    LightSpecialCombo(false);
  }

  if (SuperPunchHits >= SuperPunchIntervall) {
    if (SpecialGenerationCounter >= static_cast<int>(SpecialGenerationList.size())) SpecialGenerationCounter = 0;
    LightSpecialPunch();
    SuperPunchHits = 0;
    ++SpecialGenerationCounter;
    FightLog::Line("Player1 special punch charged");
  }
  DrawBar(KickBarOtherPlayer, SuperBarMultiplicator * static_cast<float>(SuperPunchHits));

  if (ComboPunchHits >= ComboInterval) {
    LightSpecialCombo(true);
    ComboPunchHits = 0;
    FightLog::Line("Player1 special combo charged");
  }
  DrawBar(ComboBarOtherPlayer, ComboBarMultiplicator * static_cast<float>(ComboPunchHits));
}

void HealthScript::ComboStep() {
  if (!attacker_ || !attacker_->ComboBool) return;
  ++attacker_->ComboCounter;
  attacker_->ShowComboImg2();
  if (attacker_->ComboCounter < 3) return;
  if (HealthScript* a = AttackerHealth()) {
    a->GainStaminaFullBar(30);
    if (GetStaminaBoostOnCombo) a->GainStaminaFullBar(25);
  }
  if (ComboBoost_Gives_More_Damage) GetExtraDamageFunc(3);
  FightLog::Line("%s combo completed", AIBool ? "Player1" : "Player2");
  attacker_->TunrOFCombo();
}

// ------------------------------------------------------------------------ ground buttons

void HealthScript::ResetGroundBtns() {
  for (eng::GameObject* b : {SuperGroundBtn1, SuperGroundBtn2, SuperGroundBtn3, SuperGroundBtn1_Passiv,
                             SuperGroundBtn2_Passiv, SuperGroundBtn3_Passiv}) {
    ShowObject(b, false);
  }
  SuperGroundAttacks = 0;
  SuperGroundBtnCounter = 0;
}

void HealthScript::LightGroundButton(int which) {
  if (!tackle_) tackle_ = GetComponent<Tackle>();
  const bool underneath = tackle_ && tackle_->Player1_LAY_On_Ground_Bool;
  eng::GameObject* const passive[] = {SuperGroundBtn1_Passiv, SuperGroundBtn2_Passiv, SuperGroundBtn3_Passiv};
  eng::GameObject* const active[] = {SuperGroundBtn1, SuperGroundBtn2, SuperGroundBtn3};
  const size_t i = static_cast<size_t>(which - 1);
  if (underneath) {
    ShowObject(passive[i], true);
  } else {
    std::vector<const eng::Sprite*>* images[] = {&Elbow_Images, &Hammer_Images, &SubmissionImage};
    int* counters[] = {&Elbow_Images_Counter, &Hammer_Images_Counter, &SubmissionImage_Counter};
    int& counter = *counters[i];
    const std::vector<const eng::Sprite*>& list = *images[i];
    if (counter < 0 || counter >= static_cast<int>(list.size())) counter = 0;
    eng::GameObject* button = active[i];
    const bool wasShown = button && button->activeSelf();
    ShowObject(button, true);
    if (!list.empty()) SetSprite(button, list[static_cast<size_t>(counter)]);
    if (which >= 2) ++counter;  // the elbow keeps its image
    if (wasShown && attacker_) {
      if (which == 1) ++attacker_->SuperPunchAvaibleCounter;
      if (which == 2) ++attacker_->SuperKicksAvaibleCounter;
    }
  }
  PlayParticleSound();
}

void HealthScript::GroundCharge() {
  ++SuperGroundAttacks;
  if (SuperGroundAttacks >= GroundPunchIntervall2) {
    ++SuperGroundBtnCounter;
    LightGroundButton(SuperGroundBtnCounter);
    if (SuperGroundBtnCounter >= 3) SuperGroundBtnCounter = 0;
    SuperGroundAttacks = 0;
  }
  DrawBar(GroundBarImage, GroundBarMultiplicator * static_cast<float>(SuperGroundAttacks));
}

// ------------------------------------------------------------------------ critical meter

void HealthScript::RecolourBodyIcon() {
  if (!BodyImage) return;
  const float v = MaxStepsCounter > 0 ? CriticalCounter / static_cast<float>(MaxStepsCounter) : 0.0f;
  BodyImage->color = eng::Color{1, 1 - v, 1 - v, 1};
}

void HealthScript::ShowNewCriticalRegen() {
  if (CriticalDamageBool2) return;
  if (CriticalCounter < 0) CriticalCounter = 0;
  RecolourBodyIcon();
}

void HealthScript::CriticalRegen() {
  if (CriticalDamageBool2) return;
  CriticalCounter = std::max(0.0f, CriticalCounter - CriticalDrainAmount(energy, MaxEnergyPool));
  RecolourBodyIcon();
}

void HealthScript::CriticalGrowth() {
  if (TutorialBool_Critical) return;
  NextPunchKO_Value = std::min(NextPunchKO_Value, 6.0f);
  const HealthScript* attacker = AttackerHealth();
  if (attacker && attacker->CriticalDamageBool2) return;
  CriticalCounter +=
      CriticalGrowthAmount(NextPunchKO_Value, energy, MaxEnergyPool, lastComboFactor_, life, StartLife, AIBool);
}

void HealthScript::CriticalStateCheck() {
  if (CriticalCounter < static_cast<float>(MaxStepsCounter) || CriticalDamageBool2) return;
  const HealthScript* attacker = AttackerHealth();
  if (attacker && attacker->CriticalDamageBool2) return;
  CriticalCounter = static_cast<float>(MaxStepsCounter);
  StartRoutine("BodyHurtedAlot", BodyHurtedAlot());
}

void HealthScript::CriticalPhysicsStep() {
  if (!AIBool && this_InpustScript && this_InpustScript->clinchButton) {
    if (auto* button = this_InpustScript->clinchButton->GetComponent<eng::Button>()) {
      button->interactable = look_ && look_->Distance < 1.2f;
    }
  }
  RegenerationTimerF += eng::Time::deltaTime();
  if (RegenerationTimerF > (BetweenTheRoundsRegen ? 2.35f : 1.65f)) {
    CriticalRegen();
    RegenerationTimerF = 0;
  }
}

void HealthScript::BodyIconBlink(bool on) {
  if (!BodyImage) return;
  if (auto* blink = BodyImage->GetComponent<eng::Animator>()) blink->SetEnabled(on);
}

void HealthScript::ColourCorrection(bool on) {
  if (!MainCamGO) return;
  if (on) PlayState(MainCamGO, "Colorize");
  if (auto* cam = MainCamGO->GetComponent<eng::Camera>()) cam->colorCorrection = on;
}

eng::Routine HealthScript::BodyHurtedAlot() {
  CacheFightLookups();
  HealthScript* other = AttackerHealth();
  FightLog::Line("%s enters the critical state", AIBool ? "Player2" : "Player1");
  if (!TutorialBool && sounds_) sounds_->CriticalComFunc();
  ShowObject(criticalIcon, true);
  CriticalCounter = std::min(CriticalCounter, static_cast<float>(MaxStepsCounter));

  if (ChanceOnClinch) {
    const float clock = roundtimerS ? roundtimerS->timer : 0.0f;
    if (!AIBool) {
      if (eng::Random::Range(0, 1000) <= 332 && clock > 10) {
        eng::GameObject* button = SuperPunchBtn2;
        if (!button && this_InpustScript) button = this_InpustScript->SuperPunchBtn2;
        ShowObject(button, true);
        SetSprite(button, ClinchImage);
        PlayParticleSound();
        if (this_InpustScript) {
          this_InpustScript->SuperBtn2Int = 4;
          this_InpustScript->GroundBtnGO2 = button;
        }
        if (controller_) controller_->GroundBtnGO2 = button;
        FightLog::Line("Player1 may clinch from the critical state");
      }
    } else if (eng::Random::Range(0, 1000) <= 274 && clock > 10 && combat_) {
      combat_->ClinchFunction();
    }
  }
  if (RageWhenYouAreInCritical) {
    GainStaminaFullBar(25);
    if (other) other->GetExtraDamageFunc(6);
  }
  if (Rage_When_You_Cause_Critcial_Bool) {
    if (other) other->GainStaminaFullBar(25);
    GetExtraDamageFunc(3);
  }
  if (CriticalSoundGO) {
    if (auto* sound = CriticalSoundGO->GetComponent<PlaySingleAudio>()) sound->SucessSound();
  }
  BodyIconBlink(true);
  CriticalDamageBool2 = true;
  if (other) {
    other->GainStaminaFullBar(50);
    if (GetStaminaBoostOnCriticalEvent) other->GainStaminaFullBar(50);
  }
  ColourCorrection(true);
  if (AIBool) {
    if (camScript) camScript->CamRotatePlayer2 = true;
    if (movement_) movement_->StepCounter += 100;
  } else if (camScript) {
    camScript->CamRotatePlayer1 = true;
  }
  StartRoutine("TiredFunc", TiredFunc(5, true));

  if (TutorialBool && AIBool) co_await eng::Wait::Seconds(50);
  co_await eng::Wait::Seconds(ExtraTimeCriticalEventBool ? 6.0f : 5.0f);
  if (TutorialBool) co_return;

  CriticalCounter = static_cast<float>(MaxStepsCounter - 10);
  if (other) other->CriticalCounter -= 4;
  CriticalDamageBool2 = false;
  BodyIconBlink(false);
  ShowObject(criticalIcon, false);
  ColourCorrection(false);
  if (camScript) camScript->CamRotatePlayer1 = camScript->CamRotatePlayer2 = false;
  FightLog::Line("%s leaves the critical state", AIBool ? "Player2" : "Player1");
}

eng::Routine HealthScript::TiredFunc(float seconds, bool critical) {
  if (AIBool) {
    if (combat_) combat_->NoAttacksAIBool2 = true;
    if (critical && this_InpustScript) this_InpustScript->NoPunchesKnockedOn = true;
  } else {
    if (this_InpustScript) this_InpustScript->NoPunchesKnockedOn = true;
    if (critical && controller_) controller_->NoPunchesKnockedOn = true;
  }
  if (PlayerAnimator) {
    PlayerAnimator->SetBool("Injured", true);
    if (OnCritStartWithBlock) PlayerAnimator->SetBool("BlockUp", true);
  }
  co_await eng::Wait::Seconds(seconds);
  if (TutorialBool && AIBool) co_await eng::Wait::Seconds(50);
  if (PlayerAnimator) PlayerAnimator->SetBool("Injured", false);
  if (AIBool) {
    if (combat_) combat_->NoAttacksAIBool2 = false;
  } else if (controller_) {
    controller_->NoPunchesKnockedOn = false;
  }
  if (this_InpustScript) this_InpustScript->NoPunchesKnockedOn = false;
}

// Windows that overlap keep the factor until the last of them has closed.
void HealthScript::GetExtraDamageFunc(float seconds) {
  ExtraDamageForSomeTime = 1.5f;
  const float end = eng::Time::time() + seconds;
  // A full set of slots keeps the earliest ends: those are the ones that reset the factor.
  float* slot = &extraDamageEnds_[0];
  for (float& e : extraDamageEnds_) {
    if (e < 0) {
      slot = &e;
      break;
    }
    if (e > *slot) slot = &e;
  }
  if (*slot < 0 || end < *slot) *slot = end;
}

void HealthScript::ExtraDamageStep() {
  const float now = eng::Time::time();
  for (float& e : extraDamageEnds_) {
    if (e < 0 || now < e) continue;
    e = -1;
    ExtraDamageForSomeTime = 1;
  }
}

// ---------------------------------------------------------------------------- knock-downs

void HealthScript::KnockDownIcons() {
  const int old = KO_Counter++;
  if (KO_Counter < static_cast<int>(kdIcons.size()) && kdIcons[static_cast<size_t>(old)]) {
    kdIcons[static_cast<size_t>(old)]->color = eng::Color{1, 0, 0, 1};
  }
  if (KO_Counter == 2 && kdIcons.size() > 2 && kdIcons[2]) {
    if (auto* blink = kdIcons[2]->GetComponent<eng::Animator>()) blink->SetEnabled(true);
  }
}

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

void HealthScript::KnockDown() {
  CacheFightLookups();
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
  if (roundpointScript) ++(AIBool ? roundpointScript->ExtraMinuesPlayer2 : roundpointScript->ExtraMinuesPlayer1);

  if (PlayerAnimator) {
    PlayerAnimator->SetLayerWeight(4, 0);
    PlayerAnimator->SetBool("BlockUp", false);
  }
  AICombat* ai = ComputerCombat();
  AIMovement* aiMove = ComputerMovement();
  if (aiMove) aiMove->ResetMovement();
  if (ai) ai->NoAttacksAIBool2 = true;
  Enable(ai, false);
  Enable(aiMove, false);

  Enable(look_, false);
  Enable(OpponentLook(), false);
  Enable(this_InpustScript, false);
  Enable(Other_Inputscript, false);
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

void HealthScript::GettingUpDelay() { StartRoutine("GettingUpDelay", GettingUpDelayRoutine()); }

eng::Routine HealthScript::GettingUpDelayRoutine() {
  for (eng::GameObject* o : UI_Elements) ShowObject(o, false);
  co_await eng::Wait::Seconds(2.0f);

  if (countDownS) countDownS->GettingUPStop = false;
  CommentatorGetUpKD(static_cast<float>(eng::Random::Range(1, 5)));

  if (AIBool) {
    if (countDownS) countDownS->PlayerLayDownBool = false;
    GettingUPMAx = 2;
    const int at = GetUpCountFor(GettingUPCounter, Multiplayerbool, GettingUPMAx);
    if (countDownS) countDownS->GettingUPInt = at;
    if (at == 11) SetRefEndKO(1.0f);
    FightLog::Line("Player2 will get up at %d", at);
    ++GettingUPCounter;
  } else {
    if (cornerMinigameS) cornerMinigameS->StartMiniGameGettingUpPlayer1();
    if (countDownS) countDownS->PlayerLayDownBool = true;
  }

  if (countDownS) {
    countDownS->gameObject()->SetActive(true);
    countDownS->StartCountDown();
  }
  ShowObject(LogoTransition, true);
  PlayState(LogoTransition, "BoxingLogoAnim");

  eng::GameObject* opponent = OpponentObject();
  if (!TutorialBool) {
    if (KO_POS) {
      koParent_ = transform().parent();
      transform().SetParent(&KO_POS->transform(), false);
      transform().localPosition = eng::Vec3{};
      transform().localRotation = eng::Quat::Identity();
    }
    if (auto* body = GetComponent<eng::Rigidbody>()) body->useGravity = false;
    if (StartScriptS) {
      ShowObject(StartScriptS->Ref_AI, false);
      if (eng::GameObject* ref = StartScriptS->Ref) {
        ShowObject(ref, true);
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

  ShowObject(GettingUpCamGO, true);
  ShowObject(MainCamGO, false);
  if (GettingUpCamGO) {
    auto* cam = GettingUpCamGO->GetComponent<GettingUpCam>();
    if (!cam) cam = GettingUpCamGO->GetComponentInParent<GettingUpCam>();
    if (cam) cam->InstantRotation(!AIBool);
  }
  Enable(roundtimerS, false);
  ShowObject(opponent, false);
  ShowObject(GettingUp_Parent_CameraGO, true);

  if (PlayerAnimator) {
    PlayerAnimator->SetLayerWeight(5, 1);
    PlayerAnimator->Play("getting_up", 5);
  }
}

void HealthScript::CommentatorGetUpKD(float seconds) {
  StartRoutine("CommentatorGetUpKD", CommentatorRoutine(seconds));
}

eng::Routine HealthScript::CommentatorRoutine(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  if (TutorialBool) co_return;
  if (Sounds* s = DirectorSounds()) s->TryingToGetUpFromKOComFunc();
}

void HealthScript::SetRefEndKO(float seconds) { StartRoutine("SetRefEndKO", RefEndRoutine(seconds)); }

eng::Routine HealthScript::RefEndRoutine(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  eng::Animator* a = StartScriptS ? AnimatorOf(StartScriptS->Ref) : nullptr;
  if (a && a->HasParameter("End")) a->SetBool("End", true);
  FightLog::Line("Referee ends the count");
}

void HealthScript::GetUpGround() {
  FightLog::Line("%s gets up", AIBool ? "Player2" : "Player1");
  if (PlayerAnimator) PlayerAnimator->SetTrigger("GettingUpContinue");
  if (KO_POS && transform().parent() == &KO_POS->transform()) transform().SetParent(koParent_, true);
  koParent_ = nullptr;
  StartFightAgain();
}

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

void HealthScript::OutVoice() {
  if (TutorialBool || nottwiceOut != 0) return;
  nottwiceOut = 1;
  if (countDownS) {
    PlayOn(countDownS->Out);
    if (countDownS->AudioS) countDownS->AudioS->Stop();
  }
}

void HealthScript::StartFightAgain() { StartRoutine("StartFightAgain", StartFightAgainRoutine()); }

void HealthScript::CameraAfterGetUp() {
  ShowObject(GettingUpCamGO, false);
  ShowObject(MainCamGO, true);
  if (camScript) camScript->KnockDownBool = false;
  ShowObject(OpponentObject(), true);
  ShowObject(GettingUp_Parent_CameraGO, false);
}

eng::Routine HealthScript::StartFightAgainRoutine() {
  co_await eng::Wait::Seconds(6.0f);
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
      if (eng::Prefs::GetInt("Options_RefSettings") == 1) {
        ShowObject(ring, false);
      } else {
        ShowObject(ring, true);
        if (StartScriptS->AIRefStartPos)
          ring->transform().SetPosition(StartScriptS->AIRefStartPos->transform().position());
      }
    }
    ShowObject(StartScriptS->Ref, false);
  }
  if (PlayerAnimator) {
    PlayerAnimator->Play("Layer5Idle", 5);
    PlayerAnimator->SetLayerWeight(5, 0);
  }
  if (StartScriptS) StartScriptS->PlayersOnStartPos();
  CameraAfterGetUp();
  if (TutorialBool) {
    if (tutorial_) tutorial_->CriticalEventEnd2();
    co_await eng::Wait::Seconds(1.5f);
    co_return;
  }
  co_await eng::Wait::Seconds(1.5f);

  if (Sounds* s = DirectorSounds()) s->BoxingBell2();
  AICombat* ai = ComputerCombat();
  AIMovement* aiMove = ComputerMovement();
  Enable(ai, true);
  HealthScript* other = AttackerHealth();
  CriticalCounter -= Multiplayerbool ? 50.0f : 8.0f;
  if (other) other->CriticalCounter -= Multiplayerbool ? 30.0f : 4.0f;
  CriticalDamageBool2 = false;
  BodyIconBlink(false);
  ColourCorrection(false);
  if (camScript) camScript->CamRotatePlayer1 = camScript->CamRotatePlayer2 = false;
  CriticalRegen();

  if (PlayerAnimator) {
    PlayerAnimator->SetLayerWeight(4, 1);
    PlayerAnimator->SetBool("BlockUp", false);
  }
  if (aiMove) aiMove->ResetMovement();
  if (ai) ai->NoAttacksAIBool2 = false;
  Enable(aiMove, true);
  Enable(ai, true);
  Enable(look_, true);
  Enable(OpponentLook(), true);
  Enable(this_InpustScript, true);
  Enable(Other_Inputscript, true);
  Enable(roundtimerS, true);
  Enable(controller_, true);
  Enable(touchS, true);
  for (eng::GameObject* o : UI_Elements) ShowObject(o, true);
  for (InputScript* input : {this_InpustScript, Other_Inputscript}) {
    if (input) input->TunrOFCombo();
  }
  ShowObject(OpponentObject(), true);
  ShowObject(GettingUp_Parent_CameraGO, false);
  FightLog::Line("Fight resumes after the knock-down of %s", AIBool ? "Player2" : "Player1");
}

void HealthScript::delayCelebration() { StartRoutine("delayCelebration", CelebrationRoutine()); }

eng::Routine HealthScript::CelebrationRoutine() {
  co_await eng::Wait::Seconds(0.35f);
  if (OtherPlayerAnimC) OtherPlayerAnimC->SetTrigger("CelebrationPunch");
}

// ---------------------------------------------------------------------- ends of the fight

void HealthScript::FightEnd(int attackId, bool evenInTutorial) {
  CacheFightLookups();
  Enable(controller_, false);
  Enable(StartScriptS ? StartScriptS->GetComponent<TouchScript>() : touchS, false);
  const bool handOver = !TutorialBool || evenInTutorial;
  if (handOver && StartScriptS) StartScriptS->DisableInputScript();
  Enable(look_, false);
  Enable(OpponentLook(), false);
  Enable(ComputerMovement(), false);
  if (evenInTutorial) Enable(ComputerCombat(), false);
  if (AIBool && EndingS) EndingS->Player1WinsBool = true;
  FightLog::Line("%s loses, the fight ends (attack %d)", AIBool ? "Player2" : "Player1", attackId);
  if (handOver && EndingS) EndingS->StartEndScene(attackId);
  ShowObject(TimerGO, false);
  DontCalcITonEndBool = true;
}

void HealthScript::LayDownGround() {
  CacheFightLookups();
  FightLog::Line("%s is counted out", AIBool ? "Player2" : "Player1");
  if (AIMovement* m = ComputerMovement()) m->ResetMovement();
  if (AICombat* ai = ComputerCombat()) ai->NoAttacksAIBool2 = true;
  BothAttacksOff();
  if (PlayerAnimator) PlayerAnimator->SetTrigger("GettingUpFail");
  delayCelebration();
  ShowObject(GettingUp_Parent_CameraGO, true);
  if (StartScriptS) ShowObject(StartScriptS->Ref, true);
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
  CacheFightLookups();
  const bool leftEye = LeftEyeBool;
  life = 0;
  gameOver = true;
  if (AIMovement* m = ComputerMovement()) m->ResetMovement();
  if (AICombat* ai = ComputerCombat()) ai->NoAttacksAIBool2 = true;
  BothAttacksOff();
  delayCelebration();
  if (EndingS) EndingS->KO_Bool = KO_Counter < 3;
  CriticalCounter = 0;
  CheckAttackKoInt(KOInteger);
  FightLog::Line("%s knock-out by attack %d", AIBool ? "Player2" : "Player1", KOInt);
  FightEnd(KOInt, false);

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
  CacheFightLookups();
  for (eng::Animator* a : {PlayerAnimator, OtherPlayerAnimC}) {
    if (a) a->SetInteger("GroundInt", 0);
  }
  if (!tackle_) tackle_ = GetComponent<Tackle>();
  Tackle* playerTackle = tackle_;
  if (AIBool) {
    eng::GameObject* o = OpponentObject();
    playerTackle = o ? o->GetComponent<Tackle>() : nullptr;
  }
  if (playerTackle) playerTackle->DeactivateGround();
  if (tackle_) ShowObject(tackle_->GroundBarGO, false);
  if (EndingS) {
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
  FightEnd(comboMissed ? ComboInt : KOInteger, true);
}

}  // namespace mma
