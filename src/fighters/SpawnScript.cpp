/*
 * Sets up a fight when its scene wakes: it spawns both fighters from templates, turns their stats
 * into life, energy, damage, defence and speed numbers, and writes these into the components on
 * Player1 and Player2. Awake drives this in a fixed order: cache components, read the mode, build
 * the player, build and scale the opponent, then apply what needs both sides. The player comes
 * first because the opponent's scaling reads TotalStrengthP1. Online fights run
 * MultiPlayerStrenght near the end, and it replaces several earlier values. Many effects are
 * crossed: one fighter's figure is stored on the other fighter's component.
 */
#include "fighters/SpawnScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/FighterAppearance.h"
#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/Fighting_Styles.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/LoadSpecialAbilities.h"
#include "fighters/Load_Moves.h"
#include "fighters/LookAtScript.h"
#include "fighters/Moves.h"
#include "fighters/OpponentScaling.h"
#include "fighters/SpecialAbillities.h"
#include "fighters/Tackle.h"
#include "match/Ending.h"
#include "match/Sounds.h"
#include "match/StartScript.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace mma {

MMA_REGISTER_COMPONENT(SpawnScript) {
  b.Field("clashBool", &SpawnScript::clashBool)
      .Field("clashBronze", &SpawnScript::clashBronze)
      .Field("clashSilver", &SpawnScript::clashSilver)
      .Field("clashGold", &SpawnScript::clashGold)
      .Field("PlayOffsBool", &SpawnScript::PlayOffsBool)
      .Field("LeagueBool", &SpawnScript::LeagueBool)
      .Field("secondaryModel", &SpawnScript::secondaryModel)
      .Field("secondaryModelAI", &SpawnScript::secondaryModelAI)
      .Field("secondaryModelPos", &SpawnScript::secondaryModelPos)
      .Field("soundScript", &SpawnScript::soundScript)
      .Field("EntyFee_Int", &SpawnScript::EntyFee_Int)
      .Field("Player1Text", &SpawnScript::Player1Text)
      .Field("Player2Text", &SpawnScript::Player2Text)
      .Field("Player1", &SpawnScript::Player1)
      .Field("Player2", &SpawnScript::Player2)
      .Field("Player1_Dummy_Rig", &SpawnScript::Player1_Dummy_Rig)
      .Field("Player2_Dummy_Rig", &SpawnScript::Player2_Dummy_Rig)
      .Field("Player1_Dummy_Mesh", &SpawnScript::Player1_Dummy_Mesh)
      .Field("Player2_Dummy_Mesh", &SpawnScript::Player2_Dummy_Mesh)
      .Field("LowerLegLegPlayer1_Left", &SpawnScript::LowerLegLegPlayer1_Left)
      .Field("LowerLegPassivPlayer1_Left", &SpawnScript::LowerLegPassivPlayer1_Left)
      .Field("LowerLegLegPlayer1_Right", &SpawnScript::LowerLegLegPlayer1_Right)
      .Field("LowerLegPassivPlayer1_Right", &SpawnScript::LowerLegPassivPlayer1_Right)
      .Field("LeftArmPlayer1", &SpawnScript::LeftArmPlayer1)
      .Field("RightArmPlayer1", &SpawnScript::RightArmPlayer1)
      .Field("HeadPlayer1", &SpawnScript::HeadPlayer1)
      .Field("BodyColliderPlayer1", &SpawnScript::BodyColliderPlayer1)
      .Field("WaterDropsPlayer1", &SpawnScript::WaterDropsPlayer1)
      .Field("BloodDropsPlayer1", &SpawnScript::BloodDropsPlayer1)
      .Field("GlasGO", &SpawnScript::GlasGO)
      .Field("LowerLegLeg_Player2_Left", &SpawnScript::LowerLegLeg_Player2_Left)
      .Field("LowerLegPassiv_Player2_Left", &SpawnScript::LowerLegPassiv_Player2_Left)
      .Field("LowerLegLeg_Player2_Right", &SpawnScript::LowerLegLeg_Player2_Right)
      .Field("LowerLegPassiv_Player2_Right", &SpawnScript::LowerLegPassiv_Player2_Right)
      .Field("LeftArm_Player2", &SpawnScript::LeftArm_Player2)
      .Field("RightArm_Player2", &SpawnScript::RightArm_Player2)
      .Field("Head_Player2", &SpawnScript::Head_Player2)
      .Field("BodyCollider_Player2", &SpawnScript::BodyCollider_Player2)
      .Field("WaterDrops_Player2", &SpawnScript::WaterDrops_Player2)
      .Field("BloodDrops_Player2", &SpawnScript::BloodDrops_Player2)
      .Field("Winboard_FlagPlayer1", &SpawnScript::Winboard_FlagPlayer1)
      .Field("Winboard_FlagPlayer2", &SpawnScript::Winboard_FlagPlayer2)
      .Field("TotalStrengthP1", &SpawnScript::TotalStrengthP1)
      .Field("TotalStrengthP2", &SpawnScript::TotalStrengthP2)
      .Field("TutorialBool", &SpawnScript::TutorialBool)
      .Field("Player1_Prefab_GO", &SpawnScript::Player1_Prefab_GO)
      .Field("startscript", &SpawnScript::startscript)
      .Field("Player2TackleScript", &SpawnScript::Player2TackleScript)
      .Field("Player1TackleScript", &SpawnScript::Player1TackleScript)
      .Field("playe1healthscript", &SpawnScript::playe1healthscript)
      .Field("playe2healthscript", &SpawnScript::playe2healthscript)
      .Field("player1Animator", &SpawnScript::player1Animator)
      .Field("player2Animator", &SpawnScript::player2Animator)
      .Field("player1Inputscript", &SpawnScript::player1Inputscript)
      .Field("player2Inputscript", &SpawnScript::player2Inputscript)
      .Field("player2AIcombat", &SpawnScript::player2AIcombat)
      .Field("MultiplayerBool", &SpawnScript::MultiplayerBool)
      .Field("Player1Lightweight", &SpawnScript::Player1Lightweight)
      .Field("Player2Lightweight", &SpawnScript::Player2Lightweight)
      .Field("Player1Middleweight", &SpawnScript::Player1Middleweight)
      .Field("Player2Middleweight", &SpawnScript::Player2Middleweight)
      .Field("Player1Heavyweight", &SpawnScript::Player1Heavyweight)
      .Field("Player2Heavyweight", &SpawnScript::Player2Heavyweight)
      .Field("AI_CornerMinigame", &SpawnScript::AI_CornerMinigame)
      .Field("Agressiv", &SpawnScript::Agressiv)
      .Field("All_Moves_AI", &SpawnScript::All_Moves_AI)
      .Field("Script_Prefab_Player1", &SpawnScript::Script_Prefab_Player1)
      .Field("Script_Prefab_Player2", &SpawnScript::Script_Prefab_Player2)
      .Field("HairTestGO", &SpawnScript::HairTestGO)
      .Field("OverallMultiplicator", &SpawnScript::OverallMultiplicator)
      .Field("CheckGameMode", &SpawnScript::CheckGameMode)
      .Field("ChallangeBool", &SpawnScript::ChallangeBool)
      .Field("TournamentBool", &SpawnScript::TournamentBool)
      .Field("HealthP2", &SpawnScript::HealthP2)
      .Field("PowerP2", &SpawnScript::PowerP2)
      .Field("DefenceP2", &SpawnScript::DefenceP2)
      .Field("SpeedP2", &SpawnScript::SpeedP2)
      .Field("StaminaP2", &SpawnScript::StaminaP2)
      .Field("SpeedBoostF", &SpawnScript::SpeedBoostF)
      .Field("DamageBoostF", &SpawnScript::DamageBoostF)
      .Field("StaminaRegenF", &SpawnScript::StaminaRegenF)
      .Field("Load_All_Boosts", &SpawnScript::Load_All_Boosts)
      .Field("TutorialPlayer1", &SpawnScript::TutorialPlayer1)
      .Field("TutorialPlayer2", &SpawnScript::TutorialPlayer2);
  b.Method("MultiPlayerStrenght", &SpawnScript::MultiPlayerStrenght);
}

