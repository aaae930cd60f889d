/*
 * Checks that a disabled animator is switched on once the StartTime set on its figure has passed.
 */
#include "match/DifferentStartAnimator.h"

#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/World.h"

namespace {

TEST(DifferentStartAnimatorTest, TheAnimatorStartsAfterTheFiguresOwnDelay) {
  eng::World world(1);
  eng::GameObject* fan = world.CreateObject("Fan");
  fan->SetActive(false);
  auto* anim = fan->AddComponent<eng::Animator>();
  anim->controller = "Referee";
  anim->SetEnabled(false);
  fan->AddComponent<mma::DifferentStartAnimator>()->StartTime = 1.5f;
  fan->SetActive(true);
  for (int f = 0; f < 85; ++f) world.Step(1.0f / 60.0f);  // 1.42 s
  EXPECT_FALSE(anim->enabled());
  // Ten more frames make 95, about 1.58 s, which passes the 1.5 s delay that 85 frames had not
  // reached.
  for (int f = 0; f < 10; ++f) world.Step(1.0f / 60.0f);
  EXPECT_TRUE(anim->enabled());
}

}  // namespace
