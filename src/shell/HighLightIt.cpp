/*
 * HighLigtIt tints the image and restarts the timer. Update counts only while StartBool is set
 * and, once the timer passes endtimeF, puts the alpha back to 0 in a single step. On an object
 * without an image only the timer runs.
 */
#include "shell/HighLightIt.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Time.h"

namespace {
constexpr float kGreen = 255.0f / 255.0f, kBlue = 44.0f / 255.0f;
}

void HighLightIt::HighLigtIt() {
  if (auto* image = GetComponent<eng::Image>()) image->color = eng::Color(0, kGreen, kBlue, 60.0f / 255.0f);
  timerF = 0;
  StartBool = true;
}

void HighLightIt::Update() {
  if (!StartBool) return;
  timerF += eng::Time::deltaTime();
  if (timerF <= endtimeF) return;
  StartBool = false;
  timerF = 0;
  if (auto* image = GetComponent<eng::Image>()) image->color = eng::Color(0, kGreen, kBlue, 0);
}

MMA_REGISTER_COMPONENT(HighLightIt) {
  b.Field("timerF", &HighLightIt::timerF).Field("endtimeF", &HighLightIt::endtimeF).Field("StartBool", &HighLightIt::StartBool);
  b.Method("HighLigtIt", &HighLightIt::HighLigtIt);
}
