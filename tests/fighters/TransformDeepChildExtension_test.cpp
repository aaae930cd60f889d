#include "fighters/TransformDeepChildExtension.h"

#include <gtest/gtest.h>

#include "platform/World.h"

namespace {

// root
//   A
//     A1
//       X   (three levels down, under the first child)
//   B
//     X     (under a later child)
//   Y
class TransformDeepChildExtensionTest : public ::testing::Test {
 protected:
  eng::GameObject* Make(const char* name, eng::GameObject* parent) { return world.CreateObject(name, parent); }

  eng::World world{1};
  eng::GameObject* root = Make("root", nullptr);
  eng::GameObject* a = Make("A", root);
  eng::GameObject* a1 = Make("A1", a);
  eng::GameObject* deepX = Make("X", a1);
  eng::GameObject* b = Make("B", root);
  eng::GameObject* bX = Make("X", b);
  eng::GameObject* y = Make("Y", root);
};

eng::Transform* Find(eng::GameObject* parent, const char* name) {
  return TransformDeepChildExtension::FindDeepChild(&parent->transform(), name);
}

TEST_F(TransformDeepChildExtensionTest, DescendsDepthFirstInChildOrder) {
  EXPECT_EQ(Find(root, "X"), &deepX->transform());
  EXPECT_EQ(Find(root, "A1"), &a1->transform());
  EXPECT_EQ(Find(b, "X"), &bX->transform());
}

TEST_F(TransformDeepChildExtensionTest, ADirectChildWinsOverADeeperOneUnderAnEarlierSibling) {
  eng::GameObject* directX = Make("X", root);
  EXPECT_EQ(Find(root, "X"), &directX->transform());
  // One level down the same rule holds for each parent visited.
  eng::GameObject* aX = Make("X", a);
  EXPECT_EQ(Find(a, "X"), &aX->transform());
}

TEST_F(TransformDeepChildExtensionTest, NothingMatchingGivesNone) {
  EXPECT_EQ(Find(root, "Z"), nullptr);
  EXPECT_EQ(Find(y, "X"), nullptr);  // no children at all
  EXPECT_EQ(TransformDeepChildExtension::FindDeepChild(nullptr, "X"), nullptr);
}

}  // namespace
