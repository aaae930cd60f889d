/*
 * Exposes healthOverride as data; Health copies it once, at its start.
 */
#include "match/HealthManager.h"

namespace mma {

MMA_REGISTER_COMPONENT(HealthManager) { b.Field("healthOverride", &HealthManager::healthOverride); }

}  // namespace mma
