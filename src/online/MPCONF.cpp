/*
 * Keeps a single object alive across scenes and sets both lobby login marks to 0 at its start and
 * whenever the app quits, pauses or loses focus.
 */
#include "online/MPCONF.h"

#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/World.h"

void MPCONF::Awake() {
  eng::World& world = gameObject()->world();
  for (MPCONF* other : world.FindObjectsOfType<MPCONF>(true)) {
    if (other != this && !other->gameObject()->destroyed()) {
      // Leaves before EndRun, so re-entering the lobby does not clear the marks of a running
      // session.
      world.Destroy(gameObject());
      return;
    }
  }
  world.DontDestroyOnLoad(gameObject());
  EndRun();
}

void MPCONF::EndRun() {
  eng::Prefs::Batch([] {
    eng::Prefs::SetInt(mma::keys::pref::MP_WelcomeBack, 0);
    eng::Prefs::SetInt(mma::keys::pref::MP_Connected, 0);
  });
}

void MPCONF::OnApplicationQuit() { EndRun(); }
void MPCONF::OnApplicationPause(bool paused) {
  if (paused) EndRun();
}
void MPCONF::OnApplicationFocus(bool focused) {
  if (!focused) EndRun();
}

MMA_REGISTER_COMPONENT(MPCONF) {}
