/*
 * Rereads the stored gold on each call, so presses add up: 200, 350, 500.
 */
#include "progression/AddGold.h"

#include "fighters/GameKeys.h"
#include "platform/PrefStore.h"

void AddGold::AddGoldFunc() {
  eng::Prefs::SetInt(mma::keys::pref::Gold, eng::Prefs::GetInt(mma::keys::pref::Gold) + 150);
}

MMA_REGISTER_COMPONENT(AddGold) { b.Method("AddGoldFunc", &AddGold::AddGoldFunc); }
