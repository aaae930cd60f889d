/*
 * Checks that MeshCombiner joins the meshes of its listed props into the mesh filter on its own
 * object, with each vertex placed where the prop stood in the world, and then deactivates the
 * props while its own object stays shown.
 */
#include "match/MeshCombiner.h"

#include <gtest/gtest.h>

#include "platform/MeshFilter.h"
#include "platform/World.h"

namespace {

using namespace mma;

TEST(MeshCombinerTest, MergesThePropsWhereTheyStandAndHidesThem) {
  eng::World world(1);
  std::vector<eng::MeshFilter*> parts;
  for (int i = 0; i < 2; ++i) {
    eng::GameObject* o = world.CreateObject("Prop" + std::to_string(i));
    o->transform().localPosition = {10.0f * static_cast<float>(i + 1), 0, 0};
    o->transform().localScale = {2, 2, 2};
    auto* f = o->AddComponent<eng::MeshFilter>();
    f->sharedMesh = std::make_shared<eng::MeshGeometry>();
    f->sharedMesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    f->sharedMesh->uv = {{0, 0}, {1, 0}, {0, 1}};
    f->sharedMesh->triangles = {0, 1, 2};
    parts.push_back(f);
  }
  eng::GameObject* merged = world.CreateObject("Props");
  // Kept inactive until meshFilters is filled, so the component does not wake with an empty list.
  merged->SetActive(false);
  auto* own = merged->AddComponent<eng::MeshFilter>();
  merged->AddComponent<MeshCombiner>()->meshFilters = parts;
  merged->SetActive(true);
  world.Step(1.0f / 60.0f);

  ASSERT_TRUE(own->sharedMesh);
  const eng::MeshGeometry& m = *own->sharedMesh;
  ASSERT_EQ(m.vertices.size(), 6u);
  EXPECT_FLOAT_EQ(m.vertices[1].x, 12.0f);  // (1, 0, 0) scaled by 2 at x = 10
  // Vertex 4 is the second prop's vertex 1: 1 scaled by 2, at x = 20.
  EXPECT_FLOAT_EQ(m.vertices[4].x, 22.0f);
  // The second prop's indices are shifted by 3, the number of vertices before its own; unshifted,
  // they would draw the first prop twice.
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(m.uv.size(), 6u);
  for (const auto* p : parts) EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_TRUE(merged->activeSelf());
}

}  // namespace
