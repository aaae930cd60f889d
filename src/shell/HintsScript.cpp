#include "shell/HintsScript.h"

#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"

void HintsScript::ShowNewHints() {
  eng::Log::Info("YEH HINTS");
  int index = eng::Prefs::GetInt("HintsText") + 1;
  if (index < 0 || index >= static_cast<int>(HintsList.size())) index = 0;
  if (Hints_Text && !HintsList.empty()) Hints_Text->text = HintsList[index];
  eng::Prefs::SetInt("HintsText", index);
}

MMA_REGISTER_COMPONENT(HintsScript) {
  b.Field("HintsList", &HintsScript::HintsList).Field("Hints_Text", &HintsScript::Hints_Text);
  b.Method("ShowNewHints", &HintsScript::ShowNewHints);
}
