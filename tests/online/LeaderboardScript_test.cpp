/*
 * Tests the ladder screen against a loopback HTTP server: the tabs, the player's own line, the
 * board rows and the reward table. Screen() builds the whole screen by hand and activates it,
 * which starts the daily fill. The tests then press tabs by calling the script's methods, step the
 * world long enough for the reply to arrive and compare texts, looks, grid sizes and prefs. Since
 * building a screen already sends a request, the replies must be set first.
 */
#include "online/LeaderboardScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "online/LogPanel.h"
#include "platform/Engine.h"
#include "platform/Button.h"
#include "platform/Http.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/RectTransform.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "support/LoopbackServer.h"
#include "support/SettledSteps.h"

namespace {

using namespace std::chrono_literals;
constexpr float kFrame = 1.0f / 60.0f;
// Child names of a row, in the order Own() returns them. The expected lists in the tests follow
// it, so a change here moves their entries too.
constexpr const char* kTexts[] = {"POS", "USERNAME", "BELTS_WON", "WON", "LOST", "MXP", "WIN_RATE"};
constexpr const char* kLooks[] = {"FirstPlace", "SecondPlace", "ThirdPlace", "OtherPlaces", "General"};

// win_rate is sent as 0, so a rate on the screen must come from the won and lost counts. total_mxp
// is ten times the wins: 3 wins give 30.
std::string OnlineRow(const std::string& name, int won, int lost) {
  return R"({"username":")" + name + R"(","belts_won":1,"total_fights_won":)" + std::to_string(won) +
         R"(,"total_fights_lost":)" + std::to_string(lost) + R"(,"win_rate":0,"total_mxp":)" +
         std::to_string(10 * won) + "}";
}

// One ladder screen as the lobby lays it out, small: tabs, own line, row template, grid, overlay.
class LadderScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    eng::Settings::Set("GameServerUrl", server.url());
    eng::Settings::Set("DeviceIdOverride", "feedc0de12345678");
    eng::Prefs::DeleteAll();
    eng::Prefs::SetString("!MP_USERNAME", "Ana");
    eng::Prefs::SetInt("!MP_USERID", 5);
  }
  void TearDown() override {
    eng::Settings::ClearOverrides();
    eng::Http::Shutdown();
  }

  eng::GameObject* WithTexts(const char* name, eng::GameObject* parent) {
    auto* o = world.CreateObject(name, parent);
    o->AddComponent<eng::RectTransform>();
    o->AddComponent<eng::Image>();
    for (const char* t : kTexts) world.CreateObject(t, o)->AddComponent<eng::Text>();
    return o;
  }
  // The root stays inactive while the fields are filled, because activating it starts the first
  // fill. clash has to be set before that, as it decides which scripts are asked.
  LeaderboardScript* Screen(bool clash) {
    auto* root = world.CreateObject("Ladder");
    root->SetActive(false);
    auto* ls = root->AddComponent<LeaderboardScript>();
    ls->clash = clash;
    // The push order is the index order of buttons: 0 daily, 1 weekly, 2 monthly, 3 all-time, then
    // 4 for the rewards button. The label is the first child, since a test reads it through
    // GetChild(0).
    for (const char* tab : {"Daily", "Weekly", "Monthly", "AllTime"}) {
      auto* b = world.CreateObject(tab, root);
      world.CreateObject("Text", b)->AddComponent<eng::Text>();
      ls->buttons.push_back(b);
    }
    ls->buttons.push_back(world.CreateObject("Rewards", root));
    ls->buttons.back()->AddComponent<eng::Image>();
    ls->leaderboardSlot = WithTexts("Slot", root);
    for (const char* look : kLooks) world.CreateObject(look, ls->leaderboardSlot)->SetActive(false);
    ls->leaderboardSlot->SetActive(false);
    ls->ourLeaderboardSlot = WithTexts("Own", root);
    auto* grid = world.CreateObject("Grid", root);
    ls->leaderboardGrid = grid->AddComponent<eng::RectTransform>();
    // Size of the grid before rows are added: twelve rows bring the height from 40 to 1240, 100
    // each, and leave the width at 800.
    ls->resetSize = {800, 40};
    ls->syncBG = world.CreateObject("Sync", root);
    world.CreateObject("Cancel", ls->syncBG)->SetActive(false);
    ls->syncBG->SetActive(false);
    ls->leaderboardTimer = world.CreateObject("Timer", root)->AddComponent<eng::Text>();
    auto* panelObject = world.CreateObject("Log", root);
    ls->logPanel = panelObject->AddComponent<LogPanel>();
    ls->logPanel->logPanel = world.CreateObject("Panel", panelObject);
    ls->logPanel->logPanel->AddComponent<eng::Button>();
    ls->logPanel->log = world.CreateObject("Message", ls->logPanel->logPanel)->AddComponent<eng::Text>();
    ls->logPanel->logPanel->SetActive(false);
    // The reward table: a slot with one look per kind.
    ls->leaderboardRewardView = world.CreateObject("RewardView", root);
    ls->rewardLeaderboardBG = world.CreateObject("RewardBG", root);
    ls->rewardLeaderboardSlot = world.CreateObject("RewardSlot", root);
    for (const char* kind : {"GOLDReward", "SILVERReward", "EQReward"}) {
      auto* k = world.CreateObject(kind, ls->rewardLeaderboardSlot);
      world.CreateObject("REWARD_AMOUNT", k)->AddComponent<eng::Text>();
      k->SetActive(false);
    }
    ls->rewardLeaderboardSlot->SetActive(false);
    ls->leaderboardRewardGrid = world.CreateObject("RewardGrid", root)->AddComponent<eng::RectTransform>();
    ls->resetSizeReward = {600, 10};
    root->SetActive(true);  // starts the daily fill
    return ls;
  }
  // The dropped-reply test passes settle as false, because it needs a request that is still
  // pending when Run returns.
  void Run(float seconds, bool settle = true) { testsupport::RunSettled(world, seconds, settle); }

  static std::string Text(eng::GameObject* root, const char* name) {
    return eng::FindDeepChild(*root, name)->GetComponent<eng::Text>()->text;
  }
  static std::vector<std::string> Own(LeaderboardScript* ls) {
    std::vector<std::string> out;
    for (const char* t : kTexts) out.push_back(Text(ls->ourLeaderboardSlot, t));
    return out;
  }

  testsupport::LoopbackServer server;
  eng::World world{1};
};

