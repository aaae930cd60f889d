#pragma once
// A fighter's life and stamina: turns landed strikes into damage, blocks and guard breaks, keeps
// the recoverable band and the face damage, regenerates stamina from its curve and sets the
// animation-speed floats that follow stamina. Both fighters carry one; AIBool marks the opponent's.
// Strikes also fill the critical meter (a full one dazes the fighter for 5 s and rewards the
// attacker) and charge the player's special, clinch and ground buttons. An injured fighter can be
// knocked down: the referee's count follows, the computer opponent gets up at its count, the
// player through the tap-bar contest, and whoever stays down, or loses all life, ends the fight
// through the end-of-fight sequence.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Animator;
class AudioSource;
class Image;
class RectTransform;
class SkinnedMeshRenderer;
class Text;
struct AudioClip;
struct Sprite;
struct Texture;
}  // namespace eng

class PlaySingleAudio;
class TutorialScript;

namespace mma {

class AICombat;
class CountDown;
class AIMovement;
class CameraScript;
class Controller;
class CornerMiniGame;
class Ending;
class InputScript;
class Load_Moves;
class LookAtScript;
class RoundPoints;
class RoundTimer;
class Sounds;
class SpawnScript;
class StartScript;
class Tackle;
class TouchScript;

// Regeneration amount by stamina ratio: linear between keys (time, value), held outside them.
// Data form: [[0, 1.2], [0.5, 1], [1, 0.8]].
struct RegenCurve {
  std::vector<std::pair<float, float>> keys{{0.0f, 1.0f}, {1.0f, 1.0f}};
  float Evaluate(float t) const;
};
void from_json(const eng::Json& j, RegenCurve& curve);

// The figures of one unblocked stand-up strike (pure, so the formula can be checked on tables).
struct StrikeDamage {
  float lifeFloat2 = 0;       // damage value handed in, negative
  float defenceValue = 1;     // victim's defence factor
  float extraStartDmg = 1;    // AddSomeSmalExtraStartDMG
  float energy = 0;           // victim's stamina
  float startEnergy = 1;      // victim's pool
  float extraDamage = 1;      // ExtraDamageForSomeTime
  float damageBoost = 1;      // DamageBoostF
  bool comboRunning = false;  // attacker's ComboBool
  int comboCounter = 0;       // attacker's ComboCounter
};
struct StrikeResult {
  float defended = 0;       // X
  float staminaFactor = 0;  // S
  float comboFactor = 1;    // c
  float damage = 0;         // d, the life change of the computer opponent
};
// A landed stand-up blow counts twice what its damage value gives: at once, a round of blows took
// a few hundredths of a fighter's life and no fight between equals ended with a knock-out.
inline constexpr float kStandUpBlowWeight = 2.0f;
StrikeResult ComputeStrikeDamage(const StrikeDamage& in);
// The knock-down roll: true when draw b (0..999) knocks the fighter down rather than out.
bool KnockDownRollGoesDown(float life, float startLife, int draw);

// The critical meter's growth for one unblocked strike (before the attacker's own state is asked):
// (1 - lifeShare / 5) x min(7.5, combo x f x koValue x 1.25) x w, with f = 5 at 25 stamina or
// less, else 2 - energy / pool, and w = 0.925 on the computer opponent, 0.825 on the player.
float CriticalGrowthAmount(float koValue, float energy, float maxEnergyPool, float comboFactor, float life,
                           float startLife, bool computerOpponent);
// One drain step of the meter: 1.89 x (1.4 - (energy / pool) / 2.5).
float CriticalDrainAmount(float energy, float maxEnergyPool);
// The fall animation ("KO") for the attack that downed the fighter; attack 500 has none (-1).
int FallAnimationFor(int attackId);
// The count at which the computer opponent gets up after `downsBefore` earlier knock-downs, 11 for
// never: offline 4, 8, then never from `maxDowns` on; online 2, 4, then never.
int GetUpCountFor(int downsBefore, bool online, int maxDowns);

class HealthScript : public eng::Component {
  MMA_COMPONENT(HealthScript)
  // Values of the fight set-up and the scene.
  std::vector<const eng::Texture*> CutsTexture;
  float StaminaBoost = 1;
  float SpeedBoostF = 1;
  float DamageBoostF = 1;
  bool Multiplayerbool = false;
  float PlayerSpeed = 0;
  RegenCurve StaminaRegenerationCruve;
  float lifePercentage = 100;
  float StartLife = 0;
  float StartEnergy = 0;
  eng::SkinnedMeshRenderer* PlayerMeshM = nullptr;
  const eng::Texture* StartCutTexture = nullptr;
  std::vector<const eng::Texture*> CutLeftEye;
  int CutLeftEyeCounter = 0;
  int CutRightEyeCounter = 0;
  int CutNoseCounter = 0;
  bool AllreadyCutOnFace = false;
  bool LeftEyeBool = false;
  bool RightEyeBool = false;
  bool NoseBool = false;
  bool LeftBodyBool = false;
  bool RightBodyBool = false;
  bool AIBool = false;
  float DefenceValue = 1;
  bool TutorialBool = false;
  bool CountBlocking_Tutorial = false;
  eng::GameObject* Tutorial_GO = nullptr;
  int ExtraBlockInt = 0;
  int MinusBlockToWeak = 0;
  bool regenQuicker = false;
  int counterat = 0;
  eng::Animator* WaterDropsAnimC = nullptr;
  eng::Animator* BloodDropsAnimC = nullptr;
  std::array<bool, 5> OnceCutBool{};
  bool DoNot_KO_HIM_Now = false;

