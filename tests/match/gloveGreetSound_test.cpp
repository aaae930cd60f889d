/*
 * Calls the greeting method by its name as a string and expects the component's own clip on its
 * assigned source, so renaming the method breaks such callers.
 */
#include "match/gloveGreetSound.h"

#include <gtest/gtest.h>

#include "platform/AudioSource.h"
#include "platform/World.h"

namespace {

TEST(gloveGreetSound, PlaysTheGloveTouchOnItsSource) {
  eng::World world(1);
  eng::GameObject* fighter = world.CreateObject("Player1");
  auto* source = fighter->AddComponent<eng::AudioSource>();
  auto* greet = fighter->AddComponent<mma::gloveGreetSound>();
  greet->ThisAudioSource = source;
  greet->GloveGreetSound = eng::AudioClips::Add("GloveTest/GloveTouch", 0.5f);
  ASSERT_TRUE(greet->Call("PlayGreetGloveGround"));
  EXPECT_EQ(source->playingClip(), greet->GloveGreetSound);
}

}  // namespace
