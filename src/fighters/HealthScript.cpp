// HealthScript: registration, start, sounds and the lookups the other parts share.
#include "fighters/HealthScript.h"

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/CountDown.h"
#include "fighters/CutTexture.h"
#include "fighters/FightLog.h"
#include "fighters/GameKeys.h"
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
#include "platform/StartLookup.h"
#include "platform/Text.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "shell/PlaySingleAudio.h"
#include "shell/TutorialScript.h"

namespace mma {

// ---------------------------------------------------------------------------- registration

MMA_REGISTER_COMPONENT(HealthScript) {
  // The quoted names are plain strings that the compiler does not compare with the member beside
  // them, so renaming a member leaves the old name bound until the string is changed too. The odd
  // spellings therefore have to match wherever the names are used as text. The pointers ending in
  // an underscore, such as sounds_ and combat_, are left out because CacheLookups fills them at
  // start.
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
  // These two fields go onto the same builder as the long chain above, so a separate statement
  // makes no difference to how they are bound.
  b.Field("Defence", &HealthScript::Defence).Field("critcialMultiplayerregen", &HealthScript::critcialMultiplayerregen);
  // Binding takes the address of each method, so a method named here has to keep a definition and
  // a signature the builder accepts. Start, PlayOn, Cheer and the lookup helpers are reached by
  // direct C++ calls or other means and are not in this list.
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
  // When CherringSoundGO is set, its component replaces whatever cheeringAudio held, even if the
  // lookup finds nothing. Without that object the value already in the field stays.
  if (CherringSoundGO) cheeringAudio = CherringSoundGO->GetComponent<PlaySingleAudio>();
  // The fighter's own executor is taken at start; every other reference is authored.
  if (!this_InpustScript) {
    // The search covers this fighter's own object and runs just when the field is still null, so a
    // reference set beforehand wins. The field name is passed along as text and has to follow a
    // rename.
    this_InpustScript = eng::FoundAtStart(*this, GetComponent<InputScript>(), "this_InpustScript");
  }
  // The object is found by its name in the world, so renaming "Controller" there leaves moves_ and
  // spawn_ unfilled. The null check below lets a scene without it still start.
  eng::GameObject* controllerGO = gameObject()->world().Find("Controller");
  // This is a copy of the registered reference and does not come from the object just found.
  // Assigning Controller_Script later does not change controller_ by itself.
  controller_ = Controller_Script;
  if (controllerGO) moves_ = controllerGO->GetComponent<Load_Moves>();
  // The first choice for sounds_ is the fighter's own soundsGO. It has to be tried before
  // CacheFightLookups, which falls back to the StartScriptS object when sounds_ is still null.
  if (soundsGO) sounds_ = soundsGO->GetComponent<Sounds>();
  // A camera script that is already set is kept, and MainCamGO serves as the fallback source.
  if (!camScript && MainCamGO) camScript = MainCamGO->GetComponent<CameraScript>();
  if (Tutorial_GO) tutorial_ = Tutorial_GO->GetComponent<TutorialScript>();
  // These four come from the fighter's own object and stay null when it does not carry the
  // component, so code using them has to check. ComputerCombat and ComputerMovement hand out
  // combat_ and movement_ when AIBool is set.
  look_ = GetComponent<LookAtScript>();
  tackle_ = GetComponent<Tackle>();
  combat_ = GetComponent<AICombat>();
  movement_ = GetComponent<AIMovement>();
  // The attacker starts out as the opponent's InputScript. AttackerHealth follows attacker_, while
  // the Opponent lookups follow Other_Inputscript, so changing one of the two pointers later does
  // not move the other.
  attacker_ = Other_Inputscript;
  // The two bar rectangles must be resolved before Start measures them with BarWidth. A rectangle
  // set beforehand is kept, and with no bar object the pointer stays null.
  if (!My_LifeBar_Rect && LifeBar) My_LifeBar_Rect = LifeBar->GetComponent<eng::RectTransform>();
  if (!EnergyBar_Transform && EnergyBar) EnergyBar_Transform = EnergyBar->GetComponent<eng::RectTransform>();
  // Runs last because its fallback for sounds_ depends on whether the soundsGO lookup above
  // succeeded.
  CacheFightLookups();
}

// The order matters: references first, then life and energy, then the bar widths and the scales
// derived from them, and drawing after that. Moving a draw ahead of the measuring would record a
// width that already shows a partly filled bar.
void HealthScript::Start() {
  CacheLookups();
  const char* modeEntry = mma::keys::Entry<mma::keys::save::Current_GameMode, "Name">;
  // Without a saved entry, multiplayer keeps the value it already has instead of being forced to
  // false. With one, the match is exact and case-sensitive, so any text other than "Multiplayer"
  // gives false.
  if (eng::SaveFiles::Exists(modeEntry)) multiplayer = eng::SaveFiles::LoadString(modeEntry) == "Multiplayer";
  for (eng::Image* icon : kdIcons) {
    // Empty slots in the icon list are skipped, so a scene may leave some unassigned.
    if (icon) icon->gameObject()->SetActive(true);
  }
  PrepareChargeBars();
  if (KO_POS) KO_POS->transform().ReserveChildren(1);  // the knock-out lays the fighter there

  // Scales the authored life by a percentage: StartLife 1000 with lifePercentage 80 gives 1000 *
  // 80 / 100 = 800. A percentage of 100 leaves it unchanged.
  life = StartLife * lifePercentage / 100.0f;
  // The scaled figure becomes the new full life, so the recovery rate computed further down is
  // based on 800 in that example and not on 1000.
  StartLife = life;
  energy = StartEnergy;
  // The pool's ceiling comes from StartEnergy and is separate from the current energy, which is
  // set to a fixed 250 below. A fighter with StartEnergy 1500 thus begins at 250 of 1500.
  MaxEnergyPool = StartEnergy;

  // Takes the full width of the life bar while it is still undrawn. Restart reuses this number,
  // since by then the bar's width reflects the life that is left.
  LifeBarStartSize = BarWidth(My_LifeBar_Rect, LifeBar);
  // Width per life point: a bar 400 wide with 800 life gives 0.5, so losing 100 life takes 50 off
  // the width. Zero or negative life gives a scale of 0 instead of a division by zero.
  LifePointMultiplicator = life > 0 ? LifeBarStartSize / life : 0;
  EnergyBarStartSize = BarWidth(EnergyBar_Transform, EnergyBar);
  // The same scale for stamina, measured against the full pool and not the starting 250. A bar 300
  // wide with StartEnergy 1500 gives 0.2 per point, so 250 energy covers 50 of the 300.
  EnergyPointMultiplicator = StartEnergy > 0 ? EnergyBarStartSize / StartEnergy : 0;

  // Every fighter walks in with the same stamina; regeneration then fills its own pool.
  energy = 250;
  // Both bars are drawn after their values and scales are in place, so the first picture agrees
  // with the numbers.
  DrawEnergyBar();
  DrawLifeBar();

  // Recovery is a fixed fraction of the scaled life: StartLife 800 gives 0.64. It has to follow
  // the assignment to StartLife above.
  RecovyryRegenHealth = StartLife * 0.0008f;
  // Regeneration grows with the size of the pool: StartEnergy 1500 gives 1500 / 750 + 1 = 3. The
  // added 1 keeps a base rate even when StartEnergy is 0.
  energyRegen2 = StartEnergy / 750.0f + 1.0f;
}

// Sets up the numbers and bars again without repeating the lookups, the game mode or the charge
// bars. It relies on Start having run, because the references and LifeBarStartSize come from
// there.
void HealthScript::Restart() {
  life = StartLife * lifePercentage / 100.0f;
  StartLife = life;
  energy = StartEnergy;
  MaxEnergyPool = StartEnergy;
  // Divides the width stored by Start by the current full life, so full life maps to the full bar
  // again. The zero guard works as it does in Start.
  LifePointMultiplicator = life > 0 ? LifeBarStartSize / life : 0;
  // The bar's width now is not its frame (it shows what is left); the start's measure stays.
  if (EnergyBarStartSize <= 0) EnergyBarStartSize = BarWidth(EnergyBar_Transform, EnergyBar);
  // Worked out again from the current StartEnergy, so a pool changed since the start still spans
  // the same full width.
  EnergyPointMultiplicator = StartEnergy > 0 ? EnergyBarStartSize / StartEnergy : 0;
  energy = 250;
  // Drawing waits until life, energy and both scales have been reset; earlier, it would show a mix
  // of old and new values.
  DrawLifeBar();
  DrawEnergyBar();
  energyRegen2 = StartEnergy / 750.0f + 1.0f;
}

// ------------------------------------------------------------------------------- sounds

void HealthScript::PlayOn(const eng::AudioClip* clip) {
  // A missing source or clip means silence, and the source keeps its previous clip. The callers
  // below lean on this check and pass their clips on untested.
  if (!ThisAudioSource || !clip) return;
  // Punch, block and knock-out sounds share this one source, so the clip set here replaces the one
  // from the previous sound.
  ThisAudioSource->clip = clip;
  ThisAudioSource->Play();
}

void HealthScript::PlayPunchSound() {
  // An empty list has to leave here, because there is no valid index to pick and the access below
  // would read outside the vector.
  if (PunchSound.empty()) return;
  // The index is valid only as long as Range excludes its upper bound: with 3 clips it must yield
  // 0, 1 or 2. A null entry in the list ends in PlayOn's check and is simply silent.
  PlayOn(PunchSound[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(PunchSound.size())))]);
}

