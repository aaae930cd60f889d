/*
 * Runs the club screen on the real "Club" scene and checks which fighter it shows, how browsing
 * moves through the list, and what spending a permanent boost changes. The fixture fills the save
 * files and preferences first, because the screen reads them while the scene opens. Tests then act
 * through the scene's buttons or by calling the component directly, and compare its public fields
 * with what was stored. The shown fighter, the list index and the two stored fighter names have to
 * agree after each move.
 */
#include "modes/Show_Club_Fighters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "platform/Audio.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace {

// The club scene as authored, with three listed fighters (two store fighters and the created
// lightweight) and an owned heavyweight, which the owned-fighter loader never lists.
class ClubTest : public ::testing::Test {
 protected:
  // Both stores outlive a single test, so they are emptied before the fighters are written. Each
  // of the five stats is set to 800, which makes the boosted figures below easy to work out: the
  // total strength is five times the power.
  void SetUp() override {
    eng::SaveFiles::DeleteAll();
    eng::Prefs::DeleteAll();
    for (const char* name : {"Bastien_Dufresne", "Oleg_Sorokin", "My_LW_Fighter", "My_HW_Fighter"}) {
      auto f = fighter_templates::ReadFighter(name);
      ASSERT_TRUE(f) << name;
      f->Health = f->Stamina = f->Power = f->Defense = f->Speed = 800;
      fighter_record::Write(*f, name, true, true);
      owned_fighters::Add(name);
    }
  }

  // Tests must store their preferences and saves before calling this, since the component picks
  // its fighter during the load and the two frames that follow. A missing component is reported
  // here but still returned as null.
  Show_Club_Fighters* Open() {
    EXPECT_TRUE(world.LoadSceneNow("Club"));
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    auto* club = world.FindObjectOfType<Show_Club_Fighters>();
    EXPECT_NE(club, nullptr);
    return club;
  }

  // Keeps the order of the component's own list, so an index into the result can be compared with
  // Player1Counter.
  std::vector<std::string> Listed(const Show_Club_Fighters& club) {
    std::vector<std::string> out;
    for (eng::GameObject* o : club.AllAvaibleFighters) out.push_back(o->GetComponent<FighterStats>()->Name);
    return out;
  }

  // An empty string stands for no shown fighter, so a comparison with an expected name fails
  // cleanly instead of following a null pointer.
  static std::string Shown(const Show_Club_Fighters& club) {
    return club.Script_Prefab_Player1 ? club.Script_Prefab_Player1->Name : "";
  }

  // Counts over the whole history since the last ClearHistory; each comparison adds 0 or 1.
  static int SoundsFrom(const std::string& source) {
    int n = 0;
    for (const eng::AudioPlay& p : eng::Audio::History()) n += p.source == source;
    return n;
  }

  eng::World world{1};
};

TEST_F(ClubTest, OpensOnTheCareerFighterOrTheFirstListedOneAndStoresTheShownFighter) {
  struct Case {
    const char* career;  // nullptr: none stored
    int shownIndex;
  };
  // An index of -1 means the career name itself is expected. The heavyweight is owned but not
  // listed and the last name does not exist, so both fall back to the first listed fighter, and
  // that fallback also replaces the stored name.
  const Case cases[] = {{nullptr, 0}, {"Oleg_Sorokin", -1}, {"My_HW_Fighter", 0}, {"Nobody_At_All", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.career ? c.career : "none");
    eng::Prefs::DeleteKey("Current_Career_Fighter");
    if (c.career) eng::Prefs::SetString("Current_Career_Fighter", c.career);
    Show_Club_Fighters* club = Open();
    const auto listed = Listed(*club);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "My_HW_Fighter"), 0);
    const std::string expected = c.shownIndex < 0 ? c.career : listed[c.shownIndex];
    EXPECT_EQ(Shown(*club), expected);
    EXPECT_EQ(listed[club->Player1Counter], expected);
    EXPECT_EQ(eng::Prefs::GetString("Current_Career_Fighter"), expected);
    EXPECT_EQ(eng::Prefs::GetString("Player1"), expected);
    EXPECT_NE(club->PreviousPlayer1GO, nullptr);
    EXPECT_EQ(club->Player1Power->text, "800");
  }
}

