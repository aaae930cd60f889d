/*
 * Dresses models from the content with ChangeTextures and reads back their materials, blend shape
 * weights and named parts. The fighter's stats give plain names, which are matched to textures
 * registered under folder paths. The optional last argument picks the rules of one screen; without
 * it the in-fight look applies. Parts that are removed leave only at the end of a frame, so the
 * tests step the world once before checking which parts remain.
 */
#include "fighters/FighterAppearance.h"

#include <gtest/gtest.h>

#include "fighters/FighterStats.h"
#include "platform/Animator.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Texture.h"
#include "platform/World.h"

namespace {

// The body model of the content, dressed with a fighter whose every texture is known.
class FighterAppearanceTest : public ::testing::Test {
 protected:
  // "Shorts Blue" is registered in two folders so that a test can tell which one a screen reads.
  // The four body weights all differ, so a value written to the wrong shape shows up.
  void SetUp() override {
    for (const char* t : {"Skins/Skin Tan", "Normalmap/Body Normal", "SpecularMap/Body Specular", "Eyes/Eye Blue",
                          "Gloves/Gloves Red", "Shorts/Shorts Blue", "Clothes/Shorts Blue", "Skins/Old"}) {
      eng::Textures::Add(t);
    }
    fighter.Skin_Name = "Skin Tan";
    fighter.NormalMap_Name = "Body Normal";
    fighter.SpecularMap_Name = "Body Specular";
    fighter.Eyes_Name = "Eye Blue";
    fighter.Gloves_Name = "Gloves Red";
    fighter.Shorts_Name = "Shorts Blue";
    fighter.Hair_Name = "Hair Mohawk";
    fighter.Beard_Name = "Beard 2";
    fighter.haircolor = HairColor::Ginger;
    fighter.Fat = 40;
    fighter.Muscle = 60;
    fighter.Afrof = 25;
    fighter.Chinesef = 15;
  }

  // EXPECT_NE records a failure but does not stop the test, so a missing template must still
  // return null here instead of being dereferenced.
  eng::GameObject* Spawn(const char* mesh = "Base") {
    const eng::Template* tpl = eng::Resources::Load(std::string("PrefabMeshes/") + mesh);
    EXPECT_NE(tpl, nullptr);
    return tpl ? world.Instantiate(*tpl) : nullptr;
  }
  // Returns null when the model has no "Mesh" child or that child has no skinned renderer.
  static eng::SkinnedMeshRenderer* MeshOf(eng::GameObject* model) {
    eng::GameObject* mesh = eng::FindDeepChild(*model, "Mesh");
    return mesh ? mesh->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
  }
  // Finds inactive parts too, which lets a test tell a hidden part from a removed one, for which
  // it gives null.
  eng::GameObject* Part(eng::GameObject* model, const char* name) { return eng::FindDeepChild(*model, name); }
  // Returns the registered texture itself, so the checks compare pointers. A name used here should
  // be one that SetUp registers.
  static const eng::Texture* Tex(const char* name) { return eng::Textures::Find(name); }

