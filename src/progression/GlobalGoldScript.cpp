/*
 * The preference holds the balance and the fields just its last drawn text, so code that changes
 * the gold directly must ask for a redraw.
 */
#include "progression/GlobalGoldScript.h"

#include "platform/PrefStore.h"
#include "progression/CounterText.h"

void GlobalGoldScript::Render(int value) {
  GoldString = std::to_string(value);
  StringINt = static_cast<int>(GoldString.size());
  showGold = counter_text::Group(GoldString);
  counter_text::Show(gameObject(), showGold);
}

void GlobalGoldScript::Start() { Render(eng::Prefs::GetInt(kKey)); }

// FirstTimeCareer calls this with 0 after paying a reward. A negative cost would add gold.
void GlobalGoldScript::CalcGold(int Gold_Cost) {
  GoldString.clear();
  showGold.clear();
  const int value = eng::Prefs::GetInt(kKey) - Gold_Cost;
  eng::Prefs::SetInt(kKey, value);
  Render(value);
}

MMA_REGISTER_COMPONENT(GlobalGoldScript) {
  b.Field("GoldString", &GlobalGoldScript::GoldString)
      .Field("StringINt", &GlobalGoldScript::StringINt)
      .Field("showGold", &GlobalGoldScript::showGold);
  b.Method("CalcGold", &GlobalGoldScript::CalcGold);
}