TEST_F(ClubTest, BrowsingWrapsBothWaysAndMakesTheShownFighterTheCareerFighter) {
  Show_Club_Fighters* club = Open();
  const auto listed = Listed(*club);
  ASSERT_EQ(listed.size(), 3u);
  ASSERT_EQ(club->Player1Counter, 0);
  // With three fighters, left from index 0 wraps to 2, and right from 2 wraps back to 0.
  EXPECT_TRUE(eng::Widgets::Press(world, "Club/Canvas/FighterPanel/SwipeLeftBtn"));
  world.Step(1.0f / 60);
  EXPECT_EQ(Shown(*club), listed[2]);
  EXPECT_EQ(eng::Prefs::GetString("Current_Career_Fighter"), listed[2]);
  EXPECT_EQ(eng::Prefs::GetString("Player1"), listed[2]);
  EXPECT_TRUE(eng::Widgets::Press(world, "Club/Canvas/FighterPanel/SwipeRightBtn"));
  world.Step(1.0f / 60);
  EXPECT_EQ(Shown(*club), listed[0]);
  // Called directly with no frame afterwards: the shown fighter and the stored name must change
  // within the call itself.
  club->SwipeRight();
  EXPECT_EQ(Shown(*club), listed[1]);
  EXPECT_EQ(eng::Prefs::GetString("Current_Career_Fighter"), listed[1]);
}

TEST_F(ClubTest, SpendingFromAnEmptyAndAFullPool) {
  eng::Prefs::SetString("Current_Career_Fighter", "My_LW_Fighter");
  // The two boosts live in different places: the 10 in the fighter's save file, the permanent 4 in
  // a preference whose key ends in the fighter's name. Both are percentages of the base stat and
  // are added together: 800 * 1.14 = 912.
  eng::SaveFiles::Save("My_LW_Fighter.txt?tag=Boosts", 10);
  eng::Prefs::SetInt("PermanentBoostMy_LW_Fighter", 4);
  Show_Club_Fighters* club = Open();
  ASSERT_EQ(Shown(*club), "My_LW_Fighter");
  EXPECT_EQ(club->Player1Power->text, "912");  // 800 + 4% + 10%
  eng::GameObject* banner = club->BannerGO;
  ASSERT_NE(banner, nullptr);

  eng::Audio::ClearHistory();
  EXPECT_TRUE(eng::Widgets::Press(world, "Club/Canvas/FighterPanel/PermanentBoostBtn"));
  world.Step(1.0f / 60);
  // A refused spend leaves the fighter's boost at 4 and the pool at 0, never below it.
  EXPECT_EQ(eng::Prefs::GetInt("PermanentBoostMy_LW_Fighter"), 4);
  EXPECT_EQ(eng::Prefs::GetInt("PermanentBoosts"), 0);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_EQ(SoundsFrom("RefusalSound"), 1);

  // Two spends in a row without a frame between them must each take one from the pool: 2 goes to 0
  // while the fighter's boost goes from 4 to 6. That gives 800 * 1.16 = 928, and 5 * 928 = 4640 in
  // total.
  eng::Prefs::SetInt("PermanentBoosts", 2);
  club->PermanentBoost();
  club->PermanentBoost();
  EXPECT_EQ(eng::Prefs::GetInt("PermanentBoosts"), 0);
  EXPECT_EQ(eng::Prefs::GetInt("PermanentBoostMy_LW_Fighter"), 6);
  EXPECT_EQ(club->Player1Power->text, "928");  // 800 + 6% + 10%
  EXPECT_EQ(club->Player1TotalStrength->text, "4640");
  EXPECT_EQ(SoundsFrom("Fighters"), 2);
  EXPECT_EQ(club->GlobalGoldGO->GetComponent<eng::Text>()->text, "0");
  EXPECT_FALSE(eng::Prefs::HasKey("_ChangedData"));
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  EXPECT_TRUE(club->PermBoostSEQ->activeSelf());
  // 70 frames at 60 per second are about 1.17 seconds, by which time the sequence object has to
  // have switched itself off.
  for (int i = 0; i < 70; ++i) world.Step(1.0f / 60);
  EXPECT_FALSE(club->PermBoostSEQ->activeSelf());
}

TEST_F(ClubTest, WithNoListedFighterNothingIsShownAndASpendIsRefused) {
  // Drops the records and the owned list written by SetUp, then registers just the heavyweight, so
  // the screen opens with an empty list.
  eng::SaveFiles::DeleteAll();
  owned_fighters::Add("My_HW_Fighter");
  eng::Prefs::SetInt("PermanentBoosts", 3);
  Show_Club_Fighters* club = Open();
  EXPECT_TRUE(club->AllAvaibleFighters.empty());
  EXPECT_EQ(club->Script_Prefab_Player1, nullptr);
  // Both calls have to cope with an empty list and a null shown fighter. The pool holds 3, so the
  // refusal comes from having nobody to spend on, and nothing may be taken.
  club->SwipeRight();
  club->PermanentBoost();
  EXPECT_EQ(eng::Prefs::GetInt("PermanentBoosts"), 3);
  EXPECT_TRUE(club->BannerGO->activeSelf());
}

}  // namespace
