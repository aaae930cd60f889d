/*
 * Checks how cubes standing over the referee's path points mark those points as blocked, and how
 * the marks reach the list of free points. Some tests call a cube's trigger methods directly to
 * isolate the rules, and the last one lets the physics step raise them. A cube's flag changes at
 * once, while availablePaths in Wonder changes in a later refresh that a corner cube sets off, so
 * the tests step the world before they read the list.
 */
#include "match/BlockAIPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/Wonder.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/World.h"

namespace {

using namespace mma;
constexpr float kFrame = 1.0f / 60.0f;

TEST(BlockAIPathRules, TheFourCornerCubesByName) {
  for (const char* corner : {"Cube 0 (1)", "Cube (1) (2)", "Cube (2) (3)", "Cube (3) 0"}) {
    EXPECT_TRUE(IsCornerCube(corner)) << corner;
  }
  // The match is exact: another number, a lower-case first letter or a trailing space is enough to
  // fail it.
  for (const char* other : {"Cube", "Cube 0 (2)", "cube 0 (1)", "Cube (3) 0 ", ""}) {
    EXPECT_FALSE(IsCornerCube(other)) << other;
  }
}

// Four path points, one cube over each: cube 0 a corner cube, cube 1 an ordinary one.
class BlockAIPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* names[] = {"Cube 0 (1)", "Cube Side", "Cube (2) (3)", "Cube Back"};
    for (int i = 0; i < 4; ++i) {
      eng::GameObject* p = world.CreateObject("Path" + std::to_string(i));
      p->transform().localPosition = {static_cast<float>(i) * 3, 0, 0};
      points.push_back(p);
      eng::GameObject* c = world.CreateObject(names[i]);
      c->transform().localPosition = p->transform().localPosition;
      auto* box = c->AddComponent<eng::BoxCollider>();
      box->isTrigger = true;
      box->size = {1, 2, 1};
      cubes.push_back(c->AddComponent<BlockAIPath>());
      walls.push_back(c);
    }
    eng::GameObject* ref = world.CreateObject("Ref_AI");
    // Kept inactive while Wonder is filled, so that both lists are in place by the time the object
    // goes active. They share one order, cube i over point i.
    ref->SetActive(false);
    wonder = ref->AddComponent<Wonder>();
    wonder->aiPaths = points;
    wonder->walls = walls;
    refCollider = ref->AddComponent<eng::SphereCollider>();
    ref->SetActive(true);
    for (BlockAIPath* c : cubes) c->refAI_WonderS = wonder;
    fighter = world.CreateObject("Player1");
    fighterCollider = fighter->AddComponent<eng::CapsuleCollider>();
    world.Step(kFrame);
  }
  void Step(float seconds) {
    // The small margin absorbs rounding in the summed frame times: 0.1 s gives 6 frames and not a
    // seventh.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
  }

  eng::World world{5};
  std::vector<eng::GameObject*> points, walls;
  std::vector<BlockAIPath*> cubes;
  Wonder* wonder = nullptr;
  eng::Collider* refCollider = nullptr;
  eng::GameObject* fighter = nullptr;
  eng::Collider* fighterCollider = nullptr;
};

TEST_F(BlockAIPathTest, ACornerCubeRefreshesTheFreePointsATenthOfASecondLater) {
  cubes[1]->OnTriggerEnter(*fighterCollider);  // an ordinary cube: its own flag only
  EXPECT_TRUE(cubes[1]->blocked);
  Step(0.5f);
  EXPECT_EQ(wonder->availablePaths.size(), 4u);

  cubes[0]->OnTriggerEnter(*fighterCollider);
  EXPECT_TRUE(cubes[0]->blocked);
  // One frame is too early for the refresh; the next 0.1 s brings the total to 7 frames, about
  // 0.117 s, just past the tenth.
  world.Step(kFrame);
  EXPECT_EQ(wonder->availablePaths.size(), 4u);
  Step(0.1f);
  // The refresh takes out every blocked point, the ordinary cube's too.
  EXPECT_EQ(wonder->availablePaths, (std::vector<eng::GameObject*>{points[2], points[3]}));

  // Leaving an ordinary cube starts no refresh, so the list keeps its 2 points until the corner
  // cube's exit brings both missing ones back.
  cubes[1]->OnTriggerExit(*fighterCollider);
  Step(0.3f);
  EXPECT_EQ(wonder->availablePaths.size(), 2u);
  cubes[0]->OnTriggerExit(*fighterCollider);
  EXPECT_FALSE(cubes[0]->blocked);
  Step(0.15f);
  EXPECT_EQ(wonder->availablePaths, points);
}

TEST_F(BlockAIPathTest, TheRefereeDoesNotBlockItsOwnPaths) {
  // This collider sits on the object that holds Wonder, which the cubes know through
  // refAI_WonderS.
  cubes[0]->OnTriggerEnter(*refCollider);
  EXPECT_FALSE(cubes[0]->blocked);
  Step(0.2f);
  EXPECT_EQ(wonder->availablePaths.size(), 4u);
}

TEST_F(BlockAIPathTest, AnEnabledCubeClearsItsFlagAfterThreeSeconds) {
  cubes[3]->blocked = true;
  // Switching the component off and on starts the three-second wait afresh, and the flag survives
  // the switch: it still stands after 2.9 s and is gone after 3.1 s.
  cubes[3]->SetEnabled(false);
  cubes[3]->SetEnabled(true);
  Step(2.9f);
  EXPECT_TRUE(cubes[3]->blocked);
  Step(0.2f);
  EXPECT_FALSE(cubes[3]->blocked);
}

TEST_F(BlockAIPathTest, AFighterWalkingIntoACornerCubeBlocksItsPoint) {
  // The capsule has stood at the origin, over cube 0, since SetUp; the tests above rely on it
  // raising no trigger event while it has no body.
  auto* body = fighter->AddComponent<eng::Rigidbody>();
  body->isKinematic = true;
  fighter->transform().localPosition = {0, 1, 0};  // inside cube 0
  Step(0.3f);
  EXPECT_TRUE(cubes[0]->blocked);
  EXPECT_EQ(wonder->availablePaths.size(), 3u);
  fighter->transform().localPosition = {1.5f, 1, 5};  // out of every cube
  Step(0.3f);
  EXPECT_FALSE(cubes[0]->blocked);
  EXPECT_EQ(wonder->availablePaths.size(), 4u);
}

}  // namespace
