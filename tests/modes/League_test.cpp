/*
 * Follows the league from the draw through simulated matchdays, ranking, prizes and play-offs to
 * the reset. The screen tests store a player and often a finished table, then open the scene; its
 * timed steps do the work, and the results are read from saves, preferences, texts and log lines.
 * Since the whole state lives in those stores, opening the scene again shows what happens once and
 * what is repeated. The schedule, match, ranking and opponent strength rules are also tested
 * alone, with random values passed in.
 */
#include "modes/League.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fighters/FighterRecord.h"
#include "fighters/FighterTemplates.h"
#include "modes/OpponentStrength.h"
#include "modes/GameMode.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"

using eng::Prefs;
using eng::SaveFiles;
namespace lt = league_table;

namespace {

constexpr float kStat = 400;  // the league fighter's record: five stats of 400, a total of 2000

class LeagueTest : public ::testing::Test {
 protected:
  // The listener is added after the player is stored, so logs begins with what the league itself
  // reports.
  void SetUp() override {
    StorePlayer();
    logId = eng::Log::AddListener([this](const eng::LogLine& l) { logs.push_back(l.text); });
  }
  // The listener captures this fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override { eng::Log::RemoveListener(logId); }

  // Separate from SetUp because a test that plays several leagues calls it again to start each
  // from empty stores.
  static void StorePlayer() {
    SaveFiles::DeleteAll();
    Prefs::DeleteAll();
    auto f = fighter_templates::ReadFighter("My_LW_Fighter");
    ASSERT_TRUE(f);
    f->ShownName = "Ada";
    f->Surname = "Stone";
    f->Health = f->Power = f->Speed = f->Stamina = f->Defense = kStat;
    fighter_record::Write(*f, "My_LW_Fighter", true, true);
    owned_fighters::Add("My_LW_Fighter");
    SaveFiles::Save(lt::kFighterEntry, "My_LW_Fighter");
  }

  // Opens the league screen and runs its timed steps to their end.
  League* Open() {
    // The old world is destroyed before the new one is built; assigning alone would let both exist
    // for a moment. Pointers obtained from an earlier opening are invalid after this.
    world.reset();
    // Each opening gets a different seed, so a value that stays the same across openings was kept
    // and not drawn again alike.
    world = std::make_unique<eng::World>(seed++);
    EXPECT_TRUE(world->LoadSceneNow("League"));
    // Forty frames are two thirds of a second, enough for the screen's timed steps to finish.
    for (int i = 0; i < 40; ++i) world->Step(1.0f / 60);
    auto* league = world->FindObjectOfType<League>();
    EXPECT_NE(league, nullptr);
    return league;
  }

