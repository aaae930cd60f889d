/*
 * Exercises the engine's rendering data by setting values and reading them back, without checking
 * any drawn image. Templates written as JSON are instantiated in a local eng::World, and the
 * components found on the resulting objects are then questioned; the particle test also steps the
 * world so that time passes. Textures, resources, the assets folder, the log and the screen size
 * are reached through static functions rather than through that World. This is why the fixture
 * puts the assets folder back and clears the resource cache, and why a test that counts warnings
 * removes its listener again.
 */
#include "platform/Render.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Camera.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/SkinnedMeshRenderer.h"
#include "support/TempDir.h"

namespace {

// Properties are stored under the name given, so a second SetColor on the same name replaces the
// first value. Reading a name that was never set gives zero or a fully transparent black and is no
// error; HasProperty is the way to tell an unset property from one that holds zero.
TEST(MaterialTest, PropertiesByName) {
  eng::Material m("Skin");
  const eng::Texture* pale = eng::Textures::Add("Skins/Pale", 512, 512);
  m.SetColor("_Color", {1, 0, 0, 1});
  m.SetFloat("_Glossiness", 0.4f);
  m.SetTexture("_BumpMap", pale);
  m.SetColor("_Color", {0, 1, 0, 1});
  EXPECT_EQ(m.GetColor("_Color"), (eng::Color{0, 1, 0, 1}));
  // color() has to agree with GetColor("_Color"), which shows that it is a shorthand for that one
  // property.
  EXPECT_EQ(m.color(), (eng::Color{0, 1, 0, 1}));
  EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.4f);
  EXPECT_EQ(m.GetTexture("_BumpMap"), pale);
  EXPECT_TRUE(m.HasProperty("_BumpMap"));
  EXPECT_FALSE(m.HasProperty("_SpecGlossMap"));
  EXPECT_EQ(m.GetColor("_TintColor"), (eng::Color{0, 0, 0, 0}));
  EXPECT_EQ(m.GetFloat("_Nothing"), 0.0f);

  // The main texture has no fixed slot: this field names the property that SetMainTexture writes
  // to. It must be set before the call, or the texture lands under the earlier name and the lookup
  // of "_BaseMap" fails.
  m.mainTextureProperty = "_BaseMap";
  m.SetMainTexture(pale);
  EXPECT_EQ(m.GetTexture("_BaseMap"), pale);
  // A texture that is not listed leaves the material without one, with a warning.
  int warnings = 0;
  // The comparison yields a bool, so the counter goes up by one for a warning and by zero for
  // other levels. The lambda holds a reference to a local variable, so the listener must be
  // removed before the test returns.
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) { warnings += l.level == eng::LogLevel::Warning; });
  // The listener spans both the failed lookup and the assignment, so the count of one below means
  // that the pair together warns once, not once each. The assignment also clears the texture set
  // before, instead of keeping the old one.
  m.SetMainTexture(eng::Textures::Load("Skins/NoSuchSkin"));
  eng::Log::RemoveListener(id);
  EXPECT_EQ(m.mainTexture(), nullptr);
  EXPECT_EQ(warnings, 1);
}

// Assets of one test: shared materials and meshes written into a temporary assets folder.
class RenderAssetsTest : public ::testing::Test {
 protected:
  // The current assets path is saved first, because SetAssets replaces it and TearDown needs it.
  // The files are written before the folder is switched, and the cache is cleared last so that
  // nothing loaded from the earlier folder answers for a name used here.
  void SetUp() override {
    saved_ = eng::DataFolder::AssetsPath();
    std::filesystem::create_directories(dir_.path() / "Materials");
    std::filesystem::create_directories(dir_.path() / "Meshes");
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before anything loads it.
    std::ofstream(dir_.path() / "Materials" / "Floor.json")
        << R"({"mainTexture": "_BaseMap", "colors": {"_Color": [0.5, 0.5, 0.5, 1]}, "floats": {"_Glossiness": 0.2}})";
    std::ofstream(dir_.path() / "Meshes" / "Base.json") << R"({"blendShapes": ["Nose", "Cut", "Fat", "Muscle"]})";
    eng::DataFolder::SetAssets(dir_.path());
    eng::Resources::ClearCache();
  }
  // Runs before the members are destroyed, so the engine has left the temporary folder by the time
  // dir_ goes away. The second clearing keeps the test's "Floor" and "Base" from being served to
  // later tests.
  void TearDown() override {
    eng::DataFolder::SetAssets(saved_);
    eng::Resources::ClearCache();
  }
  testsupport::TempDir dir_;
  std::filesystem::path saved_;
};

