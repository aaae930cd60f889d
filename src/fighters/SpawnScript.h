#pragma once
// The fight set-up on the fight scene's "Controller" object. When the scene is created, before any
// other fight component starts, it spawns both fighters from the game mode and the preferences
// "Player1" and "Player2", applies their records, boosts and abilities, scales the computer opponent
// to the mode and stage, derives every fight number of both sides (life, stamina pool, damage and
// defence factors, total strengths, speeds, dodge chances, heights, body factors, idle stances),
// dresses the body models, wires the hit colliders to their bones and fills the name plates.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

class FighterStats;

namespace eng {
class Animator;
class Image;
class SkinnedMeshRenderer;
class Text;
}  // namespace eng

namespace mma {

class AICombat;
class CornerMiniGame;
class HealthScript;
class InputScript;
class Sounds;
class StartScript;
class Tackle;

// The speed factor of a fighter: (s × 0.3 / 2000 + 0.711) × 2.
float SpeedFactor(float speed);
// A stat with the permanent boost a and the boost level b, in percent: X × a/100 + X + X × b/100.
float BoostedStat(float x, int permanentBoost, int boostLevel);
// The critical meter's limit: 32 + the whole part of total strength × 10 / 10000.
int MaxStepsFor(float totalStrength);
// Removes the entries at index 1 and then at index 2 (a heavyweight's warm-ups); an index the list
// does not reach is left alone.
void RemoveHeavyweightWarmUps(std::vector<int>& list);
// The text without the digits 0 to 9.
std::string WithoutDigits(std::string_view text);

// The numbers of the player's side.
struct PlayerNumbers {
  float life = 0;              // HealthScript.life and StartLife
  float energy = 0;            // HealthScript.energy and StartEnergy, the stamina pool
  float defence = 0;           // HealthScript.Defence, the raw stat
  float regularPunches = 50;   // Tackle.Damage_RegularPunches
  float multiplyDmgValue = 0;  // Tackle.MultiplyDmgValue
  float defenceValue = 1;      // HealthScript.DefenceValue, at least 0.5
  float totalStrength = 0;     // TotalStrengthP1
};
// The opponent's defence factor never goes below this; neither does the player's.
inline constexpr float kDefenceValueFloor = 0.5f;
PlayerNumbers ComputePlayerNumbers(const FighterStats& f, int boostLevel, int permanentBoost);

// Body-shape factors from height, muscle and fat.
struct BodyFactors {
  float speed = 1, damage = 1, regeneration = 1;
};
BodyFactors BodyFactorsOf(int height, float muscle, float fat);

// Uniform scales of the two fighters: the player's own height, the opponent's drawn toward it.
struct HeightScales {
  float player = 1, opponent = 1;
};
HeightScales HeightScalesOf(int playerHeight, int opponentHeight);

class SpawnScript : public eng::Component {
  MMA_COMPONENT(SpawnScript)

