/*
 * Reads the pool from the preference at start and on each spend, then draws it through Render; the
 * fields hold just the last drawn text.
 */
#include "progression/GlobalPermanentBoost.h"

#include "platform/PrefStore.h"
#include "progression/CounterText.h"

void GlobalPermanentBoost::Render(int value) {
  PermanentBoostsString = std::to_string(value);
  StringINt = static_cast<int>(PermanentBoostsString.size());
  showPermanentBoosts = counter_text::Group(PermanentBoostsString);
  counter_text::Show(gameObject(), showPermanentBoosts);
}

void GlobalPermanentBoost::Start() { Render(eng::Prefs::GetInt(kKey)); }

// FirstTimeCareer adds to the pool directly in the preference; since the balance is read afresh
// here, such additions are kept when boosts are spent.
void GlobalPermanentBoost::CalcPermanentBoosts(int PermanentBoosts_Cost) {
  PermanentBoostsString.clear();
  showPermanentBoosts.clear();
  const int value = eng::Prefs::GetInt(kKey) - PermanentBoosts_Cost;
  eng::Prefs::SetInt(kKey, value);
  Render(value);
}

MMA_REGISTER_COMPONENT(GlobalPermanentBoost) {
  b.Field("PermanentBoostsString", &GlobalPermanentBoost::PermanentBoostsString)
      .Field("StringINt", &GlobalPermanentBoost::StringINt)
      .Field("showPermanentBoosts", &GlobalPermanentBoost::showPermanentBoosts);
  b.Method("CalcPermanentBoosts", &GlobalPermanentBoost::CalcPermanentBoosts);
}