// Ground punches draw from the same random list as standing ones, so a change to PunchSound
// affects both.
void HealthScript::PlayPunchSoundGround() { PlayPunchSound(); }
void HealthScript::PlayBlockSound() { PlayOn(BlockSound); }
void HealthScript::KO_SoundF() { PlayOn(KO_SOund); }

// Cheering goes through the PlaySingleAudio component and not through PlayOn, so this call does
// not swap the clip on ThisAudioSource. With no component it does nothing.
void HealthScript::Cheer() {
  if (cheeringAudio) cheeringAudio->SucessSoundRandom();
}

// After the arrow, HealthScript is a member of the attacker's InputScript and not this class's
// name. The result is null without an attacker and can be null when that member is unset, so
// callers must test it.
HealthScript* HealthScript::AttackerHealth() const { return attacker_ ? attacker_->HealthScript : nullptr; }

// ------------------------------------------------------------------------------- lookups

void HealthScript::CacheFightLookups() {
  // Fills gaps and never overwrites: spawn_ and sounds_ are assigned just while they are null, so
  // calling this again keeps what was found and retries what was not.
  if (eng::GameObject* controllerGO = gameObject()->world().Find("Controller")) {
    if (!spawn_) spawn_ = controllerGO->GetComponent<SpawnScript>();
  }
  // Both StartScriptS and its SoundsGO are tested before use, as either may be unset. This source
  // counts only when soundsGO supplied nothing.
  if (!sounds_ && StartScriptS && StartScriptS->SoundsGO) sounds_ = StartScriptS->SoundsGO->GetComponent<Sounds>();
}

