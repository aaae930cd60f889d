/*
 * Checks that a one-shot sound takes over the audio source on its own object, even while that
 * source is looping another clip, and that the random variant plays only clips from its list.
 */
#include "shell/PlaySingleAudio.h"

#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/World.h"

namespace {

TEST(PlaySingleAudio, PlaysItsClipOnceOnItsOwnSourceCuttingOffTheLoop) {
  eng::World world(1);
  eng::GameObject* o = world.CreateObject("Sound");
  auto* source = o->AddComponent<eng::AudioSource>();
  auto* sound = o->AddComponent<PlaySingleAudio>();
  const eng::AudioClip* crowd = eng::AudioClips::Add("Test/Crowd", 8);
  const eng::AudioClip* thud = eng::AudioClips::Add("Test/Thud", 0.5f);
  source->clip = crowd;
  source->loop = true;
  source->Play();
  sound->SoundFile = thud;
  sound->SucessSound();
  EXPECT_FALSE(source->loop);
  EXPECT_EQ(source->playingClip(), thud);
  EXPECT_TRUE(source->isPlaying());

  sound->soundFiles = {crowd, thud};
  // The draw is random, so each round checks only membership in the list; a fixed order can't be
  // expected.
  for (int i = 0; i < 10; ++i) {
    sound->SucessSoundRandom();
    EXPECT_TRUE(source->playingClip() == crowd || source->playingClip() == thud);
  }
  sound->soundFiles.clear();
  sound->SucessSoundRandom();  // nothing to draw from: nothing happens
}

}  // namespace
