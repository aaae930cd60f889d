// The lobby's event strip in the lobby scene itself: opening on the stored event, the snap, the
// unlocks and the starts with their fee and energy checks.
#include "online/ScrollScript.h"

#include <gtest/gtest.h>

#include <string>

#include "online/OnlineEvents.h"
#include "online/StageUnlock.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Scrollbar.h"
#include "platform/Text.h"
#include "platform/Widgets.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;

// One fixed step for all tests here, so the pauses and delays are counted in game time and do not
// depend on the machine.
constexpr float kFrame = 1.0f / 60.0f;
// Path up to the tile number; tests append 0 to 7 and then the child they want.
const std::string kTiles = "Multiplayer/Canvas/EventStrip/StripView/Tiles/Tile";

// Fixture that drives the lobby through its buttons, bar and injected touches. Stored values are
// set before Open, which loads the scene and fills `strip`; helpers such as Bar need that pointer,
// so they are valid only after a successful Open.
class LobbyStrip : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::DeleteAll();
    SaveFiles::DeleteAll();
    // The scenes the lobby can leave for are registered empty, so a start can really change scene
    // without running what lies behind it.
    for (const char* s : {"EmptyScene", "MainMenu"}) eng::World::RegisterScene(s, [](eng::World&) {});
  }
  // The lobby opened and the strip shown through the start-fight button.
  void Open() {
    ASSERT_TRUE(world.LoadSceneNow("Multiplayer"));
    // Gives the freshly loaded scene a few frames to start before the button is pressed.
    Run(0.1f);
    ASSERT_TRUE(eng::Widgets::Press(world, "Multiplayer/Canvas/StartFightBtn"));
    // Find does not return inactive objects, so `strip` stays null when the button did not open
    // the strip. It is fetched again on each Open because the reload replaces the objects.
    strip = world.Find("Multiplayer/Canvas/EventStrip/StripBar") ? world.Find("Multiplayer/Canvas/EventStrip/StripBar")->GetComponent<ScrollScript>()
                                                       : nullptr;
  }
  void Run(float seconds) {
    // Rounds up to whole frames: Run(kFrame) makes exactly one step.
    for (float t = 0; t < seconds; t += kFrame) world.Step(kFrame);
  }
  // Also false when the tile cannot be found, so a false result alone does not prove that the tile
  // is there and small.
  bool Big(int tile) {
    auto* o = world.Find(kTiles + std::to_string(tile));
    return o && o->GetComponent<eng::Animator>()->GetBool("BigBool");
  }
  float Bar() { return strip->barValue(); }
  // Eight tiles spread over a bar from 0 to 1 lie 1/7 apart: tile 3 sits at about 0.4286 and tile
  // 7 at 1.
  static float Pos(int tile) { return static_cast<float>(tile) / 7.0f; }
  bool StartTile(int tile) { return eng::Widgets::Press(world, kTiles + std::to_string(tile) + "/Button"); }

  eng::World world{1};
  ScrollScript* strip = nullptr;
};

// The stored number can lie outside the strip: 12 opens on tile 7 and -3 on tile 0. The bar is
// checked right after opening and again after the delayed repositioning, so a correct start that
// later drifts would be caught.
TEST_F(LobbyStrip, OpensCentredOnTheStoredEventClampedToTheStrip) {
  struct Case {
    int stored, tile;
  };
  for (const Case c : {Case{0, 0}, Case{5, 5}, Case{7, 7}, Case{12, 7}, Case{-3, 0}}) {
    SCOPED_TRACE(c.stored);
    Prefs::SetInt("MultiplayerEvent", c.stored);
    Open();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(world.Find("Multiplayer/Canvas/EventStrip"));
    EXPECT_NEAR(Bar(), Pos(c.tile), 1e-5);
    Run(0.6f);  // the repositioning after its delay
    EXPECT_NEAR(Bar(), Pos(c.tile), 1e-5);
    EXPECT_TRUE(Big(c.tile));
    // Exactly one tile may be highlighted, because a start acts on the highlighted one.
    for (int other = 0; other < online::kEventCount; ++other) {
      if (other != c.tile) EXPECT_FALSE(Big(other)) << other;
    }
  }
}

