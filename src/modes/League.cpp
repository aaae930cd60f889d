/*
 * Runs one league of sixteen rows, from the draw to the prize after fifteen matchdays. Start
 * copies the templates, brings up the player's fighter and launches one of two routines:
 * AddPlayerToLeague after a fresh Draw, or LoadLeague when the opponents file already exists. Both
 * lead to MatchMaker, which sets the next opponent, books the simulated pairings and hands over to
 * EndOfLeague once the last matchday is played. FindPlayerInLeaderBoard then turns the player's
 * position into gold. The save cells and activeFighters stay in row order, while leaderboard is
 * sorted by points, so after ranking its index is a position and no longer a row.
 */
#include "modes/League.h"

#include <algorithm>
#include <cmath>

#include "fighters/FighterAppearance.h"
#include "fighters/FighterRecord.h"
#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "fighters/NumberFormat.h"
#include "modes/GameMode.h"
#include "modes/OpponentStrength.h"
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
#include "platform/Transform.h"
#include "platform/World.h"
#include "progression/Boosts.h"

using eng::Prefs;
using eng::SaveFiles;
namespace pref = mma::keys::pref;

// A key absent from the JSON leaves an empty string or 0, so a partial row still loads.
void from_json(const eng::Json& j, League_Leaderboard& row) {
  row.fighterName = j.value("fighterName", std::string());
  row.fighterSurname = j.value("fighterSurname", std::string());
  row.templateName = j.value("templateName", std::string());
  row.matchesWon = j.value("matchesWon", 0);
  row.matchesLost = j.value("matchesLost", 0);
  row.totalPoints = j.value("totalPoints", 0);
  row.matchesPlayed = j.value("matchesPlayed", 0);
}

namespace league_table {

// The row number is appended straight to the tag, so Cell("Points", 3) addresses the tag Points3.
// Draw, the loaders and the simulation must spell a tag alike to meet in the same cell.
std::string Cell(const char* tag, int row) {
  return mma::keys::Path(mma::keys::save::My_Cyber_League_Opponents, tag + std::to_string(row));
}

namespace {
// Matchday r: the player's opponent, then the seven computer pairings simulated at stage r.
struct MatchDay {
  int playerOpponent;
  std::array<Pairing, 7> pairings;
};
// In each line the opponent and the fourteen paired rows together cover rows 0 to 14 exactly once,
// so nobody plays twice or sits out on a matchday; row 15, the player, is implied. The fifteen
// opponents are all different. An edit has to keep both properties.
constexpr std::array<MatchDay, kMatchDays> kSchedule = {{
    {14, {{{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}}}},
    {1, {{{13, 14}, {11, 12}, {9, 10}, {7, 8}, {5, 6}, {3, 4}, {0, 2}}}},
    {13, {{{2, 1}, {4, 0}, {6, 3}, {8, 5}, {10, 7}, {12, 9}, {14, 11}}}},
    {11, {{{1, 13}, {9, 14}, {7, 12}, {5, 10}, {3, 8}, {0, 6}, {2, 4}}}},
    {9, {{{4, 1}, {6, 2}, {8, 0}, {10, 3}, {12, 5}, {14, 7}, {13, 11}}}},
    {7, {{{1, 11}, {9, 13}, {5, 14}, {3, 12}, {0, 10}, {2, 8}, {4, 6}}}},
    {5, {{{6, 1}, {8, 4}, {10, 2}, {12, 0}, {14, 3}, {13, 7}, {11, 9}}}},
    {3, {{{1, 9}, {7, 11}, {5, 13}, {0, 14}, {2, 12}, {4, 10}, {6, 8}}}},
    {0, {{{8, 1}, {10, 6}, {12, 4}, {14, 2}, {13, 3}, {11, 5}, {9, 7}}}},
    {2, {{{1, 7}, {5, 9}, {3, 11}, {0, 13}, {4, 14}, {6, 12}, {8, 10}}}},
    {4, {{{10, 1}, {12, 8}, {14, 6}, {13, 2}, {11, 0}, {9, 3}, {7, 5}}}},
    {6, {{{1, 5}, {3, 7}, {0, 9}, {2, 11}, {4, 13}, {8, 14}, {10, 12}}}},
    {8, {{{12, 1}, {14, 10}, {13, 6}, {11, 4}, {9, 2}, {7, 0}, {5, 3}}}},
    {10, {{{1, 3}, {0, 5}, {2, 7}, {4, 9}, {6, 11}, {8, 13}, {12, 14}}}},
    {12, {{{14, 1}, {13, 10}, {11, 8}, {9, 6}, {7, 4}, {5, 2}, {3, 0}}}},
}};
}  // namespace

// A stage outside 0 to 14 makes at() throw; a negative one turns into a huge index through the
// cast and throws as well. MatchMaker checks the range first.
int PlayerOpponentAt(int stage) { return kSchedule.at(static_cast<std::size_t>(stage)).playerOpponent; }

// Matchdays count from 1 and the schedule from 0, hence the minus one: matchday 1 reads the first
// line, whose opponent is row 14 and whose first pairing is 0 against 1. Matchday 0 throws.
const std::array<Pairing, 7>& ComputerPairings(int matchDay) {
  return kSchedule.at(static_cast<std::size_t>(matchDay - 1)).pairings;
}

// The two literal names are compared with the template name, not the shown name. Own fighters are
// left out here too, so the player's fighter can join only through AddPlayerToLeague.
bool Eligible(const FighterStats& f) {
  return !f.notForLeague && !f.YourFighter && f.Name != "MultiplayerOpponent" && f.Name != "My_Multiplayer_Fighter";
}

// The first wins when it is the stronger and the favourite prevails, or when it is the weaker and
// the favourite fails. With 300 against 250, a roll of 40 gives true == true and the first wins; a
// roll of 10 gives true == false and the second wins. Rolls 0 to 14, 15 of the 101 values, are
// upsets.
bool FirstWins(float ta, float tb, int roll) {
  const bool firstStronger = ta > tb;
  const bool favouriteWins = roll >= 15;
  return firstStronger == favouriteWins;
}

// Rows with equal points keep the order they came in. SyncDataLoad refills the table in row order
// before calling this, so the player in row 15 ends up below every computer fighter with the same
// points.
void Rank(std::array<League_Leaderboard, kRows>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const League_Leaderboard& x, const League_Leaderboard& y) {
    return x.totalPoints > y.totalPoints;
  });
}

