#pragma once
// The screen's shape against 16:9: (16 / 9) / (width / height), below 1 for a wider screen.
#include "platform/Input.h"

inline float ScreenShapeAgainstWide() {
  const float w = static_cast<float>(eng::Screen::width());
  const float h = static_cast<float>(eng::Screen::height());
  return (16.0f / 9.0f) / (w / h);
}