TEST_F(LadderScreenTest, TwelveRowsGetTheirPlaceLooksAndGrowTheGrid) {
  std::string board;
  for (int i = 0; i < 12; ++i) board += (i ? "," : "") + OnlineRow("P" + std::to_string(i), 12 - i, i % 2);
  // A reply is three JSON arrays back to back, not one document: the rank, the player's own row
  // and the board.
  server.Reply("/boxing/mp_get.php", 200, R"([{"rank":2}][)" + OnlineRow("Ana", 3, 1) + "][" + board + "]");
  LeaderboardScript* ls = Screen(false);
  Run(1.5f);
  EXPECT_EQ(eng::Prefs::GetString("!MP_LEADERBOARD"), "DAILY");
  // The own line shows rank 2 with a dot, while board rows show the bare number. The rate is 3
  // wins in 4 fights, 75.00%.
  EXPECT_EQ(Own(ls), (std::vector<std::string>{"2.", "Ana", "1", "3", "1", "30", "75.00%"}));
  ASSERT_EQ(ls->slots.size(), 12u);
  EXPECT_FLOAT_EQ(ls->leaderboardGrid->sizeDelta.y, 40 + 1200);
  EXPECT_FLOAT_EQ(ls->leaderboardGrid->sizeDelta.x, 800);
  for (std::size_t i = 0; i < 12; ++i) {
    eng::GameObject* row = ls->slots[i];
    // Places 1 to 3 have a look each, 4 to 10 share OtherPlaces, and 11 and 12 fall to General.
    // The row colour changes at the same limits.
    const char* look = i < 3 ? kLooks[i] : i < 10 ? "OtherPlaces" : "General";
    EXPECT_TRUE(eng::FindDeepChild(*row, look)->activeSelf()) << i;
    EXPECT_EQ(Text(row, "POS"), std::to_string(i + 1));
    const float blue = row->GetComponent<eng::Image>()->color.b;
    EXPECT_FLOAT_EQ(blue, i < 3 ? 0.6745098f : i < 10 ? 0.47058824f : 0.3137255f) << i;
  }
  EXPECT_EQ(Text(ls->slots[0], "WIN_RATE"), "100.00%");
  EXPECT_FALSE(ls->syncBG->activeSelf());
  EXPECT_EQ(ls->buttons[0]->transform().GetChild(0)->gameObject()->GetComponent<eng::Text>()->color.b, 0.015686275f);
}

