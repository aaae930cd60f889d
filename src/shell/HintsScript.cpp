#include "shell/HintsScript.h"

#include <algorithm>

#include "fighters/GameKeys.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "shell/Rotation.h"

namespace pref = mma::keys::pref;

void HintsScript::Start() {
  // Room for the longest hint, so showing one between rounds allocates nothing.
  size_t longest = 0;
  for (const std::string& h : HintsList) longest = std::max(longest, h.size());
  if (Hints_Text) Hints_Text->text.reserve(longest);
  // An absent position reads as 0: stored now, the first hint of a fresh install adds no key mid-fight.
  if (!eng::Prefs::HasKey(pref::HintsText)) eng::Prefs::SetInt(pref::HintsText, 0);
}

void HintsScript::ShowNewHints() {
  eng::Log::Info("YEH HINTS");
  const int index = NextRotatingIndex(pref::HintsText, static_cast<int>(HintsList.size()));
  if (Hints_Text && index >= 0) Hints_Text->text = HintsList[static_cast<size_t>(index)];
}

MMA_REGISTER_COMPONENT(HintsScript) {
  b.Field("HintsList", &HintsScript::HintsList).Field("Hints_Text", &HintsScript::Hints_Text);
  b.Method("ShowNewHints", &HintsScript::ShowNewHints);
}
