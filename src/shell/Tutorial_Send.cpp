/*
 * Turns the word carried by an animation event into a call of the matching check on
 * TutorialScript. Both entry points first resolve the script through Tutorial() and drop the event
 * when that yields null. Movement words go through a table with a small-step and a big-step
 * column, and SecondStageBool picks the column at the moment of the event.
 */
#include "shell/Tutorial_Send.h"

#include "shell/TutorialScript.h"

MMA_REGISTER_COMPONENT(Tutorial_Send) {
  b.Field("TutorialBool", &Tutorial_Send::TutorialBool)
      .Field("TutorialGO", &Tutorial_Send::TutorialGO)
      .Field("SecondStageBool", &Tutorial_Send::SecondStageBool);
  b.Method("Tutorial_Send_MoveString", &Tutorial_Send::Tutorial_Send_MoveString)
      .Method("Tutorial_Send_PunchString", &Tutorial_Send::Tutorial_Send_PunchString);
}

TutorialScript* Tutorial_Send::Tutorial() const {
  if (!TutorialBool || !TutorialGO) return nullptr;
  return TutorialGO->GetComponent<TutorialScript>();
}

void Tutorial_Send::Tutorial_Send_MoveString(const std::string& MoveString) {
  TutorialScript* t = Tutorial();
  if (!t) return;
  using Check = void (TutorialScript::*)();
  struct Step {
    const char* word;
    Check small, big;
  };
  static constexpr Step kSteps[] = {
      {"Forward", &TutorialScript::RecieveResult_Moevemnt_Forward_1,
       &TutorialScript::RecieveResult_Moevemnt_Forward_1_BIG},
      {"Backward", &TutorialScript::RecieveResult_Moevemnt_Backward_1,
       &TutorialScript::RecieveResult_Moevemnt_Backward_1_BIG},
      {"Right", &TutorialScript::RecieveResult_Moevemnt_Right_1, &TutorialScript::RecieveResult_Moevemnt_Right_1_BIG},
      {"Left", &TutorialScript::RecieveResult_Moevemnt_Left_1, &TutorialScript::RecieveResult_Moevemnt_Left_1_BIG},
  };
  // Matching is exact and case-sensitive, and an unknown word calls nothing. The words differ, so
  // at most one row fires: "Left" with SecondStageBool set calls only
  // RecieveResult_Moevemnt_Left_1_BIG.
  for (const Step& s : kSteps) {
    if (MoveString == s.word) (t->*(SecondStageBool ? s.big : s.small))();
  }
}

void Tutorial_Send::Tutorial_Send_PunchString(const std::string& PunchString) {
  TutorialScript* t = Tutorial();
  if (!t) return;
  if (PunchString == "Jab") t->Tutorial_Jab();
  if (PunchString == "Hook") t->TutorialHooks();
  if (PunchString == "Uppercut") t->Tutorial_UpperCut();
  if (PunchString == "BodyPunch") t->TutorialBodyPunches();
}
