/*
 * Checks how a cinematic scene dresses a fighter from a saved record. The tests write records and
 * the chosen names into the static Prefs and SaveFiles stores, build a world, step it one frame
 * and then read the fighter's materials and head pieces. The choice runs from the game mode to a
 * fighter name, from that name to a save file, and from the file to textures, shown pieces and
 * hair tint. The stores must be filled before the first step, because the results are read right
 * after it. The palette function is also checked by itself, without a world.
 */
#include "match/CinematicScript.h"

#include <gtest/gtest.h>

#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Texture.h"
#include "platform/World.h"

namespace {

using namespace mma;

TEST(CinematicScriptRules, TheSceneHasItsOwnHairPalette) {
  struct Case {
    int index, r, g, b;
  };
  // Entries 0 and 1 share one colour on purpose, so two indices may give the same result. The
  // channels are written as 0 to 255 and divided by 255 below, so 41 becomes about 0.161.
  const Case cases[] = {{0, 255, 233, 169}, {1, 255, 233, 169}, {5, 41, 28, 18},
                        {9, 150, 25, 25},   {13, 35, 35, 197},  {14, 69, 176, 69}};
  for (const Case& c : cases) {
    const auto color = CinematicHairColor(c.index);
    // The result is optional, so the assertion has to stop the test before the colour is
    // dereferenced.
    ASSERT_TRUE(color) << c.index;
    EXPECT_FLOAT_EQ(color->r, c.r / 255.0f) << c.index;
    EXPECT_FLOAT_EQ(color->g, c.g / 255.0f) << c.index;
    EXPECT_FLOAT_EQ(color->b, c.b / 255.0f) << c.index;
    EXPECT_FLOAT_EQ(color->a, 1.0f) << c.index;
  }
  // 14 is the last valid index tested above; 15 and -1 lie just outside the range and give no
  // colour.
  EXPECT_FALSE(CinematicHairColor(15));
  EXPECT_FALSE(CinematicHairColor(-1));
}

class CinematicScriptTest : public ::testing::Test {
 protected:
  // Both stores are static and outlive a test, so a record or player name left by an earlier test
  // would change who gets dressed.
  void SetUp() override {
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
  }
  // A record with the looks the dressing reads.
  static void Record(const std::string& file, int hairColor) {
    // Builds a key of file name plus tag, for example "CareerHero.txt?tag=Height". The lambda
    // captures by reference and is used only inside this call.
    auto tag = [&](const char* t) { return file + ".txt?tag=" + t; };
    eng::SaveFiles::Save(tag("Gloves_Name"), "Gloves Red");
    eng::SaveFiles::Save(tag("ColorEnum"), hairColor);
    eng::SaveFiles::Save(tag("Hair_Name"), "Hair Short");
    eng::SaveFiles::Save(tag("Beard_Name"), "Beard Full");
    eng::SaveFiles::Save(tag("Height"), 183);
    eng::SaveFiles::Save(tag("Power"), 42.5f);
    eng::SaveFiles::Save(tag("weightclass"), "Middleweight");
    eng::SaveFiles::Save(tag("fightingStyleInt"), 3);
    eng::SaveFiles::Save(tag("Name"), file);
    eng::SaveFiles::Save(tag("Skin_Name"), "Skin Tan");
    eng::SaveFiles::Save(tag("PantsBool"), true);
  }
  // The child search is dereferenced at once, so this needs a fighter whose model has a "Mesh"
  // child.
  static eng::SkinnedMeshRenderer* Body(eng::GameObject* fighter) {
    return eng::FindDeepChild(*fighter, "Mesh")->GetComponent<eng::SkinnedMeshRenderer>();
  }
  static eng::GameObject* HeadPiece(eng::GameObject* fighter, const char* name) {
    return eng::FindDeepChild(*fighter, name);
  }
};

TEST_F(CinematicScriptTest, TheCinematicSceneDressesTheCareerFighter) {
  Record("CareerHero", 5);  // Brown_VeryDark: palette entry 5
  // The second record differs in name and hair colour. In Career mode the name must come from
  // Current_Career_Fighter, so reading Player1 by mistake would show up as QuickHero.
  Record("QuickHero", 9);
  eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "Career");
  eng::Prefs::SetString("Current_Career_Fighter", "CareerHero");
  eng::Prefs::SetString("Player1", "QuickHero");
  eng::World world(1);
  ASSERT_TRUE(world.LoadSceneNow("Cinematics"));
  eng::GameObject* scene = world.Find("Cinematics");
  ASSERT_NE(scene, nullptr);
  eng::GameObject* fighter = world.Find("Cinematics/Fighter");
  ASSERT_NE(fighter, nullptr);
  // Hidden before the first step, so finding it active afterwards proves that the dressing shows
  // the piece named in the record.
  HeadPiece(fighter, "Hair Short")->SetActive(false);
  world.Step(1.0f / 60.0f);

