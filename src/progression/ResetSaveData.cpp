#include "progression/ResetSaveData.h"

#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "progression/CreateNewPlayer.h"

void ResetSaveData::Start() {
#ifdef MMA_DEV_CONTROLS
  eng::SaveFiles::DeleteAll();
  eng::Prefs::DeleteAll();
  eng::Log::Info("Save data reset: every save file and every preference deleted");
#else
  // A player's progress is never wiped by a scene opening: the reset is a developer tool.
  eng::Log::Warning("Save data reset is a developer tool; nothing deleted");
#endif
}

MMA_REGISTER_COMPONENT(ResetSaveData) { b.Field("Create_Script", &ResetSaveData::Create_Script); }
