// The missions list over the authored missions: per category the done count, the mission shown,
// its rewards, the rounded share, and the done counts stored for the results board.
#include "progression/achievmentsystem_base.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/StoreFixture.h"

namespace {

// Texts a row should display. The share is a whole percentage: 1 of 8 is 12.5 and shows as "12 %",
// 1 of 3 shows as "33 %".
struct Row {
  const char* counts;
  const char* percent;
  const char* desc;
  const char* gold;
};

class MissionsList : public ::testing::Test {
 protected:
  void SetUp() override { store_test::ClearStores(); }
  // Loads the real scene and runs one frame, after which the rows can be read. Mission flags have
  // to be saved before this call, because the counts are compared right after that frame.
  void Open(eng::World& world) {
    ASSERT_TRUE(world.LoadSceneNow("Missions"));
    world.Step(1 / 60.0f);
  }
  // A missing object or text gives "(none)", so a wrong path shows up as a readable mismatch
  // instead of a null dereference.
  static std::string TextAt(eng::World& world, const std::string& row, const char* child) {
    eng::GameObject* o = store_test::FindAny(world, "Missions/Canvas/List/" + row + "/" + child);
    auto* t = o ? o->GetComponent<eng::Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  // Writes a mission's saved state. In the cases below 1 and 999 both count as done, while 2 on
  // the several-fights tournament mission does not.
  static void Flag(const char* mission, int value) {
    eng::SaveFiles::Save(std::string("MissionName.txt?tag=") + mission, value);
  }
};

TEST_F(MissionsList, RowsShowTheMissionAtTheDoneCount) {
  // Each case names the flags to save, the row to read, its expected texts, and the preference key
  // that should receive the done count.
  const struct {
    const char* what;
    std::map<std::string, int> flags;
    const char* row;
    Row expected;
    const char* doneKey;
    int done;
  } cases[] = {
      {"nothing done", {}, "Quick Fight", {"0/8", "0 %", "Fight one quick fight", "100"}, "QuickFightsDone", 0},
      // The second is done, the first open: the count is 1, so the second one is shown.
      {"one of eight, out of order", {{"QuickFight_02_KnockOut", 1}}, "Quick Fight",
       {"1/8", "12 %", "Win a quick fight by knock-out", "150"}, "QuickFightsDone", 1},
      {"several fights begun counts as done", {{"Tournament_04_OpenClass", 1}}, "Tournament",
       {"1/4", "25 %", "Win a fight of the middleweight tournament on points", "250"}, "TournamentDone", 1},
      {"several fights under way counts as not done", {{"Tournament_04_OpenClass", 2}}, "Tournament",
       {"0/4", "0 %", "Win a fight of the lightweight tournament", "200"}, "TournamentDone", 0},
      {"two of four", {{"Challange_01_Lightweight", 1}, {"Challange_04_OpenClass", 999}}, "Challanges",
       {"2/4", "50 %", "Win a heavyweight challenge fight by knock-out", "300"}, "ChallangeDone", 2},
      {"one of three", {{"Multiplayer_03_FiveOnlineWins", 999}}, "Multiplayer",
       {"1/3", "33 %", "Win an online fight on points", "250"}, "MultiplayerDone", 1},
      {"all done: no mission past the list", {{"Multiplayer_01_FirstOnlineWin", 1}, {"Multiplayer_02_OnlineDecision", 1},
        {"Multiplayer_03_FiveOnlineWins", 999}}, "Multiplayer", {"3/3", "100 %", "All online missions done", "-"},
       "MultiplayerDone", 3},
      {"special missions are never listed", {{"Special_01_CareerSubmission", 1}}, "Quick Fight",
       {"0/8", "0 %", "Fight one quick fight", "100"}, "QuickFightsDone", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases share the global stores, so each starts from empty ones; otherwise flags from an
    // earlier case would raise later counts. The world is new for each case too, so the list is
    // built again from the flags.
    store_test::ClearStores();
    for (const auto& [mission, value] : c.flags) Flag(mission.c_str(), value);
    eng::World world(1);
    Open(world);
    EXPECT_EQ(TextAt(world, c.row, "Counts"), c.expected.counts);
    EXPECT_EQ(TextAt(world, c.row, "Bar/Percent"), c.expected.percent);
    EXPECT_EQ(TextAt(world, c.row, "Desc"), c.expected.desc);
    EXPECT_EQ(TextAt(world, c.row, "Rewards/GoldText"), c.expected.gold);
    // The count is stored just by opening the list, with no further action from the player.
    EXPECT_EQ(eng::Prefs::GetInt(c.doneKey), c.done);
    eng::GameObject* lock = store_test::FindAny(world, "Missions/Canvas/List/" + std::string(c.row) + "/Lock");
    // The lock object has to exist and be inactive; a missing one would otherwise be dereferenced
    // on the next line.
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->activeSelf());
  }
}

TEST_F(MissionsList, TheBarFillsToTheShareDone) {
  Flag("Challange_01_Lightweight", 1);
  eng::World world(1);
  Open(world);
  auto* fill = store_test::FindAny(world, "Missions/Canvas/List/Challanges/Bar/Fill")->GetComponent<eng::Image>();
  // One of the four challenge missions is done, so the fill is 1/4.
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
  auto* icon = store_test::FindAny(world, "Missions/Canvas/List/Challanges/Icon")->GetComponent<eng::Image>();
  EXPECT_NEAR(icon->color.g, 205 / 255.0f, 1e-6);
  ASSERT_NE(icon->sprite, nullptr);
  EXPECT_EQ(icon->sprite->name, "Achievment Icons/Mission icon");
}

TEST_F(MissionsList, FiltersShowAllOrNone) {
  eng::World world(1);
  Open(world);
  auto* list = store_test::FindAny(world, "MissionSystem")->GetComponent<achievmentsystem_base>();
  // Four entries match the four rows tested above; special missions add none.
  ASSERT_EQ(list->achievments.size(), 4u);
  // Each active row adds 1, since a bool counts as 0 or 1 in the sum.
  const auto shown = [&] {
    int n = 0;
    for (const Achievement& a : list->achievments) n += a.ui_this->activeSelf();
    return n;
  };
  list->xsort(static_cast<int>(SortingType::unlocked));  // every entry is unlocked
  EXPECT_EQ(shown(), 0);
  // No mission flag is saved in this test, so the four rows shown here do not depend on completed
  // missions.
  list->xsort(static_cast<int>(SortingType::done));
  EXPECT_EQ(shown(), 4);
  // Hides the rows first, so that the next filter has something to bring back.
  list->xsort(static_cast<int>(SortingType::unlocked));
  list->xsort(static_cast<int>(SortingType::alle));
  EXPECT_EQ(shown(), 4);
  // A value other than the three filters used above must not hide the rows.
  list->xsort(7);
  EXPECT_EQ(shown(), 4);
}

#ifndef NDEBUG
// Compiled in debug builds alone, where NDEBUG is undefined.
TEST_F(MissionsList, TheDeveloperKeyAddsAFullSetOfRows) {
  eng::World world(1);
  Open(world);
  for (int i = 0; i < 2; ++i) {
    eng::Input::PressKey(eng::KeyCode::A);
    world.Step(1 / 60.0f);
    // The release and its own frame make the next press a new one. Two presses add four rows each
    // to the original four: 4 + 2 * 4 = 12.
    eng::Input::ReleaseKey(eng::KeyCode::A);
    world.Step(1 / 60.0f);
  }
  EXPECT_EQ(store_test::FindAny(world, "Missions/Canvas/List")->transform().childCount(), 12);
}
#endif

}  // namespace
