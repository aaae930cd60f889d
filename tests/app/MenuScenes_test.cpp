// The menu scenes as the game ships them: each opens cleanly, and every button in it, pressed on a
// fresh copy of the scene, reaches its operations and a known scene without a warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/GameMode.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "support/LoopbackServer.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;

// Every menu scene the buttons of the game can reach (docs/scenes.md).
const char* const kMenuScenes[] = {
    "MainMenu",         "Career",           "CareerShow",         "CareerPress",
    "CharacterScene",   "League",           "League_Fighter",     "Ch_Fighter_Selection",
    "Ch_Selection",     "Ch_Tree",          "Ch_Show_Fighter",    "TournamentSelection",
    "Tournament_Fighter", "Tournament_Tree", "TournamentShow",    "CelebrationScene",
    "CelebrationScene_Multiplayer", "Customization", "MultiplayerCustomization", "GoldShop",
    "Store",            "Moves",            "TrainingRoom",       "Club",
    "Missions",         "DailyRewards",     "Multiplayer",        "MultiPlayerSelection"};

std::string PathOf(const eng::GameObject& o) {
  std::string path = o.name;
  for (const eng::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

class MenuScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveFiles::DeleteAll();
    Prefs::DeleteAll();
    eng::Settings::Set("GameServerUrl", "");  // nothing leaves the machine
    eng::Links::SetLauncher([](const std::vector<std::string>&) { return true; });  // nor opens a browser
    // The daily calendar's time source.
    testsupport::ScriptedReply date;
    date.headers = {{"Date", "Mon, 07 Dec 2026 10:00:00 GMT"}};
    timeSource.Reply("/date", date);
    eng::Settings::Set("OnlineDateTimeUrl", timeSource.url() + "/date");
    listener = eng::Log::AddListener([this](const eng::LogLine& line) {
      if (line.level != eng::LogLevel::Info) problems.push_back(line.text);
    });
  }
  void TearDown() override {
    eng::Log::RemoveListener(listener);
    eng::Settings::Clear("GameServerUrl");
    eng::Links::SetLauncher(nullptr);
    eng::Settings::Clear("OnlineDateTimeUrl");
    eng::Http::Shutdown();
    eng::Time::SetTimeScale(1);
  }
  void Run(eng::World& world, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Step(1.0f / 60);
  }
  std::string Problems() const {
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    return all;
  }

  testsupport::LoopbackServer timeSource;
  int listener = 0;
  std::vector<std::string> problems;
};

TEST_F(MenuScenesTest, EveryButtonOfEveryMenuReachesItsOperationsAndAKnownScene) {
  for (const char* scene : kMenuScenes) {
    SCOPED_TRACE(scene);
    std::vector<std::string> buttons;
    {
      eng::World world(1);
      ASSERT_TRUE(world.LoadSceneNow(scene));
      Run(world, 0.1f);
      ASSERT_NE(world.Find(scene), nullptr) << "the root object is named after the scene";
      ASSERT_NE(world.Find(std::string(scene) + "/Canvas/Title"), nullptr);
      if (std::string(scene) != "MainMenu") EXPECT_NE(world.Find("BackBtn"), nullptr) << "every screen has a way back";
      for (const eng::Button* b : world.FindObjectsOfType<eng::Button>(true)) {
        buttons.push_back(PathOf(*b->gameObject()));
        // A button says what it does: some text of its own, shown now or by its screen later (a
        // calendar day's "CLAIM" while its own label is cleared until the day comes).
        bool labelled = false;
        for (const auto* t : b->gameObject()->GetComponentsInChildren<eng::Text>(true)) labelled |= !t->text.empty();
        EXPECT_TRUE(labelled) << buttons.back() << " has no label";
      }
    }
    EXPECT_EQ(Problems(), "") << "opening " << scene;
    problems.clear();
    for (const std::string& path : buttons) {
      SCOPED_TRACE(path);
      SaveFiles::DeleteAll();
      Prefs::DeleteAll();
      // The fight pair that the first launch writes, for the buttons that open a fight.
      Prefs::SetString("Player1", "Sam_Rookie");
      Prefs::SetString("Player2", "Chidi_Okafor");
      eng::World world(1);
      ASSERT_TRUE(world.LoadSceneNow(scene));
      Run(world, 0.1f);
      // A button inside a closed panel is pressed as if its panel were open.
      std::string partial;
      for (size_t at = 0; at != std::string::npos;) {
        at = path.find('/', at + 1);
        partial = path.substr(0, at);
        for (eng::GameObject* o : world.RootObjects()) {
          if (o->name != partial.substr(0, partial.find('/'))) continue;
          const size_t slash = partial.find('/');
          eng::Transform* t = slash == std::string::npos ? &o->transform() : o->transform().Find(partial.substr(slash + 1));
          if (t) t->gameObject()->SetActive(true);
        }
      }
      // So is a button that its screen keeps locked (a career stage not reached yet, a calendar day
      // not due).
      if (eng::GameObject* o = world.Find(path)) {
        if (auto* b = o->GetComponent<eng::Button>()) {
          b->SetEnabled(true);
          b->interactable = true;
        }
      }
      EXPECT_TRUE(eng::Widgets::Press(world, path));
      Run(world, 2.5f);
      EXPECT_EQ(Problems(), "");
      problems.clear();
    }
  }
}

// The online gate: before the games service has signed in, MainMenu's online button opens the
// connect-first panel and stays; every other mode button writes its mode before it leaves.
TEST_F(MenuScenesTest, MainMenuModeButtonsWriteTheirModeAndTheOnlineGateStaysShut) {
  struct Case {
    const char* button;
    const char* mode;
    const char* scene;
  };
  const Case cases[] = {
      {"CareerBtn", "Career", "MainMenu"},
      {"QuickFightBtn", "QuickFight", "CharacterScene"},
      {"QuickBrawlBtn", "QuickBrawl", "CharacterScene"},
      {"PracticeBtn", "Training", "CharacterScene"},
      {"LeagueBtn", "CyberLeague", "League_Fighter"},
      {"HW_ChallengeBtn", "HW_Challenge", "Ch_Fighter_Selection"},
      {"LW_TournamentBtn", "LW_Tournament", "Tournament_Fighter"},
      {"PlayOffsBtn", "CyberLeague_PlayOffs", "Tournament_Fighter"},
      {"OnlineBtn", "", "MainMenu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    SaveFiles::DeleteAll();
    eng::World world(1);
    ASSERT_TRUE(world.LoadSceneNow("MainMenu"));
    Run(world, 0.1f);
    ASSERT_TRUE(eng::Widgets::Press(world, c.button));
    Run(world, 0.2f);
    EXPECT_EQ(game_mode::Read(), c.mode);
    EXPECT_EQ(world.ActiveSceneName(), c.scene);
    // With no game server to tell the published version, the version gate refuses first.
    if (std::string(c.button) == "OnlineBtn") {
      EXPECT_NE(world.Find("MainMenu/Canvas/VersionLog/Panel"), nullptr);
    }
    // The career starts from its panel in the menu, which names the career fighter first.
    if (std::string(c.button) == "CareerBtn") {
      ASSERT_TRUE(eng::Widgets::Press(world, "CareerStartBtn"));
      Run(world, 0.2f);
      EXPECT_EQ(world.ActiveSceneName(), "Career");
    }
  }
}

}  // namespace