TEST_F(RenderAssetsTest, OwnMaterialsKeepOneRendererFromDressingAnother) {
  eng::World world;
  // A material entry has two forms: a plain string names a shared asset in the Materials folder,
  // while an object describes a material in place. A uses both forms and B only the shared name,
  // so "Floor" is the one material they have in common.
  const eng::Template* tpl = eng::Resources::Add("Test/Ring", eng::Json::parse(R"({
    "name": "Ring",
    "children": [
      {"name": "A", "components": [{"type": "MeshRenderer", "fields": {"materials": ["Floor", {"name": "Ropes",
        "colors": {"_Color": [1, 0, 0, 1]}}]}}]},
      {"name": "B", "components": [{"type": "MeshRenderer", "fields": {"materials": ["Floor"]}}]}]})"));
  eng::GameObject* ring = world.Instantiate(*tpl);
  auto* a = ring->transform().Find("A")->gameObject()->GetComponent<eng::MeshRenderer>();
  // B is fetched through the base type eng::Renderer, so GetComponent must also find a component
  // of a derived type.
  auto* b = ring->transform().Find("B")->gameObject()->GetComponent<eng::Renderer>();
  ASSERT_EQ(a->sharedMaterials.size(), 2u);
  eng::Material* floor = world.GetSystem<eng::RenderSystem>().SharedMaterial("Floor");
  EXPECT_EQ(a->sharedMaterial(), floor);
  EXPECT_EQ(b->sharedMaterial(), floor) << "shared by name";
  EXPECT_EQ(floor->mainTextureProperty, "_BaseMap");
  EXPECT_FLOAT_EQ(floor->GetFloat("_Glossiness"), 0.2f);
  EXPECT_EQ(a->sharedMaterials[1]->color(), (eng::Color{1, 0, 0, 1}));

  const eng::Texture* blue = eng::Textures::Add("Rings/Blue");
  // sharedMaterials hands out the common asset, while materials() first gives this renderer copies
  // of its own. The blue texture therefore goes to A's copy, and neither "Floor" nor B sees it.
  a->materials()[0]->SetMainTexture(blue);
  EXPECT_EQ(a->material()->mainTexture(), blue);
  EXPECT_EQ(a->material()->name, "Floor (Instance)");
  EXPECT_EQ(b->sharedMaterial()->mainTexture(), nullptr) << "the other renderer keeps the shared one";
  EXPECT_EQ(a->materials()[0], a->material()) << "copies are made once";

  floor->SetColor({0, 0, 0, 1});  // the shared asset changes for all that still share it
  EXPECT_EQ(b->sharedMaterial()->color(), (eng::Color{0, 0, 0, 1}));

  // A clone shares the original's copies until it makes its own.
  eng::GameObject* copy = world.Instantiate(*a->gameObject());
  // Only A was cloned, so the renderer sits on the root of the copy. The shared pointer has to be
  // read before material() is called, since that call makes the clone's own copy and the two
  // pointers differ from then on.
  auto* c = copy->GetComponent<eng::MeshRenderer>();
  EXPECT_EQ(c->sharedMaterial(), a->material());
  EXPECT_NE(c->material(), a->material());
}

TEST_F(RenderAssetsTest, MissingSharedMaterialIsBlankAndWarns) {
  eng::World world;
  int warnings = 0;
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) { warnings += l.level == eng::LogLevel::Warning; });
  // An unknown name still yields a usable material that carries the name asked for, so callers get
  // no null pointer. The blank is kept: the later lookup returns the same pointer.
  eng::Material* m = world.GetSystem<eng::RenderSystem>().SharedMaterial("NoSuch");
  eng::Log::RemoveListener(id);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->name, "NoSuch");
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(world.GetSystem<eng::RenderSystem>().SharedMaterial("NoSuch"), m);
}

