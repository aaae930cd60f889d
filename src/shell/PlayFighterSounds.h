#pragma once
// Carried by scene layouts; it does nothing.
#include "platform/Component.h"

class PlayFighterSounds : public eng::Component {
  MMA_COMPONENT(PlayFighterSounds)
};