// An empty board brings up the message on the daily and all-time tabs but not on the weekly one,
// and a board with a row leaves the panel hidden. Without an own row, the own line keeps the name
// and shows dashes for the rest.
TEST_F(LadderScreenTest, NoMatchRepliesPerLadder) {
  const std::string empty = R"([{"rank":0}]["No matches","There are no matches in this ladder"][])";
  const std::string noRow = R"([{"rank":0}]["No matches"][)" + OnlineRow("Bo", 2, 0) + "]";
  const std::vector<std::string> dashes = {"-", "Ana", "-", "-", "-", "-", "-%"};
  struct Case {
    bool clash;
    const char* tab;  // the operation pressed after the first fill
    const char* path;
    std::string reply;
    bool message;
    std::size_t rows;
  } cases[] = {
      {false, "ChooseDaily", "/boxing/mp_get.php", empty, true, 0},
      {false, "ChooseWeekly", "/boxing/mp_get.php", noRow, false, 1},
      {false, "ChooseWeekly", "/boxing/mp_get.php", empty, false, 0},
      {false, "ChooseAllTime", "/boxing/mp_get_all_time.php", empty, true, 0},
      {true, "ChooseDaily", "/boxing/cwl_get_daily_leaderboard.php", empty, true, 0},
      {true, "ChooseAllTime", "/boxing/cwl_get_all_time_leaderboard.php",
       R"([{"rank":0}]["No matches"][{"username":"Bo","fight_date":"2026-12-20","cwl_total_wins":9,"cwl_total_lost":1,"cwl_total_points":180}])",
       false, 1},
  };
  for (const Case& c : cases) {
    // The first fill asks the daily script before the tab is pressed, so that script needs a reply
    // too. Where it is also the script under test, the next two lines set the case's reply again
    // instead of overwriting it with the empty one.
    server.Reply(c.path, 200, c.reply);
    server.Reply("/boxing/mp_get.php", 200, c.path == std::string("/boxing/mp_get.php") ? c.reply : empty);
    server.Reply("/boxing/cwl_get_daily_leaderboard.php", 200, c.clash ? c.reply : empty);
    LeaderboardScript* ls = Screen(c.clash);
    Run(1.5f);
    // The first fill may already have shown the message; hiding it makes shown() below speak for
    // the pressed tab alone.
    ls->logPanel->Hide();
    ls->Call(c.tab);
    Run(2.5f);  // the all-time fill looks 1 s after its post
    EXPECT_EQ(ls->logPanel->shown(), c.message) << c.clash << c.tab << " " << c.reply;
    if (c.message) EXPECT_EQ(ls->logPanel->message(), "No matches recorded. Return later.");
    std::vector<std::string> expected = dashes;
    if (c.clash) expected[2] = "";  // the legends screen leaves the belts alone
    EXPECT_EQ(Own(ls), expected) << c.tab;
    EXPECT_EQ(ls->slots.size(), c.rows) << c.tab << " " << c.reply;
    EXPECT_FALSE(ls->syncBG->activeSelf());
    world.Destroy(ls->gameObject());
    world.Step(kFrame);
  }
}

TEST_F(LadderScreenTest, ANewTabDropsTheRunningFillsReply) {
  server.Reply("/boxing/mp_get.php", 200, R"([{"rank":1}][)" + OnlineRow("Ana", 1, 0) + "][" + OnlineRow("Ana", 1, 0) + "]");
  LeaderboardScript* ls = Screen(false);
  // Lets the daily fill finish first, so the one pending request counted below is the weekly one.
  Run(1.5f);
  // The weekly reply is slow; the monthly tab is pressed while it is out.
  server.Reply("/boxing/mp_get.php", {200, "[{\"rank\":1}][" + OnlineRow("Ana", 1, 0) + "][" + OnlineRow("Wk1", 5, 0) +
                                               "," + OnlineRow("Wk2", 4, 0) + "]", "text/plain", {}, 600});
  ls->ChooseWeekly();
  Run(1.05f, false);
  ASSERT_EQ(eng::Http::PendingCount(), 1) << "the weekly request is out";
  server.Reply("/boxing/mp_get.php", 200, R"([{"rank":1}][)" + OnlineRow("Ana", 1, 0) + "][" + OnlineRow("Mo", 7, 0) + "]");
  ls->ChooseMonthly();
  Run(3.0f);
  // The weekly reply holds two rows and the monthly one a single row, so one slot named Mo shows
  // that the late reply was dropped.
  ASSERT_EQ(ls->slots.size(), 1u);
  EXPECT_EQ(Text(ls->slots[0], "USERNAME"), "Mo");
  EXPECT_EQ(eng::Prefs::GetString("!MP_LEADERBOARD"), "MONTHLY");
  EXPECT_TRUE(ls->leaderboardWeekly.empty());
}