  eng::World world{1};
  FighterStats fighter;
};

TEST_F(FighterAppearanceTest, InFightLookDressesMaterialsShapesHeadAndShorts) {
  eng::GameObject* model = Spawn();
  ASSERT_NE(model, nullptr);
  // What the fight hangs on the head bone before dressing (the sweat drops) is not a hair part.
  eng::GameObject* drops = world.CreateObject("WaterDropsPlayer1", Part(model, "Hair Mohawk")->transform().parent()->gameObject());
  drops->AddComponent<eng::Animator>();
  eng::SkinnedMeshRenderer* mesh = MeshOf(model);
  ASSERT_NE(mesh, nullptr);
  ChangeTextures(mesh, fighter, model);

  const auto& m = mesh->materials();
  // Stops the test before slots 0 to 2 are indexed: body, eyes and gloves, in that order.
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(m[0]->GetTexture("_BaseMap"), Tex("Skins/Skin Tan"));
  EXPECT_EQ(m[0]->GetTexture("_BumpMap"), Tex("Normalmap/Body Normal"));
  EXPECT_EQ(m[0]->GetTexture("_SpecGlossMap"), Tex("SpecularMap/Body Specular"));
  EXPECT_EQ(m[1]->GetTexture("_BaseMap"), Tex("Eyes/Eye Blue"));
  EXPECT_EQ(m[2]->mainTexture(), Tex("Gloves/Gloves Red"));
  // On the body, shape 2 takes Fat, 3 Muscle, 5 Afrof and 6 Chinesef.
  EXPECT_EQ(mesh->GetBlendShapeWeight(2), 40);
  EXPECT_EQ(mesh->GetBlendShapeWeight(3), 60);
  EXPECT_EQ(mesh->GetBlendShapeWeight(5), 25);
  EXPECT_EQ(mesh->GetBlendShapeWeight(6), 15);

  // Ginger hair is tinted with palette entry 15; the beard takes the hair colour.
  const eng::Color ginger(162 / 255.0f, 73 / 255.0f, 38 / 255.0f, 1);
  eng::GameObject* hair = Part(model, "Hair Mohawk");
  ASSERT_NE(hair, nullptr);
  EXPECT_TRUE(hair->activeSelf());
  EXPECT_EQ(hair->GetComponent<eng::MeshRenderer>()->material()->color(), ginger);
  eng::GameObject* beard = Part(model, "Beard 2");
  ASSERT_NE(beard, nullptr);
  EXPECT_TRUE(beard->activeSelf());
  auto* beardMesh = beard->GetComponent<eng::SkinnedMeshRenderer>();
  EXPECT_EQ(beardMesh->material()->color(), ginger);
  EXPECT_EQ(beardMesh->GetBlendShapeWeight(1), 40);  // "Beard 2" takes only Fat
  EXPECT_EQ(beardMesh->GetBlendShapeWeight(2), 0);

  auto* shorts = Part(model, "Shorts")->GetComponent<eng::SkinnedMeshRenderer>();
  EXPECT_EQ(shorts->materials()[0]->mainTexture(), Tex("Shorts/Shorts Blue"));
  // The shorts number their shapes differently: Fat is 0 and Muscle 1, where the body uses 2 and
  // 3.
  EXPECT_EQ(shorts->GetBlendShapeWeight(0), 40);
  EXPECT_EQ(shorts->GetBlendShapeWeight(1), 60);

  // The other head parts go at the end of the frame; "NotDestroy" stays.
  world.Step(1.0f / 60);
  EXPECT_EQ(Part(model, "Hair Buzz"), nullptr);
  EXPECT_EQ(Part(model, "Beard Full"), nullptr);
  EXPECT_NE(Part(model, "Hair Mohawk"), nullptr);
  EXPECT_NE(Part(model, "NotDestroy"), nullptr);
  EXPECT_EQ(Part(model, "WaterDropsPlayer1"), drops);
}

TEST_F(FighterAppearanceTest, OtherBeardsTakeAfroAndFatAndNoShortsRemovesThem) {
  fighter.Beard_Name = "Beard Full";
  fighter.PantsBool = true;
  eng::GameObject* model = Spawn();
  ChangeTextures(MeshOf(model), fighter, model);
  auto* beard = Part(model, "Beard Full")->GetComponent<eng::SkinnedMeshRenderer>();
  // Here shape 1 takes Afrof (25) and shape 2 Fat (40), whereas "Beard 2" takes Fat in shape 1 and
  // leaves shape 2 at 0.
  EXPECT_EQ(beard->GetBlendShapeWeight(1), 25);
  EXPECT_EQ(beard->GetBlendShapeWeight(2), 40);
  world.Step(1.0f / 60);
  // PantsBool is what removes the shorts in the in-fight look.
  EXPECT_EQ(Part(model, "Shorts"), nullptr);
}

TEST_F(FighterAppearanceTest, AnotherModelGetsItsTexturesAndNothingElse) {
  // The spawned model is still "Base", so the parts and shapes are there to be changed. The name
  // in the stats alone makes ChangeTextures leave them, along with the glove slot.
  fighter.Prefab_MeshName = "Robe";  // a model without the body's shapes and parts
  eng::GameObject* model = Spawn();
  eng::SkinnedMeshRenderer* mesh = MeshOf(model);
  ChangeTextures(mesh, fighter, model);
  EXPECT_EQ(mesh->materials()[0]->GetTexture("_BaseMap"), Tex("Skins/Skin Tan"));
  EXPECT_EQ(mesh->materials()[1]->GetTexture("_BaseMap"), Tex("Eyes/Eye Blue"));
  EXPECT_EQ(mesh->materials()[2]->mainTexture(), nullptr);
  EXPECT_EQ(mesh->GetBlendShapeWeight(2), 0);
  world.Step(1.0f / 60);
  EXPECT_NE(Part(model, "Hair Buzz"), nullptr);
  // Still present but not switched on, as full dressing would have done.
  EXPECT_FALSE(Part(model, "Hair Mohawk")->activeSelf());
}

TEST_F(FighterAppearanceTest, MissingTexturesLeaveTheModelsOwn) {
  eng::GameObject* model = Spawn();
  eng::SkinnedMeshRenderer* mesh = MeshOf(model);
  // Gives the slot a known texture first, so that keeping it can be told apart from never having
  // set one.
  mesh->materials()[0]->SetTexture("_BaseMap", Tex("Skins/Old"));
  fighter.Skin_Name = "Not A Skin";
  fighter.Gloves_Name = "";
  ChangeTextures(mesh, fighter, model);
  EXPECT_EQ(mesh->materials()[0]->GetTexture("_BaseMap"), Tex("Skins/Old"));
  EXPECT_EQ(mesh->materials()[2]->mainTexture(), nullptr);
}

TEST_F(FighterAppearanceTest, TwoFightersFromOneModelKeepTheirOwnLooks) {
  eng::GameObject* first = Spawn();
  eng::GameObject* second = Spawn();
  ChangeTextures(MeshOf(first), fighter, first);
  FighterStats other = fighter;
  other.Gloves_Name = "";
  other.Fat = 5;
  ChangeTextures(MeshOf(second), other, second);
  // Read only after both models are dressed, so a material shared between them would fail one of
  // these checks: either the second write would reach the first model, or the first model's gloves
  // would show on the second.
  EXPECT_EQ(MeshOf(first)->materials()[2]->mainTexture(), Tex("Gloves/Gloves Red"));
  EXPECT_EQ(MeshOf(second)->materials()[2]->mainTexture(), nullptr);
  EXPECT_EQ(MeshOf(first)->GetBlendShapeWeight(2), 40);
  EXPECT_EQ(MeshOf(second)->GetBlendShapeWeight(2), 5);
}

TEST_F(FighterAppearanceTest, PreviewsKeepTheHeadPartsAndTheShortsAndUseTheirOwnRules) {
  eng::GameObject* model = Spawn();
  eng::SkinnedMeshRenderer* mesh = MeshOf(model);
  fighter.PantsBool = true;
  ChangeTextures(mesh, fighter, model, appearance::Preview());
  // The preview rules put the specular map in "_Spec", while the in-fight look uses
  // "_SpecGlossMap".
  EXPECT_EQ(mesh->materials()[0]->GetTexture("_Spec"), Tex("SpecularMap/Body Specular"));
  EXPECT_EQ(mesh->materials()[0]->GetTexture("_SpecGlossMap"), nullptr);
  EXPECT_EQ(mesh->GetBlendShapeWeight(6), 15);
  // Gives any pending removal the chance to happen. The shorts must survive it even though
  // PantsBool is set.
  world.Step(1.0f / 60);
  EXPECT_NE(Part(model, "Hair Buzz"), nullptr);
  EXPECT_NE(Part(model, "Shorts"), nullptr);
  EXPECT_TRUE(Part(model, "Hair Mohawk")->activeSelf());

  // Screens that shape the body only for a fighter with a tattoo.
  eng::GameObject* club = Spawn();
  // Must come before Tattoo_Name is set below: this model shows the case without a tattoo, the
  // next one the case with it.
  ChangeTextures(MeshOf(club), fighter, club, appearance::ClubFighters());
  EXPECT_EQ(MeshOf(club)->GetBlendShapeWeight(2), 0);
  fighter.Tattoo_Name = "Tiger";
  eng::GameObject* moves = Spawn();
  ChangeTextures(MeshOf(moves), fighter, moves, appearance::MovesScreen());
  EXPECT_EQ(MeshOf(moves)->GetBlendShapeWeight(2), 40);
  EXPECT_EQ(MeshOf(moves)->GetBlendShapeWeight(5), 0);  // body shapes only

  // "Beard Wood" takes the place of "Beard 2" on the ability and career screens.
  fighter.Beard_Name = "Beard 2";
  eng::GameObject* career = Spawn();
  ChangeTextures(MeshOf(career), fighter, career, appearance::CareerScreen());
  auto* beard = Part(career, "Beard 2")->GetComponent<eng::SkinnedMeshRenderer>();
  // On this screen "Beard 2" follows the general beard rule, with Afrof in shape 1 and Fat in
  // shape 2. In a fight it would have 40 and 0.
  EXPECT_EQ(beard->GetBlendShapeWeight(1), 25);
  EXPECT_EQ(beard->GetBlendShapeWeight(2), 40);
}

TEST_F(FighterAppearanceTest, ShowYourFighterDressesClothesWithoutBodyShapes) {
  eng::GameObject* model = Spawn();
  ChangeTextures(MeshOf(model), fighter, model, appearance::ShowYourFighter());
  EXPECT_EQ(MeshOf(model)->GetBlendShapeWeight(2), 0);
  auto* shorts = Part(model, "Shorts")->GetComponent<eng::SkinnedMeshRenderer>();
  // This screen takes the shorts from the "Clothes" folder, not from "Shorts".
  EXPECT_EQ(shorts->materials()[0]->mainTexture(), Tex("Clothes/Shorts Blue"));

  fighter.PantsBool = true;
  eng::GameObject* pants = Spawn("BasePants");
  // The stats must name the model being dressed, so the name is switched before each call. With
  // PantsBool set, "BasePants" keeps its shorts part and "Base" loses it.
  fighter.Prefab_MeshName = "BasePants";
  ChangeTextures(MeshOf(pants), fighter, pants, appearance::ShowYourFighter());
  eng::GameObject* base = Spawn();
  fighter.Prefab_MeshName = "Base";
  ChangeTextures(MeshOf(base), fighter, base, appearance::ShowYourFighter());
  world.Step(1.0f / 60);
  EXPECT_NE(Part(pants, "Shorts"), nullptr);
  EXPECT_EQ(Part(base, "Shorts"), nullptr);
}

TEST_F(FighterAppearanceTest, PreviewCallerSpawnsTheModelUnderTheAnchor) {
  eng::GameObject* anchor = world.CreateObject("Anchor");
  anchor->transform().localPosition = {1, 0, 2};
  anchor->transform().localScale = {2, 2, 2};
  eng::GameObject* model = SpawnPreviewModel(fighter, anchor, appearance::Preview());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform().parent(), &anchor->transform());
  // The local scale stays at one under an anchor scaled by 2, so the model takes on the anchor's
  // size.
  EXPECT_EQ(model->transform().localScale, eng::Vec3::One());
  EXPECT_EQ(MeshOf(model)->materials()[0]->GetTexture("_BaseMap"), Tex("Skins/Skin Tan"));

  // "Base" itself can be loaded, but a name that climbs out of the folder gives no model, and
  // callers get null.
  fighter.Prefab_MeshName = "../Base";
  EXPECT_EQ(SpawnPreviewModel(fighter, anchor, appearance::Preview()), nullptr);
}

}  // namespace