// The opponent is known through its InputScript, and the object is derived from that. The three
// lookups below build on this and pass the null along when no opponent is set.
eng::GameObject* HealthScript::OpponentObject() const {
  return Other_Inputscript ? Other_Inputscript->gameObject() : nullptr;
}

// Searches the opponent's object on each call and stores nothing, so it follows a change of
// Other_Inputscript at once. Null means either no opponent or no such component.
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

// Picks the fighter the computer drives: with AIBool set it is this one, and the pointer cached at
// start is returned; otherwise the opponent's component is looked up afresh. The result is null
// when the chosen side has none.
AICombat* HealthScript::ComputerCombat() const { return AIBool ? combat_ : OpponentAICombat(); }
// Makes the same choice as ComputerCombat and must keep using the same flag, or combat and
// movement could come from different fighters.
AIMovement* HealthScript::ComputerMovement() const { return AIBool ? movement_ : OpponentAIMovement(); }

// Prefers the StartScriptS sounds and falls back to sounds_, the reverse of the order used when
// sounds_ is filled. If soundsGO and StartScriptS point at different objects, this result and
// sounds_ differ.
Sounds* HealthScript::DirectorSounds() const {
  if (StartScriptS && StartScriptS->SoundsGO) {
    // An object without a Sounds component does not end the search; control drops through to
    // sounds_, which may itself be null.
    if (auto* s = StartScriptS->SoundsGO->GetComponent<Sounds>()) return s;
  }
  return sounds_;
}

void HealthScript::BothAttacksOff() {
  // Both fighters' animators are reset in one pass, and a missing one is skipped without stopping
  // the other from being cleared.
  for (eng::Animator* a : {PlayerAnimator, OtherPlayerAnimC}) {
    if (a) a->SetInteger("Attack", 0);
  }
}

void HealthScript::PlayParticleSound() {
  if (!ParticleSoundGO || !ParticleSound) return;
  // The source is taken from ParticleSoundGO on each call and not from ThisAudioSource. If that
  // object has no AudioSource, nothing plays.
  if (auto* source = ParticleSoundGO->GetComponent<eng::AudioSource>()) {
    // The clip has to be assigned before Play, which starts whatever clip the source holds at that
    // moment.
    source->clip = ParticleSound;
    source->Play();
  }
}

void HealthScript::DisableCriticalInstantly() {}
void HealthScript::CrititcalDamage() {}

}  // namespace mma
