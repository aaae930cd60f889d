/*
 * Tests the ladder reward checks against a loopback HTTP server, from the login check through the
 * reward tiles to the claim. The fixture builds a small lobby by hand, wires it to the component
 * and switches it on last. Each test sets canned replies, calls an entry point, steps the world
 * for a while and then reads what the server received, which tiles exist and what the message
 * panel says. A reply has to be in place before the call that fetches it, and a later reply for
 * the same path replaces the earlier one.
 */
#include "online/LadderRewardChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "online/LadderClock.h"
#include "online/LogPanel.h"
#include "online/UploadDB.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/RectTransform.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "support/LoopbackServer.h"
#include "support/SettledSteps.h"

namespace {

using namespace std::chrono_literals;
namespace clk = online::ladder_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kDevice = "feedc0de12345678";

// Builds one reward object of a server reply. The id goes in under both keys, so online and
// legends replies can share this helper. Values are pasted in unescaped, so a quote in an argument
// would break the JSON.
std::string Reward(int id, const std::string& kind, const std::string& amount, const std::string& ladder) {
  return R"({"mpb_rewards_won_id":)" + std::to_string(id) + R"(,"boxing_cwl_rewards_won_id":)" + std::to_string(id) +
         R"(,"reward_name":")" + kind + R"(","amount_name":")" + amount + R"(","ladder":")" + ladder + R"("})";
}

// The lobby's reward side, small: per side a background, three panels, three holders with one
// template per kind, three grids; the sync and the message panel.
class RewardChecksTest : public ::testing::Test {
 protected:
  // Order matters: prefs and saves are wiped before the two values the tests need are set, and the
  // lobby stays inactive until its fields are wired, so nothing starts on a half-built one.
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    eng::World::RegisterScene("Multiplayer", [](eng::World&) {});
    eng::Settings::Set("GameServerUrl", server.url());
    eng::Settings::Set("DeviceIdOverride", kDevice);
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    eng::Prefs::SetInt("_ProgressSynced", 1);
    eng::Prefs::SetString("!MP_USERNAME", "Ana");
    world.LoadSceneNow("Multiplayer");
    auto* root = world.CreateObject("Lobby");
    root->SetActive(false);
    checks = root->AddComponent<LadderRewardChecks>();
    checks->udb = root->AddComponent<UploadDB>();
    auto* panelObject = world.CreateObject("Log", root);
    checks->logPanel = panelObject->AddComponent<LogPanel>();
    checks->logPanel->logPanel = world.CreateObject("Panel", panelObject);
    checks->logPanel->logPanel->AddComponent<eng::Button>();
    checks->logPanel->log = world.CreateObject("Message", checks->logPanel->logPanel)->AddComponent<eng::Text>();
    checks->logPanel->logPanel->SetActive(false);
    checks->udb->logPanel = checks->logPanel;
    for (int side = 0; side < 2; ++side) {
      const bool legends = side == 1;
      auto* bg = world.CreateObject(legends ? "ClashBG" : "BG", root);
      bg->SetActive(false);
      (legends ? checks->CLASHrewardPanelBG : checks->rewardPanelBG) = bg;
      // Addresses of the three grid fields, so the loop below can fill them by index: 0 daily, 1
      // weekly, 2 monthly. ClaimIds takes the same period numbers.
      eng::RectTransform** grids[] = {legends ? &checks->CLASHrewardGridDaily : &checks->rewardGridDaily,
                                      legends ? &checks->CLASHrewardGridWeekly : &checks->rewardGridWeekly,
                                      legends ? &checks->CLASHrewardGridMonthly : &checks->rewardGridMonthly};
      for (int p = 0; p < 3; ++p) {
        auto* panel = world.CreateObject("Panel" + std::to_string(p), bg);
        panel->SetActive(false);
        (legends ? checks->CLASHrewardPanels : checks->rewardPanels).push_back(panel);
        auto* holder = world.CreateObject("Holder" + std::to_string(p), root);
        for (const char* kind : {"GOLD", "SILVER"}) {
          auto* t = world.CreateObject(std::string(kind) + "Reward", holder);
          world.CreateObject(std::string(kind) + "Amount", t)->AddComponent<eng::Text>();
          t->SetActive(false);
        }
        auto* eq = world.CreateObject("EQReward", holder);
        world.CreateObject("EQIcon", eq)->AddComponent<eng::Image>();
        eq->SetActive(false);
        (legends ? checks->CLASHrewardType : checks->rewardType).push_back(holder);
        *grids[p] = world.CreateObject("Grid" + std::to_string(p), panel)->AddComponent<eng::RectTransform>();
        (*grids[p])->sizeDelta = {500, 20};
      }
    }
    root->SetActive(true);
    world.Step(kFrame);
  }
  // The clock, the settings and the HTTP layer are global, so what one test fixed there would
  // carry over into the next.
  void TearDown() override {
    clk::Set(std::nullopt);
    eng::Settings::ClearOverrides();
    eng::Http::Shutdown();
  }
  void Run(float seconds) { testsupport::RunSettled(world, seconds); }