// The parameters come as permanent, level, but Boosts::Boosted takes level before permanent. Both
// are ints, so a swapped call would still compile. The sum is kept in double and narrowed once at
// the end.
float BoostedStrength(const FighterStats& f, int permanent, int level) {
  double sum = 0;
  for (float x : {f.Health, f.Power, f.Speed, f.Stamina, f.Defense}) sum += Boosts::Boosted(x, level, permanent);
  return static_cast<float>(sum);
}

int RoundEven(double v) {
  // Converting a NaN or an infinity to int is undefined, so such values become 0 before the cast.
  if (!std::isfinite(v)) return 0;
  // The clamp keeps the value inside the range of a 32-bit int, so the cast cannot overflow.
  // nearbyint follows the current rounding mode, which by default sends halves to the even
  // neighbour: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(std::clamp(v, -2.0e9, 2.0e9)));
}

}  // namespace league_table

namespace lt = league_table;

namespace {
constexpr eng::Color kHighlight{1, 0.92156863f, 0.015686275f, 1};

// An index beyond the list is ignored, so a scene that wires fewer than sixteen texts shows a
// shorter table instead of reading past the end.
void PutAt(const std::vector<eng::Text*>& list, int i, const std::string& value) {
  if (i >= 0 && i < static_cast<int>(list.size())) eng::Show(list[static_cast<std::size_t>(i)], value);
}
int ReadCell(const char* tag, int row) { return SaveFiles::LoadInt(lt::Cell(tag, row)); }
void WriteCell(const char* tag, int row, int value) { SaveFiles::Save(lt::Cell(tag, row), value); }
std::string FullName(const FighterStats& f) { return f.ShownName + " " + f.Surname; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening

void League::Start() {
  // A stored 1 means the computer pairings of the current stage are already booked. AI_FightMatch
  // then returns at once, so reopening the screen does not add the same results a second time.
  alreadyClaimed = Prefs::GetInt(pref::League_NextMatch) == 1;
  AllFighers.clear();
  for (const eng::Template* tpl : eng::Resources::LoadAll("Fighters")) {
    // The list holds copies, and removableList later points into it. It must not grow once those
    // pointers are taken, because a reallocation would leave them dangling.
    if (auto f = fighter_templates::ReadRootComponent<FighterStats>(*tpl)) AllFighers.push_back(std::move(*f));
  }

  const std::string n = SaveFiles::LoadString(lt::kFighterEntry);
  if (n.empty()) {
    // Only the league router opens this screen, and only once a fighter was chosen.
    eng::Log::Info("No league fighter is chosen; the table stays empty");
    game_mode::Write(game_mode::kCyberLeague);
    return;
  }
  const eng::Template* tpl = fighter_templates::LoadNamed("Fighters", n);
  // The fighter is instantiated because the saved record gets written into its component below.
  // ourFighterStats points into that object and is valid only as long as the object lives.
  playerStats = tpl ? gameObject()->world().Instantiate(*tpl) : nullptr;
  ourFighterStats = playerStats ? playerStats->GetComponent<FighterStats>() : nullptr;
  if (!ourFighterStats) {
    eng::Log::Error("The league fighter \"" + n + "\" has no template; no league is shown");
    game_mode::Write(game_mode::kCyberLeague);
    return;
  }
  // Both values have to be taken before Load_Saved_PlayerStats_To_GO overwrites the component with
  // the saved record. CalcCurrentOpponentStrength later compares the current fighter with this
  // untouched template total.
  playerTemplateOwn_ = ourFighterStats->YourFighter;
  playerTemplateTotal_ = ourFighterStats->TotalStrength();
  Load_Saved_PlayerStats_To_GO(playerStats, ourFighterStats->Name);
  ChangeTextures(playerFighter, *ourFighterStats);
  LoadStatsToDetailStats();

  removableList.clear();
  // This loop takes addresses of elements, so the loop variable must stay a reference; a copy
  // would leave pointers to a dead local.
  for (const FighterStats& f : AllFighers) {
    if (lt::Eligible(f)) removableList.push_back(&f);
  }
  Prefs::SetString(pref::Player1, n);
  if (currentFighterIcon) currentFighterIcon->sprite = ourFighterStats->profileImage;

  // This has to be read before Draw, which writes the opponent cells: asked afterwards, a league
  // that was just drawn would pass for a running one.
  const bool running = SaveFiles::Exists(lt::kOpponentsFile);
  bool drawn = false;
  if (!running) {
    // A new league starts with no prize from an earlier one; CalcGoldForPosition fills the value
    // in once the player's position is known.
    Prefs::SetInt(pref::LeagueCollectedGold, 0);
    drawn = Draw();
  }
  game_mode::Write(game_mode::kCyberLeague);
  if (running) {
    leagueStarted_ = true;
    StartRoutine("LoadLeague", LoadLeague(0));
  } else if (drawn) {
    leagueStarted_ = true;
    StartRoutine("AddPlayerToLeague", AddPlayerToLeague(0.1f));
  }
}

// Fills rows 0 to 14 and their save cells. The player's row is not written here: AddPlayerToLeague
// must follow to append the sixteenth fighter before anything uses activeFighters as a full table.
bool League::Draw() {
  // Draw from the fighters not taken yet, so the draw always ends and never repeats a fighter.
  std::vector<int> pool;
  for (int k = 0; k < static_cast<int>(removableList.size()); ++k) {
    const FighterStats& f = *removableList[static_cast<std::size_t>(k)];
    // The shown name is compared as well, so another template that displays the same name as the
    // player's fighter stays out of the table.
    if (f.Name != ourFighterStats->Name && f.ShownName != ourFighterStats->ShownName) pool.push_back(k);
  }
  // The check comes before the first save. A failed draw therefore leaves no opponents file
  // behind, and the next opening tries a new draw instead of loading a partial league.
  if (static_cast<int>(pool.size()) < lt::kPlayerRow) {
    eng::Log::Error("The league needs 15 eligible fighters besides the player's, the content has " +
                    std::to_string(pool.size()) + "; no league is started");
    return false;
  }
  assignedNumber.clear();
  activeFighters.clear();
  for (int i = 0; i < lt::kPlayerRow; ++i) {
    // The upper bound is exclusive, so the result is a valid index into the pool. With 20
    // candidates left the draw gives 0 to 19.
    const auto at = static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(pool.size())));
    const int k = pool[at];
    // Removing the entry is what rules out duplicates. The pool starts with at least fifteen
    // entries and loses one per turn, so it is never empty at a draw.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    assignedNumber.push_back(k);
    const FighterStats& f = *removableList[static_cast<std::size_t>(k)];
    activeFighters.push_back(&f);
    // The values are assigned by position: shown name, surname, template name, won, lost, points,
    // played. Reordering the int fields of League_Leaderboard would mix up the counters without a
    // compile error.
    leaderboard[static_cast<std::size_t>(i)] = {f.ShownName, f.Surname, f.Name, 0, 0, 0, 0};
    SaveFiles::Save(lt::Cell("Opponent", i), f.Name);
    SaveFiles::Save(lt::Cell("OpponentName", i), f.ShownName);
    for (const char* counter : {"WonFights", "LostFights", "Points", "MatchesPlayed"}) WriteCell(counter, i, 0);
  }
  return true;
}