TEST_F(LobbyStrip, TheTextsShowTheEventFile) {
  Open();
  const online::OnlineEvents& e = online::EventTable();
  // Stops the test before the loop indexes the fees, since a fee list that failed to read is
  // empty.
  ASSERT_EQ(e.EntyFee_Int.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    const std::string tile = kTiles + std::to_string(i) + "/";
    EXPECT_EQ(world.Find(tile + "Requirement")->GetComponent<eng::Text>()->text, std::to_string(e.XP_Requirement_Int[i]));
    EXPECT_EQ(world.Find(tile + "Fee")->GetComponent<eng::Text>()->text, std::to_string(e.EntyFee_Int[i]));
    EXPECT_EQ(world.Find(tile + "GoldReward")->GetComponent<eng::Text>()->text, std::to_string(e.Gold_Prices_Int[i]));
    EXPECT_EQ(world.Find(tile + "XPReward")->GetComponent<eng::Text>()->text, std::to_string(e.XP_Reward_Int[i]));
    EXPECT_EQ(world.Find(tile + "AbilityReward")->GetComponent<eng::Text>()->text, std::to_string(e.Abillity_Int[i]));
  }
}

// A drag that ends with the bar at `end` snaps, 0.75 s after the finger lifted, to the tile whose
// centre lies within half a step.
TEST_F(LobbyStrip, ADragSnapsToTheNearestTileOnlyAfterThePause) {
  // The cases lie close to the borders between tiles. Half a step is 1/14, about 0.07143, so 0.07
  // falls back to tile 0 and 0.0715 goes on to tile 1. Likewise 0.49 x 7 = 3.43 gives tile 3, 0.51
  // x 7 = 3.57 gives tile 4 and 0.93 x 7 = 6.51 gives tile 7.
  struct Case {
    float end;
    int tile;
  };
  for (const Case c : {Case{0.0f, 0}, Case{0.07f, 0}, Case{0.0715f, 1}, Case{0.49f, 3}, Case{0.51f, 4},
                       Case{0.93f, 7}, Case{1.0f, 7}}) {
    SCOPED_TRACE(c.end);
    // Tile 2 is not the target of any case, so a bar that simply stayed or returned there would
    // fail.
    Prefs::SetInt("MultiplayerEvent", 2);
    Open();
    // Lets the delayed repositioning finish first; otherwise it could move the bar during the
    // drag.
    Run(0.6f);
    // The touch tells the strip that a finger is down, while Slide places the bar exactly. A frame
    // runs between the phases so that each one is seen.
    eng::Input::InjectTouch(3, eng::TouchPhase::Began, {600, 300});
    Run(kFrame);
    eng::Input::InjectTouch(3, eng::TouchPhase::Moved, {500, 300});
    ASSERT_TRUE(eng::Widgets::Slide(world, "Multiplayer/Canvas/EventStrip/StripBar", c.end));
    Run(kFrame);
    eng::Input::InjectTouch(3, eng::TouchPhase::Ended, {500, 300});
    // Just short of the 0.75 s pause, so the bar must still be where the finger left it. The
    // highlight, however, already follows the bar.
    Run(0.7f);
    EXPECT_NEAR(Bar(), c.end, 1e-4) << "no snap before the pause";
    EXPECT_TRUE(Big(c.tile));
    Run(4.0f);
    // The tolerance is wider than in the opening test, so the bar may come to rest slightly off
    // the centre.
    EXPECT_NEAR(Bar(), Pos(c.tile), 2e-3);
  }
}

// The bar is moved without a touch and left for three seconds, far past the snap pause. It must
// stay between two tiles, because the snap waits for a first finger.
TEST_F(LobbyStrip, NoSnapBeforeTheFirstTouch) {
  Open();
  Run(0.6f);
  ASSERT_TRUE(eng::Widgets::Slide(world, "Multiplayer/Canvas/EventStrip/StripBar", 0.49f));
  Run(3.0f);
  EXPECT_NEAR(Bar(), 0.49f, 1e-5);
}

