// The whole fight from the runner: the report it prints, the state digests that show the same seed
// plays the same fight, and the options that choose it.
#include "app/FightRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/FightReport.h"
#include "app/Runner.h"
#include "fighters/InputScript.h"
#include "fighters/Moves.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "support/RunRunner.h"
#include "support/TempDir.h"

namespace {

// Keeps only the digest lines, so two runs can be compared by game state even where their other
// output differs, such as the paths of their data folders.
std::vector<std::string> DigestLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("digest ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

// The cases come in near pairs: "Ending: start" is told and "Ending: ring scene" is not, a fighter
// getting up from the ground is told and a strike there is not. The first word of a line is
// therefore not enough to decide.
TEST(FightReport, TellsTheFightAndLeavesTheRest) {
  struct Case {
    const char* line;
    bool told;
  };
  const Case cases[] = {
      {"Opening: red-corner camera (4.75 s)", true},
      {"Bell: round 2, control to the player and the opponent (93.48 s)", true},
      {"Round 1 over: three displayed minutes in 54.00 s", true},
      {"Scorecard: round 1 9-10 (knock-downs 0-0), totals 9-10", true},
      {"Player2 is down (knock-down 1)", true},
      {"Player1 gets up", true},
      {"Contest: clinch by Player2, strength 4", true},
      {"Ground (Player1): getting up in 0.35 s", true},
      {"Ground (Player2): strike 3, damage -40, life left 900", false},
      {"Ending: start, knock-out, player 2 wins, last attack 3 at 0.00 s", true},
      {"Ending: ring scene at 4.13 s", false},
      {"Player2 attack 4 landed", false},
      {"Opponent throws Right Cross (4)", false},
      {"Referee walks to Path3", false},
  };
  for (const Case& c : cases) EXPECT_EQ(app::FightReport::Tells(c.line), c.told) << c.line;
}

// The report is fed through the log alone. The inner block destroys it before the text is read, so
// whatever it writes at its end is included.
TEST(FightReport, FoldsTheCountIntoOneLine) {
  std::ostringstream out;
  {
    app::FightReport report(out);
    eng::Log::Info("Player2 is down (knock-down 1)");
    // Three log lines must come out as the single line "Count 1 2 3", placed between the fall and
    // the getting up.
    for (const char* n : {"Count 1", "Count 2", "Count 3"}) eng::Log::Info(n);
    eng::Log::Info("Player2 gets up");
    eng::Log::Info("Player2 attack 4 landed");
    eng::Log::Error("the ring is missing");
  }
  const std::string text = out.str();
  EXPECT_NE(text.find("Count 1 2 3\n"), std::string::npos) << text;
  EXPECT_LT(text.find("is down"), text.find("Count 1"));
  EXPECT_LT(text.find("Count 1"), text.find("gets up"));
  EXPECT_EQ(text.find("attack 4"), std::string::npos);
  // Errors are passed on with a mark of their own, even when their text is no part of the fight's
  // story.
  EXPECT_NE(text.find("error: the ring is missing"), std::string::npos);
}

TEST(FightRun, RunnerOptionsChooseTheFight) {
  app::RunnerOptions o;
  std::string error;
  ASSERT_TRUE(
      app::ParseRunnerOptions({"--p2", "Sam_Rookie", "--skill", "0.9", "--digest", "--seconds", "90"}, o, error));
  // Options that were not given fall back to the fight's defaults: here the mode and the first
  // fighter do, while the second fighter, skill and time limit come from the command line.
  const app::FightChoice c = app::FightChoiceOf(o);
  EXPECT_EQ(c.setup.mode, "QuickFight");
  EXPECT_EQ(c.setup.player1, "Dummy_LW");
  EXPECT_EQ(c.setup.player2, "Sam_Rookie");
  EXPECT_FLOAT_EQ(c.skill, 0.9f);
  EXPECT_TRUE(c.autoplayer);
  EXPECT_DOUBLE_EQ(c.maxSeconds, 90);
  EXPECT_TRUE(o.digest);
  EXPECT_TRUE(o.scene.empty());

  app::RunnerOptions scripted;
  ASSERT_TRUE(app::ParseRunnerOptions({"--input", "touches.txt"}, scripted, error));
  // A touch script takes over the controls, so the autoplayer must stay off or both would play the
  // same fighter.
  EXPECT_FALSE(app::FightChoiceOf(scripted).autoplayer);
  // Skill runs from 0 to 1; a value just below, one above and a word are each refused.
  for (const char* bad : {"-0.1", "1.5", "high"}) {
    app::RunnerOptions r;
    EXPECT_FALSE(app::ParseRunnerOptions({"--skill", bad}, r, error)) << bad;
  }
}

// A bad name comes back in the outcome's error text, with the fight not marked as ended. The null
// last argument asks for no digest.
TEST(FightRun, UnknownFighterIsAnError) {
  eng::World world(1);
  app::FightChoice choice;
  choice.setup.player2 = "No_Such_Fighter";
  std::ostringstream report;
  const app::FightOutcome outcome = app::PlayFight(world, choice, report, nullptr);
  EXPECT_NE(outcome.error.find("No_Such_Fighter"), std::string::npos);
  EXPECT_FALSE(outcome.ended);
}

// The fight from fresh stores up to the middle of the first round, with a digest each second.
std::string PlayOpening(std::uint64_t seed) {
  // Both stores outlive a world, so without clearing them a second call would start from what the
  // first fight saved and its digests could differ.
  eng::Prefs::DeleteAll();
  eng::SaveFiles::DeleteAll();
  eng::World world(seed);
  app::FightChoice choice;
  // The seed goes to the world and to the set-up alike, so that two calls with one seed have the
  // same start in both.
  choice.setup.seed = seed;
  choice.maxSeconds = 40;
  std::ostringstream report, digest;
  app::PlayFight(world, choice, report, &digest);
  return digest.str();
}

// Each attack reads its knock-out value and stamina cost from the scene's move table: entry n for the
// attacks 1 to 27, entries 28 to 44 for the special punches 100 to 116.
TEST(FightRun, TheMoveTableGivesEveryAttackItsMove) {
  eng::Prefs::DeleteAll();
  eng::SaveFiles::DeleteAll();
  eng::Prefs::SetString("Player1", "Sam_Rookie");
  eng::Prefs::SetString("Player2", "Sam_Rookie");
  eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "QuickFight");
  eng::World world(1);
  ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
  for (const char* fighter : {"Player1", "Player2"}) {
    SCOPED_TRACE(fighter);
    const auto* input = world.Find(fighter)->GetComponent<mma::InputScript>();
    ASSERT_NE(input, nullptr);
    ASSERT_EQ(input->MoveList.size(), 45u);
    for (int entry = 1; entry <= 44; ++entry) {
      // The table has 45 entries and entry 0 is left out of the check. Entry 27 is attack 27,
      // entry 28 is 100 + 28 - 28 = 100, and entry 44 is 116.
      const int attack = entry <= 27 ? entry : 100 + entry - 28;
      const ::Moves* move = input->MoveList[static_cast<size_t>(entry)];
      ASSERT_NE(move, nullptr) << entry;
      EXPECT_EQ(move->Attack_Int, attack) << entry;
      EXPECT_GT(move->KnockoutValue, 0) << entry;
    }
  }
}

// The options panel's round-ending button is a developer control: laid out hidden, shown by the
// panel only in development builds.
TEST(FightRun, TheRoundEndingButtonIsADeveloperControl) {
  eng::Prefs::DeleteAll();
  eng::SaveFiles::DeleteAll();
  // Writes the default choice to the stores, which must happen before the scene loads and reads
  // who is fighting.
  app::WriteSetupChoice(app::FightChoice{}.setup);
  eng::World world(1);
  ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
  eng::GameObject* panel = world.Find("Fight/MatchHUD/OptionsPanel");
  ASSERT_NE(panel, nullptr);
  eng::Transform* t = panel->transform().Find("Border/EndRoundBtn");
  ASSERT_NE(t, nullptr);
  eng::GameObject* button = t->gameObject();
  EXPECT_FALSE(button->activeSelf());  // as laid out, before the panel starts
  // One step lets the panel's start-up code run; only after it does the button's state depend on
  // the build.
  world.Step(1.0f / 60);
#ifdef MMA_DEV_CONTROLS
  EXPECT_TRUE(button->activeSelf());
#else
  EXPECT_FALSE(button->activeSelf());
#endif
}

// The opponent keeps its hands down through the walk-out and the greeting: its first blow comes
// after the bell.
TEST(FightRun, TheOpponentWaitsForTheBell) {
  eng::Prefs::DeleteAll();
  eng::SaveFiles::DeleteAll();
  std::vector<eng::LogLine> lines;
  // The listener writes into the vector above by reference, so it has to be removed before that
  // vector goes out of scope.
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) { lines.push_back(l); });
  {
    eng::World world(2);
    app::FightChoice choice;
    choice.maxSeconds = 40;
    std::ostringstream report;
    app::PlayFight(world, choice, report, nullptr);
  }
  eng::Log::RemoveListener(id);
  // A time of -1 means not seen yet, so the loop keeps the first match of each kind and the checks
  // below can tell a missing line from an early one.
  double bell = -1, firstBlow = -1;
  for (const eng::LogLine& l : lines) {
    if (bell < 0 && l.text.rfind("Bell: round 1", 0) == 0) bell = l.time;
    if (firstBlow < 0 && l.text.rfind("Player2 attack", 0) == 0) firstBlow = l.time;
  }
  ASSERT_GT(bell, 0);
  // Without this check a fight in which the opponent never struck would leave -1 here and fail
  // below with a misleading message.
  ASSERT_GT(firstBlow, 0) << "the opponent fought once the bell had rung";
  EXPECT_GE(firstBlow, bell);
}

