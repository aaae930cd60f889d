/*
 * Plays the search for a multiplayer opponent from the name request to the finished record and the
 * versus screen. The fixture tests load the real scene against a loopback server, step it until
 * the fight button shows, and then read the saved record, the energy count and the screen. The
 * other tests build small worlds by hand to check the random draws, the missing versus screen and
 * the search delay. Preferences, save files, settings and HTTP requests are reached through static
 * calls and not through the world, so tests clear what they depend on before they start.
 */
#include "online/UploadDBMultiplayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "fighters/FighterRecord.h"
#include "modes/GameMode.h"
#include "modes/SelectionScene.h"
#include "online/FakeMultiplayer.h"
#include "online/ServerProtocol.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

constexpr const char* kScene = "MultiPlayerSelection";
constexpr const char* kRecord = "MultiplayerOpponent.txt";
constexpr const char* kEnergy = "Multiplayer_FightEnergy";

// Gives the save path of one tag in the opponent's record, in the form the save file loaders take.
std::string Tag(const char* tag) { return fighter_record::Path(fighter_record::kMultiplayerOpponent, tag); }

class OpponentSearchTest : public ::testing::Test {
 protected:
  // The server address is overridden before a scene loads, so the name request goes to the
  // loopback server. The energy is set after the preferences are wiped, as the wipe would remove
  // it; starting from 3, one search must leave 2.
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    eng::Settings::Set("GameServerUrl", server.url());
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    game_mode::Write(game_mode::kMultiplayer);
    eng::Prefs::SetInt(kEnergy, 3);
  }
  // The address override names this fixture's own server, which is gone after the test, so it must
  // not stay in the settings.
  void TearDown() override {
    eng::Settings::ClearOverrides();
    eng::Http::Shutdown();
  }

  eng::GameObject* At(const std::string& path) const { return world.Find(std::string(kScene) + "/" + path); }

  // Opens the search screen and runs it until the fight button shows. With `settle`, game time
  // stands still while the name request is out, so a prompt reply is in at the generator's look.
  UploadDBMultiplayer* Search(bool settle) {
    EXPECT_TRUE(world.LoadSceneNow(kScene));
    auto* generator = world.FindObjectOfType<UploadDBMultiplayer>();
    EXPECT_NE(generator, nullptr);
    // Two limits end a search that never finishes: 20 seconds of real time, and 1200 frames, which
    // are 20 seconds of game time at 60 steps a second.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (int frame = 0; frame < 60 * 20 && std::chrono::steady_clock::now() < deadline; ++frame) {
      // Moves the HTTP side along without a world step, so the game clock does not advance.
      // Without this, the moment the generator looks for a name could come before even a prompt
      // reply.
      while (settle && eng::Http::PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        eng::Http::Update();
        std::this_thread::sleep_for(1ms);
      }
      world.Step(1.0f / 60);
      if (At("Canvas/FightBtn")) break;
    }
    EXPECT_NE(At("Canvas/FightBtn"), nullptr) << "the fight button shows after the search";
    return generator;
  }

  // The list is read from the generator in the scene, so the check follows whatever names the
  // scene gives it.
  static bool InFallbackList(const UploadDBMultiplayer& g, const std::string& name) {
    return std::find(g.randomNames.begin(), g.randomNames.end(), name) != g.randomNames.end();
  }

  // Declared before the world so that it is destroyed after it: members go in reverse order, and
  // the server is still there while the scene is taken down.
  testsupport::LoopbackServer server;
  eng::World world{3};
};

