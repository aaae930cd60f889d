/*
 * Cycles hairs, beards and their colours, buys a hair, and checks the saved record together with
 * the parts on the model's head. The handlers act on the part currently worn, which Find_Hair and
 * Find_Beard point to, and write the choice to the edited fighter's record. Tests that change the
 * record by hand call Open again where the look has to be rebuilt from it.
 */
#include "progression/Custom_Hairs_Beards.h"

#include "platform/MeshRenderer.h"
#include "progression/CustomizeFixture.h"
#include "progression/CustomizeLook.h"

namespace {

using customize_test::CustomizeScreen;
using eng::Prefs;
using eng::SaveFiles;

using CustomHairsBeardsTest = CustomizeScreen;

// Hair and beard parts carry either a plain or a skinned mesh, so both are tried. The part must
// exist and have one of the two.
eng::Color ColourOf(eng::GameObject* part) {
  if (auto* m = part->GetComponent<eng::MeshRenderer>()) return m->material()->color();
  return part->GetComponent<eng::SkinnedMeshRenderer>()->material()->color();
}

TEST_F(CustomHairsBeardsTest, TheHairColourCyclesThroughAllSixteenFromOneOnEachVisit) {
  Open();
  ASSERT_NE(hairs->Find_Hair, nullptr);
  hairs->Change_Hair_Color();
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=ColorEnum"), 1) << "the first press gives Medium_Blond";
  EXPECT_EQ(ColourOf(hairs->Find_Hair), customize::HairTint(nullptr, 1));
  // The first press saved 1. Fifteen more run through 2 to 15 and wrap to 0, which makes sixteen
  // colours.
  for (int i = 0; i < 15; ++i) hairs->Change_Hair_Color();
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=ColorEnum"), 0);
  // The beard has its own counter: two presses give 2, whatever the hair's counter reached.
  hairs->Change_Beard_Color();
  hairs->Change_Beard_Color();
  EXPECT_EQ(SaveFiles::LoadInt("My_LW_Fighter.txt?tag=ColorEnum_Beard"), 2);
}

TEST_F(CustomHairsBeardsTest, ALoadedBeardKeepsItsOwnColourAndTheHairItsOwn) {
  Open();
  hairs->ChangeBeard();  // a beard on
  ASSERT_NE(hairs->Find_Beard, nullptr);
  const std::string beard = hairs->Find_Beard->name;
  // Different colours for hair and beard, so a mix-up of the two tags would show.
  SaveFiles::Save("My_LW_Fighter.txt?tag=ColorEnum", static_cast<int>(HairColor::Ginger));
  SaveFiles::Save("My_LW_Fighter.txt?tag=ColorEnum_Beard", static_cast<int>(HairColor::Gray));
  Open();
  EXPECT_EQ(hairs->Find_Beard->name, beard);
  EXPECT_EQ(ColourOf(hairs->Find_Hair), customize::HairTint(nullptr, static_cast<int>(HairColor::Ginger)));
  EXPECT_EQ(ColourOf(hairs->Find_Beard), customize::HairTint(nullptr, static_cast<int>(HairColor::Gray)));
  EXPECT_NE(ColourOf(hairs->Find_Hair), ColourOf(hairs->Find_Beard));
  // Without a beard colour the beard takes the hair's.
  SaveFiles::Delete("My_LW_Fighter.txt?tag=ColorEnum_Beard");
  Open();
  EXPECT_EQ(ColourOf(hairs->Find_Beard), ColourOf(hairs->Find_Hair));
}

TEST_F(CustomHairsBeardsTest, BeardShapeFollowsFatForBeardTwoAndTheFaceForOthers) {
  Open();
  // Fat and Afro get different values, so the weight of shape 1 tells which of them was used: 30
  // for "Beard 2", 70 for other skinned beards.
  SaveFiles::Save("My_LW_Fighter.txt?tag=Fat", 30.0f);
  SaveFiles::Save("My_LW_Fighter.txt?tag=Afro", 70.0f);
  // One press for each entry of the list.
  for (int i = 0; i < static_cast<int>(hairs->Avaible_Beards.size()); ++i) {
    hairs->ChangeBeard();
    EXPECT_EQ(Record("My_LW_Fighter", "Beard_Name"), hairs->Avaible_Beards[hairs->Beard_Counter]);
    // An entry may leave no beard on, and a beard with a plain mesh has no blend shapes; both skip
    // the shape check.
    auto* skinned = hairs->Find_Beard ? hairs->Find_Beard->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
    if (!skinned) continue;
    EXPECT_EQ(skinned->GetBlendShapeWeight(1), hairs->Find_Beard->name == "Beard 2" ? 30.0f : 70.0f)
        << hairs->Find_Beard->name;
  }
}

TEST_F(CustomHairsBeardsTest, AHairIsBoughtWithTheExactSilverAndWornOnTheEditedHead) {
  Open();
  EXPECT_EQ(hairs->HairsPrefabGO->transform().parent()->gameObject(), hairs->KB_HeadGO);
  while (hairs->Avaible_Hairs[hairs->Hair_Counter] != "Hair Long") hairs->ChangeHairs();  // 150 silver
  const std::string worn = Record("My_LW_Fighter", "Hair_Name");
  EXPECT_NE(worn, "Hair Long") << "a hair for sale waits for the buy";
  // One silver short of the price: neither the money nor the worn hair may change. With exactly
  // 150 the purchase goes through and leaves 0.
  Prefs::SetInt("Silver", 149);
  hairs->BuyThisSkin();
  EXPECT_EQ(Prefs::GetInt("Silver"), 149);
  EXPECT_EQ(Record("My_LW_Fighter", "Hair_Name"), worn);
  Prefs::SetInt("Silver", 150);
  hairs->BuyThisSkin();
  EXPECT_EQ(Prefs::GetInt("Silver"), 0);
  EXPECT_EQ(Prefs::GetInt("_ChangedData"), 1);
  EXPECT_EQ(SaveFiles::LoadString("ALL_MY_HAIRS.txt?tag=Hair Long"), "Hair Long");
  EXPECT_EQ(Record("My_LW_Fighter", "Hair_Name"), "Hair Long");
  // Taken after the purchase, so the rebuild on switching must neither drop the bought hair nor
  // list it twice.
  const size_t carousel = hairs->Avaible_Hairs.size();
  screen->ShowMiddleWeight();
  EXPECT_EQ(hairs->HairsPrefabGO->transform().parent()->gameObject(), hairs->Korvath_HeadGO);
  EXPECT_EQ(hairs->Avaible_Hairs.size(), carousel) << "a switch rebuilds the carousel";
}

// The sorting goes by object name, so a new part in the set must have a name that IsBeardName
// judges correctly.
TEST_F(CustomHairsBeardsTest, TheHairSetSortsBeardsFromHairs) {
  Open();
  for (eng::GameObject* b : hairs->AllBeards) EXPECT_TRUE(Custom_Hairs_Beards::IsBeardName(b->name)) << b->name;
  for (eng::GameObject* h : hairs->AllHairs) EXPECT_FALSE(Custom_Hairs_Beards::IsBeardName(h->name)) << h->name;
  EXPECT_FALSE(hairs->AllHairs.empty());
  EXPECT_GE(hairs->AllBeards.size(), 5u);
}

}  // namespace