  // Live values.
  float NextPunchKO_Value = 0;
  int MultiHitCounter = 0;
  float HitTimerF = 0;
  float RecorveryDamage = 0;
  float LifeBarStartSize = 0;
  float EnergyBarStartSize = 0;
  float EnergyPointMultiplicator = 0;
  float LifePointMultiplicator = 0;
  float life = 0;
  float energy = 0;
  float MaxEnergyPool = 0;
  float energyRegen2 = 0;
  bool multiplayer = false;
  int KOInteger = 0;
  int KOInt = 0;
  bool DontCalcITonEndBool = false;
  int BlockCounter2 = 0;
  float LifeFloat2 = 0;
  float InjuredKOF = 0;
  int HardKickCounter = 0;
  float AddSomeSmalExtraStartDMG = 0;
  int punchComCounter = 0;
  int specialComCounter = 0;
  bool StopKnockDownAgain = false;
  bool gameOver = false;
  int KO_Counter = 0;
  int noteveryFrame = 0;
  float GetCurrentTime = 0;
  float getEnergyBoost = 0;
  bool LifeRegenBool = false;
  float RegenTimer = 0;
  float RecovyryRegenHealth = 0;
  float SpeedReducedMultiplierF = 1;
  float TutorialRegenTimer = 0;
  bool StaminaRegenSTOP = false;
  float StaminaRegenTimerF = 0;
  bool once = false;

  // Scene references.
  eng::GameObject* soundsGO = nullptr;
  eng::GameObject* MainCamGO = nullptr;
  CameraScript* camScript = nullptr;
  eng::Image* LifeBar = nullptr;
  eng::Image* EnergyBar = nullptr;
  eng::RectTransform* My_LifeBar_Rect = nullptr;
  eng::RectTransform* EnergyBar_Transform = nullptr;
  eng::Text* LifeText = nullptr;
  eng::Text* EnergyText = nullptr;
  InputScript* Other_Inputscript = nullptr;
  Controller* Controller_Script = nullptr;
  InputScript* this_InpustScript = nullptr;
  PlaySingleAudio* cheeringAudio = nullptr;
  eng::GameObject* CherringSoundGO = nullptr;
  eng::RectTransform* HealthBGBorder = nullptr;
  eng::Animator* PlayerAnimator = nullptr;
  eng::Animator* OtherPlayerAnimC = nullptr;
  eng::AudioSource* ThisAudioSource = nullptr;
  const eng::AudioClip* BlockSound = nullptr;
  std::vector<const eng::AudioClip*> PunchSound;
  const eng::AudioClip* KO_SOund = nullptr;
  CornerMiniGame* cornerMinigameS = nullptr;
  eng::GameObject* MiniGameBarBorderGO = nullptr;
  eng::Text* punchesCounter = nullptr;
  std::vector<eng::Image*> kdIcons;
  eng::GameObject* noEnergyWarning = nullptr;