TEST_F(OpponentSearchTest, ARegisteredPlayersNameAndTheRecordInItsOrder) {
  // Two names are offered, and the first is the one that must be used.
  server.Reply(online::EndpointPath(online::endpoint::kRandomName), 200, R"([{"username":"Rival77"},{"username":"B"}])");
  UploadDBMultiplayer* g = Search(true);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(server.RequestsTo(online::EndpointPath(online::endpoint::kRandomName)).size(), 1u);
  EXPECT_EQ(eng::SaveFiles::LoadString(Tag("Surname")), "Rival77");
  // The record keeps the full name while the panel shows it without its digits: Rival77 is saved,
  // Rival is shown.
  EXPECT_EQ(At("Canvas/Player2Panel/Player2SurName")->GetComponent<eng::Text>()->text, "Rival");
  // The tags are compared as a whole list, so a tag that is added, dropped or written at another
  // place fails the test.
  const Strings order = {"Name", "ShownName", "Skin_Name", "Surname", "CountryName", "Prefab_MeshName", "PantsBool",
                         "Shorts_Name", "Fat", "Muscle", "Chinese", "Afro", "Gloves_Name", "Eyes_Name", "ColorEnum",
                         "ColorEnum_Beard", "NormalMap_Name", "SpecularMap_Name", "Hair_Name", "Beard_Name", "Height",
                         "Health", "Power", "Speed", "Stamina", "Defense", "IdleFloat", "weightclass",
                         "fightingStyleInt", "fightingStyle", "haircolor"};
  EXPECT_EQ(eng::SaveFiles::TagsOf(kRecord), order);
  EXPECT_EQ(eng::SaveFiles::LoadString(Tag("CountryName")), g->selectedOpponentCountry);
  EXPECT_FALSE(g->selectedOpponentCountry.empty());
  EXPECT_EQ(eng::Prefs::GetInt(kEnergy), 2) << "one point per search";
  EXPECT_EQ(At("Canvas/SearchingPanel"), nullptr) << "hidden with the fight button shown";
  auto* versus = world.FindObjectOfType<SelectionScene>();
  ASSERT_NE(versus, nullptr);
  EXPECT_TRUE(versus->MultiplayerBool);
  EXPECT_TRUE(versus->PairShown());
}

TEST_F(OpponentSearchTest, AnUnusableOrLateNameGivesWayToTheFallbackList) {
  struct Case {
    const char* what;
    testsupport::ScriptedReply reply;
    bool late;
  };
  // The first six replies are in when the generator looks, and each is unusable for its own
  // reason. The long name has 23 characters. The last reply holds a good name but is kept back by
  // 3000 ms, so only its timing rules it out.
  const Case cases[] = {
      {"failed", {500, "[]"}, false},
      {"not JSON", {200, "Server busy"}, false},
      {"no record", {200, "[]"}, false},
      {"markup", {200, R"([{"username":"<b>Boss</b>"}])"}, false},
      {"too long", {200, R"([{"username":"AbcdefghijAbcdefghijAbc"}])"}, false},
      {"digits only", {200, R"([{"username":"123456"}])"}, false},
      {"late", {200, R"([{"username":"LateOne"}])", "text/plain", {}, 3000}, true},
  };
  // Each round loads the scene again and so gets a new generator. The energy is filled up first,
  // because the search of the round before took a point.
  for (const Case& c : cases) {
    server.Reply(online::EndpointPath(online::endpoint::kRandomName), c.reply);
    eng::Prefs::SetInt(kEnergy, 3);
    // The late case lets game time run on while the request is out; otherwise Search would wait
    // for the reply and it would no longer be late.
    UploadDBMultiplayer* g = Search(!c.late);
    ASSERT_NE(g, nullptr) << c.what;
    const std::string name = eng::SaveFiles::LoadString(Tag("Surname"));
    EXPECT_TRUE(InFallbackList(*g, name)) << c.what << ": " << name;
    if (c.late) {
      // The reply comes in after the look and changes nothing.
      const auto deadline = std::chrono::steady_clock::now() + 8s;
      while (eng::Http::PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        eng::Http::Update();
        std::this_thread::sleep_for(1ms);
      }
      // Thirty frames are half a second of game time, enough steps for anything that would act on
      // the reply to show in the record.
      for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
      EXPECT_EQ(eng::SaveFiles::LoadString(Tag("Surname")), name);
      EXPECT_EQ(g->selectedOpponentName, name);
    }
    EXPECT_EQ(eng::Prefs::GetInt(kEnergy), 2) << c.what;
  }
}

