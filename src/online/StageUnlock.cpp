/*
 * Holds one flag, registered by name for scene data and other code.
 */
#include "online/StageUnlock.h"

MMA_REGISTER_COMPONENT(StageUnlock) { b.Field("isUnlocked", &StageUnlock::isUnlocked); }
