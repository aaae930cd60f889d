/*
 * Walks an eng::NavAgent over an eng::NavSurface in steps of 1/60 s and checks its path, timing,
 * turning and distance from obstacles. SetDestination finds the path at once, and each frame then
 * moves the agent along it until it arrives and the path is dropped. Positions are compared on the
 * ground plane, since the floor sets the height. The last test uses a surface alone, without agent
 * or frames.
 */
#include "platform/NavAgent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/NavSurface.h"

namespace {

using eng::GameObject;
using eng::NavAgent;
using eng::NavSurface;
using eng::Vec3;

// Distance on the ground plane; height is left out.
float Flat(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A 6 x 6 ring floor at 0.5 m height and a referee on it.
class NavAgentTest : public ::testing::Test {
 protected:
  // The floor is centred on the ring, so it spans -3 to 3 on X and Z. The agent starts half a
  // metre from its left edge.
  void SetUp() override {
    GameObject* ring = world.CreateObject("Ring");
    ring->transform().localPosition = {0, 0.5f, 0};
    floor = ring->AddComponent<NavSurface>();
    floor->size = {6, 0, 6};
    GameObject* ref = world.CreateObject("Ref_AI");
    agent = ref->AddComponent<NavAgent>();
    agent->Warp({-2.5f, 0, 0});
    Frame();  // started
  }
  void Frame() { world.Step(1.0f / 60.0f); }
  // Runs frames until the agent arrives or the time is up; returns the seconds taken.
  float WalkUntilArrived(float maxSeconds, float* closestTo = nullptr, Vec3 point = {}) {
    float t = 0;
    while (t < maxSeconds) {
      Frame();
      t += 1.0f / 60.0f;
      // Keeps the smallest distance over all frames, so the caller must start it at a large value.
      if (closestTo) *closestTo = std::min(*closestTo, Flat(pos(), point));
      // Losing the path is the sign of arrival; otherwise the loop runs out its time.
      if (!agent->hasPath()) break;
    }
    return t;
  }
  Vec3 pos() const { return agent->transform().position(); }

  eng::World world{9};
  NavSurface* floor = nullptr;
  NavAgent* agent = nullptr;
};

TEST_F(NavAgentTest, WalksStraightToItsDestinationAndStops) {
  agent->speed = 3.5f;
  agent->stoppingDistance = 0;
  ASSERT_TRUE(agent->SetDestination({2.5f, 0, 0}));
  EXPECT_FALSE(agent->pathPending());
  EXPECT_NEAR(agent->remainingDistance(), 5.0f, 1e-4f);
  // The path holds the points still to reach, not the start, so a straight walk has one.
  EXPECT_EQ(agent->path().size(), 1u);
  const float t = WalkUntilArrived(5);
  // 5 m at 3.5 m/s, plus speeding up and braking at 8 m/s².
  EXPECT_GT(t, 5.0f / 3.5f);
  // The walk takes 1.43 s at full speed. Reaching or leaving 3.5 m/s at 8 m/s² takes 0.44 s and
  // costs half of that, so both ends together add about 0.44 s, under the 0.6 allowed.
  EXPECT_LT(t, 5.0f / 3.5f + 0.6f);
  EXPECT_NEAR(pos().x, 2.5f, 1e-3f);
  EXPECT_NEAR(pos().y, 0.5f, 1e-6f) << "on the floor's height";
  EXPECT_NEAR(agent->remainingDistance(), 0.0f, 1e-3f);
  EXPECT_EQ(agent->velocity(), Vec3{});
  // Yaw 0 faces +Z and 90 faces +X.
  EXPECT_NEAR(agent->transform().eulerAngles().y, 90.0f, 1.0f) << "faces where it walked";
  Frame();
  EXPECT_NEAR(pos().x, 2.5f, 1e-3f) << "stays";
}

TEST_F(NavAgentTest, GoesAroundABlockedCircle) {
  // The circle lies across the straight line. The agent's centre must stay 1.0 + 0.3 m from its
  // middle, so the way is longer than 5 m.
  floor->blocked = {{{0, 0, 0}, 1.0f}};  // the ring centre
  agent->radius = 0.3f;
  ASSERT_TRUE(agent->SetDestination({2.5f, 0, 0.2f}));
  EXPECT_GT(agent->path().size(), 1u) << "corners around the circle";
  EXPECT_GT(agent->remainingDistance(), 5.0f);
  float closest = 1e9f;
  WalkUntilArrived(6, &closest, {0, 0, 0});
  EXPECT_FALSE(agent->hasPath());
  EXPECT_NEAR(Flat(pos(), {2.5f, 0, 0.2f}), 0.0f, 1e-3f);
  EXPECT_GE(closest, 1.0f + 0.3f - 1e-3f) << "kept its radius off the circle";
}

TEST_F(NavAgentTest, StepsAroundAMovingBlockerThatWalksIntoItsWay) {
  GameObject* fighter = world.CreateObject("Player1");
  fighter->transform().localPosition = {0, 0.5f, 2.5f};  // out of the way at first
  floor->movingBlockers = {fighter};
  floor->movingBlockerRadius = 0.4f;
  ASSERT_TRUE(agent->SetDestination({2.5f, 0, 0}));
  EXPECT_EQ(agent->path().size(), 1u);
  // A third of a second of walking, so the blocker steps in when the path is already set.
  for (int i = 0; i < 20; ++i) Frame();
  // Only 5 cm off the line, far less than the two radii together, so the agent must leave its
  // straight path.
  fighter->transform().localPosition = {0.3f, 0.5f, 0.05f};  // steps onto the line
  float closest = 1e9f;
  WalkUntilArrived(6, &closest, fighter->transform().position());
  EXPECT_NEAR(Flat(pos(), {2.5f, 0, 0}), 0.0f, 1e-3f);
  EXPECT_GE(closest, 0.4f + 0.3f - 0.02f);
}

TEST_F(NavAgentTest, StopsAtTheStoppingDistance) {
  agent->stoppingDistance = 1.0f;
  agent->SetDestination({2.5f, 0, 0});
  WalkUntilArrived(5);
  // It stops 1 m short, at 2.5 - 1. The remaining distance is still measured to the destination,
  // so it ends at 1 and not 0.
  EXPECT_NEAR(pos().x, 1.5f, 1e-3f);
  EXPECT_NEAR(agent->remainingDistance(), 1.0f, 1e-3f);
}

TEST_F(NavAgentTest, StopAndResume) {
  agent->SetDestination({2.5f, 0, 0});
  for (int i = 0; i < 30; ++i) Frame();
  // Stop keeps the destination, so Resume needs no new SetDestination.
  agent->Stop();
  for (int i = 0; i < 60; ++i) Frame();  // brakes to a halt
  const Vec3 held = pos();
  EXPECT_EQ(agent->velocity(), Vec3{});
  EXPECT_TRUE(agent->hasPath()) << "the path is kept";
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(pos(), held);
  agent->Resume();
  WalkUntilArrived(5);
  EXPECT_NEAR(pos().x, 2.5f, 1e-3f);
}

TEST_F(NavAgentTest, SettingTheSameDestinationEveryFrameKeepsWalking) {
  float t = 0;
  // Ends on distance and not on hasPath, because each pass sets the destination again. The way is
  // about 3.5 m, so the limit of 2 s leaves no time for starting from rest at each call.
  while (t < 5 && Flat(pos(), {0, 0, 2.5f}) > 1e-3f) {
    agent->SetDestination({0, 0, 2.5f});  // the wanderer does this every frame
    Frame();
    t += 1.0f / 60.0f;
  }
  EXPECT_LT(t, 2.0f);
}

TEST_F(NavAgentTest, DestinationsOffTheFloorOrInsideBlocksAreMovedOntoFreeFloor) {
  agent->radius = 0.3f;
  ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
  // The edge is at 3, and the agent's centre must stay its radius inside it: 2.7.
  EXPECT_NEAR(agent->path().back().x, 3.0f - 0.3f, 1e-3f);
  floor->blocked = {{{2, 0, 0}, 0.5f}};
  ASSERT_TRUE(agent->SetDestination({2.1f, 0, 0}));
  // The wanted point is 0.1 from the circle's middle; the nearest allowed ones are 0.5 + 0.3 = 0.8
  // away.
  EXPECT_GE(Flat(agent->path().back(), {2, 0, 0}), 0.8f - 1e-3f);
}

TEST_F(NavAgentTest, NoWayLeavesItStanding) {
  floor->size = {6, 0, 1};               // a corridor...
  // The corridor reaches 0.5 to each side and the circle 0.6, so no gap is left.
  floor->blocked = {{{0, 0, 0}, 0.6f}};  // ...closed in the middle
  EXPECT_FALSE(agent->SetDestination({2.5f, 0, 0}));
  EXPECT_FALSE(agent->hasPath());
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NEAR(pos().x, -2.5f, 1e-5f);
}

TEST_F(NavAgentTest, TurnsNoFasterThanItsAngularSpeed) {
  agent->angularSpeed = 60;
  agent->SetDestination({-2.5f, 0, 2.5f});  // straight ahead (+Z) from a standstill facing +Z
  Frame();
  EXPECT_NEAR(agent->transform().eulerAngles().y, 0.0f, 1e-3f);
  // Back to the start without the path, still facing +Z, so the turn below is measured from 0.
  agent->Warp({-2.5f, 0, 0});
  agent->SetDestination({0, 0, 0});  // to the right: 90 degrees away
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NEAR(agent->transform().eulerAngles().y, 30.0f, 0.5f) << "half a second at 60 degrees per second";
}

TEST_F(NavAgentTest, WarpPlacesOnTheFloorAndDropsThePath) {
  agent->SetDestination({2.5f, 0, 0});
  EXPECT_TRUE(agent->Warp({1, 3, 1}));
  // The height given, 3, is replaced by that of the floor.
  EXPECT_EQ(pos(), (Vec3{1, 0.5f, 1}));
  EXPECT_FALSE(agent->hasPath());
  // False means the point was off the floor; the agent is moved all the same, to the nearest edge.
  EXPECT_FALSE(agent->Warp({9, 0, 0})) << "off the floor";
  EXPECT_NEAR(pos().x, 3.0f - agent->radius, 1e-4f) << "put on its edge";
}

TEST(NavSurface, ContainsAndClampsOnATurnedOutline) {
  eng::World world{1};
  GameObject* ring = world.CreateObject("Ring");
  ring->transform().localPosition = {10, 0, 0};
  ring->transform().localRotation = eng::Quat::Euler(0, 45, 0);
  auto* s = ring->AddComponent<NavSurface>();
  // The corners are local to the ring, so its shift of 10 and its turn of 45 degrees apply to
  // them.
  s->corners = {{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}};  // clockwise seen from above
  struct Case {
    Vec3 p;
    float inset;
    bool inside;
  };
  // About 2.83, so the square reaches from 10 - d to 10 + d on X and from -d to d on Z. That is
  // why z = 2.5 is inside and 3 is not.
  const float d = 2.0f * std::sqrt(2.0f);  // a corner of the turned square lies on the X axis
  const Case cases[] = {
      {{10, 0, 0}, 0, true},
      {{10 + d - 0.01f, 0, 0}, 0, true},
      {{10 + d + 0.01f, 0, 0}, 0, false},
      {{10 + d - 0.01f, 0, 0}, 0.5f, false},
      {{10, 0, 2.5f}, 0, true},
      {{10, 0, 3}, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s->Contains(c.p, c.inset), c.inside) << c.p.x << "," << c.p.z << " inset " << c.inset;
    // The clamped point must pass Contains with the same inset, and a point already inside must
    // come back unchanged.
    const Vec3 q = s->ClampInside(c.p, c.inset);
    EXPECT_TRUE(s->Contains(q, c.inset));
    if (c.inside) {
      EXPECT_EQ(q, c.p);
    }
  }
}

}  // namespace
