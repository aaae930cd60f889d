/*
 * Registers a component that exposes no fields or methods to layouts.
 */
#include "shell/ActivatePixelLightCount.h"

MMA_REGISTER_COMPONENT(ActivatePixelLightCount) {}
