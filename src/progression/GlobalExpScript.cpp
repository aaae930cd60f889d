/*
 * Keeps no balance of its own: start and spend both read the preference and end in Render, which
 * fills the text fields and the display.
 */
#include "progression/GlobalExpScript.h"

#include "platform/PrefStore.h"
#include "progression/CounterText.h"

void GlobalExpScript::Render(int value) {
  SilverString = std::to_string(value);
  StringINt = static_cast<int>(SilverString.size());
  showSilver = counter_text::Group(SilverString);
  counter_text::Show(gameObject(), showSilver);
}

void GlobalExpScript::Start() { Render(eng::Prefs::GetInt(kKey)); }

// Writes the new balance without testing it, so a cost above the balance stores a negative number.
void GlobalExpScript::CalcSilver(int Silver_Cost) {
  SilverString.clear();
  showSilver.clear();
  const int value = eng::Prefs::GetInt(kKey) - Silver_Cost;
  eng::Prefs::SetInt(kKey, value);
  Render(value);
}

MMA_REGISTER_COMPONENT(GlobalExpScript) {
  b.Field("SilverString", &GlobalExpScript::SilverString)
      .Field("StringINt", &GlobalExpScript::StringINt)
      .Field("showSilver", &GlobalExpScript::showSilver);
  b.Method("CalcSilver", &GlobalExpScript::CalcSilver);
}