// Covers both ways to name a mesh: "Base" is read from the Meshes folder, the beard's mesh is
// described in place. An index is the position in that mesh's own list, so in "Base" Nose is 0,
// Cut 1, Fat 2 and Muscle 3, while MouthOpen is 1 in the beard.
TEST_F(RenderAssetsTest, BlendShapesByNameAndIndex) {
  eng::World world;
  const eng::Template* tpl = eng::Resources::Add("Test/Fighter", eng::Json::parse(R"({
    "name": "Fighter", "children": [
      {"name": "Mesh", "components": [{"type": "SkinnedMeshRenderer", "fields": {"sharedMesh": "Base"}}]},
      {"name": "Beard", "components": [{"type": "SkinnedMeshRenderer",
        "fields": {"sharedMesh": {"name": "Beard 2", "blendShapes": ["Afro", "MouthOpen"]}}}]}]})"));
  eng::GameObject* f = world.Instantiate(*tpl);
  auto* body = f->transform().Find("Mesh")->gameObject()->GetComponent<eng::SkinnedMeshRenderer>();
  auto* beard = f->transform().Find("Beard")->gameObject()->GetComponent<eng::SkinnedMeshRenderer>();
  EXPECT_EQ(body->sharedMesh.blendShapeCount(), 4);
  EXPECT_EQ(body->GetBlendShapeIndex("Fat"), 2);
  // A name that only the other mesh has gives -1, the same value that SetBlendShapeWeight turns
  // down with a warning further below.
  EXPECT_EQ(body->GetBlendShapeIndex("Afro"), -1);
  body->SetBlendShapeWeight(2, 60);
  beard->SetBlendShapeWeight(beard->GetBlendShapeIndex("MouthOpen"), 75);
  EXPECT_EQ(body->GetBlendShapeWeight(2), 60);
  EXPECT_EQ(body->GetBlendShapeWeight(1), 0) << "indices belong to each mesh";
  EXPECT_EQ(beard->GetBlendShapeWeight(1), 75);
  EXPECT_EQ(body->GetBlendShapeWeight(0), 0);

  int warnings = 0;
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) { warnings += l.level == eng::LogLevel::Warning; });
  // With four shapes the valid indices are 0 to 3, so 4 is the first one past the end and -1 lies
  // just before the start. Each call warns once and stores nothing, and reading index 4 afterwards
  // gives 0.
  body->SetBlendShapeWeight(4, 10);
  body->SetBlendShapeWeight(-1, 10);
  eng::Log::RemoveListener(id);
  EXPECT_EQ(warnings, 2);
  EXPECT_EQ(body->GetBlendShapeWeight(4), 0);
}

// Uses no fixture, so it reads the texture list of the regular assets folder and depends on its
// entries. Find answers a name that is not listed with null.
TEST(TextureTest, ShippedIndexListsTheFighterTextures) {
  const eng::Texture* skin = eng::Textures::Find("Skins/Skin Pale");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->width, 2048);
  EXPECT_NE(eng::Textures::Find("Gloves/Gloves Red"), nullptr);
  EXPECT_EQ(eng::Textures::Find("Gloves/Boxing Mitts"), nullptr);
}

TEST(CameraTest, MainCameraAndViewportPoints) {
  eng::World world;
  eng::GameObject* side = world.CreateObject("SideCam");
  side->AddComponent<eng::Camera>();
  eng::GameObject* mainObj = world.CreateObject("Main Camera");
  mainObj->tag = "MainCamera";
  auto* cam = mainObj->AddComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::main(), cam);
  EXPECT_EQ(eng::Camera::allCameras().size(), 2u);
  cam->SetEnabled(false);
  // The side camera is still enabled here, yet it does not step in: main() needs the MainCamera
  // tag as well as an enabled camera.
  EXPECT_EQ(eng::Camera::main(), nullptr);
  cam->SetEnabled(true);

  // At depth 5 the visible half height is 5 * tan(45°) = 5, and the aspect of 1000 / 500 = 2 makes
  // the half width 10. The point (10, 5, 5) therefore lies exactly in the top right corner, which
  // is (1, 1) in viewport units. The z of the result is the distance in front of the camera.
  cam->fieldOfView = 90;  // half height 1 at distance 1
  eng::Screen::SetResolution(1000, 500);
  const eng::Vec3 centre = cam->WorldToViewportPoint({0, 0, 5});
  EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
  EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
  EXPECT_NEAR(centre.z, 5.0f, 1e-5f);
  const eng::Vec3 corner = cam->WorldToViewportPoint({10, 5, 5});  // right edge (aspect 2), top edge
  EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
  EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
  mainObj->transform().SetEulerAngles({0, 180, 0});  // now looking back
  // A point behind the camera still gets a result, and the negative z is what marks it. Callers
  // that place things on screen have to look at z, not only at x and y.
  EXPECT_LT(cam->WorldToViewportPoint({0, 0, 5}).z, 0.0f);
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, -5}).x, 500.0f, 1e-3f);
}

