#include "shell/MyBannerAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "online/MultiplayerStats.h"
#include "platform/AdsService.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/World.h"
#include "shell/CheckIfCommercialsOff.h"
#include "support/WarningLog.h"

namespace {

void Advance(eng::World& world, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 1; ++i) world.Step(1.0f / 60);
}

struct AdsFixture : ::testing::Test {
  void SetUp() override {
    eng::Prefs::DeleteAll();
    auto provider = std::make_unique<eng::ScriptedAds>();
    ads = provider.get();
    eng::AdsService::Use(std::move(provider));
  }
  void TearDown() override { eng::AdsService::Use(nullptr); }
  MyBannerAds* Make(eng::World& world) {
    auto* go = world.CreateObject("Ads");
    panel = world.CreateObject("WaitPanel");
    panel->SetActive(false);
    auto* banner = go->AddComponent<MyBannerAds>();
    banner->waitForAdtoLoadPanel = panel;
    return banner;
  }
  eng::ScriptedAds* ads = nullptr;
  eng::GameObject* panel = nullptr;
};

// Each reward credits its own amount once, hides the waiting panel and fetches the next ad.
TEST_F(AdsFixture, EachRewardCreditsItsAmountOnce) {
  struct Case {
    const char* name;
    void (MyBannerAds::*press)();
    const char* key;
    int before, after;
  };
  const Case cases[] = {
      {"gold", &MyBannerAds::ShowRewardedAd_Gold, "Gold", 995, 1005},
      {"boosts", &MyBannerAds::ShowRewardedAd_Boosts, "Boosts", 3, 8},
      {"energy", &MyBannerAds::ShowRewardedAd_Energy, "Multiplayer_FightEnergy", 9, 10},
      {"ticket", &MyBannerAds::ShowRewardedAd_Training, "TrainingTickets", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Prefs::SetInt(c.key, c.before);
    eng::World world(1);
    MyBannerAds* banner = Make(world);
    banner->LoadRewardedAd();  // an ad is held, as after a first gold press
    const int fetches = ads->fetches;
    (banner->*c.press)();
    Advance(world, 0.1f);
    EXPECT_EQ(eng::Prefs::GetInt(c.key), c.before) << "credited only after the wait";
    Advance(world, 0.5f);
    EXPECT_EQ(eng::Prefs::GetInt(c.key), c.after);
    EXPECT_EQ(ads->fetches, fetches + 1) << "the spent ad is replaced once";
    EXPECT_FALSE(panel->activeSelf());
    Advance(world, 1.0f);
    EXPECT_EQ(eng::Prefs::GetInt(c.key), c.after);
  }
}

// The grant adds to what is stored when it credits: gold won while the ad closes is kept.
TEST_F(AdsFixture, AChangeDuringTheWaitSurvives) {
  eng::Prefs::SetInt("Gold", 100);
  eng::World world(1);
  MyBannerAds* banner = Make(world);
  banner->LoadRewardedAd();
  banner->ShowRewardedAd_Gold();
  eng::Prefs::SetInt("Gold", 150);  // a purchase or a fight pays during the 0.15 s
  Advance(world, 0.5f);
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 160);
}

// A first gold press only fetches; the other buttons show the ad as soon as it arrives.
TEST_F(AdsFixture, FirstGoldPressOnlyFetchesOthersShowOnArrival) {
  ads->fetch = eng::ScriptedAds::Fetch::Hold;
  eng::World world(1);
  MyBannerAds* banner = Make(world);
  banner->ShowRewardedAd_Gold();
  EXPECT_TRUE(panel->activeSelf());
  ASSERT_TRUE(ads->AnswerFetch(true));
  Advance(world, 0.5f);
  EXPECT_EQ(ads->shows, 0);
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 0);
  EXPECT_TRUE(banner->holdsAd());

  eng::World other(1);
  MyBannerAds* boosts = Make(other);
  boosts->ShowRewardedAd_Boosts();
  EXPECT_EQ(ads->lastUnit, "rewarded-ad-unit-on-demand");
  ASSERT_TRUE(ads->AnswerFetch(true));
  Advance(other, 0.5f);
  EXPECT_EQ(eng::Prefs::GetInt("Boosts"), 5);
}

