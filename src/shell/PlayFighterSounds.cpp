/*
 * Registers the component with no fields or methods to bind.
 */
#include "shell/PlayFighterSounds.h"

MMA_REGISTER_COMPONENT(PlayFighterSounds) {}