// Follows a parent and a child system through play, pause and deactivation. Both are stopped first
// because a system starts by itself when it is added, and loop is switched off so that duration
// really ends it.
TEST(ParticleSystemTest, PlaysForItsDurationOnTheScaledClock) {
  eng::World world;
  eng::GameObject* sweat = world.CreateObject("Sweat");
  auto* p = sweat->AddComponent<eng::ParticleSystem>();
  EXPECT_TRUE(p->isPlaying()) << "plays on awake";
  p->Stop();
  EXPECT_TRUE(p->isStopped());

  p->loop = false;
  p->duration = 0.5f;
  eng::GameObject* drops = world.CreateObject("Drops", sweat);
  auto* child = drops->AddComponent<eng::ParticleSystem>();
  child->Stop();
  child->loop = false;
  child->duration = 2.0f;
  p->Play();
  EXPECT_TRUE(child->isPlaying()) << "children play along";
  eng::Time::SetTimeScale(0.5f);
  for (int f = 0; f < 54; ++f) world.Step(1.0f / 60.0f);  // 0.9 s real, 0.45 s of game time
  EXPECT_TRUE(p->isPlaying());
  // 66 steps in all make 1.1 s of real time and 0.55 s of game time, just past the parent's 0.5 s.
  // The child's 2 s are far from over, which shows that the parent's end does not stop it.
  for (int f = 0; f < 12; ++f) world.Step(1.0f / 60.0f);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  p->Pause();
  child->Pause();
  EXPECT_TRUE(child->isPaused());
  const float at = child->time();
  for (int f = 0; f < 30; ++f) world.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(child->time(), at);
  child->Play(false);
  EXPECT_TRUE(child->isPlaying());
  // Deactivating the object ends the play, although the child system was started again just
  // before.
  drops->SetActive(false);
  EXPECT_FALSE(child->isPlaying());
}

TEST(RenderSettingsTest, FogAndLightBelongToTheOpenScene) {
  eng::World world;
  eng::World::RegisterScene("RenderTestEmpty", [](eng::World&) {});
  eng::RenderSettings& s = eng::RenderSettings::Current();
  s.fog = true;
  // Colour channels run from 0 to 1, so values on a 0 to 255 scale are divided: 130 / 255 is about
  // 0.51.
  s.fogColor = {130 / 255.0f, 210 / 255.0f, 253 / 255.0f, 72 / 255.0f};
  s.ambientLight = {1, 0, 0, 1};
  EXPECT_TRUE(world.GetSystem<eng::RenderSystem>().settings.fog);
  // Loading even an empty scene brings back the default settings: fog off and a dark grey ambient
  // light. Current() is asked again after the load rather than relying on the reference taken
  // before it.
  world.LoadSceneNow("RenderTestEmpty");
  EXPECT_FALSE(eng::RenderSettings::Current().fog);
  EXPECT_EQ(eng::RenderSettings::Current().ambientLight, (eng::Color{0.2f, 0.2f, 0.2f, 1.0f}));

  auto* light = world.CreateObject("Spot")->AddComponent<eng::Light>();
  light->color = {0, 0, 1, 1};
  EXPECT_EQ(world.FindObjectOfType<eng::Light>()->color, (eng::Color{0, 0, 1, 1}));
}

}  // namespace
