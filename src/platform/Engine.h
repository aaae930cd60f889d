#pragma once
// Everything a component needs of the engine core.
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