// Closing early or the double reward credits nothing and keeps the spent ad for the next press;
// a failed fetch leaves the panel up and holds nothing.
TEST_F(AdsFixture, EarlyCloseDoubleRewardAndFailedFetch) {
  eng::World world(1);
  MyBannerAds* banner = Make(world);
  banner->LoadRewardedAd();
  ads->shown = eng::ScriptedAds::Shown::CloseEarly;
  banner->ShowRewardedAd_Gold();
  banner->ShowRewardAd_DoubleReward();
  ads->shown = eng::ScriptedAds::Shown::Earn;
  banner->ShowRewardAd_DoubleReward();
  Advance(world, 1.0f);
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 0);
  EXPECT_EQ(ads->fetches, 1) << "no fresh ad after an early close or the double reward";
  EXPECT_TRUE(banner->holdsAd());

  eng::World other(1);
  MyBannerAds* failing = Make(other);
  ads->fetch = eng::ScriptedAds::Fetch::Fail;
  testsupport::WarningLog log;
  failing->ShowRewardedAd_Energy();
  EXPECT_FALSE(failing->holdsAd());
  EXPECT_TRUE(panel->activeSelf());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "Rewarded ad failed to load an ad with error : scripted no fill");
}

// In the lobby the energy ad lights the squares the lobby has, never more, even above six; at 10
// it credits nothing and still replaces the ad and hides the panel.
TEST_F(AdsFixture, EnergyInTheLobbyStopsAtTen) {
  for (const int energy : {6, 9, 10}) {
    SCOPED_TRACE(energy);
    eng::Prefs::SetInt("Multiplayer_FightEnergy", 6);
    eng::World world(1);
    ASSERT_TRUE(world.LoadSceneNow("Multiplayer"));
    Advance(world, 0.1f);
    auto* stats = world.FindObjectOfType<MultiplayerStats>();
    ASSERT_NE(stats, nullptr);
    const auto squares = stats->energySquares;
    ASSERT_FALSE(squares.empty());
    eng::Prefs::SetInt("Multiplayer_FightEnergy", energy);  // earlier ads in this visit
    MyBannerAds* banner = Make(world);
    banner->LoadRewardedAd();
    const int fetches = ads->fetches;
    banner->ShowRewardedAd_Energy();
    Advance(world, 0.5f);
    EXPECT_EQ(eng::Prefs::GetInt("Multiplayer_FightEnergy"), energy == 10 ? 10 : energy + 1);
    EXPECT_EQ(stats->energySquares, squares);
    for (eng::GameObject* square : squares) EXPECT_TRUE(square->activeSelf());
    EXPECT_EQ(ads->fetches, fetches + 1);
    EXPECT_FALSE(panel->activeSelf());
  }
}

// The training ad on the training screen spends the ticket it credits on the workout it starts.
TEST_F(AdsFixture, TrainingAdOnTheTrainingScreenEndsWithTheSameTickets) {
  eng::Prefs::SetInt("TrainingTickets", 2);
  eng::World world(1);
  ASSERT_TRUE(world.LoadSceneNow("TrainingRoom"));
  Advance(world, 0.1f);
  MyBannerAds* banner = Make(world);
  banner->LoadRewardedAd();
  banner->ShowRewardedAd_Training();
  Advance(world, 0.5f);
  EXPECT_EQ(eng::Prefs::GetInt("TrainingTickets"), 2);
  EXPECT_EQ(ads->fetches, 2);
}

// Without an ad network: the reward buttons hide, a press fails at once with one line, and no
// waiting panel stays up.
TEST(NoAds, ButtonsHideAndAPressLeavesNothingUp) {
  eng::AdsService::Use(std::make_unique<eng::NoAds>());
  eng::World world(1);
  auto* button = world.CreateObject("GoldAdBtn");
  button->AddComponent<CheckIfCommercialsOff>();
  auto* panel = world.CreateObject("WaitPanel");
  panel->SetActive(false);
  auto* banner = world.CreateObject("Ads")->AddComponent<MyBannerAds>();
  banner->waitForAdtoLoadPanel = panel;
  Advance(world, 0.1f);
  EXPECT_FALSE(button->activeSelf());
  testsupport::WarningLog warnings;
  int failures = 0;
  const int id = eng::Log::AddListener(
      [&](const eng::LogLine& l) { failures += l.text.starts_with("Rewarded ad failed to load an ad with error : "); });
  banner->ShowRewardedAd_Boosts();
  Advance(world, 0.5f);
  eng::Log::RemoveListener(id);
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(warnings.lines.empty()) << warnings.All();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(banner->holdsAd());
  eng::AdsService::Use(nullptr);
}

}  // namespace
