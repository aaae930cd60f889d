/*
 * Runs the versus screen: it builds the browsable fighter lists, picks the pair for the current
 * game mode, draws both sides and sets the opponent's strength. Start fills the lists and passes
 * the mode to CheckGameMode, which raises the play-off, challenge or tournament flag before a
 * fighter is created, because CreatePlayer2 reads these flags through ApplyStrengthRules. The
 * player's side has to come first, since it sets Script_Prefab_Player1 and TotalStrengthPlayer1,
 * from which the opponent is scaled. Both create methods store the shown name in a preference, and
 * the quick fight opens with those names.
 */
#include "modes/SelectionScene.h"

#include <regex>

#include "fighters/FighterAppearance.h"
#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "fighters/LoadSpecialAbilities.h"
#include "fighters/NumberFormat.h"
#include "modes/GameMode.h"
#include "modes/LoadCustomPlayers.h"
#include "modes/OpponentStrength.h"
#include "online/CooldownTimer.h"
#include "online/CountryStrings.h"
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
#include "progression/Boosts.h"

namespace pref = mma::keys::pref;
namespace strength = opponent_strength;
using eng::Prefs;
using eng::SaveFiles;

namespace {

constexpr int kDefaultOpponent = 7;  // the eighth entry of the opponent list
constexpr const char* kOpponentRecord = fighter_record::kMultiplayerOpponent;
constexpr const char* kCurrentOpponent = mma::keys::FileOf<mma::keys::save::My_Cyber_League_Current_Opponent>;

void ShowSprite(eng::Image* image, const std::string& sprite) {
  if (image) image->SetSprite(sprite);
}

std::string WithoutDigits(const std::string& s) {
  // Static, so the pattern is compiled once and not for each name shown.
  static const std::regex digits("[0-9]");
  return std::regex_replace(s, digits, "");
}

FighterStats* StatsOf(eng::GameObject* o) { return o ? o->GetComponent<FighterStats>() : nullptr; }

// The long class word of a challenge or tournament mode ("LW_Challenge" -> "Lightweight").
std::string ClassWord(const std::string& mode) {
  // A mode without a weight class gives an empty word instead of a null access.
  const game_mode::WeightClass* words = game_mode::ClassOf(mode);
  return words ? words->longWord : "";
}

std::string MovesFile(const std::string& fighter) {
  return fighter_record::File(mma::keys::Named(mma::keys::save::ALL_MY_MOVES, fighter));
}

// The total is formatted from the unrounded sum, not from the five shown numbers, so the shown
// lines need not add up to it exactly.
void ShowFive(const strength::Five& s, eng::Text* health, eng::Text* stamina, eng::Text* power, eng::Text* defence,
              eng::Text* speed, eng::Text* total) {
  Show(health, FormatWhole(s.Health));
  Show(stamina, FormatWhole(s.Stamina));
  Show(power, FormatWhole(s.Power));
  Show(defence, FormatWhole(s.Defense));
  Show(speed, FormatWhole(s.Speed));
  Show(total, FormatWhole(s.Sum()));
}

}  // namespace

// Lays the saved record over a fresh copy of the template. It has to run before the copy goes to
// CreatePlayer1 or CreatePlayer2, which take their figures from the component. An object that is
// null or has no FighterStats is left alone.
void SelectionScene::Load_Saved_Script_Prefab_Player1_To_GO(eng::GameObject* PrefabGO,
                                                            const std::string& Player_SaveFileName) {
  if (FighterStats* f = StatsOf(PrefabGO)) fighter_record::Read(*f, Player_SaveFileName, fighter_record::kSelectionScreen);
}

void SelectionScene::SaveMultiplayerOppoenentStrenght(int StrenghtInt) {
  SaveFiles::Save(mma::keys::Entry<mma::keys::save::OpponentStrenght, "OpponentStrenght">, StrenghtInt);
}

// Works in three steps that depend on each other: collect the fighter templates, make the list
// copies, then open the mode. Only AllFighters is emptied first; the two browse lists are appended
// to, so entries they already hold stay in front.
void SelectionScene::Start() {
  eng::World& world = gameObject()->world();
  AllFighters.clear();
  for (const eng::Template* tpl : eng::Resources::LoadAll("Fighters")) {
    // Only templates with FighterStats on the root get in, which is why the loop further down can
    // dereference `listed` without a test.
    if (fighter_templates::ReadRootComponent<FighterStats>(*tpl)) AllFighters.push_back(tpl);
  }

  const auto* loader = GetComponent<LoadCustomPlayers>();
  const eng::Vec3 at = transform().position();
  const eng::Quat facing = transform().rotation();
  for (const eng::Template* tpl : AllFighters) {
    const auto listed = fighter_templates::ReadRootComponent<FighterStats>(*tpl);
    if (!listed->QuickFight || listed->Name == fighter_record::kMyLightweight) continue;
    eng::GameObject* copy = world.Instantiate(*tpl, at, facing);
    if (!StatsOf(copy)) continue;
    StatsOf(copy)->Weight_Classes();
    // Both lists take the same copy, not one each. A change to its stats on one side is therefore
    // a change on the other side too, and one object can be picked for both.
    Light_Weight_list.push_back(copy);
    Light_Weight_list_Player2.push_back(copy);
  }

  // An owned fighter is listed once on the player's side, as its saved copy.
  if (loader) {
    // An entry goes only when another object among the owned fighters has the same name; entries
    // flagged YourFighter stay. The removed copy is not destroyed, because the opponent's list
    // still holds it.
    std::erase_if(Light_Weight_list, [&](eng::GameObject* entry) {
      const FighterStats* f = StatsOf(entry);
      if (!f || f->YourFighter) return false;
      for (eng::GameObject* owned : loader->All_MY_Avaible_CustomFighters) {
        if (entry != owned && StatsOf(owned) && StatsOf(owned)->Name == f->Name) return true;
      }
      return false;
    });
  }

  // Comes last because the quick fight searches the lists filled above.
  if (game_mode::Exists()) CheckGameMode(game_mode::Read());
}

