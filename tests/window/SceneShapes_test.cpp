/*
 * Builds small worlds, has SceneShapes collect them, and checks the solids and lights that come
 * out. A test creates objects, calls Collect, then reads shapes() and lights(), because those
 * lists show the world only as it was at the last Collect. The helpers recover a solid's place and
 * size from its model matrix, and find solids either by the object they stand for or by where they
 * are centred. Rigs are tested by bone names and positions, plain renderers through a table of
 * cases that pairs a setup with the expected solids.
 */
#include "window/SceneShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Render.h"
#include "platform/ShapeHint.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/SphereCollider.h"
#include "platform/Texture.h"

namespace {

using eng::Color;
using eng::GameObject;
using eng::ShapeDraw;
using eng::ShapeMesh;
using eng::Vec3;

// The model matrix holds the solid's scaled axes in columns 0 to 2 and its centre in column 3. The
// meshes reach one unit from their centre, so an axis column's length is a radius or half a side:
// a box of size 2 has a column of length 1.
Vec3 Column(const ShapeDraw& s, int c) { return {s.model.at(0, c), s.model.at(1, c), s.model.at(2, c)}; }
Vec3 Center(const ShapeDraw& s) { return Column(s, 3); }

// Each axis is compared by itself, so a failure tells which coordinate is off. The default
// tolerance is a thousandth of a unit, enough for the rounding of chained transforms.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Alpha is left out: two colours that differ only there count as the same.
bool SameColor(const Color& a, const Color& b) {
  return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
}

class SceneShapesTest : public ::testing::Test {
 protected:
  // Each call registers a new material with the world's RenderSystem and hands back that one; the
  // local one is only a template and is gone when the call returns.
  eng::Material* Paint(const Color& c) {
    eng::Material m("Paint");
    m.SetColor("_Color", c);
    return world.GetSystem<eng::RenderSystem>().NewMaterial(m);
  }

  // A rig of the shared fighter's bone names, standing at `at` and facing +Z.
  GameObject* Fighter(const std::string& name, const Vec3& at) {
    GameObject* root = world.CreateObject(name);
    root->transform().localPosition = at;
    // A bone's position is relative to its parent, so heights add up along the chain: hips 0.95,
    // spine 1.10, chest 1.35 and head 1.65 above the root. The tests ask the transforms for world
    // positions instead of repeating these sums.
    auto bone = [&](const char* n, GameObject* parent, const Vec3& p) {
      GameObject* b = world.CreateObject(n, parent);
      b->transform().localPosition = p;
      return b;
    };
    GameObject* hips = bone("mixamorig:Hips", root, {0, 0.95f, 0});
    GameObject* spine = bone("mixamorig:Spine", hips, {0, 0.15f, 0});
    GameObject* chest = bone("Chest", spine, {0, 0.25f, 0});
    bone("mixamorig:Head", chest, {0, 0.3f, 0});
    bone("mixamorig:LeftHand", chest, {-0.16f, 0.18f, 0.26f});
    bone("mixamorig:RightHand", chest, {0.17f, 0.14f, 0.18f});
    // The feet hang from the hips, not the chest: 0.95 - 0.87 puts both bones 0.08 above the root,
    // the height the floor check expects.
    bone("mixamorig:LeftFoot", hips, {-0.15f, -0.87f, 0.2f});
    bone("mixamorig:RightFoot", hips, {0.17f, -0.87f, -0.2f});
    return root;
  }

  // The piece is a direct child of the fighter, beside the bones, and its name is what tells skin,
  // gloves and shorts apart, so the names passed in matter.
  void Dress(GameObject* fighter, const char* piece, const Color& c) {
    world.CreateObject(piece, fighter)->AddComponent<eng::SkinnedMeshRenderer>()->SetSharedMaterial(Paint(c));
  }

  // Returns copies in collected order, so a result stays usable after another Collect. It is empty
  // when nothing was drawn for the object.
  std::vector<ShapeDraw> Of(const GameObject* o) {
    std::vector<ShapeDraw> out;
    for (const ShapeDraw& s : shapes.shapes()) {
      if (s.object == o) out.push_back(s);
    }
    return out;
  }

