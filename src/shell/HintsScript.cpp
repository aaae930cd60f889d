#include "shell/HintsScript.h"

#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"

void HintsScript::ShowNewHints() {
  eng::Log::Info("YEH HINTS");
  // Compared before the step, so a stored index at the top of the range cannot wrap.
  const int last = eng::Prefs::GetInt("HintsText");
  const int index = last < 0 || last >= static_cast<int>(HintsList.size()) - 1 ? 0 : last + 1;
  if (Hints_Text && !HintsList.empty()) Hints_Text->text = HintsList[index];
  eng::Prefs::SetInt("HintsText", index);
}

MMA_REGISTER_COMPONENT(HintsScript) {
  b.Field("HintsList", &HintsScript::HintsList).Field("Hints_Text", &HintsScript::Hints_Text);
  b.Method("ShowNewHints", &HintsScript::ShowNewHints);
}