// An online fight goes through the search screen: the fight is against the opponent generated
// there, which stands up to the first blows after the bell.
TEST(FightRun, AnOnlineFightStartsAtTheSearchForItsOpponent) {
  eng::Prefs::DeleteAll();
  eng::SaveFiles::DeleteAll();
  eng::Settings::Set("GameServerUrl", "");  // the name list names the opponent
  std::vector<eng::LogLine> lines;
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) { lines.push_back(l); });
  // Declared outside the block because they are checked after the world has been destroyed.
  app::FightOutcome outcome;
  std::ostringstream report;
  {
    eng::World world(3);
    app::FightChoice choice;
    choice.setup.mode = "Multiplayer";
    choice.setup.stage = 2;
    choice.maxSeconds = 45;
    outcome = app::PlayFight(world, choice, report, nullptr);
  }
  eng::Log::RemoveListener(id);
  // Settings are shared by the whole test process, so the override is taken back before the
  // checks, where a failed assertion could leave the test early.
  eng::Settings::Clear("GameServerUrl");
  EXPECT_TRUE(outcome.error.empty()) << outcome.error;
  // The surname is drawn during the search, so the test reads it from the save file and expects
  // the report to name the same opponent.
  const std::string surname = eng::SaveFiles::LoadString("MultiplayerOpponent.txt?tag=Surname");
  ASSERT_FALSE(surname.empty());
  EXPECT_NE(report.str().find("Search: opponent " + surname + " found"), std::string::npos) << report.str();
  EXPECT_NE(report.str().find("Fight: Multiplayer, My_Multiplayer_Fighter against MultiplayerOpponent"),
            std::string::npos);
  double bell = -1, knockOut = -1;
  for (const eng::LogLine& l : lines) {
    if (bell < 0 && l.text.rfind("Bell: round 1", 0) == 0) bell = l.time;
    if (knockOut < 0 && l.text.find("knock-out") != std::string::npos) knockOut = l.time;
  }
  ASSERT_GT(bell, 0) << report.str();
  // Passes when no knock-out was logged at all, or when the first came more than ten seconds after
  // the bell.
  EXPECT_TRUE(knockOut < 0 || knockOut > bell + 10) << "an opponent without life falls at the first blows";
}