// Quick fight and online share one entry point, which tells them apart by MultiplayerBool and not
// by the mode string. The other modes have a fixed pair whose names come from the mode's save
// file, except that the play-off opponent comes from the "Player2" preference. A mode that matches
// no branch leaves both sides as they are.
void SelectionScene::CheckGameMode(const std::string& GameModeString) {
  const std::string& mode = GameModeString;
  if (mode == game_mode::kQuickFight || mode == game_mode::kMultiplayer) {
    ShowFighters_QuickFight();
  } else if (mode == game_mode::kCyberLeaguePlayOffs) {
    PlayOffsBool = true;
    ShowFixedPair(SaveFiles::LoadString(mma::keys::Entry<mma::keys::save::MY_Cyber_League, "Name">),
                  Prefs::GetString(pref::Player2));
  } else if (game_mode::IsChallenge(mode)) {
    // Set before ShowFixedPair: raised afterwards, it would come too late for the strength rule
    // that runs while the opponent is created.
    ChallangeBool = true;
    const std::string file = mma::keys::Named(mma::keys::save::MY_Challange_, ClassWord(mode));
    ShowFixedPair(SaveFiles::LoadString(mma::keys::Path(file, "Name")),
                  SaveFiles::LoadString(mma::keys::Path(file, "MyOpponent")));
  } else if (game_mode::IsTournament(mode)) {
    TournamentBool = true;
    const std::string file = mma::keys::Named(mma::keys::save::MY_Tournament_, ClassWord(mode));
    ShowFixedPair(SaveFiles::LoadString(mma::keys::Path(file, "Name")),
                  SaveFiles::LoadString(mma::keys::Path(file, "MyOpponent")));
  }
}

// Gives a copy that surely has FighterStats, or null for an empty name, an unknown template or a
// copy without the component. Callers can therefore use StatsOf on a non-null result without
// another test.
eng::GameObject* SelectionScene::SpawnFighter(const std::string& name) {
  const eng::Template* tpl = name.empty() ? nullptr : fighter_templates::LoadNamed("Fighters", name);
  if (!tpl) return nullptr;
  eng::GameObject* copy = gameObject()->world().Instantiate(*tpl, transform().position(), transform().rotation());
  return StatsOf(copy) ? copy : nullptr;
}

// The player goes first, with the record read in before CreatePlayer1, so that
// TotalStrengthPlayer1 holds the saved and boosted total when the opponent is scaled against it.
// The opponent gets no record: it starts from its template's stats. Each side is handled on its
// own, so a missing template on one does not stop the other.
void SelectionScene::ShowFixedPair(const std::string& playerName, const std::string& opponentName) {
  if (eng::GameObject* player = SpawnFighter(playerName)) {
    Load_Saved_Script_Prefab_Player1_To_GO(player, playerName);
    CreatePlayer1(player, Player1GO);
    RefreshBoosts();
  } else {
    eng::Log::Warning("Versus screen: no fighter template \"" + playerName + "\" for the player; the side stays empty");
  }
  if (eng::GameObject* opponent = SpawnFighter(opponentName)) {
    CreatePlayer2(opponent, Player2GO);
  } else {
    eng::Log::Warning("Versus screen: no fighter template \"" + opponentName +
                      "\" for the opponent; the side stays empty");
  }
}

void SelectionScene::ShowDefaultOpponent() {
  // The remainder below needs a list with at least one entry; five entries give 7 % 5 = 2, the
  // third fighter.
  if (Light_Weight_list_Player2.empty()) return;
  // A list shorter than eight entries wraps round to an entry it has.
  Player2Counter = kDefaultOpponent % static_cast<int>(Light_Weight_list_Player2.size());
  CreatePlayer2(Light_Weight_list_Player2[Player2Counter], Player2GO);
}

