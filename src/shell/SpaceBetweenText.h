#pragma once
// A text check for layouts: logs how many blanks and words the label on its object holds and
// where each blank stands. The text is left as it is.
#include "platform/Component.h"

class SpaceBetweenText : public eng::Component {
  MMA_COMPONENT(SpaceBetweenText)

  bool doubleSpace = false;  // not used

  void OnEnable() override;
};
