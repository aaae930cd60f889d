/*
 * Leaves a scene either directly or by way of an upload, depending on the pending-change flag, the
 * sync component and the active scene.
 */
#include "online/SaveToDB.h"

#include "fighters/GameKeys.h"
#include "online/UploadDB.h"
#include "platform/PrefStore.h"
#include "platform/World.h"

void SaveToDB::SaveThenLoadScene(std::string SceneName) {
  eng::World& world = gameObject()->world();
  if (eng::Prefs::GetInt(mma::keys::pref::ChangedData) != 1 || !udb || !UploadDB::SyncsIn(world.ActiveSceneName())) {
    world.LoadScene(SceneName);
    return;
  }
  // Target and flag are set before UpdateDB starts, so the sync has them whenever it finishes.
  udb->sceneToLoad = SceneName;
  udb->saveLoadScene = true;
  udb->UpdateDB();
}

MMA_REGISTER_COMPONENT(SaveToDB) {
  b.Field("udb", &SaveToDB::udb);
  b.Method("SaveThenLoadScene", &SaveToDB::SaveThenLoadScene);
}
