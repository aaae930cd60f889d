/*
 * Awake decides whether this object stays, and only the one that stays registers a scene listener,
 * which refreshes the display after each load. A surplus copy leaves listener_ at 0, so its
 * OnDestroy has nothing to remove.
 */
#include "shell/PersistAcrossScenes.h"

#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Transform.h"
#include "platform/World.h"

void PersistAcrossScenes::Awake() {
  eng::World& world = gameObject()->world();
  if (world.FindGameObjectsWithTag("FPS").size() >= 2) {
    world.Destroy(gameObject());
    return;
  }
  world.DontDestroyOnLoad(gameObject());
  // The callback holds a bare this, so OnDestroy must remove it before the component goes away.
  listener_ = world.AddSceneLoadedListener([this](const std::string&) { OnSceneLoaded(); });
}

void PersistAcrossScenes::OnDestroy() {
  if (listener_) gameObject()->world().RemoveSceneLoadedListener(listener_);
  listener_ = 0;
}

void PersistAcrossScenes::OnSceneLoaded() {
  if (destroyed()) return;
  eng::Transform& t = transform();
  if (t.childCount() == 0) return;
  eng::GameObject* first = t.GetChild(0)->gameObject();
  first->SetActive(true);
  fpsHUD = first;
  // Under this name the child shows only for the setting value 2; under other names it stays on.
  if (gameObject()->name == "FPS_CounterGO")
    first->SetActive(eng::Prefs::GetInt(mma::keys::pref::Options_FPSSettings) == 2);
}

MMA_REGISTER_COMPONENT(PersistAcrossScenes) {
  b.Field("fpsHUD", &PersistAcrossScenes::fpsHUD);
  b.Method("OnSceneLoaded", &PersistAcrossScenes::OnSceneLoaded);
}
