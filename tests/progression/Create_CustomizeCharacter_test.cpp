/*
 * Opens the customisation screen and switches weight class, checking which fighter record is
 * created and edited. The preference "Current_Custom_Fighter" (0 light, 1 middle, 2 heavy) picks
 * the class on opening, and each Show call stores the new number and points the body, clothes,
 * hair and info components at the same record. Offline each class has its own record, made when
 * first needed; online every class is written into the one multiplayer record.
 */
#include "progression/Create_CustomizeCharacter.h"

#include "fighters/FighterTemplates.h"
#include "platform/Image.h"
#include "progression/CustomizeFixture.h"

namespace {

using customize_test::CustomizeScreen;
using eng::Prefs;
using eng::SaveFiles;

using CreateCustomizeCharacterTest = CustomizeScreen;

TEST_F(CreateCustomizeCharacterTest, OpeningCreatesTheMissingRecordAndASwitchCreatesTheNext) {
  Prefs::SetInt("Current_Custom_Fighter", 1);  // the middleweight, never made before
  Open();
  EXPECT_EQ(Record("My_MW_Fighter", "Name"), "My_MW_Fighter");
  EXPECT_EQ(SaveFiles::LoadInt("My_MW_Fighter.txt?tag=ColorEnum"), 15);
  EXPECT_EQ(SaveFiles::LoadFloat("My_MW_Fighter.txt?tag=Health"), fighter_templates::ReadFighter("My_MW_Fighter")->Health)
      << "the template's stats, not tenths";
  EXPECT_EQ(Record("My_MW_Fighter", "weightclass"), "Middleweight");
  // A record made by this screen holds fewer tags than one made at first launch, which does have
  // "ShownName", and making it does not enter the fighter in the list of owned ones.
  EXPECT_FALSE(SaveFiles::Exists("My_MW_Fighter.txt?tag=ShownName"));
  EXPECT_FALSE(SaveFiles::Exists("ALL_MY_FIGHTERS.txt?tag=My_MW_Fighter"));
  EXPECT_TRUE(body->MiddleweightBool);
  EXPECT_FALSE(SaveFiles::Exists("My_HW_Fighter.txt?tag=Name"));

  // A marker value: creating the middleweight again on the way back would overwrite it. It also
  // shows up in the name label, which joins name and surname with a space.
  SaveFiles::Save("My_MW_Fighter.txt?tag=Surname", "Kept");
  screen->ShowHeavyWeight();
  EXPECT_EQ(Record("My_HW_Fighter", "weightclass"), "Heavyweight");
  EXPECT_EQ(Prefs::GetInt("Current_Custom_Fighter"), 2);
  EXPECT_TRUE(body->HeavyweightBool);
  EXPECT_FALSE(body->MiddleweightBool);
  EXPECT_EQ(body->Fighter_File_Name, "My_HW_Fighter");
  EXPECT_EQ(clothes->Fighter_File_Name, "My_HW_Fighter");
  EXPECT_EQ(hairs->Fighter_File_Name, "My_HW_Fighter");
  EXPECT_EQ(info->Fighter_File_Name, "My_HW_Fighter");
  EXPECT_EQ(screen->DummyFighter->WeightClassString, "Heavyweight");
  // A record that exists is never made again.
  screen->ShowMiddleWeight();
  EXPECT_EQ(Record("My_MW_Fighter", "Surname"), "Kept");
  EXPECT_EQ(screen->Player1Name->text, "My_MW_Fighter Kept");
}

TEST_F(CreateCustomizeCharacterTest, WeightIconsLightTheDummysClass) {
  Open();
  ASSERT_EQ(screen->WeightImageList.size(), 3u);
  const eng::Color grey{0.5f, 0.5f, 0.5f, 1}, white{1, 1, 1, 1};
  // The screen opens on class 0 with empty stores, so 0 comes last. That way each call is a real
  // change of class and has to grey the icon lit before it.
  for (const int lit : {1, 2, 0}) {
    if (lit == 0) screen->ShowLightWeight();
    if (lit == 1) screen->ShowMiddleWeight();
    if (lit == 2) screen->ShowHeavyWeight();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(screen->WeightImageList[i]->color, i == lit ? white : grey) << lit;
  }
}

TEST_F(CreateCustomizeCharacterTest, TheOnlineScreenWritesTheChosenClassIntoTheOnlineRecord) {
  Open("MultiplayerCustomization");
  EXPECT_TRUE(screen->MultiplayerBool);
  // The body's flag and the stored class differ at this point: the flag says heavyweight while the
  // record says lightweight, following the preference.
  EXPECT_TRUE(body->HeavyweightBool) << "the online fighter counts as heavyweight on opening";
  EXPECT_EQ(Record("My_Multiplayer_Fighter", "weightclass"), "Lightweight");  // "Current_Custom_Fighter" 0
  screen->ShowHeavyWeight();
  EXPECT_EQ(Record("My_Multiplayer_Fighter", "weightclass"), "Heavyweight");
  EXPECT_EQ(Prefs::GetInt("Current_Custom_Fighter"), 2);
  // The icons follow the class chosen, although the record being edited stays the same.
  EXPECT_EQ(screen->WeightImageList[2]->color, (eng::Color{1, 1, 1, 1}));
  EXPECT_EQ(screen->WeightImageList[0]->color, (eng::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(SaveFiles::Exists("My_HW_Fighter.txt?tag=Name")) << "online, nothing is created";
  EXPECT_EQ(body->Fighter_File_Name, "My_Multiplayer_Fighter");
}

}  // namespace
