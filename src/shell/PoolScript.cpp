/*
 * Binds the object list as a field and adds no behaviour.
 */
#include "shell/PoolScript.h"

MMA_REGISTER_COMPONENT(PoolScript) { b.Field("PooledGO", &PoolScript::PooledGO); }
