#pragma once
// The in-ring tutorial.
#include "platform/Component.h"

class TutorialScript : public eng::Component {
  MMA_COMPONENT(TutorialScript)
  void Tutorial_Jab();
  void TutorialHooks();
  void Tutorial_UpperCut();
  void TutorialBodyPunches();
  void RecieveResult_Moevemnt_Backward_1();
  void RecieveResult_Moevemnt_Backward_1_BIG();
  void SendEndOfDodingEvent();
  void RecievesBlocks();
  void Reset_Rage_Event();
  // Hooks of the grappling contests and the critical-event knock-down.
  void FreezeTutorial_TakeDown();
  void FreezeTutorial_Clinch();
  void EndOf_Clinch_Event_Tutorial();
  void END_Ground();
  void FreezeGround_bottom_Clinch_Hints();
  void CriticalEventEnd2();
  // Hook of a landed takedown.
  void FreezeTutorial_Ground_PunchesHints();
};
