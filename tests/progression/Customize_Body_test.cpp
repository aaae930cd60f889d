/*
 * Moves the weight and height controls, buys a skin and changes the eyes, checking each result in
 * the saved record and on the model. Weight and height each have two handlers: one reads the
 * scroll bar, the other takes the slider's value as its argument, and their limits differ by
 * class. The lightweight is shown on one model, the other two classes share a second. Tables of
 * cases clear the stores and reopen the screen for each row.
 */
#include "progression/Customize_Body.h"

#include "platform/Scrollbar.h"
#include "platform/Texture.h"
#include "progression/CustomizeFixture.h"

namespace {

using customize_test::CustomizeScreen;
using eng::Prefs;
using eng::SaveFiles;

using CustomizeBodyTest = CustomizeScreen;

float Shape(eng::SkinnedMeshRenderer* m, int i) { return m->GetBlendShapeWeight(i); }
std::string BumpMap(eng::SkinnedMeshRenderer* m) {
  const eng::Texture* t = m->materials()[0]->GetTexture("_BumpMap");
  return t ? t->name : "";
}

TEST_F(CustomizeBodyTest, WeightByHandlerAndClass) {
  // The middle of the control is neutral: below it fat grows, above it muscle. On the full range
  // 0.3 gives (0.5 - 0.3) x 200 = 40 fat, and 0.75 gives (0.75 - 0.5) x 200 = 50 muscle. The
  // middleweight's limit of 50 applies to the slider handler only; its scroll bar still reaches
  // 100.
  const struct {
    int fighter;  // "Current_Custom_Fighter"
    bool scrollBar;
    float value;
    float fat, muscle;
    const char* bump;
  } cases[] = {
      {0, true, 0.0f, 100, 0, "Normalmap/Body normal 3"},
      {0, true, 0.3f, 40, 0, "Normalmap/Body Normal"},
      {0, true, 1.0f, 0, 100, ""},
      {0, false, 0.0f, 100, 0, "Normalmap/Body normal 3"},
      {1, true, 0.0f, 100, 0, "Normalmap/Body normal 3"},
      {1, false, 0.0f, 50, 0, "Normalmap/Body Normal"},  // the middleweight is held to half
      {1, false, 1.0f, 0, 50, ""},
      {2, false, 0.75f, 0, 50, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fighter) + (c.scrollBar ? " bar " : " slider ") + std::to_string(c.value));
    // SetUp runs once per test, not once per row, so values saved by the row before are cleared
    // here.
    store_test::ClearStores();
    Prefs::SetInt("Current_Custom_Fighter", c.fighter);
    Open();
    eng::SkinnedMeshRenderer* mesh = Mesh(c.fighter == 0 ? "Player_KB_GO" : "Player_Korvath_GO");
    // Read before the handler runs, for the rows that expect the normal map to stay as it was.
    const std::string bumpBefore = BumpMap(mesh);
    if (c.scrollBar) {
      // Set without notifying, so the handler runs just once, by the direct call below.
      body->BodySlider->GetComponent<eng::Scrollbar>()->SetValueWithoutNotify(c.value);
      body->Body_Weight();
    } else {
      body->Body_Weight_New(c.value);
    }
    const std::string record = body->Fighter_File_Name;
    EXPECT_NEAR(SaveFiles::LoadFloat(record + ".txt?tag=Fat"), c.fat, 1e-3f);
    EXPECT_NEAR(SaveFiles::LoadFloat(record + ".txt?tag=Muscle"), c.muscle, 1e-3f);
    // Blend shape 2 is fat and 3 is muscle, and both must match the saved numbers.
    EXPECT_NEAR(Shape(mesh, 2), c.fat, 1e-3f);
    EXPECT_NEAR(Shape(mesh, 3), c.muscle, 1e-3f);
    EXPECT_EQ(BumpMap(mesh), *c.bump ? c.bump : bumpBefore);
  }
}

