/*
 * Checks how the ability panel turns a fighter's flags into a row of six icons, and how a click on
 * an icon leads to the matching info pop-up. The fixture gives each ability its own sprite, so the
 * sprite in a slot tells which ability is shown there. A test fills a row from a FighterStats
 * first and then reads counters, sprites or active flags. Clicks name a slot, not an ability, so
 * their outcome depends on the row filled before.
 */
#include "fighters/LoadSpecialAbilities.h"

#include <gtest/gtest.h>

#include <string>

#include "fighters/FighterStats.h"
#include "fighters/InfoBorderSendAnimation.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Sprite.h"
#include "platform/World.h"

namespace {

// A menu panel with six icon buttons and an info pop-up per ability on each side.
class LoadSpecialAbilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Preferences are static rather than part of the world, so abilities saved by one test would
    // otherwise reach the next.
    eng::Prefs::DeleteAll();
    panel = world.CreateObject("Panel")->AddComponent<mma::LoadSpecialAbilities>();
    panel->DummySprite = eng::Sprites::Add("Test/AbilityDummy");
    // The position in AbillitesSprite is the ability number; the expectations on sprites 2, 9 and
    // 15 rely on it.
    for (int i = 0; i < FighterStats::kAbilityCount; ++i) {
      panel->AbillitesSprite.push_back(eng::Sprites::Add("Test/Ability" + std::to_string(i)));
    }
    for (int side = 0; side < 2; ++side) {
      auto& row = side == 0 ? panel->Player1Abilites : panel->Player2Abilites;
      auto& infos = side == 0 ? panel->Player1Infos : panel->Player2Infos;
      for (int slot = 0; slot < 6; ++slot) {
        eng::GameObject* b = world.CreateObject("Icon" + std::to_string(slot));
        b->AddComponent<eng::Image>();
        row.push_back(b->AddComponent<eng::Button>());
      }
      eng::GameObject* frame = world.CreateObject(side == 0 ? "Frame1" : "Frame2");
      for (int i = 0; i < FighterStats::kAbilityCount; ++i) {
        eng::GameObject* info = world.CreateObject("Info" + std::to_string(i), frame);
        // The pop-up carries the same sprite as the ability of its index, so icon and pop-up agree
        // by picture as well as by position.
        info->AddComponent<eng::Image>()->sprite = panel->AbillitesSprite[i];
        infos.push_back(info);
      }
      // This hides the frame and leaves the pop-ups' own flags alone, so the click test can tell
      // whether the panel itself clears them.
      frame->SetActive(false);
      auto* sender = frame->AddComponent<mma::InfoBorderSendAnimation>();
      sender->loadab = panel;
      (side == 0 ? panel->P1_InfoBorderGO : panel->P2_InfoBorderGO) = frame;
      (side == 0 ? panel->infoSendBtn : panel->infoSendBtn2) = sender;
    }
  }
  const eng::Sprite* Icon(int side, int slot) const {
    const auto& row = side == 0 ? panel->Player1Abilites : panel->Player2Abilites;
    return row[slot]->GetComponent<eng::Image>()->sprite;
  }
  eng::World world{1};
  mma::LoadSpecialAbilities* panel = nullptr;
};

TEST_F(LoadSpecialAbilitiesTest, RowShowsOwnedAbilitiesInOrderAndDummiesTheRest) {
  FighterStats f;
  f.Rage_When_You_are_inCritical_Bool = true;         // 9
  f.ExtraTimeDodge_Bool = true;                       // 2
  f.SpecialPunchesHaveChanceToCauseCuts_Bool = true;  // 15: shown, though it does nothing in the fight
  panel->ShowAbilitesPlayer1(&f);
  EXPECT_EQ(panel->ShowCounterPlayer1, 3);
  EXPECT_EQ(Icon(0, 0), panel->AbillitesSprite[2]);
  EXPECT_EQ(Icon(0, 1), panel->AbillitesSprite[9]);
  EXPECT_EQ(Icon(0, 2), panel->AbillitesSprite[15]);
  for (int slot = 3; slot < 6; ++slot) {
    EXPECT_EQ(Icon(0, slot), panel->DummySprite);
    EXPECT_FALSE(panel->Player1Abilites[slot]->enabled());
  }
  EXPECT_TRUE(panel->Player1Abilites[0]->enabled());

  // Eight owned: all count, the first six get icons; a redraw starts from scratch.
  FighterStats many;
  // Ability(i) gives write access to the flag with that number, here 0 to 7. Abilities 6 and 7 are
  // counted but find no slot. The count must be 8, not 3 + 8, and buttons 3 to 5, disabled by the
  // first draw, must come back on.
  for (int i = 0; i < 8; ++i) many.Ability(i) = true;
  panel->ShowAbilitesPlayer1(&many);
  EXPECT_EQ(panel->ShowCounterPlayer1, 8);
  EXPECT_EQ(Icon(0, 5), panel->AbillitesSprite[5]);
  for (int slot = 0; slot < 6; ++slot) EXPECT_TRUE(panel->Player1Abilites[slot]->enabled());
}

