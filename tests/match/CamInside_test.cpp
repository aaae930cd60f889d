/*
 * Moves two cameras into a trigger volume and checks that the near clip plane changes for the one
 * tagged Cam, on entry and again on exit, and stays at 0.3 for the other.
 */
#include "match/CamInside.h"

#include <gtest/gtest.h>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/World.h"

namespace {

TEST(CamInside, OnlyCamerasTaggedCamComeCloseInsideTheVolume) {
  eng::World world(1);
  eng::GameObject* volume = world.CreateObject("Volume");
  auto* box = volume->AddComponent<eng::BoxCollider>();
  box->isTrigger = true;
  box->size = {2, 2, 2};
  volume->AddComponent<mma::CamInside>();

  auto makeCamera = [&](const char* name, const char* tag) {
    eng::GameObject* o = world.CreateObject(name);
    o->tag = tag;
    o->transform().SetPosition({10, 0, 0});
    o->AddComponent<eng::SphereCollider>()->radius = 0.1f;
    auto* body = o->AddComponent<eng::Rigidbody>();
    // A kinematic body lets the test place the camera by hand while its collider still meets the
    // trigger.
    body->isKinematic = true;
    body->useGravity = false;
    return o->AddComponent<eng::Camera>();
  };
  eng::Camera* tagged = makeCamera("Cam A", "Cam");
  eng::Camera* other = makeCamera("Cam B", "Untagged");
  // Both cameras start 10 away from a box that reaches 1 from its centre, so the later move is a
  // real entry.
  for (int f = 0; f < 3; ++f) world.Step(1.0f / 60);

  tagged->transform().SetPosition({0, 0, 0});
  other->transform().SetPosition({0, 0, 0});
  for (int f = 0; f < 3; ++f) world.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(tagged->nearClipPlane, 0.01f);
  EXPECT_FLOAT_EQ(other->nearClipPlane, 0.3f);

  tagged->transform().SetPosition({10, 0, 0});
  for (int f = 0; f < 3; ++f) world.Step(1.0f / 60);
  // Leaving sets 0.8; it does not restore the 0.3 that the untouched camera shows.
  EXPECT_FLOAT_EQ(tagged->nearClipPlane, 0.8f);
}

}  // namespace
