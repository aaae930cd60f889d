/*
 * Registers the component with no fields or methods to bind.
 */
#include "shell/OpponentDisconnectScript.h"

MMA_REGISTER_COMPONENT(OpponentDisconnectScript) {}