eng::Routine League::AddPlayerToLeague(float waitTime) {
  co_await eng::Wait::Seconds(waitTime);
  const FighterStats& p = *ourFighterStats;
  // Draw has left fifteen entries, so this one lands at index 15, the row the schedule and the
  // save cells reserve for the player.
  activeFighters.push_back(&p);
  // Here fighterName holds the full name, unlike rows 0 to 14, which hold the shown name.
  // SyncDataLoad puts the shown name back, and EndOfLeague depends on that when it looks for the
  // player.
  leaderboard[lt::kPlayerRow] = {FullName(p), p.Surname, p.Name, 0, 0, 0, 0};
  SaveFiles::Save(lt::Cell("Opponent", lt::kPlayerRow), p.Name);
  SaveFiles::Save(lt::Cell("OpponentName", lt::kPlayerRow), p.ShownName);
  for (const char* counter : {"WonFights", "LostFights", "Points", "MatchesPlayed"}) WriteCell(counter, lt::kPlayerRow, 0);
  MatchMaker();
  for (int i = 0; i < lt::kRows; ++i) {
    const FighterStats& f = *activeFighters[static_cast<std::size_t>(i)];
    // Names are taken in row order from activeFighters, while FillTable reads leaderboard. The two
    // agree as long as the table has not been ranked, which is the case at stage 0.
    PutAt(fighterShortList, i, FullName(f));
    PutAt(fighterLongListNames, i, FullName(f));
  }
  FillTable(false);
  StartRoutine("FindPlayerInLeaderBoard", FindPlayerInLeaderBoard(0.2f));
}

