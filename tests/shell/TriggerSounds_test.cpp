#include "shell/TriggerSounds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace {

// The winner's celebration punch of the fighters' controller carries the grunt's event: one grunt
// per punch, laid over the source as a one-shot.
TEST(TriggerSounds, TheCelebrationPunchGruntsOnce) {
  eng::World world;
  eng::GameObject* fighter = world.Instantiate(*eng::Resources::Load("Rigs/Fighter"));
  fighter->AddComponent<eng::AudioSource>();
  auto* sounds = fighter->AddComponent<TriggerSounds>();
  sounds->AhSound = eng::AudioClips::Find("Fighter Grunt");
  ASSERT_NE(sounds->AhSound, nullptr);
  world.Step(1 / 60.0f);
  eng::Audio::ClearHistory();
  fighter->GetComponent<eng::Animator>()->SetTrigger("CelebrationPunch");
  for (int i = 0; i < 120; ++i) world.Step(1 / 60.0f);
  const auto& history = eng::Audio::History();
  const auto grunts = std::count_if(history.begin(), history.end(), [](const eng::AudioPlay& p) {
    return p.clip == "Fighter Grunt" && p.oneShot;
  });
  EXPECT_EQ(grunts, 1);
}

}  // namespace