  bool clashBool = false;
  bool clashBronze = false;
  bool clashSilver = false;
  bool clashGold = false;
  bool PlayOffsBool = false;
  bool LeagueBool = false;
  eng::GameObject* secondaryModel = nullptr;
  eng::GameObject* secondaryModelAI = nullptr;
  eng::GameObject* secondaryModelPos = nullptr;
  Sounds* soundScript = nullptr;
  std::vector<std::int32_t> EntyFee_Int;
  std::vector<eng::Text*> Player1Text;
  std::vector<eng::Text*> Player2Text;
  eng::GameObject* Player1 = nullptr;
  eng::GameObject* Player2 = nullptr;
  eng::GameObject* Player1_Dummy_Rig = nullptr;
  eng::GameObject* Player2_Dummy_Rig = nullptr;
  eng::GameObject* Player1_Dummy_Mesh = nullptr;
  eng::GameObject* Player2_Dummy_Mesh = nullptr;
  eng::GameObject* LowerLegLegPlayer1_Left = nullptr;
  eng::GameObject* LowerLegPassivPlayer1_Left = nullptr;
  eng::GameObject* LowerLegLegPlayer1_Right = nullptr;
  eng::GameObject* LowerLegPassivPlayer1_Right = nullptr;
  eng::GameObject* LeftArmPlayer1 = nullptr;
  eng::GameObject* RightArmPlayer1 = nullptr;
  eng::GameObject* HeadPlayer1 = nullptr;
  eng::GameObject* BodyColliderPlayer1 = nullptr;
  eng::GameObject* WaterDropsPlayer1 = nullptr;
  eng::GameObject* BloodDropsPlayer1 = nullptr;
  eng::GameObject* GlasGO = nullptr;
  eng::GameObject* LowerLegLeg_Player2_Left = nullptr;
  eng::GameObject* LowerLegPassiv_Player2_Left = nullptr;
  eng::GameObject* LowerLegLeg_Player2_Right = nullptr;
  eng::GameObject* LowerLegPassiv_Player2_Right = nullptr;
  eng::GameObject* LeftArm_Player2 = nullptr;
  eng::GameObject* RightArm_Player2 = nullptr;
  eng::GameObject* Head_Player2 = nullptr;
  eng::GameObject* BodyCollider_Player2 = nullptr;
  eng::GameObject* WaterDrops_Player2 = nullptr;
  eng::GameObject* BloodDrops_Player2 = nullptr;
  eng::Image* Winboard_FlagPlayer1 = nullptr;
  eng::Image* Winboard_FlagPlayer2 = nullptr;
  float TotalStrengthP1 = 0;
  float TotalStrengthP2 = 0;
  bool TutorialBool = false;
  eng::GameObject* Player1_Prefab_GO = nullptr;
  StartScript* startscript = nullptr;
  Tackle* Player2TackleScript = nullptr;
  Tackle* Player1TackleScript = nullptr;
  HealthScript* playe1healthscript = nullptr;
  HealthScript* playe2healthscript = nullptr;
  eng::Animator* player1Animator = nullptr;
  eng::Animator* player2Animator = nullptr;
  InputScript* player1Inputscript = nullptr;
  InputScript* player2Inputscript = nullptr;
  AICombat* player2AIcombat = nullptr;
  bool MultiplayerBool = false;
  bool Player1Lightweight = false;
  bool Player2Lightweight = false;
  bool Player1Middleweight = false;
  bool Player2Middleweight = false;
  bool Player1Heavyweight = false;
  bool Player2Heavyweight = false;
  CornerMiniGame* AI_CornerMinigame = nullptr;
  std::int32_t Agressiv = 0;
  std::vector<eng::GameObject*> All_Moves_AI;
  FighterStats* Script_Prefab_Player1 = nullptr;
  FighterStats* Script_Prefab_Player2 = nullptr;
  eng::GameObject* HairTestGO = nullptr;
  float OverallMultiplicator = 0;
  std::string CheckGameMode;
  bool ChallangeBool = false;
  bool TournamentBool = false;
  float HealthP2 = 0;
  float PowerP2 = 0;
  float DefenceP2 = 0;
  float SpeedP2 = 0;
  float StaminaP2 = 0;
  float SpeedBoostF = 0;
  float DamageBoostF = 0;
  float StaminaRegenF = 0;
  std::int32_t Load_All_Boosts = 0;
  // Scene content: the tutorial's two template fighters.
  std::string TutorialPlayer1 = "Tutorial_Player";
  std::string TutorialPlayer2 = "Tutorial_Opponent";

  void Awake() override;

  void Load_Saved_PlayerStats_To_GO(eng::GameObject* PrefabGO, const std::string& Player_SaveFileName);
  void Create_Your_Player(eng::GameObject* Your_Fighter);
  void CreatePlayer1(const std::string& Player_To_Load);
  void CreatePlayer2(const std::string& Player_To_Load);
  void BodyStructure(FighterStats* FighterStats_Script, bool Player1Bool);
  void LoadSpecialAbillities(FighterStats* fighterStats_Script);
  void ChangeTextures(eng::SkinnedMeshRenderer* PlayerMesh, FighterStats* Playerer_Script, eng::GameObject* PlayerGO);
  void MultiPlayerStrenght(int strengthInt);

  // An online fight whose opponent has no stats is refused: nothing is built and the scene goes
  // back to "Multiplayer".
  bool fightRefused() const { return fightRefused_; }
  // All five "Fake_" stats are stored and the life among them is above 0.
  static bool OnlineOpponentStatsSet();

 private:
  void CacheComponents();
  void ReadLegendsEvent();
  void BuildFighters();
  void PlayerSide(FighterStats& f, bool ownedFighter);
  void ScaleOpponent(FighterStats& f);
  void OpponentLists(FighterStats& f);
  void DifficultyKnobs();
  void CrossSpeeds();
  void Heights();
  float IdleStance(const FighterStats& f) const;
  void IdleStances();
  eng::GameObject* SpawnModel(FighterStats& f, eng::GameObject* fighter, eng::Animator* animator, HealthScript* health);
  void AttachToBones(eng::GameObject* model, eng::GameObject* leftArm, eng::GameObject* rightArm, eng::GameObject* head,
                     eng::GameObject* waterDrops, eng::GameObject* bloodDrops, eng::GameObject* body);
  void Dress(eng::GameObject* model, FighterStats& f, eng::GameObject* fighter, eng::GameObject* secondary);
  void CopyAbilities(eng::GameObject* fighter, const FighterStats& f);
  void FillNamePlates(const std::vector<eng::Text*>& plates, const std::string& name);
  eng::GameObject* SpawnFighter(const std::string& name, eng::GameObject* at);

  float damageFactor_ = 0;  // the opponent's damage factor p of this set-up
  bool fightRefused_ = false;
};

}  // namespace mma