eng::Routine League::LoadLeague(float waitTime) {
  co_await eng::Wait::Seconds(waitTime);
  if (SaveFiles::Exists(lt::kStageEntry)) {
    // The saved stage wins over the preference; when none is saved, the preference seeds it. The
    // two must agree because MatchMaker reads the saved entry and MatchMakerAI the preference.
    Prefs::SetInt(pref::LeagueStage, SaveFiles::LoadInt(lt::kStageEntry));
  } else {
    SaveFiles::Save(lt::kStageEntry, Prefs::GetInt(pref::LeagueStage));
  }
  activeFighters.clear();
  rowStore_.clear();
  // activeFighters keeps pointers to elements of this vector. Reserving all sixteen places up
  // front means the push_backs below never reallocate and those pointers stay valid.
  rowStore_.reserve(lt::kRows);
  if (!SaveFiles::Exists(lt::kOpponentsFile)) {
    eng::Log::Error("Ne postoji!");
  } else {
    for (int i = 0; i < lt::kRows; ++i) {
      const std::string name = SaveFiles::LoadString(lt::Cell("Opponent", i));
      const FighterStats* f = nullptr;
      if (name == ourFighterStats->Name) {
        // The player's row uses the live component, with the saved record applied, instead of a
        // fresh copy of the template.
        f = ourFighterStats;
      } else if (auto stats = fighter_templates::ReadFighter(name)) {
        rowStore_.push_back(std::move(*stats));
        f = &rowStore_.back();
      } else {
        // A row whose template is gone keeps its line under its stored names.
        FighterStats missing;
        missing.Name = name;
        missing.ShownName = SaveFiles::LoadString(lt::Cell("OpponentName", i));
        missing.Surname.clear();
        rowStore_.push_back(std::move(missing));
        f = &rowStore_.back();
      }
      activeFighters.push_back(f);
      const int won = ReadCell("WonFights", i), lost = ReadCell("LostFights", i);
      // Matches played is computed from wins and losses here, not read from the MatchesPlayed
      // cell.
      leaderboard[static_cast<std::size_t>(i)] = {f->ShownName, f->Surname, f->Name, won, lost,
                                                  ReadCell("Points", i), won + lost};
    }
  }
  // MatchMaker indexes activeFighters with rows up to 14 and SyncDataLoad with rows up to 15, so
  // it must not run when the opponents file was gone and the list stayed empty.
  if (activeFighters.size() == lt::kRows) MatchMaker();
  for (int i = 0; i < lt::kRows; ++i) {
    const League_Leaderboard& row = leaderboard[static_cast<std::size_t>(i)];
    PutAt(fighterShortList, i, row.fighterName + " " + row.fighterSurname);
    PutAt(fighterLongListNames, i, row.fighterName + " " + row.fighterSurname);
  }
  FillTable(true);
  // When MatchMaker has already ranked the table, this second stable sort changes nothing. It
  // matters when the ranking was skipped, because FindPlayerInLeaderBoard takes the index as the
  // final position.
  lt::Rank(leaderboard);
  StartRoutine("FindPlayerInLeaderBoard", FindPlayerInLeaderBoard(0.1f));
}

// Writes position i of the table into text i. The player is recognised by template name because
// ranking moves the line away from index 15.
void League::FillTable(bool highlightShortList) {
  for (int i = 0; i < lt::kRows; ++i) {
    const League_Leaderboard& row = leaderboard[static_cast<std::size_t>(i)];
    const bool ours = row.templateName == ourFighterStats->Name;
    const auto colour = [&](const std::vector<eng::Text*>& list) {
      if (ours && i < static_cast<int>(list.size()) && list[static_cast<std::size_t>(i)]) {
        list[static_cast<std::size_t>(i)]->color = kHighlight;
      }
    };
    colour(fighterLongListNames);
    if (highlightShortList) colour(fighterShortList);
    PutAt(fighterLongListWon, i, std::to_string(row.matchesWon));
    PutAt(fighterLongListLost, i, std::to_string(row.matchesLost));
    PutAt(fighterLongListPoints, i, std::to_string(row.totalPoints));
    PutAt(fighterLongListMatches, i, std::to_string(row.matchesWon + row.matchesLost));
  }
  if (matchNumber && fighterLongListMatches.size() >= lt::kRows && fighterLongListMatches[lt::kPlayerRow]) {
    // The text is copied from the last line of the table, whichever fighter stands there after
    // ranking.
    matchNumber->text = fighterLongListMatches[lt::kPlayerRow]->text;
  }
}

// Passes the player's index to CalcGoldForPosition as a position counted from 0. Template names
// are unique in a drawn table, so one line matches. In a new league the table is still in row
// order and the player is found at 15, the last place.
eng::Routine League::FindPlayerInLeaderBoard(float waitTime) {
  co_await eng::Wait::Seconds(waitTime);
  for (int p = 0; p < lt::kRows; ++p) {
    if (leaderboard[static_cast<std::size_t>(p)].templateName != ourFighterStats->Name) continue;
    eng::Log::Info(leaderboard[static_cast<std::size_t>(p)].fighterName);
    CalcGoldForPosition(p);
  }
}

// ---------------------------------------------------------------------------------------------
// Matchdays

