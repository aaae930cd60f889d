#pragma once
// A reference to the banner object; the game shows no banners.
#include "platform/Component.h"

class InappAdvertising : public eng::Component {
  MMA_COMPONENT(InappAdvertising)
  eng::GameObject* BannerGO = nullptr;
};