// Offline, the names of the last shown pair are looked up in the lists, with fallbacks when one is
// not there. Online, both fighters are spawned afresh and the lists are not used.
void SelectionScene::ShowFighters_QuickFight() {
  if (!MultiplayerBool) {
    const std::string player = Prefs::GetString(pref::Player1);
    if (!player.empty()) {
      eng::Log::Info(player);
      for (std::size_t i = 0; i < Light_Weight_list.size(); ++i) {
        const FighterStats* f = StatsOf(Light_Weight_list[i]);
        if (!f || f->Name != player) continue;
        // Holds the index plus one, so that 0 can mean that no entry matched: the first entry
        // gives 1. The loop runs on after a match, so with equal names the last one stays shown.
        FighterInt = static_cast<int>(i) + 1;
        WeightClass_Counter = 0;
        Player1Counter = static_cast<int>(i);
        CreatePlayer1(Light_Weight_list[i], Player1GO);
        RefreshBoosts();
      }
    }
    // Kept in a local because CreatePlayer2 overwrites the preference, while the tests below still
    // need the name the screen opened with.
    const std::string opponent = Prefs::GetString(pref::Player2);
    eng::Log::Info(opponent);
    if (!opponent.empty()) {
      for (std::size_t i = 0; i < Light_Weight_list_Player2.size(); ++i) {
        const FighterStats* f = StatsOf(Light_Weight_list_Player2[i]);
        if (!f || f->Name != opponent) continue;
        // Counts the matches: zero further down means that the stored name is not in the list.
        ++NoFighterFound;
        WeightClass_Counter_Player2 = 0;
        Player2Counter = static_cast<int>(i);
        CreatePlayer2(Light_Weight_list_Player2[i], Player2GO);
      }
    } else {
      ShowDefaultOpponent();
    }
    if (NoFighterFound == 0 && !opponent.empty()) ShowDefaultOpponent();
    // Without a usable player the swipe steps back one entry and shows it; from index 0 that is
    // the last one. The default opponent is then shown even if a stored opponent was found above.
    if (FighterInt == 0 || player.empty()) {
      Player1SwipeL();
      ShowDefaultOpponent();
    }
    return;
  }

  // Online: the player's online fighter against the generated opponent.
  const std::string opponentName = SaveFiles::LoadString(fighter_record::Path(kOpponentRecord, "Name"));
  // Spawned before the player but created after it, because the online stats are multiples of the
  // stats in Script_Prefab_Player1.
  eng::GameObject* opponent = SpawnOnlineOpponent(opponentName);

  eng::GameObject* player = SpawnFighter(fighter_record::kMyMultiplayer);
  if (player) {
    // The record has to be in place before CreatePlayer1 shows the figures and before ReadOurMoves
    // uses the name and style.
    Load_Saved_Script_Prefab_Player1_To_GO(player, StatsOf(player)->Name);
    CreatePlayer1(player, Player1GO);
    ReadOurMoves(*StatsOf(player));
  } else {
    eng::Log::Warning("Versus screen: no online fighter template; the player's side stays empty");
  }

  if (!opponent) {
    eng::Log::Warning("Versus screen: no fighter template \"" + opponentName +
                      "\" for the online opponent; the side stays empty");
  } else if (player) {
    // The record is read first and CreatePlayer2 then replaces the five stats with freshly drawn
    // ones; the other way round, the stored stats would overwrite the draw.
    Load_Saved_Script_Prefab_Player1_To_GO(opponent, kOpponentRecord);
    CreatePlayer2(opponent, Player2GO);
    ReadOpponentMoves(*StatsOf(opponent));
    // Removes the move levels left under this name, so that none from an earlier opponent remain
    // beside the ones the routine writes a second later.
    SaveFiles::Delete(MovesFile(StatsOf(opponent)->Name));
    StartRoutine("UpdateMovesOpponent", UpdateMovesOpponent(1.0f));
  }
  StartEnergyTimer();
}

eng::GameObject* SelectionScene::SpawnOnlineOpponent(const std::string& name) {
  if (eng::GameObject* copy = SpawnFighter(name)) return copy;
  // The generated opponent's template may sit in one of the fighter sub-folders.
  for (const char* folder : {"Fighters/Generic", "Fighters/LegendaryBoxer", "Fighters/RealBoxer", "Fighters/NotInCareer"}) {
    for (const eng::Template* tpl : eng::Resources::LoadAll(folder)) {
      if (!fighter_templates::ReadRootComponent<FighterStats>(*tpl)) continue;
      eng::GameObject* copy = gameObject()->world().Instantiate(*tpl, transform().position(), transform().rotation());
      if (StatsOf(copy)) return copy;
    }
  }
  return nullptr;
}

// Fills two lists that run in parallel: ourMoveLevels[i] belongs to ourMoves[i], and a move that
// cannot be read is left out of both. A move without a saved level counts as level 1, so a new
// fighter has an average of 1. UpdateMovesOpponent later uses the levels for that average.
void SelectionScene::ReadOurMoves(const FighterStats& player) {
  ourMoves.clear();
  ourMoveLevels.clear();
  const auto style = fighter_templates::ReadStyle(player.FightinStyle_String);
  if (!style) return;
  const std::string file = MovesFile(player.Name);
  const bool hasFile = SaveFiles::Exists(file);
  for (const std::string& path : style->Standup_List) {
    const auto move = fighter_templates::ReadMove(path);
    if (!move) continue;
    const std::string entry =
        fighter_record::Path(mma::keys::Named(mma::keys::save::ALL_MY_MOVES, player.Name), move->Name);
    ourMoves.push_back(*move);
    ourMoveLevels.push_back(hasFile && SaveFiles::Exists(entry) ? SaveFiles::LoadInt(entry) : 1);
  }
}

void SelectionScene::ReadOpponentMoves(const FighterStats& opponent) {
  opponentMoves.clear();
  // Fighting_Style is called on a copy because the parameter is const; the opponent itself stays
  // unchanged.
  FighterStats styled = opponent;
  styled.Fighting_Style();
  const auto style = fighter_templates::ReadStyle(styled.FightinStyle_String);
  if (!style) return;
  for (const std::string& path : style->Standup_List) {
    const auto move = fighter_templates::ReadMove(path);
    // "Clinch" is left out and so gets no level in the opponent's move file.
    if (move && move->Name != "Clinch") opponentMoves.push_back(*move);
  }
}

