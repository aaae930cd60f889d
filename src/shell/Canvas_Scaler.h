#pragma once
// Makes the canvas scaler on its object match the width on screens up to 16:9 wide and the height
// on wider ones.
#include "platform/Component.h"

class Canvas_Scaler : public eng::Component {
  MMA_COMPONENT(Canvas_Scaler)

  void Awake() override;
};
