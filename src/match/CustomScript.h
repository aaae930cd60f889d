#pragma once
// The custom fight settings panel: four sliders (damage, speed, life regeneration, camera angle)
// whose positions and derived values live in the preference store. The camera angle also turns the
// fight camera at once; the other three values are only stored.
#include <string>

#include "platform/Component.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

namespace mma {

class CameraScript;

// One slider's keys, scale, text unit and the position it starts at when none is stored.
struct CustomSetting {
  const char* positionKey;
  const char* valueKey;
  float scale;
  const char* unit;
  float defaultPosition;
};
inline constexpr CustomSetting kCustomDamage{"CustomDamageSlider", "CustomDamage", 200, " %", 0.5f};
inline constexpr CustomSetting kCustomSpeed{"CustomSpeedSlider", "CustomSpeed", 200, " %", 0.5f};
inline constexpr CustomSetting kCustomLifeRegen{"CustomDLifeRegenSlider", "CustomDLifeRegen", 200, " %", 0.1f};
inline constexpr CustomSetting kCustomCamAngle{"CustomCamAngleSlider", "CustomCamAngle", 180, " degrees", 0.21f};

// The stored position, or the default when it is missing or exactly 0.
float RestoredPosition(const CustomSetting& s);
// The value with one decimal and the unit: "100.0 %", "37.8 degrees".
std::string SettingText(float value, const char* unit);

class CustomScript : public eng::Component {
  MMA_COMPONENT(CustomScript)

  eng::Slider* slider_Damage = nullptr;
  eng::Slider* slider_Speed = nullptr;
  eng::Slider* slider_LifeRegeneration = nullptr;
  eng::Slider* Slider_CamAngle = nullptr;
  eng::Text* Damage_Text = nullptr;
  eng::Text* Speed_Text = nullptr;
  eng::Text* LifeRegen_Text = nullptr;
  eng::Text* CamAngle_Text = nullptr;
  CameraScript* camscript = nullptr;

  void Start() override;
  void Damage();
  void Speed();
  void LifeRegen();
  void CamAngle();

 private:
  // Stores the slider's position and value and writes its text; returns the value.
  float Apply(const CustomSetting& s, const eng::Slider* slider, eng::Text* text);
};

}  // namespace mma