// The draws of the record, many times over: the rules of each tag hold whatever comes up.
TEST(OpponentRecord, EveryDrawKeepsItsTagsRules) {
  eng::SaveFiles::DeleteAll();
  eng::World world(11);
  auto* g = world.CreateObject("Search")->AddComponent<UploadDBMultiplayer>();
  // Ten styles make the drawn style number run from 0 to 9, which the range check below relies on.
  for (int i = 0; i < 10; ++i) g->allStyles.push_back(world.CreateObject("Style"));
  g->randomEyes = {"Eye Blue", "Eye Gray"};
  // Tells whether any draw went above 20. The bounds of 0 and 100 alone would also pass if the
  // draws stayed in a narrow low range.
  bool fatOver20 = false;
  for (int i = 0; i < 300; ++i) {
    // Each round writes over the same record, so the checks that follow see the latest draw.
    g->Save_Custom_SaveFile_Multiplayer("MultiplayerOpponent", "MultiplayerOpponent");
    EXPECT_EQ(eng::SaveFiles::LoadString(Tag("Shorts_Name")), eng::SaveFiles::LoadString(Tag("Gloves_Name")));
    const int colour = eng::SaveFiles::LoadInt(Tag("ColorEnum"));
    EXPECT_EQ(colour, eng::SaveFiles::LoadInt(Tag("ColorEnum_Beard")));
    EXPECT_GE(colour, 0);
    EXPECT_LT(colour, 14);
    const int height = eng::SaveFiles::LoadInt(Tag("Height"));
    EXPECT_GE(height, 170);
    EXPECT_LE(height, 189);
    const float fat = eng::SaveFiles::LoadFloat(Tag("Fat"));
    EXPECT_GE(fat, 0.0f);
    EXPECT_LE(fat, 100.0f);
    fatOver20 = fatOver20 || fat > 20;
    for (const char* stat : {"Health", "Power", "Speed", "Stamina", "Defense"}) {
      EXPECT_EQ(eng::SaveFiles::LoadFloat(Tag(stat)), 160.0f) << stat;
    }
    const int style = eng::SaveFiles::LoadInt(Tag("fightingStyleInt"));
    EXPECT_GE(style, 0);
    EXPECT_LT(style, 10);
    // The record holds the style both as a number and as a name, and the two must agree.
    EXPECT_EQ(eng::SaveFiles::LoadString(Tag("fightingStyle")), UploadDBMultiplayer::StyleName(style));
    EXPECT_EQ(eng::SaveFiles::LoadString(Tag("weightclass")), "Lightweight");
  }
  EXPECT_TRUE(fatOver20);
  struct Case {
    int style;
    const char* name;
  };
  // The styles 8 and 9 can be drawn but have no name of their own, so they share STANDARD with 1,
  // as does a number below zero.
  for (const Case c : {Case{0, "CLASSIC"}, Case{1, "STANDARD"}, Case{7, "OLD_SCHOOLD"}, Case{8, "STANDARD"},
                       Case{9, "STANDARD"}, Case{-1, "STANDARD"}}) {
    EXPECT_STREQ(UploadDBMultiplayer::StyleName(c.style), c.name) << c.style;
  }
}

TEST(OpponentRecord, WithoutAVersusScreenNothingIsGenerated) {
  eng::SaveFiles::DeleteAll();
  eng::Prefs::DeleteAll();
  eng::Prefs::SetInt(kEnergy, 1);
  eng::World world(12);
  eng::GameObject* o = world.CreateObject("Search");
  o->AddComponent<FakeMultiplayer>();
  o->AddComponent<UploadDBMultiplayer>()->SearchingBool = true;
  // Thirteen seconds cover the longest search time of 10 seconds and the 3 seconds that follow it,
  // so the generator has had its chance by the end.
  for (int i = 0; i < 60 * 13; ++i) world.Step(1.0f / 60);
  EXPECT_FALSE(eng::SaveFiles::Exists(kRecord));
  EXPECT_EQ(eng::Prefs::GetInt(kEnergy), 1);
  EXPECT_EQ(eng::Http::PendingCount(), 0u);
}

TEST(SearchDelay, FoundAfterTheSearchTimeAndTheGeneratorOnThreeSecondsLater) {
  eng::World world(13);
  eng::GameObject* o = world.CreateObject("Search");
  eng::GameObject* found = world.CreateObject("Found");
  found->SetActive(false);
  auto* delay = o->AddComponent<FakeMultiplayer>();
  delay->opponentFoundText = found;
  auto* generator = o->AddComponent<UploadDBMultiplayer>();
  // Switched off at the start so that its being on later can be put down to the delay component on
  // the same object.
  generator->SetEnabled(false);
  // The search time is already drawn when the component has been added, before the first step.
  EXPECT_GE(delay->GetTime, 1.0f);
  EXPECT_LE(delay->GetTime, 10.0f);
  // Takes a time on the world's clock, not a duration, so the calls must go forward; a time
  // already passed does nothing. With a search time of 4 seconds the stops are at 3.9, 4.1, 6.9
  // and 7.1, a tenth of a second on either side of each change.
  const auto runTo = [&](double t) {
    while (world.clock.time < t) world.Step(1.0f / 60);
  };
  runTo(delay->GetTime - 0.1);
  EXPECT_FALSE(found->activeSelf());
  runTo(delay->GetTime + 0.1);
  EXPECT_TRUE(found->activeSelf());
  runTo(delay->GetTime + 2.9);
  EXPECT_FALSE(generator->enabled());
  runTo(delay->GetTime + 3.1);
  EXPECT_TRUE(generator->enabled());
}

}  // namespace
