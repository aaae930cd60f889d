// The animation and physics layers together: a punch clip carries the hand's trigger into the
// other fighter's body at the authored hit time, and not when the fighters stand too far apart.
#include "app/TestArena.h"

#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Input.h"

namespace {

struct PunchResult {
  int punches = 0;
  int hits = 0;
  float attackEventTime = -1.0f;
  float hitTime = -1.0f;
};

// Records when the clip's attack event fired.
class EventClock : public eng::Component {
  MMA_COMPONENT(EventClock)
  float when = -1.0f;
  void AttackFunction(int) {
    if (when < 0) when = eng::Time::time();
  }
};
MMA_REGISTER_COMPONENT(EventClock) { b.Method("AttackFunction", &EventClock::AttackFunction); }

PunchResult ThrowJab(float distance) {
  eng::World world;
  auto [p1, p2] = app::BuildTestArena(world, distance);
  EXPECT_NE(p1, nullptr);
  EXPECT_NE(p2, nullptr);
  auto* clock = p1->AddComponent<EventClock>();
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);  // settle into the idle stance
  const float thrownAt = eng::Time::time();
  eng::Input::InjectTouch(0, eng::TouchPhase::Began, {1500, 500});
  world.Step(1.0f / 60.0f);
  eng::Input::InjectTouch(0, eng::TouchPhase::Ended, {1500, 500});
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
  PunchResult r;
  r.punches = p1->GetComponent<app::ArenaDriver>()->Punches;
  auto* hand = eng::FindDeepChild(*p1, "RightHand")->GetComponent<app::ArenaHitLogger>();
  r.hits = hand->Hits;
  r.attackEventTime = clock->when < 0 ? -1.0f : clock->when - thrownAt;
  r.hitTime = hand->LastHitTime < 0 ? -1.0f : hand->LastHitTime - thrownAt;
  return r;
}

TEST(TestArenaTest, JabLandsAtItsHitTimeInRange) {
  const PunchResult r = ThrowJab(1.0f);
  EXPECT_EQ(r.punches, 1);
  ASSERT_EQ(r.hits, 1) << "the right hand enters the opponent's body once";
  ASSERT_GT(r.attackEventTime, 0.0f);
  // The hand reaches the body after the attack event and while the arm is still out.
  EXPECT_GE(r.hitTime + 1e-3f, r.attackEventTime);
  EXPECT_LT(r.hitTime, r.attackEventTime + 0.15f);
}

TEST(TestArenaTest, JabMissesWhenTooFarApart) {
  const PunchResult r = ThrowJab(2.5f);
  EXPECT_EQ(r.punches, 1) << "the attack is still thrown";
  EXPECT_EQ(r.hits, 0);
}

}  // namespace