void League::MatchMaker() {
  // A stage is the number of matchdays already played. At stage 3 the next opponent is row 11,
  // from the fourth schedule line, while the pairings simulated are those of matchday 3, the third
  // line. At stage 15 no opponent remains, and any other value does nothing.
  const int s = SaveFiles::LoadInt(lt::kStageEntry);
  if (s >= 0 && s < lt::kMatchDays) {
    const int r = lt::PlayerOpponentAt(s);
    Prefs::SetString(pref::Player2, activeFighters[static_cast<std::size_t>(r)]->Name);
    Prefs::SetInt(pref::League_OpponnentID, r);
    CalcCurrentOpponentStrength(r);
    // At stage 0 no matchday has been played, so there is nothing to simulate or rank.
    if (s >= 1) {
      MatchMakerAI();
      SyncDataLoad();
    }
  } else if (s == lt::kMatchDays) {
    eng::Log::Info("PlayOff Stage Reached!");
    // The order matters: the last matchday's results must be in the cells before SyncDataLoad
    // ranks them, and EndOfLeague reads the first eight places of that ranking.
    MatchMakerAI();
    SyncDataLoad();
    EndOfLeague();
  }
}

void League::MatchMakerAI() {
  const int s = Prefs::GetInt(pref::LeagueStage);
  if (s < 1 || s > lt::kMatchDays) return;
  for (const lt::Pairing& p : lt::ComputerPairings(s)) {
    AI_FightMatch(*activeFighters[static_cast<std::size_t>(p.a)], *activeFighters[static_cast<std::size_t>(p.b)], p.a, p.b);
  }
  Prefs::SetInt(pref::League_NextMatch, 1);
  // The flag is set only after the loop. Set any earlier, it would make AI_FightMatch skip the
  // remaining pairings of the same matchday.
  alreadyClaimed = true;
}

// Decides one pairing and books it straight into the save cells; SyncDataLoad brings the results
// into the table afterwards. A winner with 3 wins and 6 points goes to 4 and 8, while the loser
// gains a loss and no points.
void League::AI_FightMatch(const FighterStats& a, const FighterStats& b, int f1ID, int f2ID) {
  if (alreadyClaimed) return;
  eng::Log::Info("Ai_FightMatch");
  eng::Log::Info(a.Name + " " + std::to_string(f1ID));
  eng::Log::Info(b.Name + " " + std::to_string(f2ID));
  const float ta = a.TotalStrength(), tb = b.TotalStrength();
  // The upper bound is exclusive, so the roll runs from 0 to 100, the range FirstWins expects.
  const int roll = eng::Random::Range(0, 101);
  const bool firstWins = lt::FirstWins(ta, tb, roll);
  const FighterStats& winner = firstWins ? a : b;
  eng::Log::Info(winner.Name + (roll >= 15 ? " Wins! > 15" : " Wins! < 15"));
  const int w = firstWins ? f1ID : f2ID, l = firstWins ? f2ID : f1ID;
  WriteCell("WonFights", w, ReadCell("WonFights", w) + 1);
  WriteCell("Points", w, ReadCell("Points", w) + 2);
  WriteCell("LostFights", l, ReadCell("LostFights", l) + 1);
  WriteCell("Points", l, ReadCell("Points", l));
  for (int row : {w, l}) {
    const int played = ReadCell("WonFights", row) + ReadCell("LostFights", row);
    // Indexing by row is right only while the table is unranked; MatchMaker ranks it after this
    // step, and SyncDataLoad then rereads the same number from the cell.
    leaderboard[static_cast<std::size_t>(row)].matchesPlayed = played;
    WriteCell("MatchesPlayed", row, played);
  }
}

void League::SyncDataLoad() {
  // Each line is rebuilt whole from its row, so name, template and counters stay together.
  for (int i = 0; i < lt::kRows; ++i) {
    // Index i means a row here, in activeFighters and in the cells alike. The line at that index
    // may hold another fighter from an earlier ranking, which is why the names are replaced
    // together with the counters.
    const FighterStats& f = *activeFighters[static_cast<std::size_t>(i)];
    League_Leaderboard& row = leaderboard[static_cast<std::size_t>(i)];
    row.fighterName = f.ShownName;
    row.fighterSurname = f.Surname;
    row.templateName = f.Name;
    row.totalPoints = ReadCell("Points", i);
    row.matchesWon = ReadCell("WonFights", i);
    row.matchesLost = ReadCell("LostFights", i);
    row.matchesPlayed = ReadCell("MatchesPlayed", i);
  }
  lt::Rank(leaderboard);
}

// ---------------------------------------------------------------------------------------------
// The player's fighter

void League::Load_Saved_PlayerStats_To_GO(eng::GameObject* fighter, const std::string& recordName) {
  FighterStats* f = fighter ? fighter->GetComponent<FighterStats>() : nullptr;
  if (!f) return;
  fighter_record::Read(*f, recordName, fighter_record::kLeagueScreen);
  eng::Show(fighterName, FullName(*f));
  eng::Show(fighterSurname, FullName(*f));
  eng::Show(fighterCountry, f->CountryName);
  if (fighterFlag) fighterFlag->SetSprite("Flags/" + f->CountryName);
  eng::Show(fighterStyle, f->FightinStyle_String);
  eng::Show(fighterStrength, FormatWhole(f->TotalStrength()));
  eng::Show(ourFighterStrength, FormatWhole(f->TotalStrength()));
}