  // The critical meter, the critical and injured states and the special-button charging.
  int MaxStepsCounter = 0;
  float CriticalCounter = 0;
  int SuperPunchIntervall = 0;
  int ComboInterval = 0;
  int ClinchInterval = 0;
  float SuperBarMultiplicator = 0;
  int GroundPunchIntervall2 = 0;
  float GroundBarMultiplicator = 0;
  eng::Image* GroundBarImage = nullptr;
  bool TutorialBool_Critical = false;
  bool BetweenTheRoundsRegen = false;
  eng::Image* BodyImage = nullptr;
  bool CriticalDamageBool2 = false;
  bool ChanceOnClinch = false;
  bool GetStaminaBoostOnCriticalEvent = false;
  bool RageWhenYouAreInCritical = false;
  bool Rage_When_You_Cause_Critcial_Bool = false;
  float ExtraDamageForSomeTime = 1;
  bool ComboBoost_Gives_More_Damage = false;
  bool ExtraTimeCriticalEventBool = false;
  bool Hits_25_InRow_GivesStaminaBoost = false;
  int Hits_25_InRow_GivesStaminaBoost_Counter = 0;
  bool Hits_30_InRow_Gives_SpecialPunch = false;
  int Hits_30_InRow_Gives_SpecialPunch_Counter = 0;
  bool Hits_30_Gives_extra_Combo = false;
  int Hits_30_Gives_extra_Combo_Counter = 0;
  eng::GameObject* criticalIcon = nullptr;
  eng::Image* KickBarOtherPlayer = nullptr;
  int SuperPunchHits = 0;
  eng::Image* ComboBarOtherPlayer = nullptr;
  eng::Image* ClinchBarOtherPlayer = nullptr;
  int ComboPunchHits = 0;
  int ClinchHits = 0;
  float ComboBarMultiplicator = 0;
  float ClinchBarMultiplicator = 0;
  eng::GameObject* SuperPunchBtn1 = nullptr;
  eng::GameObject* SuperPunchBtn2 = nullptr;
  eng::GameObject* CriticalSoundGO = nullptr;
  int SuperGroundAttacks = 0;
  int SuperGroundBtnCounter = 0;
  eng::GameObject* SuperGroundBtn1 = nullptr;
  eng::GameObject* SuperGroundBtn2 = nullptr;
  eng::GameObject* SuperGroundBtn3 = nullptr;
  eng::GameObject* SuperGroundBtn1_Passiv = nullptr;
  eng::GameObject* SuperGroundBtn2_Passiv = nullptr;
  eng::GameObject* SuperGroundBtn3_Passiv = nullptr;
  int SubmissionImage_Counter = 0;
  int Hammer_Images_Counter = 0;
  int Elbow_Images_Counter = 0;
  std::vector<const eng::Sprite*> SubmissionImage;
  std::vector<const eng::Sprite*> Hammer_Images;
  std::vector<const eng::Sprite*> Elbow_Images;
  std::vector<std::string> SpecialGenerationList;
  int SpecialGenerationCounter = 0;
  int PunchImage_Counter = 0;
  int KickImage_Counter = 0;
  std::vector<const eng::Sprite*> PunchImage;
  std::vector<const eng::Sprite*> KickImage;
  const eng::Sprite* ClinchImage = nullptr;
  bool GetStaminaBoostOnCombo = false;
  float RegenerationTimerF = 0;
  bool OnCritStartWithBlock = false;
  eng::GameObject* ParticleSoundGO = nullptr;  // the charge sound's source
  const eng::AudioClip* ParticleSound = nullptr;

  // Knock-downs, the count and knock-outs.
  eng::AudioSource* painSoundSource = nullptr;
  std::vector<const eng::AudioClip*> knockdownGrunts;
  StartScript* StartScriptS = nullptr;
  eng::GameObject* TimerGO = nullptr;
  Ending* EndingS = nullptr;
  TouchScript* touchS = nullptr;
  RoundPoints* roundpointScript = nullptr;
  eng::GameObject* GettingUp_Parent_CameraGO = nullptr;
  eng::GameObject* GettingUpCamGO = nullptr;
  RoundTimer* roundtimerS = nullptr;
  CountDown* countDownS = nullptr;
  eng::GameObject* LogoTransition = nullptr;
  std::vector<eng::GameObject*> UI_Elements;
  int GettingUPCounter = 0;
  int GettingUPMAx = 2;
  eng::GameObject* KO_POS = nullptr;  // places: their position and rotation
  eng::GameObject* ref_KO_POS = nullptr;
  int nottwiceHandsUp = 0;
  int nottwiceOut = 0;
  eng::Vec3 ColldierKOCenter{0, 0.3f, 0};
  eng::Vec3 ColldierCenterIngame{0, 0.9f, 0};

  // Used here, owned by the move loading and the knock-downs.
  std::vector<const eng::Sprite*> GroundImage;
  const eng::Sprite* Clinch_Knee_Image = nullptr;
  int ComboInt = 0;
  float InCriticalCounter = 0;

  // Written by the fight set-up.
  float Defence = 0;
  float critcialMultiplayerregen = 0;

  void Start() override;
  void FixedUpdate() override;

