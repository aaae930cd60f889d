/*
 * Registers the component with no fields or methods to bind.
 */
#include "shell/PlayerInstantiateScript.h"

MMA_REGISTER_COMPONENT(PlayerInstantiateScript) {}
