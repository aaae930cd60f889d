/*
 * Start stores the light's own intensity and the start position, and Update works out the
 * intensity from them each frame.
 */
#include "shell/SunScript.h"

#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Transform.h"

void SunScript::Start() {
  if (auto* light = GetComponent<eng::Light>()) StartIntensityNight = light->intensity;
  // A light that starts at 0.5 with the default DayIntensity of 1.43 gives 0.93.
  difIntensity = DayIntensity - StartIntensityNight;
  DarkSundV = transform().position();
}

void SunScript::Update() {
  auto* light = GetComponent<eng::Light>();
  if (!light) return;
  const float height = DarkSundV.y;
  // The formula divides by the start height.
  if (height == 0) {
    light->intensity = StartIntensityNight;
    return;
  }
  const float turn = transform().eulerAngles().y;
  // With a start intensity of 0.5, a difference of 0.93 and a height of 1, a turn of 51 degrees
  // gives 0.05 + 0.93 * 50 / 1 / 50 = 0.98.
  light->intensity = StartIntensityNight - 0.45f + difIntensity * (turn - height) / height / 50;
}

MMA_REGISTER_COMPONENT(SunScript) {
  b.Field("DarkSundV", &SunScript::DarkSundV)
      .Field("StartIntensityNight", &SunScript::StartIntensityNight)
      .Field("DayIntensity", &SunScript::DayIntensity)
      .Field("difIntensity", &SunScript::difIntensity);
}
