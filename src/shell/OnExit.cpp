/*
 * Registers the component with no fields or methods to bind.
 */
#include "shell/OnExit.h"

MMA_REGISTER_COMPONENT(OnExit) {}
