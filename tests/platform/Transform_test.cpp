/*
 * Checks rotations, parent and child poses, and turning to face a point. Local values are set on
 * objects in a small world, and the world-space results are compared within a tolerance.
 */
#include "platform/Transform.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace {

void ExpectNear(const eng::Vec3& a, const eng::Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerAnglesRoundTrip) {
  const eng::Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 10}, {0, 270, 0}, {350, 180, 5}};
  for (const eng::Vec3& e : cases) {
    const eng::Quat q = eng::Quat::Euler(e);
    const eng::Quat back = eng::Quat::Euler(q.EulerAngles());
    // Compares the rotations and not the angles, since different angle triples can describe the
    // same turn.
    EXPECT_LT(eng::Angle(q, back), 0.05f) << e.x << " " << e.y << " " << e.z;
  }
  ExpectNear(eng::Quat::Euler(0, 90, 0) * eng::Vec3::Forward(), {1, 0, 0});
}

TEST(TransformTest, ChildFollowsParentPose) {
  eng::World world;
  eng::GameObject* p = world.CreateObject("P");
  eng::GameObject* c = world.CreateObject("C", p);
  c->transform().localPosition = {0, 0, 1};
  p->transform().localPosition = {2, 0, 0};
  p->transform().SetEulerAngles({0, 90, 0});
  // The parent's 90 degrees about y turn the child's local (0, 0, 1) into (1, 0, 0). Added to the
  // parent's (2, 0, 0), that gives (3, 0, 0).
  ExpectNear(c->transform().position(), {3, 0, 0});
  ExpectNear(c->transform().forward(), {1, 0, 0});
  c->transform().SetPosition({0, 0, 0});
  ExpectNear(c->transform().position(), {0, 0, 0});
  ExpectNear(p->transform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});

  c->transform().SetParent(nullptr);
  ExpectNear(c->transform().position(), {0, 0, 0});  // world pose kept on re-parenting
}

TEST(TransformTest, LookAtFacesTheTarget) {
  eng::World world;
  eng::GameObject* a = world.CreateObject("A");
  a->transform().LookAt(eng::Vec3{-3, 0, 0});
  ExpectNear(a->transform().forward(), {-1, 0, 0});
  // A turn towards -x reads back as 270, not as -90.
  EXPECT_NEAR(a->transform().eulerAngles().y, 270.0f, 1e-3);
}

}  // namespace
