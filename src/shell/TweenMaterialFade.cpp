/*
 * Registers the component with an empty body, so no fields or methods.
 */
#include "shell/TweenMaterialFade.h"

MMA_REGISTER_COMPONENT(TweenMaterialFade) {}