  const auto* script = scene->GetComponent<CinematicScript>();
  EXPECT_EQ(script->fighter().Name, "CareerHero");
  EXPECT_EQ(script->fighter().Height, 183);
  EXPECT_FLOAT_EQ(script->fighter().Power, 42.5f);
  EXPECT_EQ(script->fighter().WeightClassString, "Middleweight");
  EXPECT_EQ(static_cast<int>(script->fighter().fightingStyle), 3);
  EXPECT_TRUE(script->fighter().PantsBool);
  const auto& materials = Body(fighter)->materials();
  // Index 2 is read below, so fewer than three materials must end the test here.
  ASSERT_GE(materials.size(), 3u);
  EXPECT_EQ(materials[0]->mainTexture(), eng::Textures::Find("Skins/Skin Tan"));
  EXPECT_EQ(materials[2]->mainTexture(), eng::Textures::Find("Gloves/Gloves Red"));
  eng::GameObject* hair = HeadPiece(fighter, "Hair Short");
  EXPECT_TRUE(hair->activeSelf());
  const eng::Color brown = *CinematicHairColor(5);
  EXPECT_EQ(hair->GetComponent<eng::MeshRenderer>()->material()->color(), brown);
  // The beard has to take the same tint as the hair, although the record holds one colour for
  // both.
  EXPECT_EQ(HeadPiece(fighter, "Beard Full")->GetComponent<eng::SkinnedMeshRenderer>()->material()->color(), brown);
  // Other pieces keep their colour.
  EXPECT_EQ(HeadPiece(fighter, "Hair Long")->GetComponent<eng::MeshRenderer>()->material()->color(),
            (eng::Color{1, 1, 1, 1}));
}

TEST_F(CinematicScriptTest, OutsideItsScenesOnlyHairAndBeardChange) {
  Record("QuickHero", 11);  // Ginger: palette entry 15, beyond this scene's palette
  eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "QuickFight");
  eng::Prefs::SetString("Player1", "QuickHero");
  eng::World world(1);
  const eng::Template* base = eng::Resources::Load("PrefabMeshes/Base");
  ASSERT_NE(base, nullptr);
  eng::GameObject* fighter = world.Instantiate(*base);
  const eng::Texture* skinBefore = Body(fighter)->materials()[0]->mainTexture();
  eng::GameObject* holder = world.CreateObject("Dresser");
  // The holder stays inactive until player is set, so the component is not activated with an empty
  // player.
  holder->SetActive(false);
  holder->AddComponent<CinematicScript>()->player = fighter;
  holder->SetActive(true);
  world.Step(1.0f / 60.0f);

  EXPECT_EQ(Body(fighter)->materials()[0]->mainTexture(), skinBefore);
  // The saved value 11 arrives as 15, so the stored number is mapped and not used directly as a
  // palette index.
  EXPECT_EQ(holder->GetComponent<CinematicScript>()->fighter().ColorSwitchInt, 15);
  // HairColorSetup stays as a new fighter has it, and the hair is tinted with that.
  EXPECT_EQ(HeadPiece(fighter, "Hair Short")->GetComponent<eng::MeshRenderer>()->material()->color(),
            (eng::Color{0, 0, 0, 0}));
}

TEST_F(CinematicScriptTest, WithoutARecordNothingIsDressed) {
  // SetUp emptied the save files and this test writes none, so the name "Nobody" leads to no
  // record.
  eng::Prefs::SetString("Player1", "Nobody");
  eng::World world(1);
  ASSERT_TRUE(world.LoadSceneNow("LockerRoom"));
  eng::GameObject* fighter = world.Find("LockerRoom/Fighter");
  ASSERT_NE(fighter, nullptr);
  const eng::Texture* skinBefore = Body(fighter)->materials()[0]->mainTexture();
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(Body(fighter)->materials()[0]->mainTexture(), skinBefore);
  EXPECT_EQ(HeadPiece(fighter, "Hair Short")->GetComponent<eng::MeshRenderer>()->material()->color(),
            (eng::Color{1, 1, 1, 1}));
}

}  // namespace