  void GetLife2();
  void Get_LifeGround(int kind);
  void GetEnergy(float amount);
  void StopRegenSomeTime2();
  void UpdateLife();
  void StromatchHit(float amount);
  void PauseRegen();
  void WaitWithRegenCounter();
  void RecoveryDamageF(float amount);
  void Restart();
  void PlayPunchSound();
  void PlayPunchSoundGround();
  void PlayBlockSound();
  void KO_SoundF();
  void RegenEnergySmooth(float amount);

  // The critical meter, the critical and injured states and the special-button charging.
  void CriticalRegen();
  void ShowNewCriticalRegen();
  eng::Routine BodyHurtedAlot();
  eng::Routine TiredFunc(float seconds, bool critical);
  void GetExtraDamageFunc(float seconds);
  void ResetGroundBtns();
  void PlayParticleSound();
  void DisableCriticalInstantly();
  void CrititcalDamage();
  // The steps of the strike that feed them.
  void PrepareChargeBars();
  void StrikeCharge();
  void ComboStep();
  void CriticalGrowth();
  void CriticalStateCheck();
  void CriticalPhysicsStep();
  void GroundCharge();

  // Knock-downs, the count and knock-outs.
  void KnockDown();
  void GettingUpDelay();
  void CommentatorGetUpKD(float seconds);
  void SetRefEndKO(float seconds);
  void GetUpGround();
  void HandsUpVoice();
  void OutVoice();
  void StartFightAgain();
  void LayDownGround();
  void delayCelebration();
  void CheckAttackKoInt(int attackId);
  void ResetKO();
  void KnockDownIcons();
  void KnockOutOnStrike();
  void GroundFinish(int kind);

  // Redraws of the HUD.
  void DrawLifeBar();
  void DrawLifeBarOnly();  // the bar without its number
  void DrawEnergyBar();
  void DrawRecoveryBand();

 private:
  void RestartRegen(float seconds);
  void BlockedStrike();
  void GuardDropOnGround();
  void InjuryAndRoll();
  void ApplyFaceDamage();
  void PlayDrops();
  void CounterTrigger(float dt);
  void RecoveryTimerStep(float dt);
  void WarningStep(float dt);
  void CacheLookups();
  void SetBarWidth(eng::RectTransform* rect, eng::Image* image, float width);
  float BarWidth(eng::RectTransform* rect, eng::Image* image) const;
  void PlayOn(const eng::AudioClip* clip);
  void Cheer();
  HealthScript* AttackerHealth() const;
  // Critical state and charging helpers.
  void GainStaminaFullBar(float amount);
  void DrawBar(eng::Image* bar, float width);
  void RecolourBodyIcon();
  void BodyIconBlink(bool on);
  void ColourCorrection(bool on);
  void LightSpecialPunch();
  void LightSpecialCombo(bool sound);
  void LightGroundButton(int which);
  void ExtraDamageStep();
  // Knock-down helpers.
  void CacheFightLookups();
  eng::GameObject* OpponentObject() const;
  LookAtScript* OpponentLook() const;
  AICombat* OpponentAICombat() const;
  AIMovement* OpponentAIMovement() const;
  AICombat* ComputerCombat() const;
  AIMovement* ComputerMovement() const;
  Sounds* DirectorSounds() const;
  void BothAttacksOff();
  void FightEnd(int attackId, bool evenInTutorial);
  void CameraAfterGetUp();
  eng::Routine GettingUpDelayRoutine();
  void FightersStandUpFight(bool on);
  eng::Routine CommentatorRoutine(float seconds);
  eng::Routine RefEndRoutine(float seconds);
  eng::Routine StartFightAgainRoutine();
  eng::Routine CelebrationRoutine();

  InputScript* attacker_ = nullptr;
  Controller* controller_ = nullptr;
  Sounds* sounds_ = nullptr;
  Load_Moves* moves_ = nullptr;
  LookAtScript* look_ = nullptr;
  Tackle* tackle_ = nullptr;
  AICombat* combat_ = nullptr;
  AIMovement* movement_ = nullptr;
  ::TutorialScript* tutorial_ = nullptr;
  float warningHideLeft_ = -1, warningRestLeft_ = -1;
  float lastComboFactor_ = 1;           // combo factor of the strike in progress
  // Game times at which the open extra-damage windows end (-1: free slot). Windows do not stack:
  // each end puts the factor back to 1, even while another window is still open.
  std::array<float, 4> extraDamageEnds_{-1, -1, -1, -1};
  eng::Transform* koParent_ = nullptr;  // where the fallen fighter hung before it was laid at KO_POS
  SpawnScript* spawn_ = nullptr;
  std::string lifeTextBuf_, energyTextBuf_, punchesTextBuf_;
};

}  // namespace mma