// The comparison is strict: experience equal to the requirement is refused and one more is
// accepted. The refused press must leave no trace in the file, the button or the component.
TEST_F(LobbyStrip, ATileUnlocksOnlyAboveItsRequirementAndIsRecordedOnce) {
  const int need = online::EventTable().XP_Requirement_Int[2];
  const std::string tile = kTiles + "2";
  Prefs::SetInt("Experience", need);
  Open();
  ASSERT_TRUE(eng::Widgets::Press(world, tile + "/XP_RequiredPanel/UnlockBtn"));
  EXPECT_FALSE(SaveFiles::Exists(ScrollScript::kUnlockedFile));
  EXPECT_FALSE(world.Find(tile + "/Button"));
  EXPECT_FALSE(world.Find(tile)->GetComponent<StageUnlock>()->isUnlocked);

  // Raised while the lobby is open, so the press has to read the current experience and not a
  // value kept from opening.
  Prefs::SetInt("Experience", need + 1);
  ASSERT_TRUE(eng::Widgets::Press(world, tile + "/XP_RequiredPanel/UnlockBtn"));
  // Each unlock is one entry, with the tile number as tag and the tile's name as text.
  EXPECT_EQ(SaveFiles::LoadString(std::string(ScrollScript::kUnlockedFile) + "?tag=2"), "Tile2");
  EXPECT_TRUE(world.Find(tile + "/Button"));
  EXPECT_FALSE(world.Find(tile + "/XP_RequiredPanel/XPLogo"));
  EXPECT_TRUE(world.Find(tile)->GetComponent<StageUnlock>()->isUnlocked);
  // The logo goes at once but its panel remains for a while; after 4.2 s it must be gone too.
  Run(4.2f);
  EXPECT_FALSE(world.Find(tile + "/XP_RequiredPanel"));

  // Reopened, the tile looks open; unlocking it again leaves the file as it was.
  Open();
  EXPECT_TRUE(world.Find(tile + "/Button"));
  EXPECT_FALSE(world.Find(tile + "/XP_RequiredPanel"));
  EXPECT_EQ(strip->unlockedStages.size(), 1u);
  // Called directly because the unlock button vanished with its panel. The second unlock must not
  // add another tag.
  strip->UnlockStage(2);
  EXPECT_EQ(SaveFiles::TagsOf(ScrollScript::kUnlockedFile), std::vector<std::string>{"2"});
}

// An entry counts only when tag and name agree. Tag 3 with the text "Tile4" opens neither tile.
TEST_F(LobbyStrip, AFileEntryNamingAnotherTileIsNotTakenAsUnlocked) {
  SaveFiles::Save(std::string(ScrollScript::kUnlockedFile) + "?tag=3", "Tile4");
  Open();
  EXPECT_FALSE(world.Find(kTiles + "3/Button"));
  EXPECT_TRUE(strip->unlockedStages.empty());
}

// Starting the highlighted event: gold at the fee and energy 1 are enough.
TEST_F(LobbyStrip, StartsAreRefusedAndAllowedAtTheGoldAndEnergyBoundaries) {
  // The fee comes from the event table, so the boundaries follow the file. It must be above zero,
  // or the row with fee - 1 would not be a case of too little gold.
  const int fee = online::EventTable().EntyFee_Int[3];
  ASSERT_GT(fee, 0);
  struct Case {
    int tile, gold, energy;
    bool starts;
  };
  // Gold equal to the fee is enough and one less is not; energy 1 is enough and 0 is not. The tile
  // 0 rows start from no gold and no unlock entry, so they rely on the first event being free and
  // open.
  for (const Case c : {Case{3, fee, 1, true}, Case{3, fee - 1, 1, false}, Case{3, fee, 0, false},
                       Case{3, fee + 40, 6, true}, Case{0, 0, 1, true}, Case{0, 0, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.tile) + " " + std::to_string(c.gold) + " " + std::to_string(c.energy));
    Prefs::DeleteAll();
    SaveFiles::DeleteAll();
    // The clearing above removed the unlock too. It is written again before Open, since the lobby
    // reads the file when it opens.
    SaveFiles::Save(std::string(ScrollScript::kUnlockedFile) + "?tag=3", "Tile3");
    Prefs::SetInt("MultiplayerEvent", c.tile);
    Prefs::SetInt("Gold", c.gold);
    Prefs::SetInt("FirstTimeEnergy", 1);
    Prefs::SetInt("Multiplayer_FightEnergy", 1);  // the start-fight button opens the strip only with energy
    Prefs::SetInt("MultiplayerEvent_diffuculty", 5);
    Open();
    Run(0.6f);
    // Set after opening, so that energy 0 is refused by the tile's own check.
    Prefs::SetInt("Multiplayer_FightEnergy", c.energy);
    ASSERT_TRUE(StartTile(c.tile));
    const int tileFee = online::EventTable().EntyFee_Int[c.tile];
    EXPECT_EQ(Prefs::GetInt("Gold"), c.starts ? c.gold - tileFee : c.gold);
    EXPECT_EQ(Prefs::GetInt("Send_Multiplayer"), c.starts ? 1 : 0);
    EXPECT_EQ(Prefs::GetInt("MultiplayerEvent_Started"), c.starts ? 1 : 0);
    // A start adds the tile number to the stored value: tile 3 turns 5 into 8, while a refused
    // start leaves 5.
    EXPECT_EQ(Prefs::GetInt("MultiplayerEvent_diffuculty"), c.starts ? 5 + c.tile : 5);
    EXPECT_EQ(Prefs::GetInt("Multiplayer_FightEnergy"), c.energy) << "the search spends the energy, not the lobby";
    if (c.starts) {
      EXPECT_EQ(world.Find("Multiplayer/Canvas/Counters/GoldCounterPanel/GoldCounter")->GetComponent<eng::Text>()->text,
                std::to_string(c.gold - tileFee));
      Run(2.0f);
      EXPECT_EQ(world.ActiveSceneName(), "EmptyScene");
    }
  }
}

