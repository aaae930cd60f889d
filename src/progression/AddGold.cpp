#include "progression/AddGold.h"

#include "platform/PrefStore.h"

void AddGold::AddGoldFunc() { eng::Prefs::SetInt("Gold", eng::Prefs::GetInt("Gold") + 150); }

MMA_REGISTER_COMPONENT(AddGold) { b.Method("AddGoldFunc", &AddGold::AddGoldFunc); }
