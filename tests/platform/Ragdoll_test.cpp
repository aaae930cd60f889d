#include "platform/Ragdoll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/SphereCollider.h"

namespace {

using eng::GameObject;
using eng::Quat;
using eng::Vec3;

// A fighter-sized rig: hips at 1 m, arms hanging, plus a hit collider on a hand and a mesh object,
// which are not bones.
class RagdollTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(); }

  // A fresh world with a standing rig.
  void Build() {
    world.reset();
    world = std::make_unique<eng::World>(5);
    base = world->CreateObject("Base(Clone)");
    hips = Bone("Hips", base, {0, 1.0f, 0});
    GameObject* spine = Bone("Spine", hips, {0, 0.2f, 0});
    GameObject* chest = Bone("Spine1", spine, {0, 0.2f, 0});
    head = Bone("Head", chest, {0, 0.3f, 0});
    GameObject* lArm = Bone("LeftArm", chest, {-0.2f, 0.05f, 0});
    Bone("LeftHand", lArm, {0, -0.5f, 0});
    GameObject* rArm = Bone("RightArm", chest, {0.2f, 0.05f, 0});
    rightHand = Bone("RightHand", rArm, {0, -0.5f, 0});
    for (float side : {-1.0f, 1.0f}) {
      GameObject* up = Bone(side < 0 ? "LeftUpLeg" : "RightUpLeg", hips, {0.1f * side, -0.05f, 0});
      GameObject* leg = Bone(side < 0 ? "LeftLeg" : "RightLeg", up, {0, -0.45f, 0});
      Bone(side < 0 ? "LeftFoot" : "RightFoot", leg, {0, -0.42f, 0});
    }
    GameObject* hit = world->CreateObject("RightArm_Player2", rightHand);
    hitCollider = hit->AddComponent<eng::SphereCollider>();
    hitCollider->radius = 0.08f;
    hitCollider->isTrigger = true;
    GameObject* mesh = world->CreateObject("Mesh", base);
    mesh->AddComponent<eng::BoxCollider>()->SetEnabled(false);
    world->CreateObject("Ignored", mesh);  // below a non-bone: not searched
    ragdoll = base->AddComponent<eng::Ragdoll>();
  }

  GameObject* Bone(const char* name, GameObject* parent, const Vec3& local) {
    GameObject* o = world->CreateObject(name, parent);
    o->transform().localPosition = local;
    return o;
  }
  void Frames(float seconds) {
    const int n = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < n; ++i) world->Step(1.0f / 60.0f);
  }
  void Fall(float force, float transition) {
    ragdoll->isFreeFall = true;
    ragdoll->rotateToPoseForce = force;
    ragdoll->SwitchToFreeRagdoll(1, transition);
  }

  std::unique_ptr<eng::World> world;
  GameObject* base = nullptr;
  GameObject* hips = nullptr;
  GameObject* head = nullptr;
  GameObject* rightHand = nullptr;
  eng::SphereCollider* hitCollider = nullptr;
  eng::Ragdoll* ragdoll = nullptr;
};

TEST_F(RagdollTest, FallsAndSettlesOnTheFloorWithinTwoSeconds) {
  // The loser's settings of both endings, and a limp body.
  struct Case {
    float force, transition, relaxTo;
  };
  const Case cases[] = {{0.5f, 0.5f, 0.05f}, {0.7f, 1.0f, 0.7f}, {0.05f, 0.5f, 0.05f}};
  for (const Case& c : cases) {
    Build();
    Fall(c.force, c.transition);
    EXPECT_TRUE(ragdoll->drivesBones());
    EXPECT_EQ(ragdoll->boneCount(), 14u) << "the rig's bones, not the collider or mesh objects";
    Frames(0.7f);
    ragdoll->rotateToPoseForce = c.relaxTo;
    Frames(1.3f);
    const float hipsY = hips->transform().position().y;
    EXPECT_GE(hipsY, 0.1f) << c.force;
    EXPECT_LE(hipsY, 0.25f) << c.force;
    EXPECT_LT(head->transform().position().y, 0.4f) << c.force;
    EXPECT_NEAR(ragdoll->blendWeight(), 1.0f, 1e-6f);
    // At rest: the last tenth of a second moves nothing by more than a few millimetres.
    const Vec3 before = head->transform().position();
    Frames(0.1f);
    EXPECT_LT(Distance(before, head->transform().position()), 0.01f) << c.force;
    // The hit collider hangs on its bone and went down with it.
    EXPECT_LT(hitCollider->WorldShape().p0.y, 0.4f) << c.force;
  }
}