// Does nothing when the scene has no such object or the object has no timer. A timer that is
// already active is left running and not started a second time.
void SelectionScene::StartEnergyTimer() {
  eng::GameObject* object = gameObject()->world().Find("EnergyCooldownTimer");
  auto* timer = object ? object->GetComponent<CooldownTimer>() : nullptr;
  if (!timer) return;
  if (timer->activated) {
    eng::Log::Info("Already activated E.");
    return;
  }
  timer->StartTicking();
  eng::Log::Info("Not active");
}

// Draws and saves a level for each of the opponent's moves. For tier 2 and an average of 4 the
// range is 4 to 11 with the end excluded, so each move gets 4 to 10. Outside tiers 0 to 7 there is
// no range and level 0 is saved.
eng::Routine SelectionScene::UpdateMovesOpponent(float waitTime) {
  co_await eng::Wait::Seconds(waitTime);
  // Read after the wait, so the levels go to the opponent shown at that moment; without one the
  // routine ends.
  const FighterStats* opponent = Script_Prefab_Player2;
  if (!opponent) co_return;
  const int tier = Prefs::GetInt(pref::MultiplayerEvent);
  // The field is both fallback and result: with no levels read, the earlier average stays.
  ourMoveLevelAverage = strength::AverageLevel(ourMoveLevels, ourMoveLevelAverage);
  const auto range = strength::MoveLevelRange(tier, ourMoveLevelAverage);
  for (const Moves& move : opponentMoves) {
    int level = 0;
    if (range) {
      level = eng::Random::Range(range->lo, range->hi);
      eng::Log::Info("Move Level is " + std::to_string(level));
    }
    SaveFiles::Save(fighter_record::Path(mma::keys::Named(mma::keys::save::ALL_MY_MOVES, opponent->Name), move.Name),
                    level);
  }
}

// Browsing.

void SelectionScene::RefreshBoosts() {
  // Callers run this after CreatePlayer1, when Script_Prefab_Player1 and the "Player1" preference
  // already stand for the new fighter. The object is optional.
  if (!RecalcBoosts) return;
  if (auto* boosts = RecalcBoosts->GetComponent<Boosts>()) boosts->CalcAndShow_Boosts();
}

void SelectionScene::Player1SwipeL() {
  Check_WeightClass_Left(WeightClass_Counter);
  RefreshBoosts();
}

void SelectionScene::Player1SwipeR() {
  Check_WeightClass_Right(WeightClass_Counter);
  RefreshBoosts();
}

void SelectionScene::Player2SwipeL() { Check_WeightClass_Left_Player2(WeightClass_Counter_Player2); }

void SelectionScene::Player2SwipeR() { Check_WeightClass_Right_Player2(WeightClass_Counter_Player2); }

namespace {

// One browse step over a list: -1 or +1, wrapping at both ends.
int Step(int counter, int by, std::size_t size) {
  // The size is made signed first, because the counter can reach -1 and would compare as a huge
  // number against an unsigned size. With four entries, 0 steps back to 3 and 3 steps on to 0.
  // Stepping back in an empty list would give -1, so callers test for that.
  const int n = static_cast<int>(size);
  counter += by;
  if (counter < 0) counter = n - 1;
  if (counter >= n) counter = 0;
  return counter;
}

// The tabs' counter takes 0 and 1: every press toggles it.
int Toggle(int counter, int by) {
  // From 0, a step of -1 gives -1 and wraps to 1; from 1, a step of +1 gives 2 and wraps to 0.
  counter += by;
  if (counter < 0) counter = 1;
  if (counter > 1) counter = 0;
  return counter;
}

}  // namespace

// Only tab 0 has a list behind it. On tab 1 the step does nothing, and the fighter shown before
// stays along with its counter. The other three steps follow the same rule.
void SelectionScene::Check_WeightClass_Left(int Weight_C_Counter) {
  if (Weight_C_Counter != 0 || Light_Weight_list.empty()) return;
  Player1Counter = Step(Player1Counter, -1, Light_Weight_list.size());
  CreatePlayer1(Light_Weight_list[Player1Counter], Player1GO);
}

void SelectionScene::Check_WeightClass_Right(int Weight_C_Counter) {
  if (Weight_C_Counter != 0 || Light_Weight_list.empty()) return;
  Player1Counter = Step(Player1Counter, 1, Light_Weight_list.size());
  CreatePlayer1(Light_Weight_list[Player1Counter], Player1GO);
}

void SelectionScene::Check_WeightClass_Left_Player2(int Weight_C_Counter) {
  if (Weight_C_Counter != 0 || Light_Weight_list_Player2.empty()) return;
  Player2Counter = Step(Player2Counter, -1, Light_Weight_list_Player2.size());
  CreatePlayer2(Light_Weight_list_Player2[Player2Counter], Player2GO);
}

void SelectionScene::Check_WeightClass_Right_Player2(int Weight_C_Counter) {
  if (Weight_C_Counter != 0 || Light_Weight_list_Player2.empty()) return;
  Player2Counter = Step(Player2Counter, 1, Light_Weight_list_Player2.size());
  CreatePlayer2(Light_Weight_list_Player2[Player2Counter], Player2GO);
}

// Switching the tab also steps the list: coming back from 1 to 0 moves on to the neighbouring
// fighter, while going from 0 to 1 leaves the fighter as it is. The boosts are refreshed in both
// cases.
void SelectionScene::SwipeL_WeightClass_player1() {
  WeightClass_Counter = Toggle(WeightClass_Counter, -1);
  Player1SwipeL();
}