// ---------------------------------------------------------------- formulas

float SpeedFactor(float s) { return (s * 0.3f / 2000.0f + 0.711f) * 2.0f; }

// The two percentages add up and do not compound: 1000 with 10 and 20 gives 100 + 1000 + 200 =
// 1300, not 1320.
float BoostedStat(float x, int a, int b) {
  return x * static_cast<float>(a) / 100.0f + x + x * static_cast<float>(b) / 100.0f;
}

// One extra step for each full 1000 of total strength, on top of 32: a total of 5500 gives 5 + 32
// = 37.
int MaxStepsFor(float total) { return static_cast<int>(std::floor(total * 10.0f / 10000.0f)) + 32; }

// The second index applies to the list already shortened by the first erase, so {a, b, c, d} loses
// b and then d and becomes {a, c}. The size check lets shorter lists through: {a, b, c} loses only
// b, and an empty list stays empty.
void RemoveHeavyweightWarmUps(std::vector<int>& list) {
  for (const size_t index : {size_t{1}, size_t{2}}) {
    if (index < list.size()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

// Turns "Smith2" into "Smith". Multi-byte UTF-8 characters survive because none of their bytes is
// an ASCII digit.
std::string WithoutDigits(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c < '0' || c > '9') out += c;
  }
  return out;
}

PlayerNumbers ComputePlayerNumbers(const FighterStats& f, int b, int a) {
  const float health = BoostedStat(f.Health, a, b);
  const float power = BoostedStat(f.Power, a, b);
  const float speed = BoostedStat(f.Speed, a, b);
  const float stamina = BoostedStat(f.Stamina, a, b);
  const float defense = BoostedStat(f.Defense, a, b);
  PlayerNumbers n;
  n.life = health * 10.0f;
  n.energy = stamina * 100.0f / 2000.0f + 100.0f;
  n.defence = f.Defense;
  n.regularPunches = 50;
  const float p = power / 2000.0f;
  // The result is negative, the same sign ScaleOpponent gives the opponent's multiplier. Speed
  // counts in proportion to power: with Power and Speed both 1000, p is 0.5 and the sum is 0.5 +
  // 0.1 + 0.125 = 0.725, which gives about -1.63.
  n.multiplyDmgValue = (p + 0.1f + speed * (p * 0.5f) / 2000.0f) * 0.75f * -3.0f;
  // Floored like the opponent's: a high Defense would otherwise turn blows into healing.
  n.defenceValue = std::max(kDefenceValueFloor, 1.0f - defense / 4750.0f);
  // Strength is summed from the unboosted stats, and the permanent percentage is then taken off: a
  // sum of 5000 with a = 10 gives 4500. The one-fight boost has no part in it. Awake derives the
  // step limit from this figure, and ScaleOpponent passes it to the scaling.
  const float s = f.Health + f.Power + f.Speed + f.Stamina + f.Defense;
  n.totalStrength = s - s * static_cast<float>(a) / 100.0f;
  return n;
}

// Height picks the starting speed and damage, then muscle and fat adjust them. The muscle step
// assigns regeneration while the fat steps add to it, so muscle has to come first or it would wipe
// out the fat adjustment. Height 185, muscle 60 and fat 70 give speed 0.95 - 0.1 - 0.2 = 0.65,
// damage 1.15 and regeneration 0.85. Fat from 33 to 66 changes nothing.
BodyFactors BodyFactorsOf(int height, float muscle, float fat) {
  BodyFactors b;
  if (height < 181) {
    b.speed = 1.05f;
    b.damage = 0.95f;
  } else if (height <= 190) {
    b.speed = 0.95f;
    b.damage = 1.05f;
  } else {
    b.speed = 0.9f;
    b.damage = 1.05f;
  }
  if (muscle > 50) {
    b.damage += 0.05f;
    b.speed -= 0.1f;
    b.regeneration = 0.95f;
  }
  if (fat > 66) {
    b.damage += 0.05f;
    b.speed -= 0.2f;
    b.regeneration -= 0.1f;
  }
  if (fat < 33) {
    b.speed += 0.2f;
    b.regeneration += 0.1f;
  }
  return b;
}

// The player is scaled by true height, while the opponent is moved toward the player's height by d
// / 1.75, about 57% of the gap, so that big differences look smaller. For 190 against 180, the
// opponent counts as 180 + 5.71 = 185.71, giving scales of about 1.041 and 1.018. Heights are
// whole numbers, so the 0.15 test passes whenever they differ.
HeightScales HeightScalesOf(int h1, int h2) {
  constexpr float k = 0.005479452f;  // 1 / 182.5
  const float d = static_cast<float>(std::abs(h1 - h2));
  HeightScales s;
  s.player = static_cast<float>(h1) * k;
  if (d > 0.15f) {
    s.opponent = (h1 >= h2 ? static_cast<float>(h2) + d / 1.75f : static_cast<float>(h2) - d / 1.75f) * k;
  } else {
    s.opponent = static_cast<float>(h2) * k;
  }
  return s;
}

namespace {
constexpr const char* kModeEntry = "Current_GameMode.txt?tag=Name";

// Stream formatting keeps up to six significant digits; used here for log lines only.
std::string Number(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The bones the hit colliders and effects follow. The fight models' forearms do not move (their arm
// chains sit at zero offsets and the clips drive the hands), so the arm colliders ride the hands.
constexpr const char* kLeftArmBone = "mixamorig:LeftHand";
constexpr const char* kRightArmBone = "mixamorig:RightHand";
constexpr const char* kHeadBone = "mixamorig:Head";
constexpr const char* kBodyBone = "mixamorig:Spine1";

// Null when the model, its "Mesh" child or the renderer on it is missing; the callers hand that
// null on unchecked.
eng::SkinnedMeshRenderer* MeshOf(eng::GameObject* model) {
  eng::GameObject* mesh = model ? eng::FindDeepChild(*model, "Mesh") : nullptr;
  return mesh ? mesh->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- the set-up

void SpawnScript::Awake() {
  if (!Player1 || !Player2) return;  // not a fight scene
  // Everything below writes through these cached pointers, so this has to come before any fighter
  // is built.
  CacheComponents();
  ReadLegendsEvent();
  // Decided before BuildFighters, because CreatePlayer2, ScaleOpponent and PlayerSide all branch
  // on it. A tutorial never counts as online, whatever mode is stored.
  MultiplayerBool =
      eng::SaveFiles::Exists(kModeEntry) && eng::SaveFiles::LoadString(kModeEntry) == "Multiplayer" && !TutorialBool;
  if (MultiplayerBool && !OnlineOpponentStatsSet()) {
    // Without them the opponent would start at life 0 and the first blow would book an online win.
    eng::Log::Error("Online fight refused: the opponent has no stats (the Fake_ preferences are unset); back to "
                    "Multiplayer");
    // Returning here leaves both fighters unbuilt and the dummies in place while the Multiplayer
    // scene is requested.
    fightRefused_ = true;
    if (startscript) startscript->SetEnabled(false);
    gameObject()->world().LoadScene("Multiplayer");
    return;
  }
  BuildFighters();
  // Both pointers are set while the fighters are built and stay null when a template could not be
  // spawned; the steps below dereference them.
  if (!Script_Prefab_Player1 || !Script_Prefab_Player2) return;
  FighterStats& p1 = *Script_Prefab_Player1;
  FighterStats& p2 = *Script_Prefab_Player2;

  if (p1.WeightClassString == "Heavyweight" && startscript) RemoveHeavyweightWarmUps(startscript->WarmingUpList);
  if (Ending* ending = GetComponent<Ending>()) {
    // One heavyweight on either side is enough to turn this off.
    ending->BigCelebrationBool = p1.WeightClassString != "Heavyweight" && p2.WeightClassString != "Heavyweight";
  }
  // Needs the total strengths that BuildFighters has just computed. An online fight replaces both
  // limits with 100 further down.
  if (playe1healthscript) playe1healthscript->MaxStepsCounter = MaxStepsFor(TotalStrengthP1);
  if (playe2healthscript) playe2healthscript->MaxStepsCounter = MaxStepsFor(TotalStrengthP2);
  DifficultyKnobs();
  CrossSpeeds();
  Heights();
  IdleStances();
  // Runs after the steps above because it replaces their results: the dodge chances computed from
  // speed become 0, the aggression from DifficultyKnobs is recomputed, and the ground figure that
  // OpponentLists took from the fighter becomes 70.
  if (MultiplayerBool) {
    if (player2AIcombat) player2AIcombat->MultiplayerBool = true;
    if (player1Inputscript) player1Inputscript->DodgeChance = 0;
    if (player2Inputscript) player2Inputscript->DodgeChance = 0;
    MultiPlayerStrenght(eng::Prefs::GetInt("MultiplayerEvent"));
    if (player2AIcombat) player2AIcombat->RandomGroundF = 70;
  }
  for (eng::GameObject* o : {Player1_Dummy_Rig, Player2_Dummy_Rig, Player1_Dummy_Mesh, Player2_Dummy_Mesh}) {
    if (o) gameObject()->world().Destroy(o);
  }
}

void SpawnScript::CacheComponents() {
  player2AIcombat = On<AICombat>(Player2);
  Player1TackleScript = On<Tackle>(Player1);
  Player2TackleScript = On<Tackle>(Player2);
  playe1healthscript = On<HealthScript>(Player1);
  playe2healthscript = On<HealthScript>(Player2);
  player1Animator = On<eng::Animator>(Player1);
  player2Animator = On<eng::Animator>(Player2);
  player1Inputscript = On<InputScript>(Player1);
  player2Inputscript = On<InputScript>(Player2);
  // The start script is taken from the "Controller" object, or from this object when the world has
  // none of that name.
  eng::GameObject* controller = gameObject()->world().Find("Controller");
  startscript = On<StartScript>(controller ? controller : gameObject());
}

// The event preference works once: it is set back to 0 as soon as it is read, so the next fight is
// not a clash unless it is set again. The scene can also switch clashBool on directly. A tier
// other than the three names sets no flag, and if the scene set none either, ScaleOpponent passes
// LegendsTier::None.
void SpawnScript::ReadLegendsEvent() {
  if (eng::Prefs::HasKey("!CWL_EVENT") && eng::Prefs::GetInt("!CWL_EVENT") != 0) {
    clashBool = true;
    eng::Prefs::SetInt("!CWL_EVENT", 0);
  }
  if (!clashBool) return;
  const std::string tier = eng::Prefs::GetString("!CWL_MATCH");
  if (tier == "BRONZE") clashBronze = true;
  if (tier == "SILVER") clashSilver = true;
  if (tier == "GOLD") clashGold = true;
}

// Builds the player before the opponent on every path, since ScaleOpponent reads the
// TotalStrengthP1 that PlayerSide stores. The player's moves are loaded in between, once
// Script_Prefab_Player1 is known.
void SpawnScript::BuildFighters() {
  Load_Moves* moves = GetComponent<Load_Moves>();
  if (TutorialBool) {
    CreatePlayer1(TutorialPlayer1);
    if (moves) moves->Load_CustomFighter(Script_Prefab_Player1, Player1, Player2, false);
    CreatePlayer2(TutorialPlayer2);
    return;
  }
  const std::string player = eng::Prefs::GetString("Player1");
  const std::string opponent = eng::Prefs::GetString("Player2");
  // An owned fighter is spawned from its template first, then its saved record is read into the
  // stats, and only then does Create_Your_Player derive numbers from them. Swapping the last two
  // would compute the fight from the template's stats.
  if (owned_fighters::IsOwned(player)) {
    Player1_Prefab_GO = SpawnFighter(player, gameObject());
    Load_Saved_PlayerStats_To_GO(Player1_Prefab_GO, player);
    Create_Your_Player(Player1_Prefab_GO);
    const FighterStats* f = Script_Prefab_Player1;
    // Any one of the four flags marks a fighter the user created, and these load their moves
    // through Load_MY_Fighter; other owned fighters use the same loader as the ones not owned.
    const bool created = f && (f->Your_Customize_Fighter_LW || f->Your_Customize_Fighter_MW ||
                               f->Your_Customize_Fighter_HW || f->Your_Customize_Fighter_Multiplayer);
    if (moves) {
      if (created) {
        moves->Load_MY_Fighter(Script_Prefab_Player1, Player1, Player2, false);
      } else {
        moves->Load_CustomFighter(Script_Prefab_Player1, Player1, Player2, false);
      }
    }
  } else {
    CreatePlayer1(player);
    if (moves) moves->Load_CustomFighter(Script_Prefab_Player1, Player1, Player2, false);
  }
  CreatePlayer2(opponent);
}

// Places the fighter at the position and rotation of the given object. Returns null if the name
// has no template or there is no object to place it at, and the callers then stop setting up that
// side.
eng::GameObject* SpawnScript::SpawnFighter(const std::string& name, eng::GameObject* at) {
  const eng::Template* tpl = fighter_templates::LoadNamed("Fighters", name);
  if (!tpl || !at) return nullptr;
  return gameObject()->world().Instantiate(*tpl, at->transform().position(), at->transform().rotation());
}

void SpawnScript::Load_Saved_PlayerStats_To_GO(eng::GameObject* PrefabGO, const std::string& Player_SaveFileName) {
  if (FighterStats* f = On<FighterStats>(PrefabGO))
    fighter_record::Read(*f, Player_SaveFileName, fighter_record::kFightSetUp);
}

void SpawnScript::LoadSpecialAbillities(FighterStats* f) {
  if (f) LoadSavedAbilities(*f);
}

void SpawnScript::ChangeTextures(eng::SkinnedMeshRenderer* PlayerMesh, FighterStats* f, eng::GameObject* PlayerGO) {
  // The leading :: is needed: inside the class the plain name finds this member first, and its
  // parameters do not fit this call.
  if (f) ::ChangeTextures(PlayerMesh, *f, PlayerGO);
}

// Splits one fighter's body factors over two components: stamina and speed go to its own health
// script, damage to the other one's. A player with factor 1.15 therefore sets DamageBoostF on
// playe2healthscript. The three members on this object hold only the values of the fighter handled
// last.
void SpawnScript::BodyStructure(FighterStats* f, bool Player1Bool) {
  if (!f) return;
  const BodyFactors b = BodyFactorsOf(f->Height, f->Muscle, f->Fat);
  SpeedBoostF = b.speed;
  DamageBoostF = b.damage;
  StaminaRegenF = b.regeneration;
  HealthScript* own = Player1Bool ? playe1healthscript : playe2healthscript;
  HealthScript* other = Player1Bool ? playe2healthscript : playe1healthscript;
  if (own) {
    own->StaminaBoost = StaminaRegenF;
    own->SpeedBoostF = SpeedBoostF;
  }
  // The damage factor works on the receiving side.
  if (other) other->DamageBoostF = DamageBoostF;
}

void SpawnScript::CopyAbilities(eng::GameObject* fighter, const FighterStats& f) {
  if (SpecialAbillities* abilities = On<SpecialAbillities>(fighter)) {
    // The flags are copied before the component is switched on, so it is enabled with this
    // fighter's abilities already in place.
    abilities->CopyFlagsFrom(f);
    abilities->SetEnabled(true);
  }
}

void SpawnScript::FillNamePlates(const std::vector<eng::Text*>& plates, const std::string& name) {
  const std::string shown = WithoutDigits(name);
  for (eng::Text* t : plates) {
    if (t) t->text = shown;
  }
}

// ---------------------------------------------------------------- the player's side

void SpawnScript::Create_Your_Player(eng::GameObject* Your_Fighter) {
  Script_Prefab_Player1 = On<FighterStats>(Your_Fighter);
  if (!Script_Prefab_Player1) return;
  FighterStats& f = *Script_Prefab_Player1;
  f.CalcAvaiblePunches();
  f.Fighting_Style();
  // An owned fighter keeps the body factors the scene gives both health components.
  if (f.Name == fighter_record::kMyLightweight && !TutorialBool) LoadSpecialAbillities(&f);
  // By now the stats hold the saved record, so PlayerSide works with the owned fighter's own
  // values.
  PlayerSide(f, true);
}

// The path for a fighter the user does not own, and for the tutorial: it spawns the fighter at
// Player1 itself and, unlike Create_Your_Player, applies body factors from height, muscle and fat.
void SpawnScript::CreatePlayer1(const std::string& Player_To_Load) {
  eng::GameObject* spawned = SpawnFighter(Player_To_Load, Player1);
  Script_Prefab_Player1 = On<FighterStats>(spawned);
  if (!Script_Prefab_Player1) return;
  FighterStats& f = *Script_Prefab_Player1;
  f.CalcAvaiblePunches();
  f.Fighting_Style();
  if (startscript) startscript->Player1AnimationWarmUpString = f.AnimationName;
  BodyStructure(&f, true);
  if (Player_To_Load == fighter_record::kMyLightweight) LoadSpecialAbillities(&f);
  PlayerSide(f, false);
}

void SpawnScript::PlayerSide(FighterStats& f, bool ownedFighter) {
  if (!TutorialBool) CopyAbilities(Player1, f);

  // The record name goes into a file path, so the name check must pass before the file is looked
  // up. If the check fails or there is no such file, Load_All_Boosts keeps the value it had.
  const std::string record = eng::Prefs::GetString("Player1");
  const std::string boosts = fighter_record::Path(record, "Boosts");
  if (fighter_templates::IsSafeName(record) && eng::SaveFiles::Exists(boosts)) {
    Load_All_Boosts = eng::SaveFiles::LoadInt(boosts);
    eng::SaveFiles::Save(boosts, 0);  // the boost is spent by this fight
  }
  // The permanent boost is stored per fighter name and, unlike the one above, is not used up by
  // the fight.
  const int permanent = eng::Prefs::GetInt("PermanentBoost" + f.Name);
  const PlayerNumbers n = ComputePlayerNumbers(f, Load_All_Boosts, permanent);
  if (HealthScript* h = playe1healthscript) {
    // The starting values are kept next to the running ones, and both begin equal.
    h->life = h->StartLife = n.life;
    h->energy = h->StartEnergy = n.energy;
    h->Defence = n.defence;
    h->DefenceValue = n.defenceValue;
  }
  if (Tackle* t = Player1TackleScript) {
    t->Damage_RegularPunches = n.regularPunches;
    t->MultiplyDmgValue = n.multiplyDmgValue;
  }
  TotalStrengthP1 = n.totalStrength;

  // The player's style order is appended to the opponent's health script; CreatePlayer2 does the
  // reverse. Entries already in the list stay.
  if (playe2healthscript) {
    auto& list = playe2healthscript->SpecialGenerationList;
    list.insert(list.end(), f.FightingStyle_Order_List.begin(), f.FightingStyle_Order_List.end());
  }
  if (Player1TackleScript) Player1TackleScript->SetEnabled(true);

  if (!TutorialBool && Winboard_FlagPlayer1) Winboard_FlagPlayer1->SetSprite("Flags/" + f.CountryName);
  // Only an owned fighter in an online fight carries the user's name; otherwise the plates show
  // the surname.
  const bool onlineName = ownedFighter && MultiplayerBool;
  FillNamePlates(Player1Text, onlineName ? eng::Prefs::GetString("!MP_USERNAME") : f.Surname);

  eng::GameObject* model = SpawnModel(f, Player1, player1Animator, playe1healthscript);
  if (model && GlasGO) {
    if (eng::GameObject* hand = eng::FindDeepChild(*model, "Bip001 R Hand")) {
      GlasGO->transform().SetParent(&hand->transform(), false);
      // The pose is set after parenting because it is relative to the hand bone.
      GlasGO->transform().localPosition = {-0.104642f, 0.04961084f, -0.07009428f};
      GlasGO->transform().SetLocalEulerAngles({349.274f, 353.828f, 83.08017f});
    }
  }
  if (player1Animator) player1Animator->SetFloat("IdleFloat", IdleStance(f));

  // Speed 1000 gives (0.15 + 0.711) * 2 = 1.722 and Speed 2000 gives 2.022. This uses the
  // unboosted Speed, while the damage multiplier uses the boosted one.
  const float e = SpeedFactor(f.Speed);
  if (startscript) startscript->Player1SpeedF = e;
  if (Player1TackleScript) Player1TackleScript->Player1SpeedF = e;
  if (playe1healthscript) playe1healthscript->PlayerSpeed = e;
  // Speed 1000 gives 10 + 5 = 15. The opponent's formula has 30 in place of 20 and gives 20 for
  // the same speed.
  if (player1Inputscript) player1Inputscript->DodgeChance = f.Speed * 20.0f / 2000.0f + 5.0f;
  // More ground steps mean a smaller figure, stored on the other fighter's health script: 3 steps
  // give 5.
  if (playe2healthscript) playe2healthscript->GroundPunchIntervall2 = 8 - f.GroundStepsInt;

  AttachToBones(model, LeftArmPlayer1, RightArmPlayer1, HeadPlayer1, WaterDropsPlayer1, BloodDropsPlayer1,
                BodyColliderPlayer1);
  Dress(model, f, Player1, TutorialBool ? nullptr : secondaryModel);
}

// ---------------------------------------------------------------- the opponent's side

void SpawnScript::CreatePlayer2(const std::string& Player_To_Load) {
  eng::GameObject* spawned = nullptr;
  // Online, the requested name is ignored: one fixed template is spawned and its saved record read
  // over it.
  if (MultiplayerBool) {
    spawned = SpawnFighter(fighter_record::kMultiplayerOpponent, Player2);
    Load_Saved_PlayerStats_To_GO(spawned, fighter_record::kMultiplayerOpponent);
  } else {
    spawned = SpawnFighter(Player_To_Load, Player2);
  }
  Script_Prefab_Player2 = On<FighterStats>(spawned);
  if (!Script_Prefab_Player2) return;
  FighterStats& f = *Script_Prefab_Player2;

  if (!TutorialBool) CopyAbilities(Player2, f);
  // A quick-fight opponent gets neutral factors instead of those from its body. The damage factor
  // is set on the player's health script because it works on the receiving side.
  if (f.QuickFight) {
    if (playe2healthscript) {
      playe2healthscript->StaminaBoost = 1;
      playe2healthscript->SpeedBoostF = 1;
    }
    if (playe1healthscript) playe1healthscript->DamageBoostF = 1;
  } else {
    BodyStructure(&f, false);
  }
  f.CalcAvaiblePunches();
  f.Fighting_Style();
  if (startscript) startscript->Player2AnimationWarmUpString = f.AnimationName;

  // Must run before the lines below: it fills SpeedP2 for the speed and dodge figures, and
  // damageFactor_ and TotalStrengthP2 for OpponentLists. It also replaces the stats in f for
  // league and play-off fights.
  ScaleOpponent(f);
  if (player2Animator) player2Animator->SetFloat("IdleFloat", IdleStance(f));

  if (!TutorialBool && Winboard_FlagPlayer2) Winboard_FlagPlayer2->SetSprite("Flags/" + f.CountryName);
  FillNamePlates(Player2Text, f.Surname);

  const float F = SpeedFactor(SpeedP2);
  if (startscript) startscript->Player2SpeedF = F;
  if (player2AIcombat) player2AIcombat->Player2SpeedF = F;
  if (Player2TackleScript) Player2TackleScript->Player2SpeedF = F;
  if (playe2healthscript) playe2healthscript->PlayerSpeed = F;
  if (player2Inputscript) player2Inputscript->DodgeChance = SpeedP2 * 30.0f / 2000.0f + 5.0f;

  OpponentLists(f);

  if (playe1healthscript) playe1healthscript->GroundPunchIntervall2 = 8 - f.GroundStepsInt;
  if (Player2TackleScript) Player2TackleScript->SetEnabled(true);
  if (playe1healthscript) {
    auto& list = playe1healthscript->SpecialGenerationList;
    list.insert(list.end(), f.FightingStyle_Order_List.begin(), f.FightingStyle_Order_List.end());
  }

  eng::GameObject* model = SpawnModel(f, Player2, player2Animator, playe2healthscript);
  AttachToBones(model, LeftArm_Player2, RightArm_Player2, Head_Player2, WaterDrops_Player2, BloodDrops_Player2,
                BodyCollider_Player2);
  Dress(model, f, Player2, TutorialBool ? nullptr : secondaryModelAI);
}

// All five keys must exist, since reading an absent preference could not be told from a stored
// value. Only health must also be above zero; the other four may be 0.
bool SpawnScript::OnlineOpponentStatsSet() {
  for (const char* key : {"Fake_Health", "Fake_Power", "Fake_Defence", "Fake_Speed", "Fake_Stamina"}) {
    if (!eng::Prefs::HasKey(key)) return false;
  }
  return eng::Prefs::GetFloat("Fake_Health") > 0;
}

// Collects everything the scaling depends on into one Inputs value, makes a single Scale call, and
// spreads the results over the members and the opponent's health, tackle and combat components.
// TotalStrengthP1 has to be set already.
void SpawnScript::ScaleOpponent(FighterStats& f) {
  using namespace opponent_scaling;
  Inputs in;
  // Taken before the league branch below overwrites the same fields of f, so the template's own
  // stats stay available to the scaling.
  in.templateStats = {f.Health, f.Power, f.Defense, f.Speed, f.Stamina};
  in.online = MultiplayerBool;
  in.fakeStats = {eng::Prefs::GetFloat("Fake_Health"), eng::Prefs::GetFloat("Fake_Power"),
                  eng::Prefs::GetFloat("Fake_Defence"), eng::Prefs::GetFloat("Fake_Speed"),
                  eng::Prefs::GetFloat("Fake_Stamina")};
  // Without a stored mode, CheckGameMode keeps its previous value and the mode input its default.
  in.hasMode = eng::SaveFiles::Exists(kModeEntry);
  if (in.hasMode) {
    CheckGameMode = eng::SaveFiles::LoadString(kModeEntry);
    in.mode = CheckGameMode;
  }
  if (in.mode == "Career") {
    const std::string career = eng::Prefs::GetString("Current_Career_Fighter");
    in.careerStage = eng::SaveFiles::LoadInt(career + "Career.txt?tag=CareerStage");
  }
  const ModeFlags flags = FlagsOfMode(in.mode);
  // The stored mode can only add to these flags; one the scene has already set stays set.
  ChallangeBool = ChallangeBool || flags.challenge;
  TournamentBool = TournamentBool || flags.tournament;
  LeagueBool = LeagueBool || flags.league;
  PlayOffsBool = PlayOffsBool || flags.playOffs;
  if (flags.league || flags.playOffs) {
    const auto league = [](const char* tag) {
      return eng::SaveFiles::LoadFloat(std::string("My_Cyber_League_Current_Opponent.txt?tag=") + tag);
    };
    // Written into f as well as into the inputs, so later readers of the stats, such as
    // CrossSpeeds, see the league opponent's values.
    f.Health = league("Health");
    f.Stamina = league("Stamina");
    f.Defense = league("Defense");
    f.Power = league("Power");
    f.Speed = league("Speed");
    in.leagueStats = {f.Health, f.Power, f.Defense, f.Speed, f.Stamina};
  }
  in.challengeStage = eng::Prefs::GetInt("My_Slected_Opponent_Stage");
  in.tournamentStage = eng::Prefs::GetInt("My_Slected_Opponent_Stage_Tournament");
  in.tournamentStrength = eng::Prefs::GetInt("Player2_Tournament_Strength");
  // If more than one clash flag is set, bronze wins over silver and silver over gold.
  in.legends = clashBronze   ? LegendsTier::Bronze
               : clashSilver ? LegendsTier::Silver
               : clashGold   ? LegendsTier::Gold
                             : LegendsTier::None;
  in.totalStrengthP1 = TotalStrengthP1;

  const Scaled s = Scale(in);
  HealthP2 = s.stats.Health;
  PowerP2 = s.stats.Power;
  DefenceP2 = s.stats.Defense;
  SpeedP2 = s.stats.Speed;
  StaminaP2 = s.stats.Stamina;
  OverallMultiplicator = s.overall;

  if (HealthScript* h = playe2healthscript) {
    h->life = h->StartLife = HealthP2 * 10.0f;
    h->energy = h->StartEnergy = StaminaP2 * 100.0f / 2000.0f + 100.0f;
    h->Defence = DefenceP2;
  }
  const Derived d = Derive(s.stats, s.overall, TutorialBool);
  eng::Log::Info("DMGVALUE ZA AI JE " + Number(d.damageFactor));
  if (Tackle* t = Player2TackleScript) {
    t->Damage_RegularPunches = 50;
    // Derive returns the factor with the opposite sign to the one Tackle takes; the player's
    // multiplier is negative too.
    t->MultiplyDmgValue = -d.damageFactor;
    t->Damage_LeftGroundHammer = t->Damage_RightGroundHammer = d.groundStrikeDamage;
    t->Damage_LeftElbow = t->Damage_RightElbow = d.groundStrikeDamage;
    // Stops at the shorter of the two lists, so takedowns beyond it keep the damage they had.
    for (size_t i = 0; i < d.takedownDamage.size() && i < t->TakeDownDamageF.size(); ++i) {
      t->TakeDownDamageF[i] = d.takedownDamage[i];
    }
  }
  if (player2AIcombat) player2AIcombat->Blockchance = d.blockChance;
  TotalStrengthP2 = d.totalStrength;
  if (playe2healthscript) playe2healthscript->DefenceValue = d.defenceValue;
  // The value is optional; when there is none, both components keep their own setting.
  if (d.blockWeakness) {
    if (playe2healthscript) playe2healthscript->MinusBlockToWeak = *d.blockWeakness;
    if (AIMovement* move = On<AIMovement>(Player2)) move->ToWeakToBlockMoreInt = *d.blockWeakness;
  }
  damageFactor_ = d.damageFactor;
}

// Fills the opponent's damage table and move lists from the fighter's stats and style. It relies
// on damageFactor_ and TotalStrengthP2, so ScaleOpponent must have run.
void SpawnScript::OpponentLists(FighterStats& f) {
  InputScript* input = player2Inputscript;
  // The base entries go in first because the loop below overwrites single entries by move id and
  // skips ids beyond the end of the list.
  if (input) AppendBaseDamageList(input->AttackListDmg2, damageFactor_);
  for (const eng::Template* tpl : eng::Resources::LoadAll("MovesPrefab")) {
    if (eng::GameObject* copy = gameObject()->world().Instantiate(*tpl, gameObject())) {
      // The copy takes its template's name explicitly and is kept in All_Moves_AI, where moves are
      // then found by their Attack_Int.
      copy->name = tpl->name();
      All_Moves_AI.push_back(copy);
    }
  }
  if (input && eng::SaveFiles::Exists(kModeEntry)) {
    std::vector<float>& damage = input->AttackListDmg2;
    for (const std::vector<std::int32_t>* ids : {&f.SuperPunchesList, &f.SuperKicksList}) {
      for (const int id : *ids) {
        for (eng::GameObject* copy : All_Moves_AI) {
          const Moves* m = On<Moves>(copy);
          // An id counts only if a copy carries it and it lies inside the table; other ids leave
          // the base damage untouched. If several copies share an id, the last one decides.
          if (!m || m->Attack_Int != id || id < 0 || id >= static_cast<int>(damage.size())) continue;
          damage[static_cast<size_t>(id)] =
              opponent_scaling::SpecialDamage(damageFactor_, m->BaseDamage, TotalStrengthP2, CheckGameMode);
        }
      }
    }
  }

  AICombat* ai = player2AIcombat;
  if (!ai) return;
  ai->RandomGroundF = f.GroundPercentage;
  // The limit itself belongs to the lower group: a percentage of 10 gives 7 and 1, while 11 gives
  // 5 and 2.
  ai->neededSpecialPunches = f.GroundPercentage > 10 ? 5 : 7;
  ai->GroundFighterInt = f.GroundPercentage > 10 ? 2 : 1;

  const std::optional<Fighting_Styles> style = fighter_templates::ReadStyle(f.FightinStyle_String);
  // Store fighters bring their own move lists. For the others the style's stand-up moves are
  // sorted by id: below 100 goes to the kicks, 100 to 199 to the punches, and 200 or more is left
  // out. Moves that cannot be read are skipped.
  if (f.Avaible_Store) {
    ai->SuperPunchesF.insert(ai->SuperPunchesF.end(), f.SuperPunchesList.begin(), f.SuperPunchesList.end());
    ai->SuperKicksF.insert(ai->SuperKicksF.end(), f.SuperKicksList.begin(), f.SuperKicksList.end());
  } else if (style) {
    for (const std::string& path : style->Standup_List) {
      const std::optional<Moves> m = fighter_templates::ReadMove(path);
      if (!m || m->Attack_Int >= 200) continue;
      (m->Attack_Int >= 100 ? ai->SuperPunchesF : ai->SuperKicksF).push_back(m->Attack_Int);
    }
  }
  if (style) {
    for (const std::string& path : style->Ground_List) {
      const std::optional<Moves> m = fighter_templates::ReadMove(path);
      // Id 3 is entered as 1 and other takedowns keep their id. This part runs for store fighters
      // too.
      if (m && m->TakeDownBool) ai->TakeDownList.push_back(m->Attack_Int == 3 ? 1 : m->Attack_Int);
    }
  }
}

void SpawnScript::DifficultyKnobs() {
  const opponent_scaling::Knobs k = opponent_scaling::Difficulty(TotalStrengthP2, MultiplayerBool);
  if (MultiplayerBool) eng::Log::Info("AI strength factor " + Number(TotalStrengthP2 / 3000.0f));
  AICombat* ai = player2AIcombat;
  if (!ai) return;
  ai->MoreAgressivF = k.moreAgressiv;
  // These two flags are only ever switched on here, so a setting made in the scene survives an
  // easier result. MoreAgressivF, in contrast, is replaced each time.
  if (k.noCounterAttacks) ai->noCounterAttacks = true;
  if (k.notSoSmart) ai->notSoSmart = true;
}

// Retunes the opponent for an online fight. It reads the P2 stats, the overall multiplier, the
// move lists and the block chance left by CreatePlayer2, so it can't run before the opponent is
// built. What it replaces includes step limits, aggression and the damage table.
void SpawnScript::MultiPlayerStrenght(int strengthInt) {
  if (AI_CornerMinigame) AI_CornerMinigame->Multiplayerbool = true;
  if (!eng::Prefs::HasKey("EventC")) eng::Prefs::SetInt("EventC", 0);

  float a = 1.7f;
  const int event = eng::Prefs::GetInt("MultiplayerEvent");
  if (event != 0 && event != 1) {
    if (playe2healthscript) playe2healthscript->counterat = 0;
  } else if (eng::Prefs::GetInt("EventC") <= 5) {
    // For events 0 and 1, EventC counts the fights: with the counter at 0 to 5, the first six get
    // counterat 3 and the smaller factor 0.7, and each adds one. From the seventh on the counter
    // stays at 6, counterat is 1 and the factor 1.7. Other events use counterat 0 with 1.7.
    if (playe2healthscript) playe2healthscript->counterat = 3;
    eng::Prefs::SetInt("EventC", eng::Prefs::GetInt("EventC") + 1);
    a = 0.7f;
  } else {
    if (playe2healthscript) playe2healthscript->counterat = 1;
  }

  if (playe2healthscript) playe2healthscript->Multiplayerbool = true;
  if (player1Inputscript) player1Inputscript->Multiplayerbool = true;
  // Replaces the limits that Awake derived from total strength.
  if (playe1healthscript) playe1healthscript->MaxStepsCounter = 100;
  if (playe2healthscript) playe2healthscript->MaxStepsCounter = 100;

  AICombat* ai = player2AIcombat;
  if (ai) ai->MoreAgressivF = opponent_scaling::OnlineAggression(strengthInt, a);
  const int b = eng::Random::Range(0, 750);
  const int c = eng::Random::Range(0, 300);
  // Added to the chance ScaleOpponent stored, not put in its place, so each further call would add
  // another bonus.
  if (ai) ai->Blockchance += opponent_scaling::OnlineBlockBonus(strengthInt, b, c);
  if (playe2healthscript) playe2healthscript->critcialMultiplayerregen = static_cast<float>(strengthInt) * 0.025f;

  const opponent_scaling::Stats stats{HealthP2, PowerP2, DefenceP2, SpeedP2, StaminaP2};
  const float f = opponent_scaling::OnlineDamageFactor(stats, OverallMultiplicator);
  // Every id the opponent can throw needs its own entry, so the rebuilt list is full length.
  if (player2Inputscript) player2Inputscript->AttackListDmg2.assign(kDamageListSize, f * -50.0f);

  for (const eng::Template* tpl : eng::Resources::LoadAll("MovesPrefab")) {
    if (eng::GameObject* copy = gameObject()->world().Instantiate(*tpl, gameObject())) {
      copy->name = tpl->name();
      All_Moves_AI.push_back(copy);
    }
  }
  if (ai && player2Inputscript && Script_Prefab_Player2) {
    std::vector<float>& damage = player2Inputscript->AttackListDmg2;
    const std::string& name = Script_Prefab_Player2->Name;
    // Goes over the flat table just assigned and replaces the entries of the special moves; an id
    // without a matching copy keeps the flat value. With f = 2 that flat value is -100.
    for (const std::vector<int>* ids : {&ai->SuperPunchesF, &ai->SuperKicksF}) {
      for (const int id : *ids) {
        for (eng::GameObject* copy : All_Moves_AI) {
          const Moves* m = On<Moves>(copy);
          if (!m || m->Attack_Int != id || id < 0 || id >= static_cast<int>(damage.size())) continue;
          int level = 0;
          // A stored move level decides the damage alone. Without one, total strength and the
          // online factor scale it: base damage 100, strength 3500 and f = 2 give -(100 * 1.5 * 2)
          // = -300. Both results are negative, like the flat entries.
          damage[static_cast<size_t>(id)] = StoredMoveLevel(name, m->Name, level)
                                                ? -(m->BaseDamage * MoveLevelFactor(level))
                                                : -(m->BaseDamage * (TotalStrengthP2 / 7000.0f + 1.0f) * f);
        }
      }
    }
  }

  const std::optional<opponent_scaling::TierRow> row = opponent_scaling::OnlineTier(strengthInt);
  // Without a tier for this strength, the corner contest and the defensive flags keep their
  // values, but everything above has already taken effect.
  if (!row) {
    eng::Log::Info("NOTHING");
    return;
  }
  if (CornerMiniGame* contest = AI_CornerMinigame) {
    contest->PlayerGetTackledContinue_Counter = row->tackledContinue;
    contest->Player_On_Ground_Counter = row->onGround;
    contest->AI_TackleStrength = row->tackleStrength;
    contest->I_TackledownCounter = row->tackledown;
  }
  // The end value is exclusive. The one draw is tested against two ranges, the first closed at
  // both ends and the second open upward; where a row lets them overlap, both flags are set.
  // Neither flag is cleared here.
  Agressiv = eng::Random::Range(0, row->aggressiveEnd);
  if (AIMovement* move = On<AIMovement>(Player2)) {
    if (Agressiv >= row->mediumFrom && Agressiv <= row->mediumTo) move->MediumDefensiv = true;
    if (Agressiv >= row->defensiveFrom) move->DefensivBool = true;
  }
}

// ---------------------------------------------------------------- both sides

void SpawnScript::CrossSpeeds() {
  if (!Script_Prefab_Player1 || !Script_Prefab_Player2) return;
  // Both factors come from the Speed in the stats, not from SpeedP2; for a league or play-off
  // opponent that is the value ScaleOpponent loaded. This has to wait until both fighters exist,
  // because each side receives the other's factor.
  const float g1 = SpeedFactor(Script_Prefab_Player1->Speed);
  const float g2 = SpeedFactor(Script_Prefab_Player2->Speed);
  if (Player1TackleScript) Player1TackleScript->Player2SpeedF = g2;
  if (Player2TackleScript) Player2TackleScript->Player1SpeedF = g1;
  if (player2AIcombat) player2AIcombat->Player1SpeedF = g1;
  if (playe2healthscript) playe2healthscript->PlayerSpeed = g1;
}

void SpawnScript::Heights() {
  if (!Script_Prefab_Player1 || !Script_Prefab_Player2) return;
  // Scaling the fighter objects evenly also scales the models, which SpawnModel has made their
  // children.
  const HeightScales s = HeightScalesOf(Script_Prefab_Player1->Height, Script_Prefab_Player2->Height);
  if (Player1) Player1->transform().localScale = {s.player, s.player, s.player};
  if (Player2) Player2->transform().localScale = {s.opponent, s.opponent, s.opponent};
}

// A nonzero value on the fighter wins. Zero means "not set" and falls back to the style's stance,
// or to 0 when the style can't be read.
float SpawnScript::IdleStance(const FighterStats& f) const {
  if (f.IdleFloat != 0) return f.IdleFloat;
  const std::optional<Fighting_Styles> style = fighter_templates::ReadStyle(f.FightinStyle_String);
  return style ? static_cast<float>(style->idleStyle) : 0.0f;
}

// Sets the same stances as the two creation steps and also passes them to the start script, which
// those steps do not do.
void SpawnScript::IdleStances() {
  if (Script_Prefab_Player1) {
    const float idle = IdleStance(*Script_Prefab_Player1);
    if (player1Animator) player1Animator->SetFloat("IdleFloat", idle);
    if (startscript) startscript->Player1_IdleFloat = idle;
  }
  if (Script_Prefab_Player2) {
    const float idle = IdleStance(*Script_Prefab_Player2);
    if (player2Animator) player2Animator->SetFloat("IdleFloat", idle);
    if (startscript) startscript->Player2_IdleFloat = idle;
  }
}

eng::GameObject* SpawnScript::SpawnModel(FighterStats& f, eng::GameObject* fighter, eng::Animator* animator,
                                         HealthScript* health) {
  if (!fighter) return nullptr;
  // A missing mesh template ends in null, which AttachToBones and Dress accept; the fighter then
  // simply has no model.
  const eng::Template* tpl = fighter_templates::LoadNamed("PrefabMeshes", f.Prefab_MeshName);
  if (!tpl) return nullptr;
  eng::Transform& at = fighter->transform();
  eng::GameObject* model = gameObject()->world().Instantiate(*tpl, at.position(), at.rotation());
  if (!model) return nullptr;
  // The fighter's animator takes over the model's skeleton; the model's own would fight it for the bones.
  if (auto* own = model->GetComponent<eng::Animator>(); own && own != animator) {
    own->SetEnabled(false);
    gameObject()->world().Destroy(own);
  }
  if (eng::GameObject* shirt = eng::FindDeepChild(*model, "RippedShirt")) shirt->SetActive(true);
  if (health) health->PlayerMeshM = MeshOf(model);
  // The model was created at the fighter's pose and keeps its world pose when it is parented.
  model->transform().SetParent(&at, true);
  // Has to follow the parenting: only now does the new skeleton hang below the fighter, where its
  // animator can find the bones.
  if (animator) animator->Rebind();
  return model;
}

void SpawnScript::AttachToBones(eng::GameObject* model, eng::GameObject* leftArm, eng::GameObject* rightArm,
                                eng::GameObject* head, eng::GameObject* waterDrops, eng::GameObject* bloodDrops,
                                eng::GameObject* body) {
  if (!model) return;
  model->SetActive(false);
  model->SetActive(true);
  const auto attach = [model](eng::GameObject* o, const char* bone) {
    // If the bone is not found, the object keeps its present parent. The head bone carries three
    // of the six objects: the head collider and both drop effects.
    if (!o) return;
    // The collider keeps its scene pose as its offset from the bone.
    if (eng::GameObject* b = eng::FindDeepChild(*model, bone)) o->transform().SetParent(&b->transform(), false);
  };
  attach(leftArm, kLeftArmBone);
  attach(rightArm, kRightArmBone);
  attach(head, kHeadBone);
  attach(waterDrops, kHeadBone);
  attach(bloodDrops, kHeadBone);
  attach(body, kBodyBone);
}

// Textures the spawned model and links its face animator to the look-at script, if there is one.
void SpawnScript::Dress(eng::GameObject* model, FighterStats& f, eng::GameObject* fighter, eng::GameObject* secondary) {
  if (model) {
    eng::SkinnedMeshRenderer* mesh = MeshOf(model);
    ChangeTextures(mesh, &f, model);
    if (LookAtScript* look = On<LookAtScript>(fighter)) {
      eng::GameObject* meshGO = eng::FindDeepChild(*model, "Mesh");
      if (auto* face = On<eng::Animator>(meshGO)) look->MeshAnimator = face;
    }
  }
  // Independent of the model above: the secondary model gets the same fighter's textures even when
  // no main model was spawned. The callers pass null for it in the tutorial.
  if (secondary) ChangeTextures(MeshOf(secondary), &f, secondary);
}

}  // namespace mma
