#include "match/Health.h"

#include "match/HealthManager.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace mma {

void Health::Start() {
  if (eng::GameObject* o = gameObject()->world().FindWithTag("HealthManager")) {
    healthManager = o->GetComponent<HealthManager>();
  }
  if (!healthManager) {
    // Without a manager there is no health to read; keep the object rather than remove it.
    eng::Log::Warning("Health on " + gameObject()->name + ": no HealthManager in the scene");
    SetEnabled(false);
    return;
  }
  health = healthManager->healthOverride;
}

void Health::Update() {
  if (health <= 0) gameObject()->world().Destroy(gameObject());
}

MMA_REGISTER_COMPONENT(Health) { b.Field("healthManager", &Health::healthManager).Field("health", &Health::health); }

}  // namespace mma
