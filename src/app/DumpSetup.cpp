// The runner's --dump-setup: the fight scene's set-up for a chosen mode and pair of fighters, with
// every number it derived, so the formulas can be checked against content without reading code.
#include "app/DumpSetup.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/Load_Moves.h"
#include "fighters/Moves.h"
#include "fighters/LookAtScript.h"
#include "fighters/SpawnScript.h"
#include "fighters/SpecialAbillities.h"
#include "fighters/Tackle.h"
#include "fighters/OpponentScaling.h"
#include "fighters/TouchScript.h"
#include "match/Ending.h"
#include "match/StartScript.h"
#include "platform/Animator.h"
#include "platform/DataFolder.h"
#include "platform/GameObject.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/World.h"

namespace app {
namespace {
using nlohmann::ordered_json;
namespace fs = std::filesystem;

// Used for the existence check, the load and the error text, so the three can't name different
// scenes.
constexpr const char* kScene = "MMA_GameScene";

// A scratch data folder holding a copy of the current stores; removed when the dump ends.
class ScratchStores {
 public:
  // The current folder is remembered first, because the destructor has to lead the stores back to
  // it. If the temporary folder can't be made, path_ stays empty and the constructor leaves before
  // touching the stores; ok() then reports false and the destructor does nothing.
  ScratchStores() : original_(eng::DataFolder::Path()) {
    std::string pattern = (fs::temp_directory_path() / "mma-dump-setup-XXXXXX").string();
    // mkdtemp replaces the six X's inside the buffer it is given, so the pattern has to be a
    // writable string, and afterwards it holds the real folder name.
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    // The stores are closed before their files are copied, so this process isn't writing to them
    // while they are read.
    eng::Stores::Close();
    std::error_code ec;
    for (const char* db : {"prefs.db", "saves.db"}) {
      // The -wal and -shm files are SQLite's side files. A committed write can still sit in the
      // -wal file, so copying the .db file alone could miss the latest changes.
      for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path from = original_ / (std::string(db) + suffix);
        // For "prefs.db" and "-wal" this copies prefs.db-wal under the same name into the scratch
        // folder. A side file that isn't there is skipped, and the error_code forms report trouble
        // through ec instead of throwing.
        if (fs::exists(from, ec)) fs::copy_file(from, path_ / from.filename(), ec);
      }
    }
    // The folder is switched before the reopening, so from here on reads and writes of prefs and
    // saves go to the copies.
    eng::DataFolder::Set(path_);
    eng::Stores::Reopen();
  }
  // Undoes the constructor in order: close the copies, point back at the original folder, reopen
  // there. The scratch folder is deleted last, when the stores no longer have files open in it.
  ~ScratchStores() {
    if (path_.empty()) return;
    eng::Stores::Close();
    eng::DataFolder::Set(original_);
    eng::Stores::Reopen();
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // A copy would hold the same path_, and both objects would then restore the stores and delete
  // the folder.
  ScratchStores(const ScratchStores&) = delete;
  ScratchStores& operator=(const ScratchStores&) = delete;
  bool ok() const { return !path_.empty(); }

 private:
  fs::path original_;
  fs::path path_;
};

// Exact, case-sensitive names. The four challenge modes share one stage preference in
// WriteSetupChoice.
bool IsChallenge(const std::string& m) {
  return m == "LW_Challenge" || m == "MW_Challenge" || m == "HW_Challenge" || m == "Rumble_Challenge";
}
// "CyberLeague" shares the tournament stage preference. "CyberLeague_PlayOffs" doesn't match here,
// since whole names are compared, and has a preference of its own in WriteSetupChoice.
bool IsTournament(const std::string& m) {
  return m == "LW_Tournament" || m == "MW_Tournament" || m == "HW_Tournament" || m == "Rumble_Tournament" ||
         m == "CyberLeague";
}

}  // namespace

namespace {
// A stand-in for what the online versus screen writes, when it has written nothing yet: an
// opponent as strong as the player (its "similar" draw at the factor 1), the player's five stats,
// each kept within 100 to 2000.
void WriteOnlineOpponentStats(const std::string& player) {
  // All or nothing: with four of the five keys present this ends up false, and all five are
  // written anew, so the opponent never mixes old figures with new ones.
  bool written = true;
  for (const char* key : {"Fake_Health", "Fake_Stamina", "Fake_Power", "Fake_Defence", "Fake_Speed"}) {
    written = written && eng::Prefs::HasKey(key);
  }
  if (written) return;
  // The figures come from the fighter's template. Without a template of that name nothing is
  // written and the keys stay as they were.
  const std::optional<FighterStats> f = fighter_templates::ReadFighter(player);
  if (!f) return;
  // For example 2350 is stored as 2000, 60 as 100, and 740 unchanged.
  const auto put = [](const char* key, float v) { eng::Prefs::SetFloat(key, std::clamp(v, 100.0f, 2000.0f)); };
  put("Fake_Health", f->Health);
  put("Fake_Stamina", f->Stamina);
  put("Fake_Power", f->Power);
  // The preference is spelled Defence while the FighterStats field is Defense; the key has to
  // match the list checked above.
  put("Fake_Defence", f->Defense);
  put("Fake_Speed", f->Speed);
}
}  // namespace

// An empty string or an absent stage means "keep what is stored", so a caller can change one
// choice and leave the others. The mode and Player1 are written first because the steps below read
// them back.
void WriteSetupChoice(const SetupChoice& c) {
  if (!c.mode.empty()) eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", c.mode);
  if (!c.player1.empty()) eng::Prefs::SetString("Player1", c.player1);
  if (!c.player2.empty()) eng::Prefs::SetString("Player2", c.player2);
  // The mode in effect: the chosen one, or the stored one when none was chosen. It decides which
  // stage key is written below.
  const std::string mode = c.mode.empty() ? eng::SaveFiles::LoadString("Current_GameMode.txt?tag=Name") : c.mode;
  // Comes before the stage check because an online fight needs opponent figures whether or not a
  // stage was chosen. Player1 is read from the preferences, which covers both a name just written
  // and one stored earlier.
  if (mode == "Multiplayer") WriteOnlineOpponentStats(eng::Prefs::GetString("Player1"));
  if (!c.stage) return;
  // The runner checks --stage against --mode; a stage for the stored mode is held to its range here.
  const int stage = opponent_scaling::ClampStage(mode, *c.stage);
  // The stage goes to one key, picked by the mode. A mode that matches no branch stores no stage.
  if (mode == "Career") {
    // Career progress is kept per fighter, in a save whose name begins with the fighter's name.
    // With no career fighter set, player 1 takes that place, and the name is stored too so that
    // the preference and the save name agree.
    std::string career = eng::Prefs::GetString("Current_Career_Fighter");
    if (career.empty()) {
      career = eng::Prefs::GetString("Player1");
      eng::Prefs::SetString("Current_Career_Fighter", career);
    }
    eng::SaveFiles::Save(career + "Career.txt?tag=CareerStage", stage);
  } else if (IsChallenge(mode)) {
    eng::Prefs::SetInt("My_Slected_Opponent_Stage", stage);
  } else if (IsTournament(mode)) {
    eng::Prefs::SetInt("My_Slected_Opponent_Stage_Tournament", stage);
  } else if (mode == "CyberLeague_PlayOffs") {
    eng::Prefs::SetInt("My_Slected_Opponent_Stage_League", stage);
  } else if (mode == "Multiplayer") {
    eng::Prefs::SetInt("MultiplayerEvent", stage);
  }
}

namespace {

// The fields are listed by hand, unlike DumpFighter, which walks the registered ones, so a field
// added to FighterStats doesn't show up here until it gets a line. ordered_json keeps them in the
// order written.
ordered_json Stats(const FighterStats& f) {
  ordered_json j;
  j["Name"] = f.Name;
  j["Surname"] = f.Surname;
  j["WeightClassString"] = f.WeightClassString;
  j["FightinStyle_String"] = f.FightinStyle_String;
  j["Health"] = f.Health;
  j["Power"] = f.Power;
  j["Speed"] = f.Speed;
  j["Stamina"] = f.Stamina;
  j["Defense"] = f.Defense;
  j["Height"] = f.Height;
  j["Fat"] = f.Fat;
  j["Muscle"] = f.Muscle;
  j["IdleFloat"] = f.IdleFloat;
  j["QuickFight"] = f.QuickFight;
  j["Avaible_Store"] = f.Avaible_Store;
  j["SuperPunchesList"] = f.SuperPunchesList;
  j["SuperKicksList"] = f.SuperKicksList;
  ordered_json abilities = ordered_json::object();
  // kAbilityNames and Ability() share one index. Fighter() uses the same names for the
  // SpecialAbillities component, so the fighter's abilities and the component's can be compared
  // key by key.
  for (int i = 0; i < FighterStats::kAbilityCount; ++i) abilities[FighterStats::kAbilityNames[i]] = f.Ability(i);
  j["abilities"] = abilities;
  return j;
}

// Called through Fighter() before the world is stepped, so these are the values the set-up left,
// with no frame of the fight run yet.
ordered_json Health(const mma::HealthScript& h) {
  ordered_json j;
  j["life"] = h.life;
  j["StartLife"] = h.StartLife;
  j["energy"] = h.energy;
  j["StartEnergy"] = h.StartEnergy;
  j["Defence"] = h.Defence;
  j["DefenceValue"] = h.DefenceValue;
  j["StaminaBoost"] = h.StaminaBoost;
  j["SpeedBoostF"] = h.SpeedBoostF;
  j["DamageBoostF"] = h.DamageBoostF;
  j["PlayerSpeed"] = h.PlayerSpeed;
  j["MaxStepsCounter"] = h.MaxStepsCounter;
  j["GroundPunchIntervall2"] = h.GroundPunchIntervall2;
  j["MinusBlockToWeak"] = h.MinusBlockToWeak;
  j["counterat"] = h.counterat;
  j["Multiplayerbool"] = h.Multiplayerbool;
  j["critcialMultiplayerregen"] = h.critcialMultiplayerregen;
  j["SpecialGenerationList"] = h.SpecialGenerationList;
  // Writes sprites by name. A null entry becomes an empty string instead of being dropped, so
  // positions in the output match positions in the list.
  const auto names = [](const std::vector<const eng::Sprite*>& list) {
    // Starting from array() makes an empty list print as []; a default-constructed value would
    // print as null.
    ordered_json a = ordered_json::array();
    for (const eng::Sprite* s : list) a.push_back(s ? s->name : "");
    return a;
  };
  j["PunchImage"] = names(h.PunchImage);
  j["KickImage"] = names(h.KickImage);
  j["GroundImage"] = names(h.GroundImage);
  j["SubmissionImage"] = names(h.SubmissionImage);
  return j;
}

// The fields to look at after the first frame, when the abilities have acted. Either pointer may
// be null, and its group of keys is then left out; with both null the result prints as null.
ordered_json AbilityTargets(const mma::HealthScript* h, const mma::InputScript* in) {
  ordered_json j;
  if (h) {
    j["ExtraBlockInt"] = h->ExtraBlockInt;
    j["ChanceOnClinch"] = h->ChanceOnClinch;
    j["OnCritStartWithBlock"] = h->OnCritStartWithBlock;
    j["GetStaminaBoostOnCriticalEvent"] = h->GetStaminaBoostOnCriticalEvent;
    j["GetStaminaBoostOnCombo"] = h->GetStaminaBoostOnCombo;
    j["RageWhenYouAreInCritical"] = h->RageWhenYouAreInCritical;
    j["Rage_When_You_Cause_Critcial_Bool"] = h->Rage_When_You_Cause_Critcial_Bool;
    j["ExtraTimeCriticalEventBool"] = h->ExtraTimeCriticalEventBool;
    j["ComboBoost_Gives_More_Damage"] = h->ComboBoost_Gives_More_Damage;
    j["Hits_25_InRow_GivesStaminaBoost"] = h->Hits_25_InRow_GivesStaminaBoost;
    j["Hits_30_InRow_Gives_SpecialPunch"] = h->Hits_30_InRow_Gives_SpecialPunch;
    j["Hits_30_Gives_extra_Combo"] = h->Hits_30_Gives_extra_Combo;
  }
  if (in) {
    j["DodgeChance"] = in->DodgeChance;
    j["BlockChanceF"] = in->BlockChanceF;
    j["ReducedStaminaCoost_Bool"] = in->ReducedStaminaCoost_Bool;
  }
  return j;
}

// DodgeChance and BlockChanceF are printed again by AbilityTargets after the first frame, so the
// two places show the value before and after.
ordered_json Input(const mma::InputScript& in) {
  ordered_json j;
  j["DodgeChance"] = in.DodgeChance;
  j["BlockChanceF"] = in.BlockChanceF;
  j["Multiplayerbool"] = in.Multiplayerbool;
  j["SuperPunchesF"] = in.SuperPunchesF;
  j["SuperKicksF"] = in.SuperKicksF;
  j["AttackListDmg2"] = in.AttackListDmg2;
  return j;
}

ordered_json TackleJson(const mma::Tackle& t) {
  ordered_json j;
  j["enabled"] = t.enabled();
  j["MultiplyDmgValue"] = t.MultiplyDmgValue;
  j["Damage_RegularPunches"] = t.Damage_RegularPunches;
  j["Player1SpeedF"] = t.Player1SpeedF;
  j["Player2SpeedF"] = t.Player2SpeedF;
  j["SubmissionList"] = t.SubmissionList;
  j["Damage_LeftElbow"] = t.Damage_LeftElbow;
  j["Damage_RightElbow"] = t.Damage_RightElbow;
  j["Damage_LeftGroundHammer"] = t.Damage_LeftGroundHammer;
  j["Damage_RightGroundHammer"] = t.Damage_RightGroundHammer;
  j["TakeDownDamageF"] = t.TakeDownDamageF;
  return j;
}

// Joins two sources: f is the stats object the set-up loaded, the rest is read from the live
// object's components. A component the object lacks gives no key, so a missing "AICombat" means
// the component isn't there, not that its values are zero. A null object gives JSON null.
ordered_json Fighter(eng::GameObject* o, const FighterStats* f) {
  ordered_json j;
  if (!o) return j;
  if (f) j["fighter"] = Stats(*f);
  j["scale"] = o->transform().localScale.x;
  // This is the animator's current parameter. The stats under "fighter" carry an IdleFloat as
  // well, so a difference between the two is visible.
  if (auto* a = On<eng::Animator>(o)) j["IdleFloat"] = a->GetFloat("IdleFloat");
  if (auto* h = On<mma::HealthScript>(o)) j["HealthScript"] = Health(*h);
  if (auto* in = On<mma::InputScript>(o)) j["InputScript"] = Input(*in);
  if (auto* t = On<mma::Tackle>(o)) j["Tackle"] = TackleJson(*t);
  if (auto* s = On<mma::SpecialAbillities>(o)) {
    ordered_json a;
    // Whether the component is switched on is printed beside its values, because the flags alone
    // don't tell whether it will run.
    a["enabled"] = s->enabled();
    for (int i = 0; i < FighterStats::kAbilityCount; ++i) a[FighterStats::kAbilityNames[i]] = s->Ability(i);
    j["SpecialAbillities"] = a;
  }
  if (auto* ai = On<mma::AICombat>(o)) {
    ordered_json a;
    a["Blockchance"] = ai->Blockchance;
    a["MoreAgressivF"] = ai->MoreAgressivF;
    a["noCounterAttacks"] = ai->noCounterAttacks;
    a["notSoSmart"] = ai->notSoSmart;
    a["MultiplayerBool"] = ai->MultiplayerBool;
    a["RandomGroundF"] = ai->RandomGroundF;
    a["GroundFighterInt"] = ai->GroundFighterInt;
    a["neededSpecialPunches"] = ai->neededSpecialPunches;
    a["SuperPunchesF"] = ai->SuperPunchesF;
    a["SuperKicksF"] = ai->SuperKicksF;
    a["TakeDownList"] = ai->TakeDownList;
    a["Player1SpeedF"] = ai->Player1SpeedF;
    a["Player2SpeedF"] = ai->Player2SpeedF;
    j["AICombat"] = a;
  }
  if (auto* m = On<mma::AIMovement>(o)) {
    ordered_json a;
    a["StartBlockChance"] = m->StartBlockChance;
    a["ToWeakToBlockMoreInt"] = m->ToWeakToBlockMoreInt;
    a["MediumDefensiv"] = m->MediumDefensiv;
    a["DefensivBool"] = m->DefensivBool;
    a["BigStepBackward_Bool"] = m->BigStepBackward_Bool;
    j["AIMovement"] = a;
  }
  return j;
}

// The set-up's own results come first, then what it left in the other components of the controller
// object. Keys with a prefix such as "StartScript." name the component the value was read from.
ordered_json Match(eng::GameObject* controller, const mma::SpawnScript& s) {
  ordered_json j;
  j["CheckGameMode"] = s.CheckGameMode;
  j["MultiplayerBool"] = s.MultiplayerBool;
  j["clashBool"] = s.clashBool;
  j["clashBronze"] = s.clashBronze;
  j["clashSilver"] = s.clashSilver;
  j["clashGold"] = s.clashGold;
  j["ChallangeBool"] = s.ChallangeBool;
  j["TournamentBool"] = s.TournamentBool;
  j["LeagueBool"] = s.LeagueBool;
  j["PlayOffsBool"] = s.PlayOffsBool;
  j["TotalStrengthP1"] = s.TotalStrengthP1;
  j["TotalStrengthP2"] = s.TotalStrengthP2;
  j["OverallMultiplicator"] = s.OverallMultiplicator;
  j["HealthP2"] = s.HealthP2;
  j["PowerP2"] = s.PowerP2;
  j["DefenceP2"] = s.DefenceP2;
  j["SpeedP2"] = s.SpeedP2;
  j["StaminaP2"] = s.StaminaP2;
  j["SpeedBoostF"] = s.SpeedBoostF;
  j["DamageBoostF"] = s.DamageBoostF;
  j["StaminaRegenF"] = s.StaminaRegenF;
  j["Load_All_Boosts"] = s.Load_All_Boosts;
  j["Agressiv"] = s.Agressiv;
  if (auto* m = On<mma::Load_Moves>(controller)) {
    j["DamageMultiplicator"] = m->DamageMultiplicator;
    // The player's special moves as the fight holds them, with the factor of a bought level.
    const std::string owner = s.Script_Prefab_Player1 ? s.Script_Prefab_Player1->Name : "";
    // Lists one group of moves, skipping entries without a Moves component, so the output can be
    // shorter than the list. BaseDamage is printed as the move holds it, with the level's factor
    // beside it as a separate figure.
    const auto moves = [&](const std::vector<eng::GameObject*>& list) {
      ordered_json a = ordered_json::array();
      for (eng::GameObject* o : list) {
        const Moves* move = On<Moves>(o);
        if (!move) continue;
        ordered_json e;
        e["Name"] = move->Name;
        e["BaseDamage"] = move->BaseDamage;
        int level = 0;
        // StoredMoveLevel fills level and says whether it found one. When it found none, the
        // LevelFactor key is left out instead of showing a factor for level 0.
        if (mma::StoredMoveLevel(owner, move->Name, level)) e["LevelFactor"] = mma::MoveLevelFactor(level);
        a.push_back(e);
      }
      return a;
    };
    j["MY_Punches"] = moves(m->MY_Punches);
    j["My_Kicks"] = moves(m->My_Kicks);
  }
  if (auto* c = On<mma::Controller>(controller)) {
    // The three Extra values below are read again after the first frame, under the same key names,
    // so a change made by an ability shows as a difference.
    j["Controller.TakeDownList"] = c->TakeDownList;
    j["Controller.ExtraBlockCounter"] = c->ExtraBlockCounter;
    j["Controller.ExtraBlockTime"] = c->ExtraBlockTime;
    j["Controller.ExtraTimeDodgeF"] = c->ExtraTimeDodgeF;
  }
  if (auto* t = On<mma::TouchScript>(controller)) j["TouchScript.BigStepBackward_Bool"] = t->BigStepBackward_Bool;
  if (auto* st = On<mma::StartScript>(controller)) {
    j["StartScript.WarmingUpList"] = st->WarmingUpList;
    j["StartScript.Player1AnimationWarmUpString"] = st->Player1AnimationWarmUpString;
    j["StartScript.Player2AnimationWarmUpString"] = st->Player2AnimationWarmUpString;
    j["StartScript.Player1SpeedF"] = st->Player1SpeedF;
    j["StartScript.Player2SpeedF"] = st->Player2SpeedF;
    j["StartScript.Player1_IdleFloat"] = st->Player1_IdleFloat;
    j["StartScript.Player2_IdleFloat"] = st->Player2_IdleFloat;
  }
  if (auto* e = On<mma::Ending>(controller)) j["Ending.BigCelebrationBool"] = e->BigCelebrationBool;
  // This component is reached through the set-up's own pointer, not looked up on the controller,
  // and the block is left out when that pointer is null.
  if (const mma::CornerMiniGame* c = s.AI_CornerMinigame) {
    ordered_json m;
    m["Multiplayerbool"] = c->Multiplayerbool;
    m["ArmbarDmg_P1"] = c->ArmbarDmg_P1;
    m["KneeBarDmg_P1"] = c->KneeBarDmg_P1;
    m["GuitineDmg_P1"] = c->GuitineDmg_P1;
    m["ExtraClinchTimeF"] = c->ExtraClinchTimeF;
    m["ExtraClinchTimeF_player2"] = c->ExtraClinchTimeF_player2;
    m["ExtraRegenClinch"] = c->ExtraRegenClinch;
    m["ExtraRegenClinch_Player2"] = c->ExtraRegenClinch_Player2;
    m["PlayerGetTackledContinue_Counter"] = c->PlayerGetTackledContinue_Counter;
    m["Player_On_Ground_Counter"] = c->Player_On_Ground_Counter;
    m["AI_TackleStrength"] = c->AI_TackleStrength;
    m["I_TackledownCounter"] = c->I_TackledownCounter;
    j["CornerMiniGame"] = m;
  }
  return j;
}
}  // namespace

// The order matters: the scratch stores come first, then the choice is written into them, then the
// scene loads and reads it. Since scratch is declared first it is destroyed last, on the error
// returns too, so the world is gone before the player's stores come back.
int DumpSetup(const SetupChoice& choice, std::ostream& out, std::ostream& err) {
  ScratchStores scratch;
  if (!scratch.ok()) {
    err << "error: can't make a scratch data folder\n";
    return 2;
  }
  WriteSetupChoice(choice);
  // Declared outside the block so that the collected values outlive the world they were read from.
  ordered_json j;
  {
    eng::World world(choice.seed);
    // The existence test comes first and short-circuits, so no load is tried for an unknown scene.
    if (!eng::World::SceneExists(kScene) || !world.LoadSceneNow(kScene)) {
      err << "error: the scene " << kScene << " is missing\n";
      return 2;
    }
    eng::GameObject* controller = world.Find("Controller");
    const mma::SpawnScript* spawn = On<mma::SpawnScript>(controller);
    // A name without a fighter shows up here as a null prefab pointer. Both names are printed, as
    // the check doesn't tell which one failed.
    if (!spawn || !spawn->Script_Prefab_Player1 || !spawn->Script_Prefab_Player2) {
      err << "error: the set-up found no fighter named '" << eng::Prefs::GetString("Player1") << "' or '"
          << eng::Prefs::GetString("Player2") << "'\n";
      return 2;
    }
    // Read back from the stores, not taken from the choice, so values the caller left empty show
    // what the fight really used.
    j["mode"] = eng::SaveFiles::LoadString("Current_GameMode.txt?tag=Name");
    j["Player1"] = eng::Prefs::GetString("Player1");
    j["Player2"] = eng::Prefs::GetString("Player2");
    // These three are taken before the step below; afterwards the first frame would already have
    // changed some of the numbers.
    j["setUp"] = Match(controller, *spawn);
    j["player1"] = Fighter(spawn->Player1, spawn->Script_Prefab_Player1);
    j["player2"] = Fighter(spawn->Player2, spawn->Script_Prefab_Player2);
    // The abilities take effect when their component first runs, in the fight's first frame.
    world.Step(1.0f / 60.0f);
    // Holds the second reading, after one step of a sixtieth of a second. Its keys repeat those
    // above wherever both readings print the same field.
    ordered_json first;
    first["player1"] = AbilityTargets(On<mma::HealthScript>(spawn->Player1), On<mma::InputScript>(spawn->Player1));
    first["player2"] = AbilityTargets(On<mma::HealthScript>(spawn->Player2), On<mma::InputScript>(spawn->Player2));
    if (auto* c = On<mma::Controller>(controller)) {
      first["Controller.ExtraBlockCounter"] = c->ExtraBlockCounter;
      first["Controller.ExtraBlockTime"] = c->ExtraBlockTime;
      first["Controller.ExtraTimeDodgeF"] = c->ExtraTimeDodgeF;
    }
    if (auto* t = On<mma::TouchScript>(controller)) first["TouchScript.BigStepBackward_Bool"] = t->BigStepBackward_Bool;
    if (const mma::CornerMiniGame* c = spawn->AI_CornerMinigame) {
      first["CornerMiniGame.ExtraClinchTimeF"] = c->ExtraClinchTimeF;
      first["CornerMiniGame.ExtraClinchTimeF_player2"] = c->ExtraClinchTimeF_player2;
      first["CornerMiniGame.ExtraRegenClinch"] = c->ExtraRegenClinch;
      first["CornerMiniGame.ExtraRegenClinch_Player2"] = c->ExtraRegenClinch_Player2;
    }
    // The two AI components are read for player 2 only; Fighter() would have listed them for
    // either side.
    if (auto* ai = On<mma::AICombat>(spawn->Player2)) first["AICombat.Blockchance"] = ai->Blockchance;
    if (auto* m = On<mma::AIMovement>(spawn->Player2)) {
      first["AIMovement.StartBlockChance"] = m->StartBlockChance;
      first["AIMovement.BigStepBackward_Bool"] = m->BigStepBackward_Bool;
    }
    j["firstFrame"] = first;
  }
  // Written once everything has succeeded, so an error return leaves out empty and puts its
  // message on err.
  out << j.dump(2) << '\n';
  return 0;
}

}  // namespace app
