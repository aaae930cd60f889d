/*
 * Checks the fight set-up dump at three levels: the dump function called directly, the parsing of
 * its options, and the whole runner started on an empty data folder. The direct calls run in this
 * process, so they clear or fill the shared stores first and look at them again afterwards. The
 * runner case gets a temporary folder for each mode, so neither run sees what the other saved.
 */
#include "app/DumpSetup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Runner.h"
#include "fighters/FighterRecord.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "support/RunRunner.h"
#include "support/TempDir.h"

namespace {

TEST(DumpSetup, PrintsBothFightersNumbersAndLeavesTheStoresAlone) {
  eng::SaveFiles::DeleteAll();
  eng::Prefs::DeleteAll();
  eng::Prefs::SetString("Player1", "Someone_Else");
  // A boost count of 3 saved here has to come back as Load_All_Boosts, which shows that the dump
  // reads the player's real save data.
  eng::SaveFiles::Save(fighter_record::Path("Sam_Rookie", "Boosts"), 3);

  std::ostringstream out, err;
  app::SetupChoice choice;
  choice.mode = "Career";
  choice.player1 = "Sam_Rookie";
  choice.player2 = "Hiro_Tanabe";
  choice.stage = 9;
  ASSERT_EQ(app::DumpSetup(choice, out, err), 0) << err.str();
  const auto j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["mode"], "Career");
  EXPECT_EQ(j["player1"]["fighter"]["Name"], "Sam_Rookie");
  EXPECT_EQ(j["player2"]["fighter"]["Name"], "Hiro_Tanabe");
  // The expected strength is 1360.8 * 1.1 = 1496.88, and the tolerance of 0.05 leaves room for
  // float rounding.
  EXPECT_NEAR(j["setUp"]["TotalStrengthP2"].get<float>(), 1360.8f * 1.1f, 0.05f);
  EXPECT_EQ(j["setUp"]["Load_All_Boosts"], 3);
  EXPECT_EQ(j["player1"]["InputScript"]["AttackListDmg2"].size(), 300u);
  EXPECT_TRUE(j["player2"].contains("AICombat"));
  EXPECT_TRUE(j["firstFrame"]["player1"].contains("DodgeChance"));

  // The dump ran on a scratch copy: the boost is still there, the choice was never written.
  EXPECT_EQ(eng::SaveFiles::LoadInt(fighter_record::Path("Sam_Rookie", "Boosts")), 3);
  // Player1 was set to a name other than the chosen fighter, so a choice leaking out of the dump
  // would show here.
  EXPECT_EQ(eng::Prefs::GetString("Player1"), "Someone_Else");
  EXPECT_FALSE(eng::SaveFiles::Exists("Current_GameMode.txt?tag=Name"));
}

TEST(DumpSetup, UnknownFighterIsAnError) {
  std::ostringstream out, err;
  app::SetupChoice choice;
  choice.player1 = "No_Such_Fighter";
  choice.player2 = "Sam_Rookie";
  EXPECT_EQ(app::DumpSetup(choice, out, err), 2);
  EXPECT_TRUE(out.str().empty());
  EXPECT_NE(err.str().find("No_Such_Fighter"), std::string::npos);
}

TEST(DumpSetup, RunnerOptions) {
  app::RunnerOptions o;
  std::string error;
  ASSERT_TRUE(app::ParseRunnerOptions(
      {"--dump-setup", "--mode", "Multiplayer", "--p1", "A", "--p2", "B", "--stage", "4"}, o, error));
  EXPECT_TRUE(o.dumpSetup);
  EXPECT_EQ(o.mode, "Multiplayer");
  EXPECT_EQ(o.player1, "A");
  EXPECT_EQ(o.player2, "B");
  EXPECT_EQ(o.stage, 4);
  // A negative number, a word and a fraction are all refused as a stage.
  for (const char* bad : {"-1", "x", "2.5"}) {
    app::RunnerOptions r;
    EXPECT_FALSE(app::ParseRunnerOptions({"--stage", bad}, r, error)) << bad;
  }
}

// The runner's dump takes the fight run's defaults, and prints nothing but its JSON. An online
// set-up gets the opponent stats the versus screen writes, so the opponent starts with its life.
TEST(DumpSetup, TheRunnerDumpUsesTheFightDefaults) {
  struct Case {
    const char* args;
    const char* mode;
  };
  for (const Case& c : {Case{"", "QuickFight"}, Case{" --mode Multiplayer --stage 3", "Multiplayer"}}) {
    SCOPED_TRACE(c.mode);
    testsupport::TempDir dir;
    const auto r = testsupport::RunRunner("--dump-setup --data-dir " + dir.path().string() + c.args);
    ASSERT_EQ(r.code, 0) << r.output;
    // With exceptions off, a stray log line in the output gives a discarded value, and the next
    // check can print the whole output instead of the test ending in a parse error.
    const auto j = nlohmann::json::parse(r.output, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << r.output;
    EXPECT_EQ(j["mode"], c.mode);
    EXPECT_EQ(j["Player1"], "Dummy_LW");
    EXPECT_EQ(j["Player2"], "Tutorial_Player");
    EXPECT_GT(j["player2"]["HealthScript"]["life"].get<float>(), 0) << j["player2"]["HealthScript"];
  }
}

}  // namespace
