/*
 * Registers the component with no fields or methods to bind.
 */
#include "shell/RepairScript.h"

MMA_REGISTER_COMPONENT(RepairScript) {}
