/*
 * Checks how IK drives the animator's look-at. While ikActive is set, its lookAtWeight reaches the
 * animator and the target stays put; while it is off, the weight is zero and the target itself is
 * moved to a point ahead of the hips.
 */
#include "match/IK.h"

#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace {

using namespace mma;

class IKTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const eng::Template* rig = eng::Resources::Load("Rigs/Referee");
    ASSERT_NE(rig, nullptr);
    ref = world.Instantiate(*rig);
    // The object is inactive while IK is added, so lookAtObj is set before the component first
    // runs.
    ref->SetActive(false);
    ik = ref->AddComponent<IK>();
    target = world.CreateObject("LookAt");
    target->transform().localPosition = {0, 1.7f, 3};
    ik->lookAtObj = target;
    ref->SetActive(true);
    world.Step(1.0f / 60.0f);
  }
  eng::Animator& anim() { return *ref->GetComponent<eng::Animator>(); }

  eng::World world{1};
  eng::GameObject* ref = nullptr;
  eng::GameObject* target = nullptr;
  IK* ik = nullptr;
};

TEST_F(IKTest, WhileOnTheHeadTurnsTowardTheTarget) {
  EXPECT_TRUE(ik->ikActive);
  // The test never assigns avatar, so the component must have found the animator on its own
  // object.
  EXPECT_EQ(ik->avatar, &anim());
  ik->lookAtWeight = 0.8f;
  world.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(anim().lookAtWeight(), 0.8f);
  EXPECT_NEAR(target->transform().position().z, 3.0f, 1e-5f);  // the target is left where it is
}

TEST_F(IKTest, WhileOffTheTargetRestsAheadOfTheBody) {
  ref->transform().SetEulerAngles({0, 90, 0});
  ik->ikActive = false;
  world.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(anim().lookAtWeight(), 0.0f);
  const eng::Transform* hips = anim().GetBone("Hips");
  ASSERT_NE(hips, nullptr);
  // The offset is turned with the hips: at a yaw of 90 degrees the forward part (0, 0, 1) points
  // along +x.
  const eng::Vec3 expected = hips->position() + hips->rotation() * eng::Vec3{0, 0.5f, 1};
  const eng::Vec3 p = target->transform().position();
  EXPECT_NEAR(p.x, expected.x, 1e-4f);
  EXPECT_NEAR(p.y, expected.y, 1e-4f);
  EXPECT_NEAR(p.z, expected.z, 1e-4f);
  EXPECT_GT(p.x, 0.5f);  // one unit ahead, turned to +x
}

}  // namespace