TEST(FightRun, SameSeedPlaysTheSameFight) {
  const std::string first = PlayOpening(5);
  const std::string again = PlayOpening(5);
  const std::vector<std::string> lines = DigestLines(first);
  // One digest a second over 40 s makes 40 lines. The exact count keeps two empty or cut-off runs
  // from passing as equal.
  ASSERT_EQ(lines.size(), 40u) << first;
  EXPECT_EQ(DigestLines(again), lines);
  EXPECT_NE(lines.front(), lines.back());  // the fighters moved
  // A different seed must give a different fight; otherwise equal digests would prove nothing
  // about the seed.
  EXPECT_NE(DigestLines(PlayOpening(6)), lines);
}

// Repeats the comparison across two processes, each with its own empty data folder, so neither
// saved files nor leftover memory can make the fights agree.
TEST(FightRun, TwoRunnersShareNothingButTheSeed) {
  testsupport::TempDir a, b;
  const std::string args = " --seed 3 --digest --seconds 40";
  const std::string first = testsupport::RunRunner("--data-dir " + a.path().string() + args).output;
  const std::string second = testsupport::RunRunner("--data-dir " + b.path().string() + args).output;
  EXPECT_NE(first.find("Bell: round 1"), std::string::npos) << first;
  EXPECT_NE(first.find("Fight: QuickFight, Dummy_LW against Tutorial_Player, seed 3"), std::string::npos);
  const std::vector<std::string> lines = DigestLines(first);
  ASSERT_EQ(lines.size(), 40u) << first;
  EXPECT_EQ(DigestLines(second), lines);
}

}  // namespace