// Looks for a descendant named "Mesh" and passes its renderer to the free function of the same
// name; the leading colons there keep the call from resolving to this member. Without such a child
// the renderer is passed as null.
void League::ChangeTextures(eng::GameObject* preview, FighterStats& look) {
  if (!preview) return;
  eng::GameObject* mesh = eng::FindDeepChild(*preview, "Mesh");
  auto* skinned = mesh ? mesh->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
  ::ChangeTextures(skinned, look, preview, appearance::Preview());
}

int League::PermanentBoost() const { return Prefs::GetInt(Boosts::PermanentKey(ourFighterStats->Name)); }

// The level lives in a save file, whereas the permanent boost is a preference. A fighter without a
// level file counts as level 0.
int League::BoostLevel() const {
  const std::string level = Boosts::LevelPath(ourFighterStats->Name);
  return SaveFiles::Exists(level) ? SaveFiles::LoadInt(level) : 0;
}

void League::LoadStatsToDetailStats() {
  const FighterStats& f = *ourFighterStats;
  const int p = PermanentBoost(), b = BoostLevel();
  const auto raised = [&](float x) { return Boosts::Boosted(x, b, p); };
  eng::Show(player1Power, FormatWhole(raised(f.Power)));
  eng::Show(player1Health, FormatWhole(raised(f.Health)));
  eng::Show(player1Speed, FormatWhole(raised(f.Speed)));
  eng::Show(player1Stamina, FormatWhole(raised(f.Stamina)));
  eng::Show(player1Defence, FormatWhole(raised(f.Defense)));
  // The total is rounded after adding, so it can differ from the sum of the rounded stats: five
  // raised stats of 10.4 give 52, not 50.
  const std::string total = std::to_string(lt::RoundEven(lt::BoostedStrength(f, p, b)));
  eng::Show(player1Total, total);
  eng::Show(player1Total2, total);
}

// ---------------------------------------------------------------------------------------------
// The opponent, prizes and the end of the league

void League::CalcCurrentOpponentStrength(int fighterID) {
  namespace os = opponent_strength;
  const FighterStats& o = *activeFighters[static_cast<std::size_t>(fighterID)];
  // The versus screen's rule, with the row as the opponent's identity and the template total as
  // the reference of a fighter that is not one of the own fighters.
  os::PlayOffInputs in;
  in.player = os::Of(*ourFighterStats);
  in.permanent = static_cast<float>(PermanentBoost());
  in.own = playerTemplateOwn_;
  in.reference = playerTemplateTotal_;
  in.rewriteRng = false;
  in.opponentTotal = o.Health + o.Stamina + o.Defense + o.Power + o.Speed;
  // The row number as text is the identity compared with the stored FighterID, which is read back
  // as an int and turned into text in the same way.
  in.opponentName = std::to_string(fighterID);
  const std::string file = lt::kCurrentOpponentFile;
  const auto tag = [](const char* t) { return mma::keys::Path(mma::keys::save::My_Cyber_League_Current_Opponent, t); };
  if (SaveFiles::Exists(file)) {
    os::PlayOffFile stored;
    stored.OurTotal = SaveFiles::LoadFloat(tag("OurTotal"));
    // A name stored by the play-offs reads as no row.
    stored.FighterID = std::to_string(SaveFiles::LoadInt(tag("FighterID"), -1));
    stored.RNG = SaveFiles::LoadFloat(tag("RNG"));
    stored.stats.Health = SaveFiles::LoadFloat(tag("Health"));
    stored.stats.Stamina = SaveFiles::LoadFloat(tag("Stamina"));
    stored.stats.Defense = SaveFiles::LoadFloat(tag("Defense"));
    stored.stats.Power = SaveFiles::LoadFloat(tag("Power"));
    stored.stats.Speed = SaveFiles::LoadFloat(tag("Speed"));
    in.file = stored;
  }
  const os::PlayOffTotals t = os::PlayOffTotalsOf(in);
  eng::Log::Info("We are " + std::to_string(t.ours) + " " + std::to_string(t.reference) + " and enemy is " +
                 std::to_string(in.opponentTotal));
  eng::Log::Info("Total Mult is " + std::to_string(t.multiplier));
  eng::Log::Info("Debuff PCT is " + std::to_string(t.debuff));
  eng::Log::Info(t.weaker ? "Current opponent is weaker than you!" : "Current opponent is stronger than you!");
  const os::FloatRange range = os::PlayOffDrawRange(t.weaker);
  // A multiplier is drawn on each call and handed in as a candidate, even when the outcome turns
  // out to be Kept and nothing is written.
  const float r = eng::Random::Range(range.lo, range.hi);
  eng::Log::Info("Random Multiplier is " + std::to_string(r));
  const os::PlayOffResult res = os::PlayOff(in, r);
  switch (res.path) {
    case os::PlayOffPath::Created:
      eng::Log::Info("RNG file does not exist, created one!");
      break;
    case os::PlayOffPath::Kept:
      eng::Log::Info("RNG file does exist, values are the same, so no change!");
      break;
    case os::PlayOffPath::Recomputed:
      eng::Log::Info("RNG file does exist but our values have changed, updated it!");
      break;
  }
  // Skipping the write on Kept leaves the stored stats as they are, so reopening the screen with
  // unchanged values does not alter them. RNG has a condition of its own, because a recomputation
  // may keep the stored multiplier.
  if (res.path != os::PlayOffPath::Kept) {
    SaveFiles::Save(tag("OurTotal"), res.write.OurTotal);
    SaveFiles::Save(tag("FighterID"), fighterID);
    if (res.writeRng) SaveFiles::Save(tag("RNG"), res.write.RNG);
    SaveFiles::Save(tag("Health"), res.stats.Health);
    SaveFiles::Save(tag("Stamina"), res.stats.Stamina);
    SaveFiles::Save(tag("Defense"), res.stats.Defense);
    SaveFiles::Save(tag("Power"), res.stats.Power);
    SaveFiles::Save(tag("Speed"), res.stats.Speed);
    SaveFiles::Save(tag("Total"), res.stats.Sum());
  }
  eng::Show(player2Health, FormatWhole(res.stats.Health));
  eng::Show(player2Stamina, FormatWhole(res.stats.Stamina));
  eng::Show(player2Defence, FormatWhole(res.stats.Defense));
  eng::Show(player2Power, FormatWhole(res.stats.Power));
  eng::Show(player2Speed, FormatWhole(res.stats.Speed));
  eng::Show(player2Total, FormatWhole(res.stats.Sum()));
  eng::Show(currentOpponentStrength, FormatWhole(res.stats.Sum()));
  eng::Log::Info("Values are next: " + std::to_string(t.multiplier));
}

