#include "shell/UI_Sequence.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"

void UI_Sequence::Awake() {
  if (SequenceOnStart) BlizzardFunc();
}

void UI_Sequence::BlizzardFunc() {
  gameObject()->SetActive(true);
  CounterInt = 0;
  Timer = 0;
  if (auto* animator = GetComponent<eng::Animator>()) animator->SetTrigger("Clicked");
}

MMA_REGISTER_COMPONENT(UI_Sequence) {
  b.Field("SequenceOnStart", &UI_Sequence::SequenceOnStart)
      .Field("CounterInt", &UI_Sequence::CounterInt)
      .Field("Timer", &UI_Sequence::Timer)
      .Field("Do_Not_Disable_It", &UI_Sequence::Do_Not_Disable_It)
      .Field("LoopBool", &UI_Sequence::LoopBool);
  b.Method("BlizzardFunc", &UI_Sequence::BlizzardFunc);
}