  // A missing object and an object without a text both give "(none)", so a wrong path fails as a
  // mismatch instead of crashing.
  std::string TextAt(const char* path) {
    eng::GameObject* o = world->Find(path);
    auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  bool Active(const char* path) {
    eng::GameObject* o = world->Find(path);
    return o && o->activeSelf();
  }
  // Counts exact matches of the whole line, over everything logged since logs was last cleared.
  int Logged(const std::string& line) const { return static_cast<int>(std::count(logs.begin(), logs.end(), line)); }

  // Rows 0 to 14 from these templates, row 15 the player, counters as given (won, lost per row).
  void StoreLeague(int stage, const std::vector<std::pair<int, int>>& counters = {}) {
    const char* names[15] = {"Sam_Rookie",     "Dario_Vallor",   "Chidi_Okafor",   "Caleb_Fairbank", "Jack_Tennant",
                             "Mateo_Serrat",   "Lukas_Brenner",  "Kenji_Arakawa",  "Remy_Castel",    "Declan_Mulvaney",
                             "Tiago_Amaral",   "Owen_Pryce",     "Erik_Lindqvist", "Rafael_Quiroga", "Piotr_Wolanski"};
    for (int i = 0; i < 16; ++i) {
      const std::string name = i < 15 ? names[i] : "My_LW_Fighter";
      SaveFiles::Save(lt::Cell("Opponent", i), name);
      SaveFiles::Save(lt::Cell("OpponentName", i), i < 15 ? fighter_templates::ReadFighter(name)->ShownName : "Ada");
      // Rows beyond the end of counters start at zero, so an empty list gives a league nobody has
      // played in.
      const auto [won, lost] = i < static_cast<int>(counters.size()) ? counters[static_cast<std::size_t>(i)]
                                                                      : std::pair<int, int>{0, 0};
      SaveFiles::Save(lt::Cell("WonFights", i), won);
      SaveFiles::Save(lt::Cell("LostFights", i), lost);
      // Points and matches are derived from wins and losses, two points for a win, so a stored
      // table cannot contradict itself.
      SaveFiles::Save(lt::Cell("Points", i), 2 * won);
      SaveFiles::Save(lt::Cell("MatchesPlayed", i), won + lost);
    }
    // The stage is stored twice, as a save entry and as a preference, and both have to agree.
    SaveFiles::Save(lt::kStageEntry, stage);
    Prefs::SetInt("LeagueStage", stage);
  }

  std::unique_ptr<eng::World> world;
  unsigned seed = 1;
  std::vector<std::string> logs;
  int logId = 0;
};

TEST_F(LeagueTest, ANewLeagueDrawsFifteenDistinctEligibleFightersAndOffersRowFourteen) {
  League* league = Open();
  ASSERT_TRUE(league->leagueStarted());
  std::set<std::string> names, shown;
  for (int i = 0; i < 15; ++i) {
    const std::string name = SaveFiles::LoadString(lt::Cell("Opponent", i));
    auto f = fighter_templates::ReadFighter(name);
    ASSERT_TRUE(f) << name;
    EXPECT_TRUE(lt::Eligible(*f)) << name;
    EXPECT_NE(f->ShownName, "Ada");
    names.insert(name);
    shown.insert(f->ShownName);
    for (const char* counter : {"WonFights", "LostFights", "Points", "MatchesPlayed"}) {
      EXPECT_TRUE(SaveFiles::Exists(lt::Cell(counter, i)));
      // The default of -1 differs from the expected 0, so a missing counter cannot pass as a zero.
      EXPECT_EQ(SaveFiles::LoadInt(lt::Cell(counter, i), -1), 0);
    }
  }
  EXPECT_EQ(names.size(), 15u);
  EXPECT_EQ(SaveFiles::LoadString(lt::Cell("Opponent", 15)), "My_LW_Fighter");
  EXPECT_EQ(SaveFiles::LoadString(lt::Cell("OpponentName", 15)), "Ada");
  EXPECT_EQ(Prefs::GetString("Player1"), "My_LW_Fighter");
  // At stage 0 the first matchday's opponent is row 14, and Player2 has to name the fighter stored
  // in that row.
  EXPECT_EQ(Prefs::GetInt("League_OpponnentID"), 14);
  EXPECT_EQ(Prefs::GetString("Player2"), SaveFiles::LoadString(lt::Cell("Opponent", 14)));
  EXPECT_EQ(game_mode::Read(), "CyberLeague");
  EXPECT_TRUE(SaveFiles::Exists(lt::kCurrentOpponentFile));
  // The player's line is last and highlighted; nothing was simulated.
  EXPECT_EQ(TextAt("League/Canvas/Table/NameColumn/Name15"), "Ada Stone");
  EXPECT_EQ(league->fighterLongListNames[15]->color, (eng::Color{1, 0.92156863f, 0.015686275f, 1}));
  EXPECT_EQ(TextAt("League/Canvas/MatchNumber"), "0");
  EXPECT_EQ(Logged("Ai_FightMatch"), 0);
  // Position 15 on the prize texts: nothing below it.
  EXPECT_EQ(TextAt("League/Canvas/Prizes/Lower"), "---");
  EXPECT_EQ(Prefs::GetInt("LeaguePlayerStrength"), 2000);
}

TEST_F(LeagueTest, TheDrawTakesOnlyUnusedFightersAndRefusesTooFew) {
  League* league = Open();
  // Fifteen candidates, one of them the player's own shown name: fourteen are left to draw.
  std::vector<FighterStats> pool(15);
  for (int i = 0; i < 15; ++i) {
    pool[static_cast<std::size_t>(i)].Name = "T" + std::to_string(i);
    // Entry 3 shares the player's shown name and must be left out. Of 16 candidates exactly 15
    // then remain, so each of them has to be drawn; of 15 only 14 remain.
    pool[static_cast<std::size_t>(i)].ShownName = i == 3 ? "Ada" : "S" + std::to_string(i);
  }
  struct Case {
    const char* why;
    int size;
    bool drawn;
  };
  for (const Case c : {Case{"too few once the player's twin is left out", 15, false}, Case{"one to spare", 16, true}}) {
    SCOPED_TRACE(c.why);
    // Removes the opponents written by the opening or the previous case, so the file's existence
    // tells what this draw did.
    SaveFiles::DeleteAll();
    // Growing the pool may move its elements, so the addresses in removableList are collected
    // again after the resize.
    pool.resize(static_cast<std::size_t>(c.size));
    if (c.size == 16) pool[15].Name = "T15", pool[15].ShownName = "S15";
    league->removableList.clear();
    for (const FighterStats& f : pool) league->removableList.push_back(&f);
    logs.clear();
    EXPECT_EQ(league->Draw(), c.drawn);
    // A refused draw leaves no opponents file at all, not a partly filled one.
    EXPECT_EQ(SaveFiles::Exists(lt::kOpponentsFile), c.drawn);
    if (!c.drawn) {
      EXPECT_NE(std::find_if(logs.begin(), logs.end(), [](const std::string& l) { return l.find("15 eligible") != std::string::npos; }),
                logs.end());
      continue;
    }
    std::set<std::string> drawn;
    for (int i = 0; i < 15; ++i) drawn.insert(SaveFiles::LoadString(lt::Cell("Opponent", i)));
    EXPECT_EQ(drawn.size(), 15u);
    EXPECT_EQ(drawn.count("T3"), 0u);
  }
}

TEST(LeagueSchedule, EveryRowMeetsEveryOtherOnceAndPlaysOncePerMatchday) {
  std::map<std::pair<int, int>, int> met;
  for (int day = 1; day <= 15; ++day) {
    SCOPED_TRACE(day);
    std::vector<int> plays(16, 0);
    // The player's opponent is looked up by stage, counted from 0, and the computer pairings by
    // matchday, counted from 1. Matchday 1 therefore asks for stage 0.
    const int opponent = lt::PlayerOpponentAt(day - 1);
    ++plays[15];
    ++plays[static_cast<std::size_t>(opponent)];
    ++met[{opponent, 15}];
    for (const lt::Pairing& p : lt::ComputerPairings(day)) {
      ++plays[static_cast<std::size_t>(p.a)];
      ++plays[static_cast<std::size_t>(p.b)];
      // Stored with the smaller row first, so a-b and b-a count as one pairing. The player's key
      // above is already in that order, as 15 is the highest row.
      ++met[{std::min(p.a, p.b), std::max(p.a, p.b)}];
    }
    // Exactly one match per row rules out a row that sits out, plays twice or is paired with
    // itself.
    for (int row = 0; row < 16; ++row) EXPECT_EQ(plays[static_cast<std::size_t>(row)], 1) << row;
  }
  // Fifteen matchdays of eight matches make 120, so meeting everyone exactly once leaves no room
  // for a repeat.
  EXPECT_EQ(met.size(), 120u);  // 16 choose 2
  for (const auto& [pair, n] : met) EXPECT_EQ(n, 1) << pair.first << "-" << pair.second;
}

TEST(LeagueSimulation, TheStrongerSideWinsFromARollOfFifteen) {
  struct Case {
    float ta, tb;
    int roll;
    bool firstWins;
  };
  // A roll below 15 is an upset. At 2000 against 1000 the first side wins on 15 and loses on 14;
  // at 1000 against 2000 it wins on 0 and loses on 15.
  const Case cases[] = {
      {2000, 1000, 15, true}, {2000, 1000, 14, false}, {2000, 1000, 100, true}, {1000, 2000, 0, true},
      {1000, 2000, 15, false}, {1500, 1500, 15, false},  // equal totals: the second-named is the favourite
      {1500, 1500, 14, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lt::FirstWins(c.ta, c.tb, c.roll), c.firstWins) << c.ta << " " << c.tb << " roll " << c.roll;
  }
}

TEST_F(LeagueTest, AMatchdayIsSimulatedOnceAndKeepsTheTableConsistent) {
  // The player's own match of matchday 1 is already entered: row 14 lost and row 15 won. The other
  // fourteen rows are at zero, which leaves seven matches to simulate.
  StoreLeague(1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 1}, {1, 0}});
  Open();
  EXPECT_EQ(Logged("Ai_FightMatch"), 7);
  EXPECT_EQ(Prefs::GetInt("League_NextMatch"), 1);
  int points = 0;
  for (int i = 0; i < 16; ++i) {
    const int won = SaveFiles::LoadInt(lt::Cell("WonFights", i)), lost = SaveFiles::LoadInt(lt::Cell("LostFights", i));
    // One match per row shows that the simulation gave each computer row its result and did not
    // touch the two rows already entered.
    EXPECT_EQ(won + lost, 1) << i;
    EXPECT_EQ(SaveFiles::LoadInt(lt::Cell("MatchesPlayed", i)), 1) << i;
    EXPECT_EQ(SaveFiles::LoadInt(lt::Cell("Points", i)), 2 * won) << i;
    points += SaveFiles::LoadInt(lt::Cell("Points", i));
  }
  // Eight matches at two points each.
  EXPECT_EQ(points, 16);
  EXPECT_EQ(TextAt("League/Canvas/MatchNumber"), "1");
  EXPECT_EQ(Prefs::GetInt("League_OpponnentID"), 1);  // matchday 2

