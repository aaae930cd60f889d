#pragma once
// Moves and scales a 3D object of a menu to the screen's shape against 16:9.
#include "platform/Component.h"

class RePosition3D_Object : public eng::Component {
  MMA_COMPONENT(RePosition3D_Object)

  bool RescaleBool = false;  // not used
  bool notOnY = false;       // not used
  bool notInStore = false;

  void Start() override;
  void To_Wide();
  void To_High();
};
