#include "shell/OpenUrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/GameMode.h"
#include "platform/DeviceId.h"
#include "platform/GameObject.h"
#include "platform/Links.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "shell/E_Mail.h"
#include "shell/OtherAppReward.h"

namespace {

struct Opened {
  Opened() {
    eng::Links::SetLauncher([this](const std::vector<std::string>& argv) {
      lists.push_back(argv);
      return true;
    });
  }
  ~Opened() { eng::Links::SetLauncher(nullptr); }
  std::vector<std::vector<std::string>> lists;
};

void Advance(eng::World& world, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60.0f) + 1; ++i) world.Step(1.0f / 60);
}

// The social link pays 200 gold once and hides itself, also in later visits; the rating link
// stores its flag at once and hides its banner from the next visit on.
TEST(OpenUrl, SocialLinkPaysOnceRatingLinkRemembers) {
  eng::Prefs::DeleteAll();
  eng::Prefs::SetInt("Gold", 50);
  Opened opened;
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    eng::World world(1);
    auto* social = world.CreateObject("SocialBtn")->AddComponent<OpenUrl>();
    social->FB_GOlD_REWARD = true;
    auto* rate = world.CreateObject("RateBtn")->AddComponent<OpenUrl>();
    rate->RateBannerBool = true;
    rate->RateBannerGO = world.CreateObject("RateBanner");
    Advance(world, 0.1f);
    EXPECT_EQ(social->gameObject()->activeSelf(), visit == 0);
    EXPECT_EQ(rate->RateBannerGO->activeSelf(), visit == 0);
    social->OpenURL_Func("SocialLink");
    social->OpenURL_Func("SocialLink");
    rate->OpenURL_Func("StoreLink");
    EXPECT_EQ(eng::Prefs::GetInt("RateIt"), 1);
    Advance(world, 0.5f);
    EXPECT_EQ(eng::Prefs::GetInt("Gold"), 250);
    EXPECT_FALSE(social->gameObject()->activeSelf());
  }
  ASSERT_EQ(opened.lists.size(), 6u);
  EXPECT_EQ(opened.lists[0], (std::vector<std::string>{"xdg-open", eng::Settings::Get("SocialLink")}));
  EXPECT_EQ(opened.lists[2][1], eng::Settings::Get("StoreLink"));
}

// A link setting with another scheme is refused; the rating flag is stored all the same.
TEST(OpenUrl, ABadSchemeIsRefused) {
  eng::Prefs::DeleteAll();
  Opened opened;
  eng::Settings::Set("StoreLink", "http://store.example.com/");
  eng::World world(1);
  auto* rate = world.CreateObject("RateBtn")->AddComponent<OpenUrl>();
  rate->RateBannerBool = true;
  rate->OpenURL_Func("StoreLink");
  rate->OpenURL_Func("NoSuchSetting");
  EXPECT_TRUE(opened.lists.empty());
  EXPECT_EQ(eng::Prefs::GetInt("RateIt"), 1);
  eng::Settings::Clear("StoreLink");
}

// The support mail carries the support code, never the identifier, with every blank as %20.
TEST(E_Mail, TheMailCarriesTheSupportCode) {
  EXPECT_EQ(E_Mail::MyEscapeURL("a b+c&d=é"), "a%20b%2Bc%26d%3D%C3%A9");
  eng::Settings::Set("DeviceIdOverride", "0123456789abcdef");
  Opened opened;
  eng::World world(1);
  world.CreateObject("SupportBtn")->AddComponent<E_Mail>()->SendEmail();
  ASSERT_EQ(opened.lists.size(), 1u);
  const std::string& link = opened.lists[0][1];
  const std::string code = eng::DeviceId::SupportCode("0123456789abcdef");
  EXPECT_EQ(code, "5f76ae26");  // the game server derives the same
  EXPECT_EQ(link, "mailto:" + eng::Settings::Get("SupportEmailAddress") +
                      "?subject=Hey%20Solvane%20Games&body=Support%3A%20MMA%20%20%20MY%20GAME_ID%3A%20" + code);
  EXPECT_EQ(link.find("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(link.find('+'), std::string::npos);
  eng::Settings::Clear("DeviceIdOverride");
}

// Its scene always plays quick fights; no sibling app is ever found here, so the first two flags
// are stored as 0, the third stays missing and no gold is paid.
TEST(OtherAppReward, NoSiblingIsFoundAndNothingIsPaid) {
  eng::Prefs::DeleteAll();
  eng::Prefs::SetInt("!SyncPanel", 1);
  eng::Prefs::SetInt("Gold", 10);
  game_mode::Write("Career");
  eng::World world(1);
  world.CreateObject("Siblings")->AddComponent<OtherAppReward>();
  EXPECT_EQ(game_mode::Read(), "QuickFight");
  Advance(world, 1.2f);
  const auto flags = eng::Settings::GetList("SiblingAppFlagKeys");
  ASSERT_EQ(flags.size(), 3u);
  EXPECT_TRUE(eng::Prefs::HasKey(flags[0]));
  EXPECT_EQ(eng::Prefs::GetInt(flags[1]), 0);
  EXPECT_FALSE(eng::Prefs::HasKey(flags[2]));
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 10);
}

}  // namespace