// Neighbouring rewards of one ladder and place share a slot: daily place 1 shows GOLD and EQ
// together, place 3 GOLD and SILVER. Daily, weekly and monthly have a first slot each, and daily
// places 2 and 3 add two, so 5. Ladder x lands in neither checked list.
TEST_F(LadderScreenTest, RewardTableGroupsRunsOfOnePlace) {
  server.Reply("/boxing/mp_get.php", 200, R"([{"rank":0}]["No matches","There are no matches in this ladder"][])");
  server.Reply("/boxing/mp_get_ladder_rewards.php", 200,
               R"([{"ladder":"d","position":"1","reward_name":"GOLD","amount_name":"500"},
                   {"ladder":"d","position":"1","reward_name":"EQ","amount_name":"Gloves Gold"},
                   {"ladder":"w","position":"1","reward_name":"GOLD","amount_name":"900"},
                   {"ladder":"d","position":"2","reward_name":"SILVER","amount_name":"200"},
                   {"ladder":"d","position":"3","reward_name":"GOLD","amount_name":"50"},
                   {"ladder":"d","position":"3","reward_name":"SILVER","amount_name":"20"},
                   {"ladder":"x","position":"1","reward_name":"GOLD","amount_name":"1"}])");
  LeaderboardScript* ls = Screen(false);
  Run(1.5f);
  // The second press must find the same counts again, so the lists and slots of the first are
  // replaced, not added to.
  for (int press = 0; press < 2; ++press) {
    ls->CheckRewards();
    Run(3.5f);
    EXPECT_EQ(ls->leaderboardRDaily.size(), 5u);
    EXPECT_EQ(ls->leaderboardRWeekly.size(), 1u);
    ASSERT_EQ(ls->slotsRewards.size(), 5u) << "three first slots and two more places";
    // Only the two added places grow the grid: 10 + 2 * 227.61 = 465.22. The tolerance is there
    // because a float cannot hold 227.61 exactly.
    EXPECT_NEAR(ls->leaderboardRewardGrid->sizeDelta.y, 10 + 2 * 227.61f, 0.01f);
    eng::GameObject* first = ls->slotsRewards[0];
    EXPECT_EQ(eng::FindDeepChild(*first, "GOLDReward")->transform().GetChild(0)->gameObject()->GetComponent<eng::Text>()->text,
              "500");
    // An EQ reward shows a 1 here, not its amount_name.
    EXPECT_EQ(eng::FindDeepChild(*first, "EQReward")->transform().GetChild(0)->gameObject()->GetComponent<eng::Text>()->text,
              "1");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(ls->slotsRewards[1]->activeSelf()) << "the weekly first slot stays unfilled";
  }
  // The reply has no all-time rewards, so just the three first slots remain.
  ls->ChooseAllTime();
  Run(1.5f);
  ls->CheckRewards();
  Run(3.5f);
  EXPECT_EQ(ls->slotsRewards.size(), 3u);
}

// The rate is won / (won + lost): 3 of 4 gives 75.00% and 1 of 3 gives 33.33%. With no fights the
// divisor would be 0, so a dash stands in, while 0 wins in 4 fights is a real 0.00%.
TEST(LadderRateText, TwoDecimalsOrADash) {
  EXPECT_EQ(LeaderboardScript::RateText(3, 1), "75.00%");
  EXPECT_EQ(LeaderboardScript::RateText(1, 2), "33.33%");
  EXPECT_EQ(LeaderboardScript::RateText(0, 0), "-%");
  EXPECT_EQ(LeaderboardScript::RateText(0, 4), "0.00%");
}

}  // namespace
