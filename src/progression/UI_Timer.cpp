/*
 * Keeps a number and writes it to its own object's text, either ticking by itself from 10 or
 * waiting at 5 for UI_Training_Sequence to lower it.
 */
#include "progression/UI_Timer.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "progression/CounterText.h"

void UI_Timer::Start() {
  if (Main_MenuBool) {
    Counter = 10;
    ShowCounter();
    StartRoutine("Countdown", Countdown());
  } else {
    StartSeq();
  }
}

void UI_Timer::StartSeq() {
  Counter = 5;
  ShowCounter();
}

void UI_Timer::ShowCounter() { counter_text::Show(gameObject(), std::to_string(Counter)); }

eng::Routine UI_Timer::Countdown() {
  for (int step = 1; step <= 10; ++step) {
    co_await eng::Wait::Seconds(1.0f);
    --Counter;
    // The tenth tick brings Counter to 0 but shows an empty text, so "0" never appears.
    if (step == 10) {
      counter_text::Show(gameObject(), "");
    } else {
      ShowCounter();
    }
  }
}

MMA_REGISTER_COMPONENT(UI_Timer) {
  b.Field("Counter", &UI_Timer::Counter).Field("Main_MenuBool", &UI_Timer::Main_MenuBool);
  b.Method("StartSeq", &UI_Timer::StartSeq);
}