void SelectionScene::SwipeR_WeightClass_player1() {
  WeightClass_Counter = Toggle(WeightClass_Counter, 1);
  Player1SwipeR();
}

void SelectionScene::SwipeL_WeightClass_player2() {
  WeightClass_Counter_Player2 = Toggle(WeightClass_Counter_Player2, -1);
  Check_WeightClass_Right_Player2(WeightClass_Counter_Player2);
}

void SelectionScene::SwipeR_WeightClass_player2() {
  WeightClass_Counter_Player2 = Toggle(WeightClass_Counter_Player2, 1);
  Check_WeightClass_Right_Player2(WeightClass_Counter_Player2);
}

// Showing a side.

std::string SelectionScene::CountryNameOf(const std::string& code, const std::string& fallback) {
  auto* names = GetComponent<CountryStrings>();
  // Only a known code takes the lookup's name: the field still holds the other side's otherwise.
  if (!names || !CountryStrings::NameOf(code)) return fallback;
  // The lookup leaves its answer in the component's CountryString, which both sides share, so it
  // is read straight after the call.
  names->GiveMeCountrySting(code);
  return names->CountryString;
}

// Replaces the model standing at the holder. The old one is destroyed before anything can fail,
// and null comes back when no new one is made. The caller has to store the result in either case,
// or it would keep a pointer to the destroyed model and destroy it again next time.
eng::GameObject* SelectionScene::ShowPreview(FighterStats& f, eng::GameObject* holder, eng::GameObject* previous,
                                             const char* controller) {
  eng::World& world = gameObject()->world();
  if (previous) world.Destroy(previous);
  if (!holder) return nullptr;
  const eng::Template* tpl = fighter_templates::LoadNamed("PrefabMeshes", f.Prefab_MeshName);
  if (!tpl) return nullptr;
  eng::Transform& at = holder->transform();
  eng::GameObject* model = world.Instantiate(*tpl, at.position(), at.rotation());
  if (!model) return nullptr;
  // Made a child before it is dressed, as this screen always did.
  eng::GameObject* mesh = eng::FindDeepChild(*model, "Mesh");
  model->transform().SetParent(&at);
  // Set after the parent, as the scale is relative to the holder.
  model->transform().localScale = eng::Vec3::One();
  // A model without a "Mesh" child passes a null renderer here.
  ChangeTextures(mesh ? mesh->GetComponent<eng::SkinnedMeshRenderer>() : nullptr, f, model, appearance::Preview());
  if (auto* animator = model->GetComponentInChildren<eng::Animator>(true)) {
    animator->SetController(controller);
    animator->applyRootMotion = true;
    animator->SetEnabled(true);
  }
  if (auto* anchor = holder->GetComponent<eng::Animator>()) anchor->Rebind();
  // Switched off and on again so that the holder is enabled afresh with the new model; it ends up
  // active whatever it was before.
  holder->SetActive(false);
  holder->SetActive(true);
  return model;
}

// Puts a fighter on the player's side and makes it the base for the opponent's strength. A list
// entry without FighterStats changes nothing, so the side keeps what it showed.
void SelectionScene::CreatePlayer1(eng::GameObject* List_Player, eng::GameObject* Player_GO) {
  FighterStats* f = StatsOf(List_Player);
  if (!f) return;
  Script_Prefab_Player1 = f;
  // There can be two ability panels, one on this object and one on LoadSpecialAbilltiesScript;
  // each one present is updated.
  if (auto* panel = GetComponent<mma::LoadSpecialAbilities>()) panel->ShowAbilitesPlayer1(f);
  if (LoadSpecialAbilltiesScript) {
    if (auto* panel = LoadSpecialAbilltiesScript->GetComponent<mma::LoadSpecialAbilities>()) panel->ShowAbilitesPlayer1(f);
  }

  const float permanent = static_cast<float>(Prefs::GetInt(Boosts::PermanentKey(f->Name)));
  // The boost is a percentage that goes into the shown figures only: 150 with a boost of 10 is
  // shown as 165, while f->Health stays 150. Writing it back would add the boost again each time
  // the fighter is shown.
  const auto boosted = [&](float v) { return v + v * permanent / 100; };
  Show(Player1Health, FormatWhole(boosted(f->Health)));
  Show(Player1Stamina, FormatWhole(boosted(f->Stamina)));
  Show(Player1Power, FormatWhole(boosted(f->Power)));
  Show(Player1Defence, FormatWhole(boosted(f->Defense)));
  Show(Player1Speed, FormatWhole(boosted(f->Speed)));
  // Kept with the boost, so the challenge and tournament rules scale the opponent to the total the
  // player sees.
  TotalStrengthPlayer1 = boosted(f->TotalStrength());
  Show(Player1TotalStrength, FormatWhole(TotalStrengthPlayer1));

  Show(Player1Country, f->CountryName);
  if (UnlockBorder_Challenge) UnlockBorder_Challenge->SetActive(false);
  f->Fighting_Style();
  Show(Player1Style, f->FightinStyle_String);
  Show(Player1Name, WithoutDigits(f->ShownName));
  Show(Player1SurName, WithoutDigits(f->Surname));
  if (MultiplayerBool) {
    // Online, flag and country come from the code in the saved record and the surname gives way to
    // the user name. The country text set above serves as fallback when the code is unknown.
    const std::string code = SaveFiles::LoadString(fighter_record::Path(fighter_record::kMyMultiplayer, "CountryName"));
    ShowSprite(Player1FlagImage, "Flags/" + code);
    Show(Player1SurName, Prefs::GetString(pref::MP_USERNAME));
    if (Player1Country) Player1Country->text = CountryNameOf(code, Player1Country->text);
  } else {
    ShowSprite(Player1FlagImage, "Flags/" + f->CountryName);
  }
  f->Weight_Classes();
  ShowSprite(Player1WeightClassImage, "Weights/" + f->WeightClassString);
  if (Player1WeightClassImage) ShowSprite(Player1_WeightClassImage, "Weights/" + f->WeightClassString);

  // The returned model, or null, takes the place of the destroyed one.
  PreviousPlayer1GO = ShowPreview(*f, Player_GO, PreviousPlayer1GO, "SelectionAnimP1");
  // The quick fight looks this name up when it opens again, and SaveFighter uses it as the name of
  // the record it writes.
  Prefs::SetString(pref::Player1, f->Name);
}

