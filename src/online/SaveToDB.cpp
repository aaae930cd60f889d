#include "online/SaveToDB.h"

#include "online/UploadDB.h"
#include "platform/PrefStore.h"
#include "platform/World.h"

void SaveToDB::SaveThenLoadScene(std::string SceneName) {
  if (eng::Prefs::GetInt("_ChangedData") == 1) {
    if (udb) {
      udb->sceneToLoad = SceneName;
      udb->saveLoadScene = true;
      udb->UpdateDB();
    }
    eng::Prefs::SetInt("_ChangedData", 0);
  }
  gameObject()->world().LoadScene(SceneName);
}

MMA_REGISTER_COMPONENT(SaveToDB) {
  b.Field("udb", &SaveToDB::udb);
  b.Method("SaveThenLoadScene", &SaveToDB::SaveThenLoadScene);
}
