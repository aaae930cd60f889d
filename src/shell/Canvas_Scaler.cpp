/*
 * Sets the match once, in Awake; a shape value of exactly 1 still matches the width.
 */
#include "shell/Canvas_Scaler.h"

#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "shell/ScreenShape.h"

void Canvas_Scaler::Awake() {
  if (auto* scaler = GetComponent<eng::CanvasScaler>()) scaler->matchWidthOrHeight = ScreenShapeAgainstWide() >= 1 ? 0.0f : 1.0f;
}

MMA_REGISTER_COMPONENT(Canvas_Scaler) {}