TEST_F(LoadSpecialAbilitiesTest, SavedAbilitiesOnlyForTheCreatedLightweightOnTheLeft) {
  eng::Prefs::SetInt("ExtraBlock_Bool", 1);
  eng::Prefs::SetInt("Hits_30_Gives_extra_Combo", 1);
  // A stored 1 grants an ability; this 2 must not, as the check on ExtraTimeBlock_Bool below
  // shows.
  eng::Prefs::SetInt("ExtraTimeBlock_Bool", 2);
  FighterStats mine;
  mine.Name = "My_LW_Fighter";
  mine.ComboBoost_Gives_More_Damage = true;  // never cleared

  // The right side is drawn from a copy, so the left-side draw later starts from stats no draw has
  // touched.
  FighterStats shownRight = mine;
  int yeh = 0;
  // The listener holds a reference to the local counter, so it has to be removed before the test
  // returns.
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) { yeh += l.text == "YEH"; });
  panel->ShowAbilitesPlayer2(&shownRight);
  eng::Log::RemoveListener(id);
  EXPECT_EQ(panel->ShowCounterPlayer2, 1);  // the flags as they stand
  EXPECT_EQ(yeh, 5);

  panel->ShowAbilitesPlayer1(&mine);
  EXPECT_TRUE(mine.ExtraBlock_Bool);
  EXPECT_TRUE(mine.Hits_30_Gives_extra_Combo);
  EXPECT_FALSE(mine.ExtraTimeBlock_Bool);
  EXPECT_TRUE(mine.ComboBoost_Gives_More_Damage);
  // One flag of its own plus two saved ones. The saved abilities are written into the FighterStats
  // passed in, so the caller's object changes.
  EXPECT_EQ(panel->ShowCounterPlayer1, 3);

  FighterStats other;
  other.Name = "Sam_Rookie";
  panel->ShowAbilitesPlayer1(&other);
  EXPECT_FALSE(other.ExtraBlock_Bool);
}

TEST_F(LoadSpecialAbilitiesTest, FirstClickOpensTheFrameAndItsAnimationShowsTheInfo) {
  FighterStats f;
  f.ExtraTimeDodge_Bool = true;
  f.BigStepBackward_Bool = true;
  panel->ShowAbilitesPlayer1(&f);
  // Abilities 2 and 13 are owned, so slot 0 holds 2 and slot 1 holds 13. With the frame closed,
  // the click just stores the slot and opens it; no pop-up shows until the animation event
  // arrives.
  panel->ClickOnAbilittyP1(1);
  EXPECT_TRUE(panel->P1_InfoBorderGO->activeSelf());
  EXPECT_EQ(panel->infoSendBtn->LoadButtonInt1, 1);
  for (eng::GameObject* info : panel->Player1Infos) EXPECT_FALSE(info->activeSelf());

  panel->infoSendBtn->LoadAllAbilites();  // the opening animation's event
  for (int i = 0; i < FighterStats::kAbilityCount; ++i) EXPECT_EQ(panel->Player1Infos[i]->activeSelf(), i == 13) << i;

  panel->ClickOnAbilittyP1(0);  // frame shown: switches at once
  for (int i = 0; i < FighterStats::kAbilityCount; ++i) EXPECT_EQ(panel->Player1Infos[i]->activeSelf(), i == 2) << i;
  EXPECT_FALSE(panel->P2_InfoBorderGO->activeSelf());

  panel->ShowAbilitesPlayer2(&f);
  panel->ClickOnAbilittyP2(0);
  // The right side has its own event method and its own stored slot, LoadButtonInt2.
  panel->infoSendBtn2->LoadAllAbilites2();
  EXPECT_EQ(panel->infoSendBtn2->LoadButtonInt2, 0);
  EXPECT_TRUE(panel->Player2Infos[2]->activeSelf());
}

}  // namespace
