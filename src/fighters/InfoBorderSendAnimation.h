#pragma once
// On each ability info pop-up frame: remembers the icon last clicked on either side, so the frame's
// opening animation can repeat that click once the frame is shown.
#include "platform/Component.h"

namespace mma {

class LoadSpecialAbilities;

class InfoBorderSendAnimation : public eng::Component {
  MMA_COMPONENT(InfoBorderSendAnimation)

  LoadSpecialAbilities* loadab = nullptr;
  int LoadButtonInt1 = 0;
  int LoadButtonInt2 = 0;

  // Animation events of the opening animation.
  void LoadAllAbilites();
  void LoadAllAbilites2();
};

}  // namespace mma
