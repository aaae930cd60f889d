#pragma once
// A line or block of interface text.
#include <string>

#include "platform/Graphic.h"

namespace eng {

class Text : public Graphic {
  MMA_COMPONENT(Text)
  std::string text;
  int fontSize = 14;
};

}  // namespace eng