TEST_F(CustomizeBodyTest, HeightByHandlerAndClass) {
  const struct {
    int fighter;
    bool scrollBar;
    int cm;  // at the control's far end
  } cases[] = {{0, true, 185}, {0, false, 180}, {1, true, 175}, {1, false, 175}, {2, true, 185}, {2, false, 185}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fighter) + (c.scrollBar ? " bar" : " slider"));
    store_test::ClearStores();
    Prefs::SetInt("Current_Custom_Fighter", c.fighter);
    Open();
    if (c.scrollBar) {
      body->Body_Height_Slider->GetComponent<eng::Scrollbar>()->SetValueWithoutNotify(1);
      body->Body_Height();
    } else {
      body->Body_Height_Changing(1);
    }
    EXPECT_EQ(SaveFiles::LoadInt(body->Fighter_File_Name + ".txt?tag=Height"), c.cm);
    eng::GameObject* model = Find(std::string("ModelStage/") + (c.fighter == 0 ? "Player_KB_GO" : "Player_Korvath_GO"));
    // The model's scale is 15 at 182.5 cm and grows in proportion: 185 cm gives about 15.21, 175
    // cm about 14.38.
    EXPECT_NEAR(model->transform().localScale.x, 15.0f * c.cm / 182.5f, 1e-4f);
  }
  // Halfway on the lightweight slider: 187.5 cm is stored cut to 187.
  screen->ShowLightWeight();
  // The loop ended on the heavyweight, hence the switch just before. The lightweight's slider
  // gives less height further along: 187.5 cm here, 180 at the end.
  body->Body_Height_Changing(0.5f);
  EXPECT_EQ(SaveFiles::LoadInt(body->Fighter_File_Name + ".txt?tag=Height"), 187);
}

TEST_F(CustomizeBodyTest, ASkinForSaleIsPreviewedThenBoughtWithSilverDownToZero) {
  Open();
  // Start skins are owned from the first visit on.
  EXPECT_EQ(SaveFiles::LoadString("ALL_MY_SKINS.txt?tag=Skin Light"), "Skin Light");
  const std::string before = Record("My_LW_Fighter", "Skin_Name");
  while (body->AvaibleSkins[body->Skins_Counter] != "Skin Brown") body->SwitchSkin();  // 300 silver, 40 gold
  EXPECT_EQ(Record("My_LW_Fighter", "Skin_Name"), before) << "a skin for sale is only previewed";
  EXPECT_TRUE(body->buySkinBtn->activeSelf());
  EXPECT_EQ(body->priceText->text, "300");
  // One below the price, so the purchase must be refused and nothing entered as owned.
  Prefs::SetInt("Silver", 299);
  body->BuyThisSkin();
  EXPECT_EQ(Prefs::GetInt("Silver"), 299);
  EXPECT_FALSE(SaveFiles::Exists("ALL_MY_SKINS.txt?tag=Skin Brown"));
  Prefs::SetInt("Silver", 300);
  // Enough gold for the price of 40 as well, to show that this purchase takes silver and leaves
  // the gold alone.
  Prefs::SetInt("Gold", 100);
  body->BuyThisSkin();
  EXPECT_EQ(Prefs::GetInt("Silver"), 0);
  EXPECT_EQ(Prefs::GetInt("Gold"), 100);
  EXPECT_EQ(Find("Canvas/All_GlobalPoints_Prefab/SilverCounterPanel/Coins")->GetComponent<eng::Text>()->text, "0");
  EXPECT_EQ(Record("My_LW_Fighter", "Skin_Name"), "Skin Brown");
  // Buying this skin also saves a face shape value, the one that skinned beards other than "Beard
  // 2" follow.
  EXPECT_EQ(SaveFiles::LoadFloat("My_LW_Fighter.txt?tag=Afro"), 40.0f);
  EXPECT_EQ(Prefs::GetInt("_ChangedData"), 1);
  // After a switch the bought skin moves among the owned ones and no skin repeats.
  const size_t skins = body->AvaibleSkins.size();
  screen->ShowMiddleWeight();
  screen->ShowLightWeight();
  EXPECT_EQ(body->AvaibleSkins.size(), skins);
}

TEST_F(CustomizeBodyTest, EyesShowTheirPupilColour) {
  const struct {
    const char* eyes;
    bool chosen;
    eng::Color colour;
  } cases[] = {{"Eye Brown", false, {0.65f, 0.2f, 0, 1}}, {"Eye Brown", true, {150 / 255.0f, 75 / 255.0f, 0, 1}},
               {"Eye Blue Dark", true, {0, 1, 1, 1}},     {"Eye Black", false, {0, 0, 0, 1}}};
  for (const auto& c : cases) {
    eng::Color out;
    ASSERT_TRUE(Customize_Body::PupilColor(c.eyes, c.chosen, out)) << c.eyes;
    EXPECT_EQ(out, c.colour) << c.eyes;
  }
  eng::Color untouched{0.1f, 0.2f, 0.3f, 1};
  // Eyes without a pupil colour are reported by false, so callers must check the result before
  // using the colour.
  EXPECT_FALSE(Customize_Body::PupilColor("Eye Gray", true, untouched));
  Open();
  body->ChangeEyeColor();
  const std::string eyes = Record("My_LW_Fighter", "Eyes_Name");
  // The eyes are the mesh's second material.
  EXPECT_EQ(Mesh("Player_KB_GO")->materials()[1]->GetTexture("_BaseMap")->name, "Eyes/" + eyes);
}

}  // namespace
