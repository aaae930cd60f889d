/*
 * Runs one world through a chain of scenes and checks that looping music is kept, dropped and
 * started again as each scene asks. RegisterScenes builds scenes that differ only in their music
 * flag, Enter switches between them, and MusicStarts reads the audio history. The steps depend on
 * each other: the object found in the first menu is compared by pointer in the second.
 */
#include "shell/MusicBetweenScenes.h"

#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace {

using eng::Prefs;

void RegisterScenes() {
  static const bool once = [] {
    auto scene = [](bool music) {
      return [music](eng::World& w) {
        // Fields first, as a scene's data sets them, then the object wakes.
        eng::GameObject* o = w.CreateObject("Music");
        o->SetActive(false);
        auto* m = o->AddComponent<MusicBetweenScenes>();
        m->MusicLoopSceneBool = music;
        m->InstantiateGO = eng::Resources::Load("Shell/LoopSound");
        o->SetActive(true);
      };
    };
    eng::World::RegisterScene("MenuA", scene(true));
    eng::World::RegisterScene("MenuB", scene(true));
    eng::World::RegisterScene("NoMusic", scene(false));
    return true;
  }();
  (void)once;
}

// The history is not cleared during the test, so this is a running total: 1 after the first menu,
// still 1 after the second, 2 after the return from the silent scene.
int MusicStarts() {
  int n = 0;
  for (const eng::AudioPlay& p : eng::Audio::History()) n += p.clip == "Menu Music" ? 1 : 0;
  return n;
}

void Enter(eng::World& w, const char* scene) {
  w.LoadScene(scene);
  w.Step(1 / 60.0f);
  w.Step(1 / 60.0f);
}

TEST(MusicBetweenScenes, OneMusicAcrossMenusRemovedByASceneWithoutAndMutedBySetting) {
  Prefs::DeleteAll();
  RegisterScenes();
  eng::World world;
  world.LoadSceneNow("MenuA");
  world.Step(1 / 60.0f);
  eng::GameObject* music = world.Find(MusicBetweenScenes::kMusicObject);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(MusicStarts(), 1);

  Enter(world, "MenuB");
  EXPECT_EQ(world.Find(MusicBetweenScenes::kMusicObject), music) << "kept, not restarted";
  EXPECT_EQ(MusicStarts(), 1);
  EXPECT_TRUE(music->GetComponent<eng::AudioSource>()->isPlaying());

  Enter(world, "NoMusic");
  EXPECT_EQ(world.Find(MusicBetweenScenes::kMusicObject), nullptr);

  // Stored before the scene is entered, so the new music object finds it on starting. Muting
  // doesn't prevent the start, which is why the total still rises to 2.
  Prefs::SetInt("Options_MusicSetting", 1);
  Enter(world, "MenuA");
  eng::GameObject* again = world.Find(MusicBetweenScenes::kMusicObject);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->GetComponent<eng::AudioSource>()->mute);
  EXPECT_EQ(MusicStarts(), 2);
}

}  // namespace
