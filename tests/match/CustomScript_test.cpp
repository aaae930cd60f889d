/*
 * Checks the custom match settings panel: how slider positions become percentages or degrees, and
 * how they reach the texts, the stored preferences and the fight camera. Damage, speed and life
 * regeneration are position times 200, the camera angle is position times 180. Open builds a wired
 * panel and steps it once, so stored slider positions must be written before it is called.
 */
#include "match/CustomScript.h"

#include <gtest/gtest.h>

#include "match/CameraScript.h"
#include "platform/PrefStore.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

using namespace mma;

TEST(CustomScriptRules, TextsHaveOneDecimalAndTheirUnit) {
  struct Case {
    float value;
    const char* unit;
    const char* text;
  };
  // 12.25 is exact in binary and lies halfway between two tenths, so the expected 12.3 pins
  // rounding away from zero; 0.04 goes down to 0.0.
  const Case cases[] = {{100.0f, " %", "100.0 %"},     {0.21f * 180, " degrees", "37.8 degrees"},
                        {0.0f, " %", "0.0 %"},         {200.0f, " %", "200.0 %"},
                        {0.05f * 200, " %", "10.0 %"}, {12.25f, " degrees", "12.3 degrees"},
                        {0.04f, " %", "0.0 %"}};
  for (const Case& c : cases) EXPECT_EQ(SettingText(c.value, c.unit), c.text) << c.value;
}

// The settings panel: four sliders with their texts and the fight camera.
class CustomScriptTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Prefs::DeleteAll(); }

  CustomScript* Open() {
    eng::GameObject* panel = world.CreateObject("SettingsPanel");
    // Kept inactive until the sliders, texts and camera are assigned, so the script does not start
    // with half its fields.
    panel->SetActive(false);
    auto* s = panel->AddComponent<CustomScript>();
    // The arrays hold the addresses of the script's own pointers, so the loop below fills the
    // fields themselves. Both arrays must keep the same order of settings.
    eng::Slider** sliders[] = {&s->slider_Damage, &s->slider_Speed, &s->slider_LifeRegeneration, &s->Slider_CamAngle};
    eng::Text** texts[] = {&s->Damage_Text, &s->Speed_Text, &s->LifeRegen_Text, &s->CamAngle_Text};
    for (int i = 0; i < 4; ++i) {
      *sliders[i] = world.CreateObject("Slider" + std::to_string(i), panel)->AddComponent<eng::Slider>();
      *texts[i] = world.CreateObject("Text" + std::to_string(i), panel)->AddComponent<eng::Text>();
    }
    eng::GameObject* cam = world.CreateObject("Main Camera");
    cam->SetActive(false);  // only its setting is wanted here
    s->camscript = cam->AddComponent<CameraScript>();
    panel->SetActive(true);
    world.Step(1.0f / 60.0f);
    return s;
  }

  eng::World world{1};
};

TEST_F(CustomScriptTest, AFirstStartShowsAndStoresTheDefaults) {
  const CustomScript* s = Open();
  // With the preferences empty the defaults apply: 0.5 * 200 gives 100 %, 0.1 * 200 gives 20 %,
  // and 0.21 * 180 gives 37.8 degrees.
  EXPECT_FLOAT_EQ(s->slider_Damage->value(), 0.5f);
  EXPECT_FLOAT_EQ(s->slider_Speed->value(), 0.5f);
  EXPECT_FLOAT_EQ(s->slider_LifeRegeneration->value(), 0.1f);
  EXPECT_FLOAT_EQ(s->Slider_CamAngle->value(), 0.21f);
  EXPECT_EQ(s->Damage_Text->text, "100.0 %");
  EXPECT_EQ(s->Speed_Text->text, "100.0 %");
  EXPECT_EQ(s->LifeRegen_Text->text, "20.0 %");
  EXPECT_EQ(s->CamAngle_Text->text, "37.8 degrees");
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("CustomDamage"), 100.0f);
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("CustomSpeed"), 100.0f);
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("CustomDLifeRegen"), 20.0f);
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("CustomCamAngle"), 0.21f * 180);
  // The position is stored next to the derived value, under a key ending in "Slider", and it is
  // the position that the next start reads back.
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("CustomDamageSlider"), 0.5f);
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("CustomSpeedSlider"), 0.5f);
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("CustomDLifeRegenSlider"), 0.1f);
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("CustomCamAngleSlider"), 0.21f);
  EXPECT_FLOAT_EQ(s->camscript->CameraAngle, 0.21f * 180);
}

TEST_F(CustomScriptTest, StoredPositionsComeBackAndAZeroComesBackAsTheDefault) {
  eng::Prefs::SetFloat("CustomDamageSlider", 0.25f);
  eng::Prefs::SetFloat("CustomSpeedSlider", 1.0f);
  // A stored zero cannot be told from an absent entry, so it returns as the default 0.1, which
  // shows as 20.0 % and is written back.
  eng::Prefs::SetFloat("CustomDLifeRegenSlider", 0.0f);
  eng::Prefs::SetFloat("CustomCamAngleSlider", 0.5f);
  const CustomScript* s = Open();
  EXPECT_EQ(s->Damage_Text->text, "50.0 %");
  EXPECT_EQ(s->Speed_Text->text, "200.0 %");
  EXPECT_EQ(s->LifeRegen_Text->text, "20.0 %");
  EXPECT_EQ(s->CamAngle_Text->text, "90.0 degrees");
  EXPECT_FLOAT_EQ(s->camscript->CameraAngle, 90.0f);
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("CustomDLifeRegenSlider"), 0.1f);
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("CustomSpeed"), 200.0f);
}

TEST_F(CustomScriptTest, MovingASliderAppliesItAtOnceAndASliderAtZeroRestartsAtItsDefault) {
  CustomScript* s = Open();
  // The panel binds the sliders' value changes to the operations by name.
  s->Slider_CamAngle->onValueChanged.persistentCalls.push_back(
      {"SettingsPanel", "CustomScript", "CamAngle", {}, false});
  s->Slider_CamAngle->SetValue(0.0f);
  EXPECT_EQ(s->CamAngle_Text->text, "0.0 degrees");
  EXPECT_FLOAT_EQ(s->camscript->CameraAngle, 0.0f);
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("CustomCamAngle"), 0.0f);
  // No call is bound to this slider, so Damage has to be run by hand: 0.3 * 200 gives 60.
  s->slider_Damage->SetValue(0.3f);
  s->Damage();
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat("CustomDamage"), 60.0f);
  EXPECT_EQ(s->Damage_Text->text, "60.0 %");

  // A second world shares the static preferences, which is how the values from the first panel
  // arrive here. Only two sliders are assigned, so the start must cope with the other fields left
  // unset.
  eng::World next(2);  // the next visit of the panel
  eng::GameObject* panel = next.CreateObject("SettingsPanel");
  panel->SetActive(false);
  auto* again = panel->AddComponent<CustomScript>();
  again->Slider_CamAngle = next.CreateObject("Angle", panel)->AddComponent<eng::Slider>();
  again->slider_Damage = next.CreateObject("Damage", panel)->AddComponent<eng::Slider>();
  panel->SetActive(true);
  next.Step(1.0f / 60.0f);
  // The angle was stored as 0 and restarts at 0.21, while the damage position 0.3 comes back
  // unchanged.
  EXPECT_FLOAT_EQ(again->Slider_CamAngle->value(), 0.21f);
  EXPECT_FLOAT_EQ(again->slider_Damage->value(), 0.3f);
}

}  // namespace
