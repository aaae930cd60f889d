#include "shell/PersistAcrossScenes.h"

MMA_REGISTER_COMPONENT(PersistAcrossScenes) { b.Field("fpsHUD", &PersistAcrossScenes::fpsHUD); }
