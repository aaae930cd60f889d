/*
 * Steps through gloves and shorts on the customisation screen and checks the saved name against
 * the texture on the model. The lightweight has its own glove list and counter, the middleweight
 * takes gloves from the shorts list through the shorts counter, and the heavyweight's gloves do
 * not change. Purchases are saved before Open, because the lists are read right after it.
 */
#include "progression/Custom_Clothes.h"

#include "platform/Texture.h"
#include "progression/CustomizeFixture.h"

namespace {

using customize_test::CustomizeScreen;
using eng::Prefs;
using eng::SaveFiles;

using CustomClothesTest = CustomizeScreen;

// Gloves are the third material of the model's mesh. A material without a texture gives an empty
// name, so the comparison fails instead of reading through null.
std::string GloveTexture(eng::SkinnedMeshRenderer* m) {
  const eng::Texture* t = m->materials()[2]->mainTexture();
  return t ? t->name : "";
}

TEST_F(CustomClothesTest, GlovesStepByClassAndTheMiddleweightSharesThePositionWithTheShorts) {
  SaveFiles::Save("ALL_MY_GLOVES.txt?tag=Gloves Black", "Gloves Black");  // bought: lightweight list
  SaveFiles::Save("ALL_MY_GLOVES.txt?tag=Team Gold", "Team Gold");        // bought: the set's list
  Open();
  // Both lists hold Team Blue and Team Red without a purchase; each bought item appears in one
  // list only.
  EXPECT_EQ(clothes->AvaibleGloves_String_list, (std::vector<std::string>{"Gloves Black", "Team Blue", "Team Red"}));
  EXPECT_EQ(clothes->Avaible_Shorts_String, (std::vector<std::string>{"Team Blue", "Team Gold", "Team Red"}));

  clothes->Gloves_Change();  // lightweight: its own list
  EXPECT_EQ(Record("My_LW_Fighter", "Gloves_Name"), clothes->AvaibleGloves_String_list[clothes->Gloves_Counter]);
  EXPECT_EQ(GloveTexture(Mesh("Player_KB_GO")), "Gloves/" + Record("My_LW_Fighter", "Gloves_Name"));

  screen->ShowMiddleWeight();
  // Read after the switch, as the lightweight step before it used another counter. The list has
  // three entries, so from position 2 the gloves go to 0 and the shorts then to 1.
  const int shared = clothes->ShortsCounter;
  clothes->Gloves_Change();
  EXPECT_EQ(clothes->ShortsCounter, (shared + 1) % 3);
  EXPECT_EQ(Record("My_MW_Fighter", "Gloves_Name"), clothes->Avaible_Shorts_String[clothes->ShortsCounter]);
  EXPECT_EQ(GloveTexture(Mesh("Player_Korvath_GO")), "Gloves/" + Record("My_MW_Fighter", "Gloves_Name"));
  clothes->Shorts_Change();
  EXPECT_EQ(clothes->ShortsCounter, (shared + 2) % 3) << "the shorts move the same position";

  screen->ShowHeavyWeight();
  const std::string heavy = Record("My_HW_Fighter", "Gloves_Name");
  clothes->Gloves_Change();
  EXPECT_EQ(Record("My_HW_Fighter", "Gloves_Name"), heavy) << "the heavyweight keeps its gloves";
}

TEST_F(CustomClothesTest, ShortsPositionZeroIsNoShorts) {
  Prefs::SetInt("Current_Custom_Fighter", 1);
  Open();
  eng::GameObject* shorts = clothes->ShortsMesh->gameObject();
  const size_t n = clothes->Avaible_Shorts_String.size();
  // Position 1 is read below, so the list needs an entry besides position 0.
  ASSERT_GE(n, 2u);
  // The handler steps first and applies afterwards: from 0 it puts on entry 1.
  clothes->ShortsCounter = 0;
  clothes->Shorts_Change();
  EXPECT_TRUE(shorts->activeSelf());
  EXPECT_EQ(Record("My_MW_Fighter", "Shorts_Name"), clothes->Avaible_Shorts_String[1]);
  EXPECT_EQ(clothes->ShortsMesh->materials()[0]->mainTexture()->name, "Shorts/" + clothes->Avaible_Shorts_String[1]);
  // From the last entry the step wraps to 0, which hides the mesh and saves "NoShorts" in place of
  // the list's name.
  clothes->ShortsCounter = static_cast<int>(n) - 1;
  clothes->Shorts_Change();  // past the last: position 0
  EXPECT_FALSE(shorts->activeSelf());
  EXPECT_EQ(Record("My_MW_Fighter", "Shorts_Name"), "NoShorts");
}

}  // namespace
