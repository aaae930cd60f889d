#pragma once
// A sun whose light brightens as it turns about the vertical axis, against the height it started
// at; at a start height of 0 the light keeps its start intensity.
#include "platform/Component.h"
#include "platform/Math.h"

class SunScript : public eng::Component {
  MMA_COMPONENT(SunScript)

  eng::Vec3 DarkSundV{};
  float StartIntensityNight = 0;
  float DayIntensity = 1.43f;
  float difIntensity = 0;

  void Start() override;
  void Update() override;
};
