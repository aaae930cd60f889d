#pragma once
// A frame-sequence player for interface images. So far it (re)starts: BlizzardFunc shows its object,
// rewinds to the first frame and sets the animator trigger "Clicked" when an animator is there.
#include "platform/Component.h"

class UI_Sequence : public eng::Component {
  MMA_COMPONENT(UI_Sequence)

  bool SequenceOnStart = false;  // starts by itself when its object is created
  int CounterInt = 0;            // the next frame
  float Timer = 0;               // seconds since the last frame
  bool Do_Not_Disable_It = false;
  bool LoopBool = false;

  void Awake() override;
  void BlizzardFunc();
};
