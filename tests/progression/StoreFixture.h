#pragma once
// Small builders for the store and boost tests: texts, sound objects and fighters in a test world.
#include <string>

#include "fighters/FighterStats.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "shell/PlaySingleAudio.h"

namespace store_test {

inline eng::Text* MakeText(eng::World& world, const std::string& name) {
  return world.CreateObject(name)->AddComponent<eng::Text>();
}

// An object whose PlaySingleAudio plays "Beep" on its own source.
inline eng::GameObject* AddSound(eng::GameObject* object) {
  object->AddComponent<eng::AudioSource>();
  object->AddComponent<PlaySingleAudio>()->SoundFile = eng::AudioClips::Add("Beep", 0.25f);
  return object;
}

// How many sounds the named object has started.
inline int SoundsFrom(const std::string& source) {
  int n = 0;
  for (const eng::AudioPlay& p : eng::Audio::History()) n += p.source == source;
  return n;
}

inline FighterStats* MakeFighter(eng::World& world, const std::string& name, float stat) {
  auto* f = world.CreateObject(name)->AddComponent<FighterStats>();
  f->Name = name;
  f->Health = f->Stamina = f->Power = f->Defense = f->Speed = stat;
  return f;
}

// The object at a path from a root object, shown or hidden.
inline eng::GameObject* FindAny(eng::World& world, const std::string& path) {
  const std::size_t slash = path.find('/');
  eng::GameObject* root = world.Find(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  eng::Transform* t = root->transform().Find(path.substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}

inline void ClearStores() {
  eng::SaveFiles::DeleteAll();
  eng::Prefs::DeleteAll();
}

}  // namespace store_test
