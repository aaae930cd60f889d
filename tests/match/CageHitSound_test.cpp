/*
 * Drops a box onto the cage once for each of several tags and counts the thuds in the audio
 * history: one for the two body tags, none for the others.
 */
#include "match/CageHitSound.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "shell/PlaySingleAudio.h"

namespace {

TEST(CageHitSound, ThudsOnlyForTheFightersBodies) {
  eng::World world(1);
  eng::GameObject* cage = world.CreateObject("Cage");
  cage->AddComponent<eng::BoxCollider>()->size = {1, 2, 1};
  cage->AddComponent<eng::AudioSource>()->playOnAwake = false;
  cage->AddComponent<PlaySingleAudio>()->SoundFile = eng::AudioClips::Add("CageTest/Thud", 0.4f);
  cage->AddComponent<mma::CageHitSound>();

  struct Case {
    const char* tag;
    bool thud;
  };
  const Case cases[] = {{"BodyP1", true}, {"BodyP2", true}, {"Untagged", false}, {"Player1", false}};
  float x = 10;
  for (const Case& c : cases) {
    // The history outlives a case, so it is emptied to keep the count to the current body.
    eng::Audio::ClearHistory();
    // A falling body dropped onto the cage from above.
    eng::GameObject* body = world.CreateObject(std::string("Body ") + c.tag);
    body->tag = c.tag;
    body->transform().SetPosition({0, 1.6f, 0});
    body->AddComponent<eng::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    body->AddComponent<eng::Rigidbody>();
    for (int f = 0; f < 30; ++f) world.Step(1.0f / 60.0f);
    int thuds = 0;
    for (const eng::AudioPlay& p : eng::Audio::History()) thuds += p.clip == "CageTest/Thud";
    // The body has 0.35 to fall, from its underside at 1.35 to the cage top at 1; lying there for
    // the remaining frames must not add a second thud.
    EXPECT_EQ(thuds, c.thud ? 1 : 0) << c.tag;
    // Taken off the cage before it is destroyed, then one step lets the removal finish before the
    // next body falls.
    body->transform().SetPosition({x += 10, 0, 0});
    world.Destroy(body);
    world.Step(1.0f / 60.0f);
  }
}

}  // namespace
