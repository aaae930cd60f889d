/*
 * Logs first, then asks the world to destroy the object carrying this component.
 */
#include "shell/DestroySelf.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

void DestroySelf::Start() {
  eng::Log::Info("Destroying Object");
  gameObject()->world().Destroy(gameObject());
}

MMA_REGISTER_COMPONENT(DestroySelf) {}