// Gold and energy are plentiful, so the missing highlight is the one reason left for refusing.
TEST_F(LobbyStrip, AStartWithNoTileHighlightedDoesNothing) {
  Prefs::SetInt("Gold", 1000);
  Prefs::SetInt("FirstTimeEnergy", 1);
  Prefs::SetInt("Multiplayer_FightEnergy", 3);
  Open();
  Run(0.6f);
  // No frame runs between this and the call below, so the strip has no update in which to
  // highlight a tile again.
  for (int i = 0; i < 8; ++i) world.Find(kTiles + std::to_string(i))->GetComponent<eng::Animator>()->SetBool("BigBool", false);
  strip->TEST_LoadLevelIfClicked();
  EXPECT_EQ(Prefs::GetInt("Gold"), 1000);
  // Asks whether the key exists, which is stricter than reading 0: nothing may have been written
  // at all.
  EXPECT_FALSE(Prefs::HasKey("Send_Multiplayer"));
}

// A streak of 10 makes the start-fight button skip the strip: the stored event 2 is replaced by 7
// and the fight starts at once. Gold stays at 30 and the started mark of a paid event is not
// written.
TEST_F(LobbyStrip, AFullStreakStartsTheBeltFightWithoutFeeOrStrip) {
  Prefs::SetInt("MultiplayerWinStreak", 10);
  Prefs::SetInt("MultiplayerEvent", 2);
  Prefs::SetInt("Gold", 30);
  Prefs::SetInt("Multiplayer_FightEnergy", 1);
  ASSERT_TRUE(world.LoadSceneNow("Multiplayer"));
  Run(0.1f);
  ASSERT_TRUE(eng::Widgets::Press(world, "Multiplayer/Canvas/StartFightBtn"));
  EXPECT_EQ(Prefs::GetInt("MultiplayerEvent"), 7);
  EXPECT_EQ(Prefs::GetInt("Send_Multiplayer"), 1);
  EXPECT_EQ(Prefs::GetInt("Gold"), 30);
  EXPECT_FALSE(Prefs::HasKey("MultiplayerEvent_Started"));
  EXPECT_FALSE(world.Find("Multiplayer/Canvas/EventStrip"));
  Run(2.0f);
  EXPECT_EQ(world.ActiveSceneName(), "EmptyScene");

  // Back in the lobby after the belt fight, the strip opens on the last tile.
  Prefs::SetInt("MultiplayerWinStreak", 0);
  Open();
  Run(0.6f);
  EXPECT_NEAR(Bar(), 1.0f, 1e-5);
  EXPECT_TRUE(Big(7));
}

// Each list is judged on its own: a short list, a negative number, a fraction or a text in place
// of the array empties that list and leaves the valid one with its eight values.
TEST(OnlineEvents, AListThatIsNotEightWholeNumbersIsLeftEmpty) {
  const auto doc = nlohmann::json::parse(R"({"XP_Requirement_Int": [0, 1, 2, 3, 4, 5, 6, 7],
    "EntyFee_Int": [0, 1, 2], "Gold_Prices_Int": [1, 2, 3, 4, 5, 6, 7, -8],
    "XP_Reward_Int": [1, 2, 3, 4, 5, 6, 7, 8.5], "Abillity_Int": "ten"})");
  const online::OnlineEvents e = online::ReadEvents(doc, "test");
  EXPECT_EQ(e.XP_Requirement_Int.size(), 8u);
  EXPECT_TRUE(e.EntyFee_Int.empty());
  EXPECT_TRUE(e.Gold_Prices_Int.empty());
  EXPECT_TRUE(e.XP_Reward_Int.empty());
  EXPECT_TRUE(e.Abillity_Int.empty());
}

}  // namespace
