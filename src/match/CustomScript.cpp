/*
 * Connects four sliders with the preference store. Start first puts the stored positions into the
 * sliders and then runs the four setting methods once, which refreshes the texts and writes both
 * position and value back. Those methods share Apply, which reads the slider, scales, shows and
 * stores.
 */
#include "match/CustomScript.h"

#include <cmath>
#include <cstdio>

#include "match/CameraScript.h"
#include "platform/PrefStore.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace mma {

float RestoredPosition(const CustomSetting& s) {
  const float p = eng::Prefs::GetFloat(s.positionKey, 0.0f);
  return p == 0.0f ? s.defaultPosition : p;
}

std::string SettingText(float value, const char* unit) {
  // One decimal, halves rounded away from zero.
  const double tenths = std::round(static_cast<double>(value) * 10.0);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1f%s", tenths / 10.0, unit);
  return buf;
}

void CustomScript::Start() {
  const struct {
    const CustomSetting& s;
    eng::Slider* slider;
  } sliders[] = {{kCustomDamage, slider_Damage},
                 {kCustomSpeed, slider_Speed},
                 {kCustomLifeRegen, slider_LifeRegeneration},
                 {kCustomCamAngle, Slider_CamAngle}};
  // All sliders are restored before any Apply runs, because Apply stores whatever the slider
  // shows. The silent setter leaves that work to the four calls below.
  for (const auto& e : sliders) {
    if (e.slider) e.slider->SetValueWithoutNotify(RestoredPosition(e.s));
  }
  Damage();
  Speed();
  LifeRegen();
  CamAngle();
}

float CustomScript::Apply(const CustomSetting& s, const eng::Slider* slider, eng::Text* text) {
  // With no slider the stored position stands in, so the value is still derived and saved: 0.5 *
  // 200 gives 100.
  const float position = slider ? slider->value() : RestoredPosition(s);
  const float value = position * s.scale;
  if (text) text->text = SettingText(value, s.unit);
  eng::Prefs::SetFloat(s.valueKey, value);
  eng::Prefs::SetFloat(s.positionKey, position);
  return value;
}

void CustomScript::Damage() { Apply(kCustomDamage, slider_Damage, Damage_Text); }
void CustomScript::Speed() { Apply(kCustomSpeed, slider_Speed, Speed_Text); }
void CustomScript::LifeRegen() { Apply(kCustomLifeRegen, slider_LifeRegeneration, LifeRegen_Text); }

void CustomScript::CamAngle() {
  const float value = Apply(kCustomCamAngle, Slider_CamAngle, CamAngle_Text);
  // The value is already in degrees; going through CameraAngleFunc would multiply it by 180 a
  // second time.
  if (camscript) camscript->CameraAngle = value;
}

MMA_REGISTER_COMPONENT(CustomScript) {
  b.Field("slider_Damage", &CustomScript::slider_Damage)
      .Field("slider_Speed", &CustomScript::slider_Speed)
      .Field("slider_LifeRegeneration", &CustomScript::slider_LifeRegeneration)
      .Field("Slider_CamAngle", &CustomScript::Slider_CamAngle)
      .Field("Damage_Text", &CustomScript::Damage_Text)
      .Field("Speed_Text", &CustomScript::Speed_Text)
      .Field("LifeRegen_Text", &CustomScript::LifeRegen_Text)
      .Field("CamAngle_Text", &CustomScript::CamAngle_Text)
      .Field("camscript", &CustomScript::camscript);
  b.Method("Damage", &CustomScript::Damage)
      .Method("Speed", &CustomScript::Speed)
      .Method("LifeRegen", &CustomScript::LifeRegen)
      .Method("CamAngle", &CustomScript::CamAngle);
}

}  // namespace mma