TEST_F(RagdollTest, FallsTheWayItIsPushedAndStopsAtStaticColliders) {
  Fall(0.5f, 0);
  Frames(2);
  EXPECT_LT(head->transform().position().z, -1.0f) << "backwards, away from its facing";

  Build();
  GameObject* ropes = world->CreateObject("Ropes");
  ropes->transform().localPosition = {0, 1, -0.9f};
  ropes->AddComponent<eng::BoxCollider>()->size = {4, 2, 0.2f};
  world->Step(1.0f / 60.0f);  // the physics world sees the ropes
  world->Step(1.0f / 60.0f);
  Fall(0.5f, 0);
  Frames(2);
  for (const char* name : {"Head", "Hips", "LeftHand", "RightHand"}) {
    EXPECT_GT(eng::FindDeepChild(*base, name)->transform().position().z, -0.8f + 0.1f) << name;
  }
}

TEST_F(RagdollTest, BlendsTowardThePhysicalPoseOverTheTransition) {
  Fall(0.5f, 0.5f);
  EXPECT_EQ(ragdoll->blendWeight(), 0.0f);
  EXPECT_EQ(ragdoll->targetBlendWeight(), 1.0f);
  // 0.24 s of game time = 12 physics steps of 0.02 s.
  for (int i = 0; i < 12; ++i) world->Step(0.02f);
  EXPECT_NEAR(ragdoll->blendWeight(), 0.48f, 1e-4f);
  for (int i = 0; i < 14; ++i) world->Step(0.02f);
  EXPECT_EQ(ragdoll->blendWeight(), 1.0f);

  // Back to animated at once: the pose from before the fall returns.
  ragdoll->SwitchToFreeRagdoll(0, 0);
  EXPECT_FALSE(ragdoll->drivesBones());
  EXPECT_EQ(hips->transform().localPosition, (Vec3{0, 1.0f, 0}));
  EXPECT_NEAR(eng::Angle(hips->transform().localRotation, Quat{}), 0.0f, 1e-3f);
  EXPECT_EQ(rightHand->transform().localPosition, (Vec3{0, -0.5f, 0}));

  // Going back over a transition hands the bones back when the weight reaches 0.
  Fall(0.5f, 0);
  ragdoll->SwitchToFreeRagdoll(0, 0.1f);
  for (int i = 0; i < 4; ++i) world->Step(0.02f);
  EXPECT_TRUE(ragdoll->drivesBones());
  world->Step(0.02f);
  world->Step(0.02f);
  EXPECT_FALSE(ragdoll->drivesBones());
  EXPECT_EQ(hips->transform().localPosition, (Vec3{0, 1.0f, 0}));
}

TEST_F(RagdollTest, DisablingHandsTheBonesBackAndRepeatsHarmlessly) {
  Fall(0.5f, 0.5f);
  Frames(1);
  EXPECT_LT(hips->transform().position().y, 0.9f);
  for (int i = 0; i < 3; ++i) {
    ragdoll->SetEnabled(false);
    ragdoll->isFreeFall = false;
    ragdoll->rotateToPoseForce = 0;
    ragdoll->SwitchToFreeRagdoll(0, 0);
    EXPECT_FALSE(ragdoll->drivesBones());
    EXPECT_EQ(hips->transform().localPosition, (Vec3{0, 1.0f, 0}));
    Frames(0.1f);
  }
  // A switch while disabled waits for the component to be enabled.
  ragdoll->SwitchToFreeRagdoll(1, 0);
  EXPECT_FALSE(ragdoll->drivesBones());
  ragdoll->SetEnabled(true);
  EXPECT_TRUE(ragdoll->drivesBones());
}

TEST_F(RagdollTest, WithoutFreeFallTheRootBoneHoldsItsPose) {
  ragdoll->isFreeFall = false;
  ragdoll->rotateToPoseForce = 0.05f;
  ragdoll->SwitchToFreeRagdoll(1, 0);
  Frames(1);
  EXPECT_NEAR(hips->transform().position().y, 1.0f, 1e-4f);
  EXPECT_LT(head->transform().position().y, 1.6f) << "the limp upper body sags";
  // The held bone follows the model root when the fighter moves.
  base->transform().localPosition = {1, 0, 0};
  Frames(0.1f);
  EXPECT_NEAR(hips->transform().position().x, 1.0f, 1e-4f);
}

TEST_F(RagdollTest, ListedBonesReplaceTheSearch) {
  ragdoll->bones = {eng::FindDeepChild(*base, "Spine"), eng::FindDeepChild(*base, "Hips"), hitCollider->gameObject()};
  Fall(0.5f, 0);
  EXPECT_EQ(ragdoll->boneCount(), 3u);
  Frames(2);
  EXPECT_LT(hips->transform().position().y, 0.3f);
}

}  // namespace
