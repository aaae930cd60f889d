/*
 * Checks the choice of idle in two parts: IdleVariation, which turns a distance and a random draw
 * into an idle number, and the component, which takes the distance from LookAtScript and writes
 * the result to the animator's IdleInt.
 */
#include "match/Idle_Generator.h"

#include <gtest/gtest.h>

#include <set>

#include "fighters/LookAtScript.h"
#include "platform/Animator.h"
#include "platform/World.h"

namespace {

using namespace mma;
constexpr float kFrame = 1.0f / 60.0f;

// Beyond 2 units the idle is the draw divided by 1000 without its remainder, so 2500 gives 2 and
// 4999 gives 4. At exactly 2.0 or nearer it is 0 whatever the draw.
TEST(Idle_GeneratorRules, CloseFightersKeepThePlainIdle) {
  struct Case {
    float distance;
    int draw, idle;
  };
  const Case cases[] = {{3.0f, 0, 0},     {3.0f, 999, 0},  {3.0f, 1000, 1}, {3.0f, 4999, 4},
                        {2.01f, 2500, 2}, {2.0f, 4999, 0}, {0.5f, 4999, 0}, {0.0f, 3000, 0}};
  for (const Case& c : cases) EXPECT_EQ(IdleVariation(c.distance, c.draw), c.idle) << c.distance << " " << c.draw;
}

class Idle_GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fighter = world.CreateObject("Player1");
    fighter->SetActive(false);
    anim = fighter->AddComponent<eng::Animator>();
    anim->controller = "NewBoxerAC 1";
    look = fighter->AddComponent<LookAtScript>();
    look->SetEnabled(false);  // the test sets the distance itself
    fighter->AddComponent<Idle_Generator>();
    fighter->SetActive(true);
  }
  // Samples after each step, so a value set before the run is in the set only if it outlasts the
  // first step.
  std::set<int> IdlesOver(float seconds) {
    std::set<int> seen;
    for (float t = 0; t < seconds; t += kFrame) {
      world.Step(kFrame);
      seen.insert(anim->GetInteger("IdleInt"));
    }
    return seen;
  }

  eng::World world{8};
  eng::GameObject* fighter = nullptr;
  eng::Animator* anim = nullptr;
  LookAtScript* look = nullptr;
};

TEST_F(Idle_GeneratorTest, WithinTwoUnitsTheIdleStaysZero) {
  look->Distance = 1.9f;
  anim->SetInteger("IdleInt", 3);
  // The 3 set by hand is still there at the first sample and is later replaced by 0; no other idle
  // may appear in the 20 s.
  EXPECT_EQ(IdlesOver(20), (std::set<int>{3, 0}));
  EXPECT_EQ(anim->GetInteger("IdleInt"), 0);
}

TEST_F(Idle_GeneratorTest, FartherAwayItPicksAnIdleEveryTwoSeconds) {
  look->Distance = 3.5f;
  const std::set<int> seen = IdlesOver(40);
  // One pick every 2 s makes about 20 picks in 40 s, enough to expect three different idles out of
  // the five.
  EXPECT_GE(seen.size(), 3u);
  for (const int i : seen) EXPECT_TRUE(i >= 0 && i <= 4) << i;
}

}  // namespace
