/*
 * Runs the legends menu component against a scripted loopback server and checks its texts, its
 * opponent list and the preferences it leaves behind. A test scripts the reply first, then calls
 * Menu to build the component, Run to let the fetch settle, and Clash to pick a legend.
 * Preferences and settings outlive a single test, so SetUp rewrites them, and TearDown drops the
 * overrides and shuts the HTTP client down.
 */
#include "online/ClashWithLegends.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "support/LoopbackServer.h"
#include "support/SettledSteps.h"

namespace {

using namespace std::chrono_literals;
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kMenu = "/boxing/cwl_main_menu.php";

std::string Event(const char* category, const char* fighter) {
  return std::string(R"({"id":3,"category":")") + category + R"(","points":20,"fighter":")" + fighter +
         R"(","location":"","cwl_event_date":"2026-12-20","event_week":51})";
}
// The menu reply is two JSON arrays back to back, the account's record and then the events; this
// text is the second one.
const std::string kThree = "[" + Event("BRONZE", "Daiki_Kimura") + "," + Event("SILVER", "Igor_Belov") + "," +
                           Event("GOLD", "Trent_Mercer") + "]";

class LegendsMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    eng::Settings::Set("GameServerUrl", server.url());
    eng::Settings::Set("DeviceIdOverride", "feedc0de12345678");
    eng::Prefs::DeleteAll();
    eng::Prefs::SetInt("!MP_USERID", 5);
    // Seeded so that a refused Clash can be told apart from one that overwrote or cleared the
    // opponent.
    eng::Prefs::SetString("Player2", "Earlier_Opponent");
  }
  void TearDown() override {
    eng::Settings::ClearOverrides();
    eng::Http::Shutdown();
  }
  ClashWithLegends* Menu() {
    auto* o = world.CreateObject("Legends");
    // The object stays inactive while its fields are wired and is activated last, so the component
    // does not start with missing texts or icons.
    o->SetActive(false);
    auto* m = o->AddComponent<ClashWithLegends>();
    m->eventDateText = world.CreateObject("Date", o)->AddComponent<eng::Text>();
    m->pointsText = world.CreateObject("Points", o)->AddComponent<eng::Text>();
    for (int i = 0; i < 3; ++i) {
      m->fighterIcons.push_back(world.CreateObject("Icon", o)->AddComponent<eng::Image>());
      m->fighterNames.push_back(world.CreateObject("Name", o)->AddComponent<eng::Text>());
    }
    o->SetActive(true);
    return m;
  }
  void Run(float seconds) { testsupport::RunSettled(world, seconds); }


  testsupport::LoopbackServer server;
  eng::World world{1};
};

TEST_F(LegendsMenuTest, ShowsTheEventAndArmsTheChosenLegend) {
  server.Reply(kMenu, 200,
               R"([{"id":5,"mpb_user_id":5,"cwl_total_wins":2,"cwl_total_lost":1,"cwl_total_points":40}])" + kThree);
  ClashWithLegends* m = Menu();
  Run(0.5f);
  EXPECT_EQ(m->eventDateText->text, "2026.12.20");
  EXPECT_EQ(m->pointsText->text, "40");
  ASSERT_EQ(m->opponents.size(), 3u);
  EXPECT_EQ(m->fighterNames[2]->text, m->opponents[2].Surname);
  EXPECT_EQ(m->opponents[1].Name, "Igor_Belov");

  // The reply names BRONZE, SILVER and GOLD, so PLATINUM matches no event and must leave no match
  // key behind.
  m->Clash("PLATINUM");
  EXPECT_FALSE(eng::Prefs::HasKey("!CWL_MATCH"));
  m->Clash("GOLD");
  EXPECT_EQ(eng::Prefs::GetString("!CWL_MATCH"), "GOLD");
  EXPECT_EQ(eng::Prefs::GetInt("!CWL_EVENT"), 1);
  EXPECT_EQ(eng::Prefs::GetString("Player2"), "Trent_Mercer");

  // A second fetch with an unknown legend keeps the three it had.
  server.Reply(kMenu, 200, "[]" + std::string("[") + Event("BRONZE", "Nobody") + "," + Event("SILVER", "Igor_Belov") +
                               "," + Event("GOLD", "Trent_Mercer") + "]");
  m->GetLatestClashData();
  Run(0.5f);
  ASSERT_EQ(m->opponents.size(), 3u);
  EXPECT_EQ(m->opponents[0].Name, "Daiki_Kimura");
  // The first array is now empty, so there is no account record and the points fall from 40 to 0
  // although the opponents stay.
  EXPECT_EQ(m->pointsText->text, "0");
}

// A 503 leaves the opponent list unfilled, so even a valid category like SILVER must write none of
// the three keys.
TEST_F(LegendsMenuTest, NothingIsArmedBeforeTheLegendsAreKnown) {
  server.Reply(kMenu, 503, "busy");
  ClashWithLegends* m = Menu();
  Run(0.5f);
  m->Clash("SILVER");
  EXPECT_FALSE(eng::Prefs::HasKey("!CWL_MATCH"));
  EXPECT_FALSE(eng::Prefs::HasKey("!CWL_EVENT"));
  EXPECT_EQ(eng::Prefs::GetString("Player2"), "Earlier_Opponent");
}

}  // namespace
