#include "shell/TutorialScript.h"

MMA_REGISTER_COMPONENT(TutorialScript) {
  b.Method("FreezeTutorial_Ground_PunchesHints", &TutorialScript::FreezeTutorial_Ground_PunchesHints);
  b.Method("Tutorial_Jab", &TutorialScript::Tutorial_Jab);
  b.Method("TutorialHooks", &TutorialScript::TutorialHooks);
  b.Method("Tutorial_UpperCut", &TutorialScript::Tutorial_UpperCut);
  b.Method("TutorialBodyPunches", &TutorialScript::TutorialBodyPunches);
  b.Method("RecieveResult_Moevemnt_Backward_1", &TutorialScript::RecieveResult_Moevemnt_Backward_1);
  b.Method("RecieveResult_Moevemnt_Backward_1_BIG", &TutorialScript::RecieveResult_Moevemnt_Backward_1_BIG);
  b.Method("SendEndOfDodingEvent", &TutorialScript::SendEndOfDodingEvent);
  b.Method("RecievesBlocks", &TutorialScript::RecievesBlocks);
  b.Method("Reset_Rage_Event", &TutorialScript::Reset_Rage_Event);
  b.Method("FreezeTutorial_TakeDown", &TutorialScript::FreezeTutorial_TakeDown);
  b.Method("FreezeTutorial_Clinch", &TutorialScript::FreezeTutorial_Clinch);
  b.Method("EndOf_Clinch_Event_Tutorial", &TutorialScript::EndOf_Clinch_Event_Tutorial);
  b.Method("END_Ground", &TutorialScript::END_Ground);
  b.Method("FreezeGround_bottom_Clinch_Hints", &TutorialScript::FreezeGround_bottom_Clinch_Hints);
  b.Method("CriticalEventEnd2", &TutorialScript::CriticalEventEnd2);
}

void TutorialScript::Tutorial_Jab() {}

void TutorialScript::TutorialHooks() {}

void TutorialScript::Tutorial_UpperCut() {}

void TutorialScript::TutorialBodyPunches() {}

void TutorialScript::RecieveResult_Moevemnt_Backward_1() {}

void TutorialScript::RecieveResult_Moevemnt_Backward_1_BIG() {}

void TutorialScript::SendEndOfDodingEvent() {}

void TutorialScript::RecievesBlocks() {}

void TutorialScript::Reset_Rage_Event() {}

void TutorialScript::FreezeTutorial_TakeDown() {}

void TutorialScript::FreezeTutorial_Clinch() {}

void TutorialScript::EndOf_Clinch_Event_Tutorial() {}

void TutorialScript::END_Ground() {}

void TutorialScript::FreezeGround_bottom_Clinch_Hints() {}

void TutorialScript::CriticalEventEnd2() {}

void TutorialScript::FreezeTutorial_Ground_PunchesHints() {}
