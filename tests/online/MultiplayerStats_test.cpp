/*
 * Opens the lobby scene on prepared preferences and save files and checks what MultiplayerStats
 * makes of them: texts, lit squares and slots, the belt look and the start button. State is
 * written first and then Open loads the scene, because the component takes its values from the
 * stores as it starts. Later changes to the stores show after CheckSlots is called or the energy
 * timer adds a point. The pure text helpers are tested without a world.
 */
#include "online/MultiplayerStats.h"

#include <gtest/gtest.h>

#include <string>

#include "fighters/FighterRecord.h"
#include "online/CooldownTimer.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

constexpr const char* kEnergy = "Multiplayer_FightEnergy";

int Lit(const std::vector<eng::GameObject*>& objects) {
  int n = 0;
  // Counts each object's own switch and ignores whether a parent is inactive.
  for (const eng::GameObject* o : objects) n += o->activeSelf() ? 1 : 0;
  return n;
}

class MultiplayerStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    // With the flag at 0 the lobby would fill the energy pool on opening and hide the amount a
    // test has stored.
    eng::Prefs::SetInt("FirstTimeEnergy", 1);
  }

  static void Record(int wins, int losses) {
    eng::SaveFiles::Save(fighter_record::Path(fighter_record::kMyMultiplayer, "Multiplayer_Wins"), wins);
    eng::SaveFiles::Save(fighter_record::Path(fighter_record::kMyMultiplayer, "Multiplayer_Loses"), losses);
  }

  // The lobby scene after its opening step.
  MultiplayerStats* Open() {
    EXPECT_TRUE(world.LoadSceneNow("Multiplayer"));
    world.Step(1.0f / 60);
    eng::GameObject* scripts = world.Find("MultiplayerScripts");
    auto* stats = scripts ? scripts->GetComponent<MultiplayerStats>() : nullptr;
    // An ASSERT cannot be used in a function that returns a value, so a null is reported here and
    // the callers stop on it.
    EXPECT_NE(stats, nullptr);
    return stats;
  }

  eng::World world{1};
};

TEST_F(MultiplayerStatsTest, TheLobbyShowsTheOnlineRecord) {
  struct Case {
    int wins, losses;
    const char *total, *percentage;
  };
  // The percentage is rounded to a whole number with halves going up: 2 of 3 is 66.7, shown as
  // 67%, and 1 of 8 is 12.5, shown as 13%. Without fights both total and percentage are dashes,
  // but four losses give 0%.
  for (const Case c : {Case{2, 1, "3", "67%"}, Case{0, 0, "-", "-"}, Case{1, 7, "8", "13%"}, Case{0, 4, "4", "0%"}}) {
    Record(c.wins, c.losses);
    MultiplayerStats* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Wins_Text->text, std::to_string(c.wins));
    EXPECT_EQ(s->LoosesText->text, std::to_string(c.losses));
    EXPECT_EQ(s->TotalFights_Text->text, c.total);
    EXPECT_EQ(s->Percentage_Text->text, c.percentage);
  }
}

TEST_F(MultiplayerStatsTest, EnergySquaresAndTheStartButtonFollowThePool) {
  struct Case {
    int stored;   // the pool before the lobby opens
    int firstTime;
    int after;    // the pool once open
  };
  // A stored 7 is cut to the 6 squares on opening. A stored 2 becomes 6 because the first-time
  // flag is still 0, and that opening then sets the flag to 1.
  for (const Case c : {Case{0, 1, 0}, Case{3, 1, 3}, Case{7, 1, 6}, Case{2, 0, 6}}) {
    eng::Prefs::SetInt(kEnergy, c.stored);
    eng::Prefs::SetInt("FirstTimeEnergy", c.firstTime);
    MultiplayerStats* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(eng::Prefs::GetInt(kEnergy), c.after) << c.stored;
    EXPECT_EQ(eng::Prefs::GetInt("FirstTimeEnergy"), 1);
    EXPECT_EQ(Lit(s->energySquares), c.after) << c.stored;
    // The events lobby binds the button; a stand-in shows the switch.
    auto* button = world.CreateObject("StartFight")->AddComponent<eng::Button>();
    s->startFightBtn = button;
    // The button was bound after the opening check, so the slots have to be checked again for it
    // to follow the pool.
    s->CheckSlots();
    EXPECT_EQ(button->enabled(), c.after > 0);
    EXPECT_EQ(button->interactable, c.after > 0);
  }
}