  // A second opening at the same stage simulates nothing more.
  logs.clear();
  // logs was emptied first, because the seven lines of the first opening would otherwise still be
  // counted.
  Open();
  EXPECT_EQ(Logged("Ai_FightMatch"), 0);
  // The lambda runs on the spot and adds up the stored points again, to be compared with the sum
  // from the first opening.
  EXPECT_EQ(points, [] {
    int p = 0;
    for (int i = 0; i < 16; ++i) p += SaveFiles::LoadInt(lt::Cell("Points", i));
    return p;
  }());
}

TEST(LeagueRanking, EqualPointsKeepRowOrderAndEachLineKeepsItsIdentity) {
  std::array<League_Leaderboard, 16> rows{};
  const int points[16] = {2, 4, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 4};
  for (int i = 0; i < 16; ++i) {
    // The row number is part of the name, surname and template, so a line whose fields were sorted
    // apart from each other would give itself away.
    rows[static_cast<std::size_t>(i)] = {"N" + std::to_string(i), "S" + std::to_string(i), "T" + std::to_string(i),
                                         points[i] / 2, 0, points[i], points[i] / 2};
  }
  lt::Rank(rows);
  // Row 14 leads with 6 points, rows 1, 4 and 15 follow with 4, then rows 0 and 2 with 2, then the
  // rows without points. Within each group the lower row comes first.
  const std::vector<int> order = {14, 1, 4, 15, 0, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  for (std::size_t p = 0; p < 16; ++p) {
    const int row = order[p];
    EXPECT_EQ(rows[p].templateName, "T" + std::to_string(row)) << p;
    EXPECT_EQ(rows[p].fighterName, "N" + std::to_string(row)) << p;
    EXPECT_EQ(rows[p].totalPoints, points[row]) << p;
  }
}

// The versus screen's play-off rule as the league uses it: the row as the opponent's identity,
// the template total as the reference of a fighter that is not one of the own fighters, and the
// stored multiplier never rewritten.
TEST(LeagueOpponentStrength, EveryPathOfTheRule) {
  namespace os = opponent_strength;
  os::Five x;
  x.Health = x.Stamina = x.Power = x.Defense = x.Speed = 400;  // U = 2000
  struct Case {
    const char* why;
    bool own;
    float reference, permanent, opponentTotal;
    std::optional<os::PlayOffFile> file;
    float draw;
    os::PlayOffPath path;
    float total;  // of the five values
    float rng;
    bool writeRng;
  };
  // The stored values add up to 15, far from any recomputed total, so a kept result is easy to
  // recognise.
  const os::Five stored{1, 2, 3, 4, 5};
  // The first number is the player's total when the file was written and the second the opponent's
  // row. Both match the inputs here, so the file is kept. The other three files each differ in a
  // way that forces a recomputation.
  const os::PlayOffFile same{2000, "14", 0.95f, stored};
  const os::PlayOffFile changed{1800, "14", 0.92f, stored};
  const os::PlayOffFile atReference{9200, "14", 0.92f, stored};
  const os::PlayOffFile otherOpponent{2000, "3", 0.92f, stored};
  using P = os::PlayOffPath;
  // Traced for the changed file: 2000 x 0.5 x 1.02 x 0.92 = 938.4. For the created stronger
  // opponent D is 3000 / 1500 = 2, giving 2000 x 2 x 1.02 = 4080.
  const Case cases[] = {
      // Own fighter: Ref 9200, opponent 4600: D = 0.5, weaker, total U x D x R.
      {"created, own", true, 0, 0, 4600, std::nullopt, 0.9f, P::Created, 900, 0.9f, true},
      {"created with a permanent boost", true, 0, 10, 4600, std::nullopt, 1.0f, P::Created, 1100, 1.0f, true},
      {"kept", true, 0, 0, 4600, same, 0.9f, P::Kept, 15, 0.95f, false},
      // Weaker and recomputed: the stored R, times M = 1.02 (E 4600 above U 2000); RNG not rewritten.
      {"recomputed, stored R", true, 0, 0, 4600, changed, 0.99f, P::Recomputed, 2000 * 0.5f * 1.02f * 0.92f, 0.92f, false},
      {"recomputed, stored total at the reference: fresh R", true, 0, 0, 4600, atReference, 0.99f, P::Recomputed,
       2000 * 0.5f * 1.02f * 0.99f, 0.99f, false},
      {"another opponent", true, 0, 0, 4600, otherOpponent, 0.97f, P::Recomputed, 2000 * 0.5f * 1.02f * 0.92f, 0.92f, false},
      // Not own: the reference is the player's template total; stronger opponents get no M.
      {"created, not own, stronger", false, 1500, 0, 3000, std::nullopt, 1.02f, P::Created, 2000 * 2 * 1.02f, 1.02f, true},
      {"recomputed, not own, stronger", false, 1500, 0, 3000, changed, 1.04f, P::Recomputed, 2000 * 2 * 0.92f, 0.92f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    os::PlayOffInputs in;
    in.player = x;
    in.own = c.own;
    in.reference = c.reference;
    in.permanent = c.permanent;
    in.opponentTotal = c.opponentTotal;
    in.opponentName = "14";
    in.file = c.file;
    // With this off, the multiplier is written just when the file is created; a recomputation
    // reports it without storing it.
    in.rewriteRng = false;
    // The random draw is an argument, so the result can be worked out exactly; it has no effect
    // where the stored multiplier is reused.
    const os::PlayOffResult r = os::PlayOff(in, c.draw);
    EXPECT_EQ(r.path, c.path);
    EXPECT_NEAR(r.stats.Sum(), c.total, 0.5f);
    // A kept file needs no new values to write, so the multiplier is compared on the other two
    // paths.
    if (r.path != P::Kept) EXPECT_FLOAT_EQ(r.write.RNG, c.rng);
    EXPECT_EQ(r.writeRng, c.writeRng);
  }
}

TEST_F(LeagueTest, TheOpponentFileIsWrittenOnceAndKeptWhileNothingChanges) {
  StoreLeague(0);
  Open();
  const std::string file = lt::kCurrentOpponentFile;
  EXPECT_EQ(SaveFiles::LoadInt(file + "?tag=FighterID"), 14);
  EXPECT_FLOAT_EQ(SaveFiles::LoadFloat(file + "?tag=OurTotal"), 2000);  // own fighter: the boost-free total
  // Read back rather than predicted, as it is drawn at random while the file is created.
  const float rng = SaveFiles::LoadFloat(file + "?tag=RNG");
  const float total = SaveFiles::LoadFloat(file + "?tag=Total");
  // Piotr_Wolanski, 2650: D = 2650 / 9200, weaker.
  EXPECT_NEAR(total, 2000 * 2650.0f / 9200 * rng, 0.05f);
  EXPECT_EQ(TextAt("League/Canvas/Opponent/CurrentStrength"), TextAt("League/Canvas/Opponent/Total"));

  logs.clear();
  Open();
  EXPECT_EQ(Logged("RNG file does exist, values are the same, so no change!"), 1);
  // This opening ran with another seed, so an equal total shows that the stored opponent was kept.
  EXPECT_FLOAT_EQ(SaveFiles::LoadFloat(file + "?tag=Total"), total);

  // A permanent boost of 10 changes U: the stored multiplier is reused, the values rise.
  Prefs::SetInt("PermanentBoostMy_LW_Fighter", 10);
  Open();
  EXPECT_FLOAT_EQ(SaveFiles::LoadFloat(file + "?tag=RNG"), rng);
  EXPECT_FLOAT_EQ(SaveFiles::LoadFloat(file + "?tag=OurTotal"), 2200);
  // The multiplier is unchanged and the other factors give 576.09 x 1.02 x 1.1, about 646.4. The
  // 1.02 is added because this is now a recomputation with a weaker opponent.
  EXPECT_NEAR(SaveFiles::LoadFloat(file + "?tag=Total"), 2000 * 2650.0f / 9200 * 1.02f * rng * 1.1f, 0.05f);
}

TEST_F(LeagueTest, PrizesAroundFirstMiddleAndLastPlace) {
  StoreLeague(0);
  League* league = Open();
  // T = 2000 with no boosts: e = 10.
  struct Case {
    int pos;
    const char* next;
    const char* current;
    const char* lower;
  };
  const std::vector<int>& g = league->goldPerPosition;
  ASSERT_EQ(g.size(), 16u);
  // Sorted when read backwards means that no lower place pays more than a higher one.
  EXPECT_TRUE(std::is_sorted(g.rbegin(), g.rend()));
  const auto at = [&](int i) { return std::to_string(g[static_cast<std::size_t>(i)] * 10); };
  // Kept as named strings because the cases hold pointers into them; pointers into temporaries
  // would dangle.
  const std::string first = at(0), second = at(1), seventh = at(6), eighth = at(7), ninth = at(8), fifteenth = at(14),
                    last = at(15);
  // Positions count from 0: position 7 is eighth place and shows the entries 6, 7 and 8 of the
  // table, each times 10. At either end the missing neighbour reads "---".
  const Case cases[] = {{0, "---", first.c_str(), second.c_str()},
                        {7, seventh.c_str(), eighth.c_str(), ninth.c_str()},
                        {15, fifteenth.c_str(), last.c_str(), "---"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    league->CalcGoldForPosition(c.pos);
    EXPECT_EQ(TextAt("League/Canvas/Prizes/Next"), c.next);
    EXPECT_EQ(TextAt("League/Canvas/Prizes/Current"), c.current);
    EXPECT_EQ(TextAt("League/Canvas/Prizes/Lower"), c.lower);
    EXPECT_EQ(Prefs::GetInt("LeagueCollectedGold"), std::stoi(c.current));
    EXPECT_EQ(Prefs::GetInt("LeaguePlayerStrength"), 2000);
    EXPECT_EQ(league->playOffsGoldReward, 20);
  }
  // An arbitrary value that matches no prize, so an unwanted write for the position past the end
  // would be seen.
  Prefs::SetInt("LeagueCollectedGold", 7);
  league->CalcGoldForPosition(16);  // beyond the prizes: nothing changes
  EXPECT_EQ(Prefs::GetInt("LeagueCollectedGold"), 7);
}

TEST_F(LeagueTest, TheEndOfTheLeaguePaysAQualifiedPlayerOnceAndShowsTheRightPanel) {
  struct Case {
    const char* why;
    int playerWins;  // of 15
    bool qualified;
    int position;
  };
  for (const Case c : {Case{"qualified", 14, true, 0}, Case{"not qualified", 0, false, 15}}) {
    SCOPED_TRACE(c.why);
    StorePlayer();
    // Fourteen matchdays played: every computer row 7-7, the player as given; stage 15 after the last fight.
    std::vector<std::pair<int, int>> counters(15, {7, 7});
    counters.push_back({c.playerWins, 15 - c.playerWins});
    StoreLeague(15, counters);
    Prefs::SetInt("LeagueCollectedGold", 12345);  // the previous opening's prize is not what is paid
    League* league = Open();
    ASSERT_NE(league, nullptr);
    std::set<std::string> finals;
    for (int i = 0; i < 8; ++i) finals.insert(SaveFiles::LoadString(std::string(lt::kFinalsFile) + "?tag=Opponent" + std::to_string(i)));
    // Eight distinct names mean that no finalist is entered twice. The player is among them only
    // when qualified.
    EXPECT_EQ(finals.size(), 8u);
    EXPECT_EQ(finals.count("My_LW_Fighter"), c.qualified ? 1u : 0u);
    EXPECT_TRUE(Active("League/Canvas/PlayOffsBtn"));
    EXPECT_EQ(Active("League/Canvas/PlayOffsWonPanel"), c.qualified);
    EXPECT_EQ(Active("League/Canvas/PlayOffsLostPanel"), !c.qualified);
    EXPECT_EQ(Active("League/Canvas/ResetLeagueBtn"), !c.qualified);
    const int prize = league->goldPerPosition[static_cast<std::size_t>(c.position)] * 10;
    // The pay is the prize of the position plus the play-off bonus of 20; a player who missed the
    // play-offs gets nothing.
    const int gold = c.qualified ? prize + 20 : 0;
    EXPECT_EQ(Prefs::GetInt("Gold"), gold);
    EXPECT_EQ(Prefs::GetInt("GotLeagueReward"), c.qualified ? 1 : 0);
    if (c.qualified) {
      EXPECT_EQ(TextAt("League/Canvas/PlayOffsWonPanel/Box/PositionGold"), std::to_string(prize));
      EXPECT_EQ(TextAt("League/Canvas/PlayOffsWonPanel/Box/BonusGold"), "20");
    }

    // Every later opening writes the finals again and pays nothing more.
    Open();
    EXPECT_EQ(Prefs::GetInt("Gold"), gold);
    if (c.qualified) EXPECT_EQ(TextAt("League/Canvas/PlayOffsWonPanel/Box/PositionGold"), "Received!");
    // One line from each of the two openings, which shows that the end of the league is handled
    // again while the gold stays the same. logs is cleared afterwards so that the next case counts
    // from zero.
    EXPECT_EQ(Logged("PlayOff Stage Reached!"), 2);
    logs.clear();
  }
}

TEST_F(LeagueTest, TheResetDeletesTheLeagueAndKeepsTheCollectedGold) {
  StoreLeague(15);
  League* league = Open();
  // Adds a play-off stage, so the file that holds it exists and its deletion means something.
  SaveFiles::Save("My_Cyber_League.txt?tag=PlayOffStage", 1);
  Prefs::SetInt("LeagueCollectedGold", 55);
  league->ResetLeagueF();
  // Two of these names differ only in the case of their first letters and are separate entries:
  // one holds the play-off stage, the other the chosen fighter.
  for (const char* file : {"My_Cyber_League_Opponents.txt", "My_CyberLeague_PlayOffs_Finals.txt", "My_Cyber_League.txt",
                           "MY_Cyber_League.txt", "My_Cyber_League_Current_Opponent.txt"}) {
    EXPECT_FALSE(SaveFiles::Exists(file)) << file;
  }
  // The default of -1 tells a stored 0 from a missing key, so the reset has to write zeros and not
  // just delete.
  for (const char* key : {"GotLeagueReward", "LeagueStage", "League_NextMatch"}) EXPECT_EQ(Prefs::GetInt(key, -1), 0) << key;
  EXPECT_EQ(Prefs::GetInt("LeagueCollectedGold"), 55);
  league->PlayOffsMode();
  EXPECT_EQ(game_mode::Read(), "CyberLeague_PlayOffs");
}

}  // namespace
