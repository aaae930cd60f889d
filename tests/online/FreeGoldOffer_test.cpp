/*
 * Checks the free gold offer: claiming rewards from the server and sending the player to an offer
 * wall. Make loads a scene and wires the component with its panels hidden, then Claim starts a
 * request and runs frames until the blocker panel closes. Opened links go to a recording launcher
 * instead of a browser. The wall test simulates the return to the app with focus and pause events
 * and reads the outcome from preferences, which persist from one world to the next.
 */
#include "online/FreeGoldOffer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "online/UploadDB.h"
#include "platform/DeviceId.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/Links.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "support/LoopbackServer.h"

namespace {

constexpr const char* kDevice = "feedc0de12345678";
constexpr const char* kClaim = "/boxing/claim_affiliate.php";

class OfferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    // The scenes are empty because just the name of the current scene matters: the restore depends
    // on being in the main menu.
    for (const char* s : {"MainMenu", "Store"}) eng::World::RegisterScene(s, [](eng::World&) {});
    eng::Settings::Set("GameServerUrl", server.url());
    eng::Settings::Set("DeviceIdOverride", kDevice);
    eng::Prefs::DeleteAll();
    eng::Prefs::SetInt("Gold", 1000);
    // The launcher captures the fixture, so TearDown has to replace it before the fixture is
    // destroyed.
    eng::Links::SetLauncher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    eng::Links::SetLauncher(nullptr);
    eng::Http::Shutdown();
    eng::Settings::Clear("GameServerUrl");
    eng::Settings::Clear("DeviceIdOverride");
  }
  FreeGoldOffer* Make(eng::World& world, const char* scene) {
    // The scene is loaded before the objects are created, so that they belong to it.
    world.LoadSceneNow(scene);
    sync = world.CreateObject("Sync")->AddComponent<UploadDB>();
    auto* offer = world.CreateObject("FreeGold")->AddComponent<FreeGoldOffer>();
    offer->udb = sync;
    offer->blockerPanel = world.CreateObject("Blocker");
    offer->rewardPanel = world.CreateObject("RewardPanel");
    offer->noRewardPanel = world.CreateObject("NoRewardPanel");
    offer->rewardAmountText = world.CreateObject("Amount")->AddComponent<eng::Text>();
    // The panels are hidden before the first step, so a panel found active later was opened by the
    // offer.
    for (auto* p : {offer->blockerPanel, offer->rewardPanel, offer->noRewardPanel}) p->SetActive(false);
    world.Step(1.0f / 60);
    return offer;
  }
  // The blocker panel doubles as the sign of a request in flight: it must be up right after the
  // call, and its closing ends the wait. The count of 3000 passes, each sleeping at least 1 ms,
  // keeps a lost reply from hanging the test.
  void Claim(eng::World& world, FreeGoldOffer* offer) {
    offer->CheckForRewards();
    EXPECT_TRUE(offer->blockerPanel->activeSelf());
    // Game time stands while the reply travels, as the runner paces it.
    for (int i = 0; i < 3000 && offer->blockerPanel->activeSelf(); ++i) {
      eng::Http::Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      world.Step(1.0f / 60);
    }
    world.Step(1.0f / 60);
  }
  testsupport::LoopbackServer server;
  std::vector<std::vector<std::string>> opened;
  UploadDB* sync = nullptr;
};

