/*
 * Registers the component with no fields or methods to bind.
 */
#include "shell/MyClipDistance.h"

MMA_REGISTER_COMPONENT(MyClipDistance) {}
