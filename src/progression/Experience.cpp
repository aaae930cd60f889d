/*
 * Reads the stored total once, at start; later changes are not redrawn here.
 */
#include "progression/Experience.h"

#include "fighters/GameKeys.h"
#include "platform/PrefStore.h"
#include "progression/CounterText.h"

void Experience::Start() {
  counter_text::Show(gameObject(), std::to_string(eng::Prefs::GetInt(mma::keys::pref::Experience)));
}

MMA_REGISTER_COMPONENT(Experience) {}
