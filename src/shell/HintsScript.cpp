#include "shell/HintsScript.h"

#include "platform/Log.h"
#include "platform/Text.h"
#include "shell/Rotation.h"

void HintsScript::ShowNewHints() {
  eng::Log::Info("YEH HINTS");
  const int index = NextRotatingIndex("HintsText", static_cast<int>(HintsList.size()));
  if (Hints_Text && index >= 0) Hints_Text->text = HintsList[static_cast<size_t>(index)];
}

MMA_REGISTER_COMPONENT(HintsScript) {
  b.Field("HintsList", &HintsScript::HintsList).Field("Hints_Text", &HintsScript::Hints_Text);
  b.Method("ShowNewHints", &HintsScript::ShowNewHints);
}
