/*
 * Checks how the referee switches between wandering and chasing: first the view cone function
 * alone, then Detect on a small scene, and last how often it looks by itself. Detect sets the
 * isWondering and isChasing flags on BehaviourSetup, and while chasing, the agent's destination
 * follows the target. Tests move the target with Place and either call Detect directly or step the
 * world to let the timer do it.
 */
#include "match/PlayerDetection.h"

#include <gtest/gtest.h>

#include "match/BehaviourSetup.h"
#include "match/Chase.h"
#include "match/NavMeshHandler.h"
#include "platform/NavAgent.h"
#include "platform/NavSurface.h"
#include "platform/SphereCollider.h"
#include "platform/World.h"

namespace {

using namespace mma;
using eng::Vec3;
constexpr float kFrame = 1.0f / 60.0f;

// A cone of 40 allows 20 degrees to each side, so 18.4 is inside and 21.8 is not. The edge counts
// as inside, as 90 degrees in a cone of 180 shows. A target at the eye has no direction and is
// seen even with a zero cone.
TEST(PlayerDetectionRules, TheViewConeIsHalfTheAngleEachSide) {
  struct Case {
    Vec3 target;
    float cone;
    bool inside;
  };
  const Case cases[] = {
      {{0, 0, 3}, 40, true},     {{1, 0, 3}, 40, true},      // 18.4 degrees
      {{1.2f, 0, 3}, 40, false}, {{3, 0, 0}, 40, false},     // 21.8 and 90
      {{0, 0, -3}, 40, false},   {{3, 0, 0}, 180, true},     // behind; a half-space cone
      {{0, 0, 0}, 40, true},     {{0, 0, 0}, 0, true},       // at the eye itself
      {{0, 0, 3}, 0, true},      {{0.01f, 0, 3}, 0, false},  // a zero cone sees straight ahead only
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InViewCone({0, 0, 0}, {0, 0, 1}, c.target, c.cone), c.inside)
        << c.target.x << "," << c.target.z << " cone " << c.cone;
  }
}

// The referee with its eyes on a child, and a target tagged "Player".
class PlayerDetectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.CreateObject("Ring")->AddComponent<eng::NavSurface>()->size = {20, 0, 20};
    referee = world.CreateObject("Ref_AI");
    // Kept inactive until the components, the eyes and the target all exist, so that nothing
    // starts on a half-built referee.
    referee->SetActive(false);
    referee->AddComponent<eng::NavAgent>();
    referee->AddComponent<NavMeshHandler>();
    setup = referee->AddComponent<BehaviourSetup>();
    referee->AddComponent<Chase>();
    eyes = world.CreateObject("Eyes", referee);
    detection = eyes->AddComponent<PlayerDetection>();
    target = world.CreateObject("Target");
    target->tag = "Player";
    target->AddComponent<eng::SphereCollider>()->radius = 0.3f;
    // At 45 degrees to the side, so the look made on activation does not start a chase.
    target->transform().localPosition = {5, 0, 5};
    referee->SetActive(true);
    world.Step(kFrame);
  }
  void Place(const Vec3& p) { target->transform().localPosition = p; }

  eng::World world{4};
  eng::GameObject* referee = nullptr;
  eng::GameObject* eyes = nullptr;
  eng::GameObject* target = nullptr;
  BehaviourSetup* setup = nullptr;
  PlayerDetection* detection = nullptr;
};

TEST_F(PlayerDetectionTest, ASeenTargetIsChasedAndOneOutsideTheConeIsNot) {
  EXPECT_TRUE(setup->isWondering);
  Place({0.5f, 0, 4});
  detection->Detect();
  EXPECT_TRUE(setup->isChasing);
  EXPECT_FALSE(setup->isWondering);
  // Chasing walks toward the target.
  world.Step(kFrame);
  const Vec3 d = referee->GetComponent<eng::NavAgent>()->destination();
  EXPECT_NEAR(d.x, 0.5f, 1e-3f);
  EXPECT_NEAR(d.z, 4.0f, 1e-3f);

  Place({-4, 0, 1});  // within range, off to the side
  detection->Detect();
  EXPECT_FALSE(setup->isChasing);
  EXPECT_TRUE(setup->isWondering);
}

// The flags are turned round first, so a change would show. Out of range, a running chase goes on,
// whereas a target in range but outside the cone ends it.
TEST_F(PlayerDetectionTest, ATargetOutOfRangeChangesNothing) {
  setup->isWondering = false;
  setup->isChasing = true;
  Place({0, 0, 9});
  detection->Detect();
  EXPECT_TRUE(setup->isChasing);
}

TEST_F(PlayerDetectionTest, ATargetAtTheRefereesOwnPositionCountsAsSeen) {
  Place({0, 0, 0});
  detection->Detect();
  EXPECT_TRUE(setup->isChasing);
}

TEST_F(PlayerDetectionTest, LooksEveryThreeTenthsOfASecondWhileShown) {
  Place({0, 0, 3});
  // The set-up has already stepped one frame, so this reaches 16/60 = 0.27 s, short of the 0.3 s
  // interval. Five more frames make 0.35 s, past the second look.
  for (int i = 0; i < 15; ++i) world.Step(kFrame);  // 0.27 s after the first look
  EXPECT_FALSE(setup->isChasing);
  for (int i = 0; i < 5; ++i) world.Step(kFrame);
  EXPECT_TRUE(setup->isChasing);

  // Hidden, it stops looking; shown again, it looks at once.
  referee->SetActive(false);
  setup->isChasing = false;
  setup->isWondering = true;
  for (int i = 0; i < 60; ++i) world.Step(kFrame);
  EXPECT_FALSE(setup->isChasing);
  referee->SetActive(true);
  // No frame is stepped after the referee is shown, so the look must happen inside SetActive
  // itself.
  EXPECT_TRUE(setup->isChasing);
}

}  // namespace
