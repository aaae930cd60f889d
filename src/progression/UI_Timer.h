#pragma once
// A countdown number on the text of its own object. On the training screen the workout's
// animation counts it down from 5 (StartSeq sets it back); with Main_MenuBool it counts down from
// 10 by itself, one a second, and is empty after 10 s.
#include "platform/Component.h"

class UI_Timer : public eng::Component {
  MMA_COMPONENT(UI_Timer)

  int Counter = 5;
  bool Main_MenuBool = false;

  void Start() override;
  void StartSeq();
  // Shows Counter on the text of this object.
  void ShowCounter();

 private:
  eng::Routine Countdown();
};
