/*
 * Awake looks the music object up by name and then removes, keeps or creates it, so the scenes
 * share it without passing a reference.
 */
#include "shell/MusicBetweenScenes.h"

#include "fighters/GameKeys.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/World.h"

void MusicBetweenScenes::Awake() {
  eng::World& world = gameObject()->world();
  eng::GameObject* music = world.Find(kMusicObject);
  if (!MusicLoopSceneBool) {
    if (music) world.Destroy(music);
    return;
  }
  if (!music && InstantiateGO) {
    music = world.Instantiate(*InstantiateGO, transform().position(), transform().rotation());
    // Later scenes search for exactly this name; under another one they would not find the object
    // and would start a second.
    music->name = kMusicObject;
    world.DontDestroyOnLoad(music);
  }
  // Only the value 1 mutes; no other value unmutes a source here.
  if (music && eng::Prefs::GetInt(mma::keys::pref::Options_MusicSetting) == 1) {
    if (auto* source = music->GetComponent<eng::AudioSource>()) source->mute = true;
  }
}

MMA_REGISTER_COMPONENT(MusicBetweenScenes) {
  b.Field("MusicLoopSceneBool", &MusicBetweenScenes::MusicLoopSceneBool)
      .Field("InstantiateGO", &MusicBetweenScenes::InstantiateGO);
}