void SelectionScene::CreatePlayer2(eng::GameObject* List_Player, eng::GameObject* Player_GO) {
  FighterStats* f = StatsOf(List_Player);
  if (!f) return;
  // Set before ApplyStrengthRules, because the play-off rule takes the opponent from this field
  // and not from a parameter.
  Script_Prefab_Player2 = f;
  if (auto* panel = GetComponent<mma::LoadSpecialAbilities>()) panel->ShowAbilitesPlayer2(f);
  if (LoadSpecialAbilltiesScript) {
    if (auto* panel = LoadSpecialAbilltiesScript->GetComponent<mma::LoadSpecialAbilities>()) panel->ShowAbilitesPlayer2(f);
  }

  ApplyStrengthRules(*f);
  // The play-off rule has already shown its own figures and left the fighter's stats as they were;
  // showing them here would replace the computed values with the unscaled ones.
  if (!PlayOffsBool) {
    ShowFive(strength::Of(*f), Player2Health, Player2Stamina, Player2Power, Player2Defence, Player2Speed,
             Player2TotalStrength);
  }

  Show(Player2Country, f->CountryName);
  f->Fighting_Style();
  Show(Player2Style, f->FightinStyle_String);
  Show(Player2Name, WithoutDigits(f->ShownName));
  Show(Player2SurName, WithoutDigits(f->Surname));
  if (MultiplayerBool) {
    const std::string code = SaveFiles::LoadString(fighter_record::Path(kOpponentRecord, "CountryName"));
    ShowSprite(Player2FlagImage, "Flags/" + code);
    if (Player2Country) Player2Country->text = CountryNameOf(code, Player2Country->text);
  } else {
    ShowSprite(Player2FlagImage, "Flags/" + f->CountryName);
  }
  f->Weight_Classes();
  ShowSprite(Player2WeightClassImage, "Weights/" + f->WeightClassString);
  if (Player2WeightClassImage) ShowSprite(Player2_WeightClassImage, "Weights/" + f->WeightClassString);

  PreviousPlayer2GO = ShowPreview(*f, Player_GO, PreviousPlayer2GO, "SelectionAnimP2");
  eng::Log::Info(f->Name);
  Prefs::SetString(pref::Player2, f->Name);
}

// The opponent's strength, by the screen's flags in this order.

void SelectionScene::ApplyStrengthRules(FighterStats& opponent) {
  // Runs each time an opponent is created, so browsing online draws new stats at every step. The
  // challenge and tournament rules scale to a total and not by a fixed factor, so applying one
  // again to the same fighter does not build up.
  if (PlayOffsBool) CalcCurrentOpponentStrength();
  if (ChallangeBool) {
    const int stage = Prefs::GetInt(pref::My_Slected_Opponent_Stage);
    // At stage 5 and a shown player total of 1000, the opponent's stats are scaled to add up to
    // 1450.
    strength::ScaleToTotal(opponent, strength::ChallengeFactor(stage) * TotalStrengthPlayer1);
  }
  if (TournamentBool) {
    const int round = Prefs::GetInt(pref::My_Slected_Opponent_Stage_Tournament);
    const int draw = eng::Random::Range(0, 10);
    Prefs::SetInt(pref::Player2_Tournament_Strength, draw);
    // Round 2 with a draw of 0 gives 0.2 * 2 + 1.1 = 1.5, so a player total of 1000 makes an
    // opponent of 1500.
    strength::ScaleToTotal(opponent, strength::TournamentFactor(draw, round) * TotalStrengthPlayer1);
  }
  if (MultiplayerBool && Script_Prefab_Player1) {
    // The upper end is excluded: the draw is 0, 1 or 2, which matches the values of the enum.
    const auto c = static_cast<strength::OnlineCase>(eng::Random::Range(0, 3));
    bool ridiculous = false;
    float f = 0;
    switch (c) {
      case strength::OnlineCase::Stronger:
        // Draws 0 to 100, so six of the 101 values lead to the higher range of factors.
        ridiculous = eng::Random::Range(0, 101) >= 95;
        f = ridiculous ? eng::Random::Range(1.2f, 1.3f) : eng::Random::Range(1.1f, 1.2f);
        break;
      case strength::OnlineCase::Similar:
        f = eng::Random::Range(0.95f, 1.05f);
        break;
      case strength::OnlineCase::Weaker:
        f = eng::Random::Range(0.8f, 0.95f);
        break;
    }
    eng::Log::Info(strength::OnlineCaseLine(c, ridiculous));
    // Starts from the fighter's plain stats, without the permanent boost that the player's side
    // shows.
    const strength::OnlineStats s = strength::Online(strength::Of(*Script_Prefab_Player1), c, f);
    const auto record = [](const char* tag) { return fighter_record::Path(kOpponentRecord, tag); };
    // The record gets the values from before the clamp: a Health of 1900 at 1.2 is saved as 2280,
    // while 2000 is what the opponent fights with and what goes into the preferences below.
    SaveFiles::Save(record("Health"), s.record.Health);
    SaveFiles::Save(record("Stamina"), s.record.Stamina);
    SaveFiles::Save(record("Power"), s.record.Power);
    SaveFiles::Save(record("Defense"), s.record.Defense);
    SaveFiles::Save(record("Speed"), s.record.Speed);
    // Written into the component, so that CreatePlayer2 shows the clamped values right after this.
    strength::Apply(opponent, s.fought);
    Prefs::SetFloat(pref::Fake_Health, s.fought.Health);
    Prefs::SetFloat(pref::Fake_Stamina, s.fought.Stamina);
    Prefs::SetFloat(pref::Fake_Power, s.fought.Power);
    Prefs::SetFloat(pref::Fake_Defence, s.fought.Defense);
    Prefs::SetFloat(pref::Fake_Speed, s.fought.Speed);
  }
}