// Shows the prize for the given position and for its neighbours. One unit is the boosted strength
// divided by 200: at strength 1000 the unit is 5, and a table value of 30 pays 150. A position
// without an entry in goldPerPosition changes nothing.
void League::CalcGoldForPosition(int pos) {
  const int count = static_cast<int>(goldPerPosition.size());
  if (pos < 0 || pos >= count) return;
  const float t = lt::BoostedStrength(*ourFighterStats, PermanentBoost(), BoostLevel());
  const double e = t / 200.0;
  eng::Log::Info(std::to_string(t));
  eng::Log::Info(std::to_string(e));
  const auto prize = [&](int at) { return e * goldPerPosition[static_cast<std::size_t>(at)]; };
  eng::Show(currentGoldStageText, FormatWhole(prize(pos)));
  Prefs::SetInt(pref::LeagueCollectedGold, lt::RoundEven(prize(pos)));
  // A better place has a smaller index, so the next prize is at pos - 1 and the lower one at pos +
  // 1. The conditional evaluates only the chosen side, so the list is not read out of bounds at
  // either end.
  eng::Show(nextGoldStageText, pos == 0 ? "---" : FormatWhole(prize(pos - 1)));
  eng::Show(lowerGoldStageText, pos == lt::kPlayerRow || pos + 1 >= count ? "---" : FormatWhole(prize(pos + 1)));
  Prefs::SetInt(pref::LeaguePlayerStrength, lt::RoundEven(t));
  // The unit is rounded before doubling: at strength 520 it is 2.6, which rounds to 3 and gives 6.
  // EndOfLeague repeats the same order when it pays.
  playOffsGoldReward = 2 * lt::RoundEven(e);
  eng::Log::Info(std::to_string(playOffsGoldReward));
}

// Stores the first eight places as the play-off field and settles the player's reward. It needs
// the ranked table from SyncDataLoad.
void League::EndOfLeague() {
  const std::string ourName = SaveFiles::LoadString(lt::Cell("Opponent", lt::kPlayerRow));
  const std::string ourShown = SaveFiles::LoadString(lt::Cell("OpponentName", lt::kPlayerRow));
  for (int i = 0; i < lt::kPlayOffPlaces; ++i) {
    const League_Leaderboard& row = leaderboard[static_cast<std::size_t>(i)];
    SaveFiles::Save(mma::keys::Path(mma::keys::save::My_CyberLeague_PlayOffs_Finals, "Opponent" + std::to_string(i)),
                    row.templateName);
    eng::Log::Info("Locating if our player is in the playoffs...");
    // Both sides hold the shown name at this point: AddPlayerToLeague stored it in the cell and
    // SyncDataLoad wrote it into the line.
    if (row.templateName == ourName && row.fighterName == ourShown) {
      eng::Log::Info("Player is in playOffs!");
      playerInPlayOffs = true;
      Show(playOffsBTN, true);
      // Stage 15 stays in place until the league is reset, so each opening comes through here.
      // This flag makes the payment happen once; later openings only show that it was received.
      if (Prefs::GetInt(pref::GotLeagueReward) != 0) {
        eng::Show(positionGoldReward, "Received!");
        eng::Show(playOffPosGoldReward, "Received!");
      } else {
        // The prize of the final position: the one stored by the last opening was for the table
        // before the last matchday's results.
        const float t = lt::BoostedStrength(*ourFighterStats, PermanentBoost(), BoostLevel());
        const int positionGold = goldPerPosition.size() > static_cast<std::size_t>(i)
                                     ? lt::RoundEven(t / 200.0 * goldPerPosition[static_cast<std::size_t>(i)])
                                     : 0;
        eng::Show(positionGoldReward, std::to_string(positionGold));
        // Two sums are added: the prize of the position and the play-off reward. With strength
        // 1000 and a position value of 30 these are 150 and 10, together 160.
        Prefs::AddInt(pref::Gold, positionGold);
        Prefs::SetInt(pref::LeagueCollectedGold, 0);
        playOffsGoldReward = 2 * lt::RoundEven(t / 200.0);
        Prefs::AddInt(pref::Gold, playOffsGoldReward);
        eng::Show(playOffPosGoldReward, std::to_string(playOffsGoldReward));
        Prefs::SetInt(pref::GotLeagueReward, 1);
      }
      Show(POFFwinPanel, true);
      // On a later opening the field is already stored, so lines ranked above the player have just
      // switched the losing panel on. Reaching the player's line has to switch it off again.
      Show(POFFlosePanel, false);
      Show(resetLeague, false);
    } else {
      eng::Log::Info("Player is NOT in playOffs!");
      // Opponent7 is the last entry written, so on the first opening this holds only at the eighth
      // place, when the other seven have been checked. A player found earlier blocks it through
      // playerInPlayOffs.
      if (SaveFiles::Exists(mma::keys::Entry<mma::keys::save::My_CyberLeague_PlayOffs_Finals, "Opponent7">) &&
          !playerInPlayOffs) {
        Show(playOffsBTN, true);
        Show(POFFlosePanel, true);
        Show(POFFwinPanel, false);
      }
    }
  }
}