// Only a positive amount is credited; null, 0, a negative amount and an unreadable reply credit
// nothing, and only the first three show the no-reward panel.
TEST_F(OfferTest, ClaimRepliesCreditOnlyPositiveAmounts) {
  struct Case {
    const char* reply;
    int gold;
    bool rewardPanel, noRewardPanel;
    const char* shownAmount;
  };
  // Amounts of several records add up, 1000 + 100 + 250 = 1350, while the text shows the last one,
  // 250, and not the sum.
  for (const Case& c : {Case{R"([{"total_reward":100},{"total_reward":250}])", 1350, true, false, "250"},
                        Case{R"([{"total_reward":null}])", 1000, false, true, ""},
                        Case{R"([{}])", 1000, false, true, ""}, Case{R"([{"total_reward":0}])", 1000, false, true, ""},
                        Case{R"([{"total_reward":-500}])", 1000, false, true, ""},
                        Case{R"(not a list)", 1000, false, false, ""}, Case{"[]", 1000, false, false, ""}}) {
    SCOPED_TRACE(c.reply);
    eng::Prefs::SetInt("Gold", 1000);
    server.Reply(kClaim, 200, c.reply);
    eng::World world(1);
    FreeGoldOffer* offer = Make(world, "MainMenu");
    Claim(world, offer);
    EXPECT_FALSE(offer->blockerPanel->activeSelf());
    EXPECT_EQ(eng::Prefs::GetInt("Gold"), c.gold);
    EXPECT_EQ(offer->rewardPanel->activeSelf(), c.rewardPanel);
    EXPECT_EQ(offer->noRewardPanel->activeSelf(), c.noRewardPanel);
    EXPECT_EQ(offer->rewardAmountText->text, c.shownAmount);
    if (c.noRewardPanel) {
      // 660 frames are 11 s of game time, one second past the point where the panel hides itself.
      for (int i = 0; i < 11 * 60; ++i) world.Step(1.0f / 60);
      EXPECT_FALSE(offer->noRewardPanel->activeSelf()) << "hides itself after 10 s";
    }
  }
  const auto claims = server.RequestsTo(kClaim);
  ASSERT_FALSE(claims.empty());
  // The whole field list is compared, so an additional field in the claim would fail here.
  EXPECT_EQ(claims[0].fields, (decltype(claims[0].fields){{"boxing_device_id", kDevice}}));
}

// The offer wall is told the support code, not the identifier; the first return in the main menu
// restores once; a return elsewhere does not count as that restore.
TEST_F(OfferTest, TheWallGetsTheSupportCodeAndTheFirstReturnInTheMenuRestores) {
  eng::Settings::Set("OfferWallLink", "https://offers.example.com/wall?user=YourTrackingID&again=YourTrackingID");
  const std::string code = eng::DeviceId::SupportCode(kDevice);
  {
    eng::World world(1);
    FreeGoldOffer* offer = Make(world, "Store");
    world.SendApplicationFocus(true);
    // Focus events also arrive for other reasons, so one counts as a return from the wall only
    // after OpenLink.
    EXPECT_EQ(eng::Prefs::GetInt("_OfferSync"), 0) << "returning without the wall opened triggers nothing";
    offer->OpenLink("OfferWallLink");
    ASSERT_EQ(opened.size(), 1u);
    // The placeholder occurs twice in the address and both places have to be filled in. Element 0
    // of the argument list is the program, element 1 the address.
    EXPECT_EQ(opened[0][1], "https://offers.example.com/wall?user=" + code + "&again=" + code);
    world.SendApplicationFocus(true);
    EXPECT_EQ(eng::Prefs::GetInt("_OfferSync"), 0) << "no restore runs outside the main menu";
  }
  // The first world is gone, but _OfferSync is still 0 in the preferences, so the restore is still
  // available here.
  eng::World world(1);
  FreeGoldOffer* offer = Make(world, "MainMenu");
  offer->OpenLink("OfferWallLink");
  offer->OpenLink("OfferWallLink");
  // The end of a pause counts as a return just as gaining focus does, and the two clicks before it
  // lead to a single restore.
  world.SendApplicationPause(false);
  EXPECT_EQ(eng::Prefs::GetInt("_OfferSync"), 1);
  EXPECT_EQ(eng::Prefs::GetInt("isUpdateDB"), 0) << "the restore was asked for";
  EXPECT_FALSE(offer->buttonClicked);
  // Any value other than 0 works as a sentinel: another restore would set it back to 0.
  eng::Prefs::SetInt("isUpdateDB", 7);
  world.SendApplicationFocus(true);
  offer->OpenLink("OfferWallLink");
  world.SendApplicationFocus(true);
  EXPECT_EQ(eng::Prefs::GetInt("isUpdateDB"), 7) << "later returns restore nothing";
  // TearDown clears two named settings and this is not one of them, so the test removes it itself.
  eng::Settings::Clear("OfferWallLink");
}

}  // namespace