namespace {

std::string CurrentOpponentTag(const char* tag) {
  return mma::keys::Path(mma::keys::save::My_Cyber_League_Current_Opponent, tag);
}

}  // namespace

// Collects the inputs, lets the play-off rule decide and then shows and stores the result. The
// opponent's own stats are only read, so its loaded total is the same at the next call. Without
// both fighters it does nothing.
void SelectionScene::CalcCurrentOpponentStrength() {
  const FighterStats* player = Script_Prefab_Player1;
  const FighterStats* opponent = Script_Prefab_Player2;
  if (!player || !opponent) return;
  strength::PlayOffInputs in;
  in.player = strength::Of(*player);
  in.permanent = static_cast<float>(Prefs::GetInt(Boosts::PermanentKey(player->Name)));
  in.own = player->YourFighter;
  in.opponentTotal = opponent->TotalStrength();
  in.opponentName = opponent->Name;
  // With no file the optional stays empty, which makes PlayOff take its created path.
  if (SaveFiles::Exists(kCurrentOpponent)) {
    strength::PlayOffFile file;
    file.OurTotal = SaveFiles::LoadFloat(CurrentOpponentTag("OurTotal"));
    // The league screen stores the id as a number: read as text it names no fighter, so the
    // values are computed again.
    file.FighterID = SaveFiles::LoadString(CurrentOpponentTag("FighterID"));
    file.RNG = SaveFiles::LoadFloat(CurrentOpponentTag("RNG"));
    file.stats = {SaveFiles::LoadFloat(CurrentOpponentTag("Health")), SaveFiles::LoadFloat(CurrentOpponentTag("Stamina")),
                  SaveFiles::LoadFloat(CurrentOpponentTag("Power")), SaveFiles::LoadFloat(CurrentOpponentTag("Defense")),
                  SaveFiles::LoadFloat(CurrentOpponentTag("Speed"))};
    in.file = file;
  }
  // The totals are needed before the draw, because the case decides its range: 0.9 to 1.0 for a
  // weaker opponent, 1.01 to 1.05 otherwise.
  const strength::PlayOffTotals totals = strength::PlayOffTotalsOf(in);
  eng::Log::Info(totals.weaker ? "Current opponent is weaker than you!" : "Current opponent is stronger than you!");
  const strength::FloatRange range = strength::PlayOffDrawRange(totals.weaker);
  // The draw is made even when the stored values are kept, so the seeded sequence moves on by one
  // in either case.
  const strength::PlayOffResult r = strength::PlayOff(in, eng::Random::Range(range.lo, range.hi));

  ShowFive(r.stats, Player2Health, Player2Stamina, Player2Power, Player2Defence, Player2Speed, Player2TotalStrength);
  if (r.path == strength::PlayOffPath::Kept) {
    eng::Log::Info("RNG file does exist, values are the same, so no change!");
  } else {
    // These values belong together: the next call compares OurTotal and FighterID and, when both
    // match, shows the five stored stats without computing them again.
    SaveFiles::Batch([&] {
      SaveFiles::Save(CurrentOpponentTag("OurTotal"), r.write.OurTotal);
      SaveFiles::Save(CurrentOpponentTag("FighterID"), r.write.FighterID);
      // Skipped when a recompute finds a stronger opponent; the multiplier already in the file
      // then stays.
      if (r.writeRng) SaveFiles::Save(CurrentOpponentTag("RNG"), r.write.RNG);
      SaveFiles::Save(CurrentOpponentTag("Health"), r.stats.Health);
      SaveFiles::Save(CurrentOpponentTag("Stamina"), r.stats.Stamina);
      SaveFiles::Save(CurrentOpponentTag("Defense"), r.stats.Defense);
      SaveFiles::Save(CurrentOpponentTag("Power"), r.stats.Power);
      SaveFiles::Save(CurrentOpponentTag("Speed"), r.stats.Speed);
      SaveFiles::Save(CurrentOpponentTag("Total"), r.stats.Sum());
    });
    eng::Log::Info(r.path == strength::PlayOffPath::Created ? "RNG file does not exist, created one!"
                                                            : "RNG file does exist but our values have changed, updated it!");
  }
  eng::Log::Info("Values are next: " + std::to_string(totals.multiplier));
}