  // The largest ball or capsule cap centred at a point (a glove covers the end of its arm).
  const ShapeDraw* SphereAt(const Vec3& p) {
    const ShapeDraw* best = nullptr;
    for (const ShapeDraw& s : shapes.shapes()) {
      const bool round = s.mesh == ShapeMesh::Sphere || s.mesh == ShapeMesh::Hemisphere;
      if (!round || eng::Distance(Center(s), p) > 1e-3f) continue;
      // The arm's capsule ends in a cap centred on the hand bone, at the same point as the glove.
      // Taking the larger radius picks the glove; of two equal ones the first stays.
      if (!best || Column(s, 0).Length() > Column(*best, 0).Length()) best = &s;
    }
    return best;
  }

  // Every test gets its own world and collector, so nothing collected in one test reaches the
  // next.
  eng::World world{1};
  eng::SceneShapes shapes;
};

TEST_F(SceneShapesTest, RigIsCapsulesBetweenBonesInTheFightersColours) {
  // The rig stands away from the origin, so solids placed from local bone offsets alone would miss
  // the points looked up below. The left hand, for example, is at (0.84, 1.53, 2.26) in the world.
  GameObject* f = Fighter("Player1", {1, 0, 2});
  const Color skin{0.8f, 0.6f, 0.45f, 1}, gloves{0.6f, 0.05f, 0.05f, 1}, shorts{0.1f, 0.2f, 0.8f, 1};
  Dress(f, "Body", skin);
  Dress(f, "Gloves", gloves);
  Dress(f, "Shorts", shorts);
  shapes.Collect(world);

  // Every solid stands for the fighter; its skinned renderers are not drawn as boxes of their own.
  ASSERT_FALSE(shapes.shapes().empty());
  // Each solid must name the root as its object, not the bone or clothing child it was made from.
  for (const ShapeDraw& s : shapes.shapes()) EXPECT_EQ(s.object, f);
  const Vec3 leftHand = eng::FindDeepChild(*f, "mixamorig:LeftHand")->transform().position();
  const ShapeDraw* glove = SphereAt(leftHand);
  ASSERT_NE(glove, nullptr);
  ExpectNear(Center(*glove), leftHand);
  // For a ball the length of any axis column is its radius, so the glove measures 0.07.
  EXPECT_NEAR(Column(*glove, 0).Length(), 0.07f, 1e-4f);
  EXPECT_TRUE(SameColor(glove->color, gloves));
  const Vec3 head = eng::FindDeepChild(*f, "mixamorig:Head")->transform().position();
  // The skull is centred 0.1 above the head bone, which sits at the skull's base: 1.65 + 0.1 gives
  // 1.75 here.
  const ShapeDraw* skull = SphereAt(head + Vec3{0, 0.1f, 0});
  ASSERT_NE(skull, nullptr);
  ExpectNear(Center(*skull), head + Vec3{0, 0.1f, 0});
  EXPECT_TRUE(SameColor(skull->color, skin));
  // The pelvis is in the shorts' colour, the feet stand on the floor.
  const Vec3 hips = eng::FindDeepChild(*f, "mixamorig:Hips")->transform().position();
  // The pelvis is probed 0.1 to the side of the hip bone. The lookup is asserted first because the
  // next line dereferences its result.
  ASSERT_NE(SphereAt(hips + Vec3{0.1f, 0, 0}), nullptr);
  EXPECT_TRUE(SameColor(SphereAt(hips + Vec3{0.1f, 0, 0})->color, shorts));
  // Dereferencing the result needs a list with something in it, which the assertion at the top of
  // the test ensures.
  const auto lowest = std::min_element(shapes.shapes().begin(), shapes.shapes().end(),
                                       [](auto& a, auto& b) { return Center(a).y < Center(b).y; });
  // The lowest centre belongs to a foot, near its bone at 0.08. The margin lets it lie between
  // 0.06 and 0.10.
  EXPECT_NEAR(Center(*lowest).y, 0.08f, 0.02f);
}

TEST_F(SceneShapesTest, RigFollowsTheScaleOfItsObject) {
  GameObject* f = Fighter("Big", {0, 0, 0});
  // The scale is set before Collect and before the hand is looked up, so both see the enlarged
  // rig: the hand bone rises from 1.49 to 1.788.
  f->transform().localScale = {1.2f, 1.2f, 1.2f};
  shapes.Collect(world);
  const Vec3 rightHand = eng::FindDeepChild(*f, "mixamorig:RightHand")->transform().position();
  const ShapeDraw* glove = SphereAt(rightHand);
  ASSERT_NE(glove, nullptr);
  // The radius has to grow with the object as the bone distances do, from 0.07 to 0.084; otherwise
  // a big fighter would get thin limbs.
  EXPECT_NEAR(Column(*glove, 0).Length(), 0.07f * 1.2f, 1e-4f);
  // Without a body renderer the rig takes the default skin.
  EXPECT_TRUE(SameColor(glove->color, eng::SceneShapes::kDefaultSkin));
}

TEST_F(SceneShapesTest, RigWithoutItsPoseStandsUpright) {
  // Bones all at the root, as a model arrives before its animation places them.
  GameObject* root = world.CreateObject("Base");
  // This rig also lacks hands, a chest and a right foot, so Collect has to cope with missing bones
  // as well as unplaced ones.
  GameObject* hips = world.CreateObject("mixamorig:Hips", root);
  GameObject* spine = world.CreateObject("mixamorig:Spine", hips);
  world.CreateObject("mixamorig:Head", spine);
  world.CreateObject("mixamorig:LeftFoot", hips);
  shapes.Collect(world);
  // The start values are beyond any real height, so if nothing is collected both checks below fail
  // instead of passing by accident.
  float top = -1e9f, bottom = 1e9f;
  for (const ShapeDraw& s : shapes.shapes()) {
    top = std::max(top, Center(s).y);
    bottom = std::min(bottom, Center(s).y);
  }
  // With the bones taken as they are, every centre would lie near the root. Heights above 1.6 and
  // below 0.15 can only come from a standing pose put in their place.
  EXPECT_GT(top, 1.6f);
  EXPECT_LT(bottom, 0.15f);
}

TEST_F(SceneShapesTest, HairOnTheHeadIsACapInItsColourAndBeardsAreNoBody) {
  GameObject* f = Fighter("Player2", {0, 0, 0});
  GameObject* head = eng::FindDeepChild(*f, "mixamorig:Head");
  // The hair is parented to the head bone, yet its solid is listed under the hair object itself,
  // which is how Of finds it below.
  GameObject* hair = world.CreateObject("Hair Short", head);
  const Color brown{0.3f, 0.2f, 0.1f, 1};
  hair->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(Paint(brown));
  // A beard hangs on the head bone too; it is no body to take the skin from.
  world.CreateObject("Beard Full", head)->AddComponent<eng::SkinnedMeshRenderer>()->SetSharedMaterial(Paint(brown));
  shapes.Collect(world);
  const ShapeDraw* skull = SphereAt(head->transform().position() + Vec3{0, 0.1f, 0});
  ASSERT_NE(skull, nullptr);
  // No body piece was dressed, so the skull must show the default skin. Brown here would mean that
  // the beard's skinned renderer had been taken for the body.
  EXPECT_TRUE(SameColor(skull->color, eng::SceneShapes::kDefaultSkin));
  const auto cap = Of(hair);
  ASSERT_EQ(cap.size(), 1u);
  EXPECT_EQ(cap[0].mesh, ShapeMesh::Sphere);
  EXPECT_TRUE(SameColor(cap[0].color, brown));
  // The skull's centre is 0.1 above the head bone; the cap has to sit higher than that to show on
  // top of it.
  EXPECT_GT(Center(cap[0]).y, head->transform().position().y + 0.1f);
}

// One row of the table: what to add to an object that already has a red renderer, and which solids
// must come of it. The setups capture nothing, as they are stored as plain function pointers.
struct RendererCase {
  const char* name;
  void (*setup)(GameObject&);
  // Exact counts for each mesh kind, zeros included, so an extra solid fails the case too. The
  // caps are hemispheres.
  int boxes, spheres, cylinders, caps;
  Vec3 firstColumnLengths;  // of the first solid
};
// GoogleTest finds this by argument lookup, so it has to stay in the struct's namespace. Failures
// then show the case's name instead of its raw bytes.
void PrintTo(const RendererCase& c, std::ostream* os) { *os << c.name; }

// Adds the table parameter to the shared fixture, so the cases can use its world, Paint and Of.
class SceneShapesRenderers : public SceneShapesTest, public ::testing::WithParamInterface<RendererCase> {};

TEST_P(SceneShapesRenderers, ShapeComesFromHintThenColliderThenTransform) {
  const RendererCase& c = GetParam();
  GameObject* o = world.CreateObject(c.name);
  o->transform().localPosition = {1, 2, 3};
  o->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(Paint({1, 0, 0, 1}));
  // The setup runs after the renderer and position are in place and before Collect, so it can
  // still change the transform, as the scaled cases do.
  c.setup(*o);
  shapes.Collect(world);
  const auto drawn = Of(o);
  auto count = [&](ShapeMesh m) {
    return std::count_if(drawn.begin(), drawn.end(), [&](auto& s) { return s.mesh == m; });
  };
  EXPECT_EQ(count(ShapeMesh::Box), c.boxes);
  EXPECT_EQ(count(ShapeMesh::Sphere), c.spheres);
  EXPECT_EQ(count(ShapeMesh::Cylinder), c.cylinders);
  EXPECT_EQ(count(ShapeMesh::Hemisphere), c.caps);
  ASSERT_FALSE(drawn.empty());
  // Only the first solid is measured, so the order counts where an object gives several: a capsule
  // must list its cylinder before its caps.
  const ShapeDraw& first = drawn.front();
  ExpectNear({Column(first, 0).Length(), Column(first, 1).Length(), Column(first, 2).Length()}, c.firstColumnLengths);
  EXPECT_TRUE(SameColor(first.color, {1, 0, 0, 1}));
}

// The case names become part of the test names, so they must be unique and contain only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SceneShapesRenderers,
    ::testing::Values(RendererCase{"HintBox",
                                   [](GameObject& o) {
                                     // No shape is named, and the hint then gives a box. Its size
                                     // of 2 by 1 by 4 halves to 1, 0.5 and 2; the collider would
                                     // have given 4.5 on each axis.
                                     auto* h = o.AddComponent<eng::ShapeHint>();
                                     h->size = {2, 1, 4};
                                     o.AddComponent<eng::BoxCollider>()->size = {9, 9, 9};  // the hint wins
                                   },
                                   1,
                                   0,
                                   0,
                                   0,
                                   {1, 0.5f, 2}},
                      RendererCase{"HintCapsule",
                                   [](GameObject& o) {
                                     // The height of 2.0 includes both caps. With a radius of 0.2
                                     // the cylinder keeps 2.0 - 2 * 0.2 = 1.6, so half its length
                                     // is 0.8.
                                     auto* h = o.AddComponent<eng::ShapeHint>();
                                     h->shape = "capsule";
                                     h->size = {0.4f, 2.0f, 0.4f};
                                   },
                                   0,
                                   0,
                                   1,
                                   2,
                                   {0.2f, 0.8f, 0.2f}},
                      RendererCase{"HintSphereScaled",
                                   [](GameObject& o) {
                                     // The ball stays round under an uneven scale: the largest
                                     // factor is used on all axes, and 0.5 * 3 gives a radius of
                                     // 1.5.
                                     o.AddComponent<eng::ShapeHint>()->shape = "sphere";
                                     o.transform().localScale = {3, 1, 1};
                                   },
                                   0,
                                   1,
                                   0,
                                   0,
                                   {1.5f, 1.5f, 1.5f}},
                      RendererCase{"BoxCollider",
                                   [](GameObject& o) {
                                     // Collider sizes are full sides, so 2, 4 and 6 halve to 1, 2
                                     // and 3. A sphere collider's radius, in the next case, is
                                     // used undivided.
                                     o.AddComponent<eng::BoxCollider>()->size = {2, 4, 6};
                                   },
                                   1,
                                   0,
                                   0,
                                   0,
                                   {1, 2, 3}},
                      RendererCase{"SphereCollider",
                                   [](GameObject& o) { o.AddComponent<eng::SphereCollider>()->radius = 0.25f; },
                                   0,
                                   1,
                                   0,
                                   0,
                                   {0.25f, 0.25f, 0.25f}},
                      RendererCase{"PlainTransform",
                                   [](GameObject& o) {
                                     // With neither hint nor collider the object is a unit cube
                                     // under its own scale, so the columns are half of 2, 3 and 4.
                                     o.transform().localScale = {2, 3, 4};
                                   },
                                   1,
                                   0,
                                   0,
                                   0,
                                   {1, 1.5f, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each object fails a different condition, so a single solid in the list means that one of the
// conditions is not applied.
TEST_F(SceneShapesTest, OnlyActiveObjectsWithEnabledRenderersCount) {
  GameObject* off = world.CreateObject("Off");
  off->AddComponent<eng::MeshRenderer>();
  off->SetActive(false);
  GameObject* disabled = world.CreateObject("Disabled");
  disabled->AddComponent<eng::MeshRenderer>()->SetEnabled(false);
  GameObject* parentOff = world.CreateObject("ParentOff");
  // The child is active in itself; only its parent is switched off, so the whole chain of parents
  // has to be looked at.
  world.CreateObject("Child", parentOff)->AddComponent<eng::MeshRenderer>();
  parentOff->SetActive(false);
  world.CreateObject("Bare");  // no renderer at all
  shapes.Collect(world);
  EXPECT_TRUE(shapes.shapes().empty());
}

TEST_F(SceneShapesTest, MaterialGivesColourAndTexture) {
  const eng::Texture* tex = eng::Textures::Add("Test/Shorts Red");
  eng::Material textured("Textured");
  // No colour is set on this material, so the solid must come out white, which leaves the
  // texture's own colours unchanged.
  textured.SetTexture("_MainTex", tex);
  GameObject* a = world.CreateObject("Textured");
  a->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(world.GetSystem<eng::RenderSystem>().NewMaterial(textured));
  GameObject* b = world.CreateObject("Bare");
  // A renderer with no material at all is still drawn, in the default colour instead of white.
  b->AddComponent<eng::MeshRenderer>();
  shapes.Collect(world);
  ASSERT_EQ(Of(a).size(), 1u);
  EXPECT_EQ(Of(a)[0].texture, tex);
  EXPECT_TRUE(SameColor(Of(a)[0].color, {1, 1, 1, 1}));
  EXPECT_TRUE(SameColor(Of(b)[0].color, eng::SceneShapes::kDefaultColor));
}

TEST_F(SceneShapesTest, PlayingParticlesAreACloudAndStoppedOnesNothing) {
  GameObject* sweat = world.CreateObject("Sweat");
  auto* ps = sweat->AddComponent<eng::ParticleSystem>();
  // Nothing starts the system by hand: one frame of the world is enough for it to be playing when
  // Collect looks.
  world.Step(1.0f / 60);
  shapes.Collect(world);
  EXPECT_EQ(Of(sweat).size(), 8u);
  ps->Stop();
  // Collecting again must replace the earlier list. If it added to it, the eight solids of the
  // first pass would still be found.
  shapes.Collect(world);
  EXPECT_TRUE(Of(sweat).empty());
}

TEST_F(SceneShapesTest, LightsCarryColourTimesIntensityUpToFour) {
  // Six lamps are more than the limit, so the list must stop at kMaxLights instead of growing with
  // the scene.
  for (int i = 0; i < 6; ++i) {
    auto* l = world.CreateObject("Lamp")->AddComponent<eng::Light>();
    l->color = {1, 0.5f, 0, 1};
    l->intensity = 2;
  }
  shapes.Collect(world);
  ASSERT_EQ(shapes.lights().size(), static_cast<size_t>(eng::SceneShapes::kMaxLights));
  // The colour is multiplied by the intensity and not cut off at one: 1, 0.5 and 0 times 2 give 2,
  // 1 and 0.
  EXPECT_TRUE(SameColor(shapes.lights()[0].color, {2, 1, 0, 1}));
}

}  // namespace