TEST_F(MultiplayerStatsTest, APoolAboveTheSquaresLightsEverySquareAndNoMore) {
  eng::Prefs::SetInt(kEnergy, 4);
  MultiplayerStats* s = Open();
  ASSERT_NE(s, nullptr);
  // 4 plus 5 would be 9, and the pool stops at 6.
  s->GetEnergySlot(5);
  EXPECT_EQ(eng::Prefs::GetInt(kEnergy), 6) << "points bought in the lobby stop at full";
  // A rewarded ad goes past full.
  eng::Prefs::SetInt(kEnergy, 9);
  // Rereads the preference: the count keeps the full 9 while the lights stop at the six squares
  // there are.
  s->CheckSlots();
  EXPECT_EQ(s->fightEnergy, 9);
  EXPECT_EQ(Lit(s->energySquares), 6);
}

TEST_F(MultiplayerStatsTest, TheStreakSlotsAndTheBeltFightLook) {
  struct Case {
    int streak, slots;
    bool beltFight;
  };
  // The belt look belongs to a streak of exactly 10. At 25 all ten slots are lit but the look is
  // the normal one, and a negative streak lights none.
  for (const Case c : {Case{0, 0, false}, Case{9, 9, false}, Case{10, 10, true}, Case{25, 10, false}, Case{-3, 0, false}}) {
    eng::Prefs::SetInt("MultiplayerWinStreak", c.streak);
    eng::Prefs::SetInt("Multiplayer_WonBelts", 2);
    MultiplayerStats* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Lit(s->winStreaks), c.slots) << c.streak;
    EXPECT_EQ(s->beltFightBG->activeSelf(), c.beltFight) << c.streak;
    EXPECT_EQ(s->beltbiggerIcon->activeSelf(), c.beltFight) << c.streak;
    EXPECT_EQ(s->beltIcon->activeSelf(), !c.beltFight) << c.streak;
    EXPECT_EQ(s->beltStreakText->activeSelf(), !c.beltFight) << c.streak;
    EXPECT_EQ(s->wonBeltsText->text, "2");
  }
}

TEST_F(MultiplayerStatsTest, TheAbilityNoticeShowsOnce) {
  eng::Prefs::SetInt("ShowMPAbillity", 1);
  eng::Prefs::SetInt("ShowMpAbilityAmount", 35);
  MultiplayerStats* s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->mpAbilityBorder->activeSelf());
  EXPECT_EQ(s->mpAbilityBorderText->text, "35");
  // Opening the lobby clears the flag while the notice is still visible, so the second Open finds
  // nothing to show.
  EXPECT_EQ(eng::Prefs::GetInt("ShowMPAbillity"), 0);
  s = Open();
  EXPECT_FALSE(s->mpAbilityBorder->activeSelf());
}

TEST_F(MultiplayerStatsTest, APointOfTheTimerLightsItsSquareInTheLobby) {
  eng::Prefs::SetInt(kEnergy, 3);
  MultiplayerStats* s = Open();
  ASSERT_NE(s, nullptr);
  auto* timer = world.FindObjectOfType<CooldownTimer>();
  ASSERT_NE(timer, nullptr) << "the lobby brings the timer when the run starts there";
  // A timer at zero makes the next point due at once. The 70 frames, about 1.17 s, give it time to
  // add the point and the lobby time to show it.
  timer->cooldownTimer = 0;
  for (int i = 0; i < 70; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(eng::Prefs::GetInt(kEnergy), 4);
  EXPECT_EQ(Lit(s->energySquares), 4);
  // Compared with the timer's present value, since it has started counting again during the steps.
  EXPECT_EQ(s->energyCooldownCounter->text, MultiplayerStats::FormatCooldown(timer->cooldownTimer));
}

TEST(MultiplayerStatsText, TheTimeToTheNextPoint) {
  struct Case {
    int seconds;
    const char* shown;
  };
  // Days appear, followed by a dot, only from 86400 s on, so 86399 is still 23:59:59. 90061 s is
  // one day plus 3661 s, hence 1.01:01:01, and a negative time has one sign in front of the whole
  // text.
  for (const Case c : {Case{0, "00:00:00"}, Case{600, "00:10:00"}, Case{-10, "-00:00:10"}, Case{86399, "23:59:59"},
                       Case{86400 + 3661, "1.01:01:01"}, Case{-90061, "-1.01:01:01"}}) {
    EXPECT_EQ(MultiplayerStats::FormatCooldown(c.seconds), c.shown) << c.seconds;
  }
  EXPECT_EQ(MultiplayerStats::WinPercentage(1, 1), "50%");
}

}  // namespace