  // The ladder field of every check sent so far.
  std::vector<std::string> Checks() {
    std::vector<std::string> out;
    for (const auto& r : server.Requests())
      if (r.path == "/boxing/mp_get_rewards.php")
        for (const auto& [k, v] : r.fields)
          if (k == "ladder") out.push_back(v);
    return out;
  }
  // Counts over the whole test, not since the last step, so a second claim brings the count to 2.
  int Count(const std::string& path) {
    int n = 0;
    for (const auto& r : server.Requests()) n += r.path == path;
    return n;
  }

  testsupport::LoopbackServer server;
  eng::World world{1};
  LadderRewardChecks* checks = nullptr;
};

// The first login in a day, week or month only records it, and the second one sends the check.
// Each row lists the running total: after 2026-12-17 10:00 that is d, w, m plus one more d, since
// that week and month were already checked.
TEST_F(RewardChecksTest, EachPeriodIsCheckedOnceByWholeUtcDates) {
  server.Reply("/boxing/mp_get_rewards.php", 200, "device id not found or user has 0 rewards to claim");
  struct Login {
    const char* at;
    std::vector<std::string> checks;  // every check sent so far
  } logins[] = {
      {"2026-12-16 09:00:00", {}},                  // Wednesday: everything recorded
      {"2026-12-16 10:00:00", {"d", "w", "m"}},     // second login of the day, week and month
      {"2026-12-16 11:00:00", {"d", "w", "m"}},     // checked already
      {"2026-12-17 09:00:00", {"d", "w", "m"}},     // a new day: recorded only
      {"2026-12-17 10:00:00", {"d", "w", "m", "d"}},
      {"2027-01-17 10:00:00", {"d", "w", "m", "d"}},  // the same day number a month later is a new day
      {"2027-01-17 11:00:00", {"d", "w", "m", "d", "d", "w", "m"}},  // Sunday: its own week
  };
  for (const Login& l : logins) {
    clk::Set(clk::Parse(l.at));
    checks->CheckTime();
    Run(1.2f);
    // The checks of one login run side by side: their order on the wire is free.
    std::vector<std::string> sent = Checks(), want = l.checks;
    std::sort(sent.begin(), sent.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(sent, want) << l.at;
  }
  EXPECT_EQ(checks->logPanel->message(), "No Rewards to be claimed, keep trying!");
}

// Of the eight online rewards, 12, 17 and 18 (daily) and 13 (weekly) get a tile. The kind RUBY
// (14), the EQ name without a match (15), the amount 999999999 (16) and the ladder x (19) are left
// out.
TEST_F(RewardChecksTest, TilesPerPeriodSkipUnknownKindsAndARepeatedCheckReplacesThem) {
  server.Reply("/boxing/mp_get_rewards.php", 200,
               "[" + Reward(12, "GOLD", "500", "d") + "," + Reward(13, "EQ", "Gloves Gold", "w") + "," +
                   Reward(14, "RUBY", "5", "d") + "," + Reward(15, "EQ", "No Such Gloves", "d") + "," +
                   Reward(16, "GOLD", "999999999", "d") + "," + Reward(17, "SILVER", "20", "d") + "," +
                   Reward(18, "GOLD", "7", "d") + "," + Reward(19, "GOLD", "8", "x") + "]");
  server.Reply("/boxing/cwl_get_rewards.php", 200, "[" + Reward(40, "GOLD", "30", "d") + "]");
  // The second pass must give the same ids, height and tile count as the first; tiles left over
  // from the first would make 8 instead of 4.
  for (int press = 0; press < 2; ++press) {
    checks->CheckForRewards();
    Run(1.5f);
    EXPECT_EQ(checks->ClaimIds(false, 0), "12,17,18,");
    EXPECT_EQ(checks->ClaimIds(false, 1), "13,");
    // Three daily tiles: 20 to begin with, 300 for the first, nothing for the second and 300 for
    // the third, so 620.
    EXPECT_FLOAT_EQ(checks->rewardGridDaily->sizeDelta.y, 20 + 300 + 300) << "grown at the start and the 3rd tile";
    EXPECT_EQ(checks->allCreatedRewards.size(), 4u);
  }
  EXPECT_EQ(checks->logPanel->message(), "Rewards Shown!");
  EXPECT_TRUE(checks->rewardPanels[0]->activeSelf());
  EXPECT_FALSE(checks->rewardPanels[2]->activeSelf());
  // Tiles are listed in reply order across the periods, so index 0 is reward 12 and index 1 is the
  // weekly reward 13.
  eng::GameObject* gold = checks->allCreatedRewards[0];
  EXPECT_EQ(eng::FindDeepChild(*gold, "GOLDAmount")->GetComponent<eng::Text>()->text, "500");
  EXPECT_NE(eng::FindDeepChild(*checks->allCreatedRewards[1], "EQIcon")->GetComponent<eng::Image>()->sprite, nullptr);

  // The legends ids stay on their side: an online claim never carries them.
  checks->CLASH_CheckForRewards();
  Run(1.5f);
  EXPECT_EQ(checks->ClaimIds(true, 0), "40,");
  EXPECT_EQ(checks->ClaimIds(false, 0), "12,17,18,");
}

// A failed claim keeps its ids and fetches nothing, so it can be tried again. A successful one
// empties the ids and fetches the stored progress once.
TEST_F(RewardChecksTest, AClaimRestoresOnlyWhenItArrived) {
  server.Reply("/boxing/mp_get_rewards.php", 200, "[" + Reward(12, "GOLD", "500", "d") + "]");
  server.Reply("/boxing/get.php", 200, "User does not exists");
  server.Reply("/boxing/upload.php", 200, "uploaded");
  checks->CheckForRewards();
  Run(1.5f);

  server.Reply("/boxing/mp_claim_reward.php", 500, "server error");
  checks->ClaimRewards("d");
  Run(1.0f);
  EXPECT_EQ(checks->logPanel->message(), "There was en error, check your internet connection.");
  EXPECT_EQ(Count("/boxing/get.php"), 0) << "nothing restored";
  EXPECT_EQ(checks->ClaimIds(false, 0), "12,") << "kept for another try";

  server.Reply("/boxing/mp_claim_reward.php", 200, "claimed");
  checks->ClaimRewards("d");
  Run(3.0f);
  EXPECT_EQ(Count("/boxing/mp_claim_reward.php"), 2);
  EXPECT_EQ(Count("/boxing/get.php"), 1) << "the restore";
  EXPECT_EQ(checks->logPanel->message(), "Rewards granted!");
  EXPECT_TRUE(checks->logPanel->closeable());
  EXPECT_EQ(checks->ClaimIds(false, 0), "");
}

// With _ChangedData set, local progress has to reach the server before a claim goes out. The
// upload gets a 503 here, so the claim is not sent and the panel shows the connection error.
TEST_F(RewardChecksTest, PendingProgressThatCannotBeUploadedStopsTheClaim) {
  server.Reply("/boxing/mp_get_rewards.php", 200, "[" + Reward(12, "GOLD", "500", "d") + "]");
  server.Reply("/boxing/get.php", 200, "User does not exists");
  server.Reply("/boxing/upload.php", 503, "busy");
  // A claim would succeed if it were sent, so the error at the end comes from the upload and not
  // from a refused claim.
  server.Reply("/boxing/mp_claim_reward.php", 200, "claimed");
  checks->CheckForRewards();
  Run(1.5f);
  eng::Prefs::SetInt("_ChangedData", 1);
  checks->ClaimRewards("d");
  Run(3.0f);
  EXPECT_GE(Count("/boxing/upload.php"), 1);
  EXPECT_EQ(Count("/boxing/mp_claim_reward.php"), 0);
  EXPECT_EQ(checks->logPanel->message(), "There was en error, check your internet connection.");
}

}  // namespace
