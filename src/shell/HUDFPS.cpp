/*
 * Update sums one rate per frame and, when the window's time has run out, turns the mean into text
 * and colour and opens a new window. Refresh runs beside it and raises TestB once a second; Update
 * lowers it after writing, which limits the text but not the colour.
 */
#include "shell/HUDFPS.h"

#include <cstdio>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Time.h"

void HUDFPS::Start() {
  TextCopmponent = GetComponent<eng::Text>();
  timeleft = updateInterval;
  StartRoutine("Refresh", Refresh());
}

eng::Routine HUDFPS::Refresh() {
  for (;;) {
    co_await eng::Wait::Seconds(1);
    TestB = true;
  }
}

void HUDFPS::Update() {
  const float dt = eng::Time::deltaTime();
  // A stopped clock (time scale 0) gives no rate: the window waits instead of summing 0 / 0.
  if (dt <= 0) return;
  timeleft -= dt;
  // Multiplying by the time scale undoes the scaling of dt: at half speed a real 0.02 s frame has
  // dt 0.01, and 0.5 / 0.01 gives the real 50.
  accum += eng::Time::timeScale() / dt;
  ++frames;
  if (timeleft > 0) return;
  // This is the mean of the frame rates, not frames over time: frames of 0.01 s and 0.03 s give
  // about 66.7, not 50.
  const float rate = accum / static_cast<float>(frames);
  if (TextCopmponent) {
    if (TestB) {
      std::snprintf(label_, sizeof label_, "%.2f FPS", static_cast<double>(rate));
      TextCopmponent->text = label_;
      TestB = false;
    }
    if (rate < 10) {
      TextCopmponent->color = eng::Color(1, 0, 0, 1);
    } else if (rate < 30) {
      TextCopmponent->color = eng::Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1);
    } else {
      TextCopmponent->color = eng::Color(0, 1, 0, 1);
    }
  }
  accum = 0;
  frames = 0;
  timeleft = updateInterval;
}

MMA_REGISTER_COMPONENT(HUDFPS) {
  b.Field("updateInterval", &HUDFPS::updateInterval)
      .Field("accum", &HUDFPS::accum)
      .Field("frames", &HUDFPS::frames)
      .Field("timeleft", &HUDFPS::timeleft)
      .Field("TextCopmponent", &HUDFPS::TextCopmponent)
      .Field("TestB", &HUDFPS::TestB);
}