// Deleting the files removes the chosen fighter, the stage and the opponents, so the next Start
// finds no fighter and shows no table. kLeagueFile and kPlayOffFile come from two keys whose names
// differ only in letter case and are not duplicates. The table in memory is left as it is.
void League::ResetLeagueF() {
  for (const char* file : {lt::kOpponentsFile, lt::kFinalsFile, lt::kPlayOffFile, lt::kLeagueFile, lt::kCurrentOpponentFile}) {
    SaveFiles::Delete(file);
  }
  // Clearing these three lets the next league pay its reward, begin at stage 0 and simulate its
  // pairings again.
  Prefs::SetInt(pref::GotLeagueReward, 0);
  Prefs::SetInt(pref::LeagueStage, 0);
  Prefs::SetInt(pref::League_NextMatch, 0);
}

void League::PlayOffsMode() { game_mode::Write(game_mode::kCyberLeaguePlayOffs); }

// The name b is supplied by the macro. Only scene references, the prize list and the table are
// registered; working state such as activeFighters and alreadyClaimed is rebuilt by Start and the
// routines it launches.
MMA_REGISTER_COMPONENT(League) {
  b.Field("fighterName", &League::fighterName)
      .Field("fighterSurname", &League::fighterSurname)
      .Field("fighterCountry", &League::fighterCountry)
      .Field("fighterStyle", &League::fighterStyle)
      .Field("fighterStrength", &League::fighterStrength)
      .Field("ourFighterStrength", &League::ourFighterStrength)
      .Field("fighterFlag", &League::fighterFlag)
      .Field("currentFighterIcon", &League::currentFighterIcon)
      .Field("playerFighter", &League::playerFighter)
      .Field("player1Power", &League::player1Power)
      .Field("player1Health", &League::player1Health)
      .Field("player1Speed", &League::player1Speed)
      .Field("player1Stamina", &League::player1Stamina)
      .Field("player1Defence", &League::player1Defence)
      .Field("player1Total", &League::player1Total)
      .Field("player1Total2", &League::player1Total2)
      .Field("fighterShortList", &League::fighterShortList)
      .Field("fighterLongListNames", &League::fighterLongListNames)
      .Field("fighterLongListWon", &League::fighterLongListWon)
      .Field("fighterLongListLost", &League::fighterLongListLost)
      .Field("fighterLongListPoints", &League::fighterLongListPoints)
      .Field("fighterLongListMatches", &League::fighterLongListMatches)
      .Field("matchNumber", &League::matchNumber)
      .Field("player2Health", &League::player2Health)
      .Field("player2Stamina", &League::player2Stamina)
      .Field("player2Defence", &League::player2Defence)
      .Field("player2Power", &League::player2Power)
      .Field("player2Speed", &League::player2Speed)
      .Field("player2Total", &League::player2Total)
      .Field("currentOpponentStrength", &League::currentOpponentStrength)
      .Field("goldPerPosition", &League::goldPerPosition)
      .Field("currentGoldStageText", &League::currentGoldStageText)
      .Field("nextGoldStageText", &League::nextGoldStageText)
      .Field("lowerGoldStageText", &League::lowerGoldStageText)
      .Field("playOffsBTN", &League::playOffsBTN)
      .Field("positionGoldReward", &League::positionGoldReward)
      .Field("playOffPosGoldReward", &League::playOffPosGoldReward)
      .Field("POFFwinPanel", &League::POFFwinPanel)
      .Field("POFFlosePanel", &League::POFFlosePanel)
      .Field("resetLeague", &League::resetLeague)
      .Field("leaderboard", &League::leaderboard);
  b.Method("ResetLeagueF", &League::ResetLeagueF).Method("PlayOffsMode", &League::PlayOffsMode);
}
