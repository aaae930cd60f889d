#include "progression/ResetSaveData.h"

#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "progression/CreateNewPlayer.h"

void ResetSaveData::Start() {
  eng::SaveFiles::DeleteAll();
  eng::Prefs::DeleteAll();
}

MMA_REGISTER_COMPONENT(ResetSaveData) { b.Field("Create_Script", &ResetSaveData::Create_Script); }
