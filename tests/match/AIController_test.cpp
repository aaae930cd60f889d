/*
 * Checks the referee's movement rule in two ways: as a table of positions passed straight to
 * RefereeMoveFor, and through an AIController on an object with a Rigidbody and an Animator. The
 * fixture assembles that object, then each further test places the two fighters, runs one fixed
 * step and reads back the velocity, the distances and the animator bools.
 */
#include "match/AIController.h"

#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"

namespace {

using namespace mma;
using eng::Vec3;

TEST(AIControllerRules, FollowsFleesOrStands) {
  struct Case {
    Vec3 referee, player, opponent;
    Vec3 direction;
    bool follow;
  };
  const Case cases[] = {
      // Beyond 5 from the player: toward the player, at unit length.
      {{0, 0, 0}, {6, 0, 0}, {7, 0, 0}, {1, 0, 0}, true},
      {{0, 0, 0}, {0, 0, -5.5f}, {0, 0, 1}, {0, 0, -1}, true},
      // Both within 2: away from each, summed and not normalised.
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {-1, 0, -1}, false},
      {{0, 0, 0}, {1, 0, 0}, {1.5f, 0, 0}, {-2, 0, 0}, false},
      {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 0}, false},
      // A fighter on the referee's spot gives no escape direction of its own.
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, -1}, false},
      // Only one within 2, or both between 2 and 5: stand.
      {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {0, 0, 0}, false},
      {{0, 0, 0}, {3, 0, 0}, {-3, 0, 0}, {0, 0, 0}, false},
      {{0, 0, 0}, {5, 0, 0}, {-3, 0, 0}, {0, 0, 0}, false},
      {{0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    // Both limits are strict. A player at exactly 5 is not followed, and one at exactly 2 does not
    // count as close, so those rows stand still.
    const RefereeMove m = RefereeMoveFor(c.referee, c.player, c.opponent, 5, 2);
    EXPECT_NEAR(m.direction.x, c.direction.x, 1e-5f);
    EXPECT_NEAR(m.direction.y, c.direction.y, 1e-5f);
    EXPECT_NEAR(m.direction.z, c.direction.z, 1e-5f);
    EXPECT_EQ(m.follow, c.follow);
  }
}

class AIControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    referee = world.CreateObject("Ref_AI");
    // The object stays inactive until both fighters are assigned, so the mover is never active
    // with either one null.
    referee->SetActive(false);
    referee->AddComponent<eng::Animator>()->controller = "Referee";
    body = referee->AddComponent<eng::Rigidbody>();
    // Without gravity, falling adds nothing to the velocity whose length the tests compare.
    body->useGravity = false;
    mover = referee->AddComponent<AIController>();
    player = world.CreateObject("Player1");
    opponent = world.CreateObject("Player2");
    mover->player = player;
    mover->opponent = opponent;
    referee->SetActive(true);
  }
  void FixedStep() { world.Step(0.02f); }
  eng::Animator& anim() { return *referee->GetComponent<eng::Animator>(); }

  eng::World world{2};
  eng::GameObject* referee = nullptr;
  eng::GameObject* player = nullptr;
  eng::GameObject* opponent = nullptr;
  eng::Rigidbody* body = nullptr;
  AIController* mover = nullptr;
};

TEST_F(AIControllerTest, WithBothFightersCloseItBacksAwayAtUpToTwiceItsSpeed) {
  referee->transform().localPosition = {0, 0, 0};
  player->transform().localPosition = {1, 0, 0};
  opponent->transform().localPosition = {1.2f, 0, 0};
  FixedStep();
  EXPECT_NEAR(mover->distanceToPlayer, 1.0f, 0.1f);
  // The fighters stand at 1 and 1.2 on the same side, so the two unit escape vectors add up to
  // (-2, 0, 0) and the speed doubles.
  EXPECT_NEAR(body->velocity.Length(), 2 * mover->moveSpeed, 0.1f);
  EXPECT_LT(body->velocity.x, 0);
  // It looks where it goes, so it walks forward.
  EXPECT_TRUE(anim().GetBool("Forward"));
  EXPECT_FALSE(anim().GetBool("Idle"));
  EXPECT_FALSE(anim().GetBool("Backward"));
}

TEST_F(AIControllerTest, FarFromThePlayerItFollowsFacingThePlayer) {
  player->transform().localPosition = {0, 0, 8};
  opponent->transform().localPosition = {0, 0, 9};
  FixedStep();
  // A player 8 away straight along z gives a unit direction, so the whole of moveSpeed lands on z.
  EXPECT_NEAR(body->velocity.z, mover->moveSpeed, 1e-4f);
  EXPECT_GT(eng::Dot(referee->transform().forward(), Vec3{0, 0, 1}), 0.99f);
  EXPECT_TRUE(anim().GetBool("Forward"));
}

TEST_F(AIControllerTest, InBetweenItStandsIdle) {
  // Three units to either side lies between the 2 and 5 of the table above, so the referee neither
  // flees nor follows.
  player->transform().localPosition = {3, 0, 0};
  opponent->transform().localPosition = {-3, 0, 0};
  FixedStep();
  EXPECT_FLOAT_EQ(body->velocity.Length(), 0);
  EXPECT_NEAR(mover->distanceToOpponent, 3.0f, 1e-4f);
  EXPECT_TRUE(anim().GetBool("Idle"));
  for (const char* b : {"Forward", "Backward", "Left", "Right"}) EXPECT_FALSE(anim().GetBool(b)) << b;
}

}  // namespace
