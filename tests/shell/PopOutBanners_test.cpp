/*
 * Covers two career-menu helpers whose behaviour depends on what earlier visits stored. The
 * Banners fixture stands for one visit: it builds a fresh world, runs one frame and is then thrown
 * away, so only the preferences link one visit to the next. The hints tests work the same way,
 * with the career stage read from a save file. Each test therefore begins by deleting the stored
 * values.
 */
#include "shell/PopOutBanners.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/World.h"
#include "shell/Hints_AbillityShow.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"

namespace {

using eng::Prefs;

// The world is declared first because the initialiser of the panel already uses it; members are
// initialised in declaration order.
struct Banners {
  eng::World world;
  std::vector<eng::GameObject*> list;
  eng::GameObject* panel = world.CreateObject("Panel");
  PopOutBanners* pop = nullptr;

  // Panel and banners start hidden and the fields are filled before the single step, so whatever
  // is visible afterwards was shown by the component.
  explicit Banners(int count) {
    panel->SetActive(false);
    for (int i = 0; i < count; ++i) {
      list.push_back(world.CreateObject("Banner" + std::to_string(i)));
      list.back()->SetActive(false);
    }
    pop = world.CreateObject("Banners")->AddComponent<PopOutBanners>();
    pop->banners = list;
    pop->bannerPanel = panel;
    world.Step(1 / 60.0f);
  }
  // Gives the index of the visible banner, or -1 when none is, and fails the test if two are
  // visible together.
  int Shown() const {
    int shown = -1;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i]->activeSelf()) {
        EXPECT_EQ(shown, -1) << "one banner at a time";
        shown = static_cast<int>(i);
      }
    }
    return shown;
  }
};

TEST(PopOutBanners, ShowsOnEverySecondVisitAndSwipesRound) {
  Prefs::DeleteAll();
  {
    Banners visit(3);
    EXPECT_TRUE(visit.panel->activeSelf());
    const int first = visit.Shown();
    ASSERT_GE(first, 0);
    EXPECT_EQ(visit.pop->bannerCounter, first);
    // The first banner may be any of the three, so expectations are relative to it: starting at 1,
    // the swipes give 2, 0 and 1.
    for (int i = 1; i <= 3; ++i) {
      visit.pop->SwipeRight();
      EXPECT_EQ(visit.Shown(), (first + i) % 3);
    }
    // Puts the counter on a known index so that both wrap-arounds are reached whichever banner
    // came up first.
    visit.pop->bannerCounter = 0;
    visit.pop->SwipeLeft();
    EXPECT_EQ(visit.Shown(), 2) << "left from the first shows the last";
    visit.pop->SwipeRight();
    EXPECT_EQ(visit.Shown(), 0) << "right from the last shows the first";
  }
  {
    Banners visit(3);
    EXPECT_FALSE(visit.panel->activeSelf()) << "not on the second visit";
  }
  {
    Banners visit(3);
    EXPECT_TRUE(visit.panel->activeSelf()) << "again on the third";
  }
}

TEST(PopOutBanners, WithoutBannersThePanelNeverShowsButTheCounterAlternates) {
  Prefs::DeleteAll();
  // The stored counter flips on each visit even with an empty list, and the swipe must neither
  // fail nor change it.
  for (int expected : {1, 0, 1}) {
    Banners visit(0);
    EXPECT_FALSE(visit.panel->activeSelf());
    visit.pop->SwipeRight();
    EXPECT_EQ(Prefs::GetInt("PopUpCounter"), expected);
  }
}

// A career screen's hints check; true when it showed the hints panel.
bool HintsShown() {
  eng::World world;
  eng::GameObject* panel = world.CreateObject("HintsPanel");
  panel->SetActive(false);
  auto* show = world.CreateObject("Career")->AddComponent<Hints_AbillityShow>();
  show->HintsGO = panel;
  show->CheckHints();
  // Forty frames are about 0.67 s, which leaves time for a panel that doesn't appear at once.
  for (int i = 0; i < 40; ++i) world.Step(1 / 60.0f);
  return panel->activeSelf();
}

TEST(Hints_AbillityShow, TheNoticeShowsOnceAndTheHintsPanelSixTimesAtTenthStages) {
  Prefs::DeleteAll();
  eng::SaveFiles::DeleteAll();
  Prefs::SetInt("ShowAbillity", 1);
  Prefs::SetInt("ShowCoins", 350);
  // The flag and the coins are stored once, before the loop, so the second visit sees what the
  // first one left: no notice and an untouched label.
  for (int visit = 0; visit < 2; ++visit) {
    eng::World world;
    eng::GameObject* notice = world.CreateObject("Notice");
    notice->SetActive(false);
    auto* show = world.CreateObject("Career")->AddComponent<Hints_AbillityShow>();
    show->Show_Abillity_earned_Border = notice;
    show->Coins_Text = world.CreateObject("Coins")->AddComponent<eng::Text>();
    world.Step(1 / 60.0f);
    EXPECT_EQ(notice->activeSelf(), visit == 0);
    EXPECT_EQ(show->Coins_Text->text, visit == 0 ? "350" : "");
  }

  int shown = 0;
  // Stages 5 and 15 are no multiples of ten and 0 is excluded although it divides evenly. Stages
  // 10 to 60 use up the six showings, so 70 and 80 stay silent.
  for (int stage : {0, 5, 10, 15, 20, 30, 40, 50, 60, 70, 80}) {
    eng::SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", stage);
    if (HintsShown()) {
      ++shown;
      EXPECT_EQ(stage % 10, 0);
      EXPECT_NE(stage, 0);
    }
  }
  EXPECT_EQ(shown, 6) << "stages 10 to 60; never a seventh time";
}

// The hints follow the ladder's stage: the current career fighter's, not the own lightweight's.
TEST(Hints_AbillityShow, TheHintsReadTheCurrentCareerFightersStage) {
  Prefs::DeleteAll();
  eng::SaveFiles::DeleteAll();
  // Stage 3 would show nothing and stage 20 would, so a true result proves which of the two files
  // was read.
  eng::SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", 3);
  eng::SaveFiles::Save("Oleg_SorokinCareer.txt?tag=CareerStage", 20);
  Prefs::SetString("Current_Career_Fighter", "Oleg_Sorokin");
  EXPECT_TRUE(HintsShown());
}

}  // namespace
