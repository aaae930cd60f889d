#include "progression/Experience.h"

#include "platform/PrefStore.h"
#include "progression/CounterText.h"

void Experience::Start() { counter_text::Show(gameObject(), std::to_string(eng::Prefs::GetInt("Experience"))); }

MMA_REGISTER_COMPONENT(Experience) {}
