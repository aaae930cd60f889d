#pragma once
// A flag tile's choice: the tile's country code becomes the player's country ("!MP_COUNTRY", and
// the online fighter's record when it exists) and the profile's flag.
#include <string>

#include "platform/Component.h"

namespace eng {
class Image;
}

class FlagSelect : public eng::Component {
  MMA_COMPONENT(FlagSelect)

  std::string flagName;
  eng::Image* mainIcon = nullptr;

  void SelectFlag();
};