// Makes fields and methods reachable by name. Script_Prefab_Player1, Script_Prefab_Player2 and
// TotalStrengthPlayer1 are not listed: CreatePlayer1 and CreatePlayer2 fill them.
MMA_REGISTER_COMPONENT(SelectionScene) {
  b.Field("ourMoveLevels", &SelectionScene::ourMoveLevels)
      .Field("ourMoveLevelAverage", &SelectionScene::ourMoveLevelAverage)
      .Field("PlayOffsBool", &SelectionScene::PlayOffsBool)
      .Field("MultiplayerBool", &SelectionScene::MultiplayerBool)
      .Field("Player1GO", &SelectionScene::Player1GO)
      .Field("Player2GO", &SelectionScene::Player2GO)
      .Field("Player1Name", &SelectionScene::Player1Name)
      .Field("Player1SurName", &SelectionScene::Player1SurName)
      .Field("Player1Power", &SelectionScene::Player1Power)
      .Field("Player1Health", &SelectionScene::Player1Health)
      .Field("Player1Speed", &SelectionScene::Player1Speed)
      .Field("Player1Stamina", &SelectionScene::Player1Stamina)
      .Field("Player1Defence", &SelectionScene::Player1Defence)
      .Field("Player1TotalStrength", &SelectionScene::Player1TotalStrength)
      .Field("Player1Country", &SelectionScene::Player1Country)
      .Field("Player1Style", &SelectionScene::Player1Style)
      .Field("Player1WeightClassImage", &SelectionScene::Player1WeightClassImage)
      .Field("Player1FlagImage", &SelectionScene::Player1FlagImage)
      .Field("Player1Counter", &SelectionScene::Player1Counter)
      .Field("PreviousPlayer1GO", &SelectionScene::PreviousPlayer1GO)
      .Field("Player2Name", &SelectionScene::Player2Name)
      .Field("Player2SurName", &SelectionScene::Player2SurName)
      .Field("Player2Power", &SelectionScene::Player2Power)
      .Field("Player2Health", &SelectionScene::Player2Health)
      .Field("Player2Speed", &SelectionScene::Player2Speed)
      .Field("Player2Stamina", &SelectionScene::Player2Stamina)
      .Field("Player2Defence", &SelectionScene::Player2Defence)
      .Field("Player2TotalStrength", &SelectionScene::Player2TotalStrength)
      .Field("Player2Country", &SelectionScene::Player2Country)
      .Field("Player2Style", &SelectionScene::Player2Style)
      .Field("Player2WeightClassImage", &SelectionScene::Player2WeightClassImage)
      .Field("Player2FlagImage", &SelectionScene::Player2FlagImage)
      .Field("Player2Counter", &SelectionScene::Player2Counter)
      .Field("PreviousPlayer2GO", &SelectionScene::PreviousPlayer2GO)
      .Field("UnlockBorder_Challenge", &SelectionScene::UnlockBorder_Challenge)
      .Field("Light_Weight_list", &SelectionScene::Light_Weight_list)
      .Field("Light_Weight_list_Player2", &SelectionScene::Light_Weight_list_Player2)
      .Field("LoadSpecialAbilltiesScript", &SelectionScene::LoadSpecialAbilltiesScript)
      .Field("ChallangeBool", &SelectionScene::ChallangeBool)
      .Field("TournamentBool", &SelectionScene::TournamentBool)
      .Field("RecalcBoosts", &SelectionScene::RecalcBoosts)
      .Field("WeightClass_Counter", &SelectionScene::WeightClass_Counter)
      .Field("Player1_WeightClassImage", &SelectionScene::Player1_WeightClassImage)
      .Field("WeightClass_Counter_Player2", &SelectionScene::WeightClass_Counter_Player2)
      .Field("Player2_WeightClassImage", &SelectionScene::Player2_WeightClassImage);
  // CalcCurrentOpponentStrength can also be called by name, so it may run before either side is
  // set; its null test covers that.
  b.Method("ShowFighters_QuickFight", &SelectionScene::ShowFighters_QuickFight)
      .Method("Player1SwipeL", &SelectionScene::Player1SwipeL)
      .Method("Player1SwipeR", &SelectionScene::Player1SwipeR)
      .Method("Player2SwipeL", &SelectionScene::Player2SwipeL)
      .Method("Player2SwipeR", &SelectionScene::Player2SwipeR)
      .Method("SwipeL_WeightClass_player1", &SelectionScene::SwipeL_WeightClass_player1)
      .Method("SwipeR_WeightClass_player1", &SelectionScene::SwipeR_WeightClass_player1)
      .Method("SwipeL_WeightClass_player2", &SelectionScene::SwipeL_WeightClass_player2)
      .Method("SwipeR_WeightClass_player2", &SelectionScene::SwipeR_WeightClass_player2)
      .Method("Check_WeightClass_Left", &SelectionScene::Check_WeightClass_Left)
      .Method("Check_WeightClass_Right", &SelectionScene::Check_WeightClass_Right)
      .Method("Check_WeightClass_Left_Player2", &SelectionScene::Check_WeightClass_Left_Player2)
      .Method("Check_WeightClass_Right_Player2", &SelectionScene::Check_WeightClass_Right_Player2)
      .Method("CalcCurrentOpponentStrength", &SelectionScene::CalcCurrentOpponentStrength)
      .Method("SaveMultiplayerOppoenentStrenght", &SelectionScene::SaveMultiplayerOppoenentStrenght);
}
