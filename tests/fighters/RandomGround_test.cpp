/*
 * Checks when the ground button appears, first by the bare draw rule, then through a component
 * that draws at an interval.
 */
#include "fighters/RandomGround.h"

#include <gtest/gtest.h>

#include "fighters/FightFixture.h"
#include "platform/World.h"

namespace {

TEST(RandomGround, TheGroundButtonShowsByItsPercentage) {
  // A draw shows the button when it is below percentage × 1000. At 50, 49999 shows and 50000 does
  // not.
  struct Case {
    float percentage;
    int draw;
    bool shows;
  } cases[] = {{1, 1000, false}, {0, 1000, false}, {50, 49999, true}, {50, 50000, false}, {100, 99999, true}};
  for (const Case& c : cases) EXPECT_EQ(c.shows, mma::RandomGroundShows(c.percentage, c.draw)) << c.percentage;

  struct Run {
    float percentage;
    bool shownAtFirstDraw;
    bool everShown;
  } runs[] = {{1, false, false}, {100, true, true}};
  for (const Run& r : runs) {
    eng::World world(41);
    eng::GameObject* button = world.CreateObject("GroundFightBtn");
    button->SetActive(false);
    auto* random = world.CreateObject("RandomGround")->AddComponent<mma::RandomGround>();
    random->Interval = 1;
    random->RandomRangePercentage = r.percentage;
    random->GroundBtnGO = button;
    // The interval is 1 s, so 0.95 s is just before the first draw and 1.05 s just after it, with
    // the timer restarted.
    fightfix::Run(world, 0.95f);
    EXPECT_FALSE(button->activeSelf());
    fightfix::Run(world, 0.1f);
    EXPECT_EQ(r.shownAtFirstDraw, button->activeSelf()) << r.percentage;
    EXPECT_LT(random->RandomTimer, 0.2f);
    fightfix::Run(world, 30);
    EXPECT_EQ(r.everShown, button->activeSelf()) << r.percentage;
  }
}

}  // namespace
