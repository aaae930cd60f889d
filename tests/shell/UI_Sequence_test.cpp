/*
 * Plays picture sequences frame by frame at 30 per second and watches the image, the object's
 * visibility and the sounds. Frames come either from a sprite folder, loaded by number, or from a
 * list set beforehand. The fields are set while the object is inactive, since activating it starts
 * the sequence with whatever they hold then.
 */
#include "shell/UI_Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Sprite.h"
#include "platform/World.h"

namespace {

// Frames 0 to 4 and 6 of a folder named with a blank.
void AddFrames() {
  // The gap at 5 is deliberate: loading has to stop there and never reach 6.
  for (int i : {0, 1, 2, 3, 4, 6}) eng::Sprites::Add("Big_Win/Seq" + std::to_string(i));
}

struct Sequence {
  // Declared first because the object below is created in it.
  eng::World world;
  eng::GameObject* o = world.CreateObject("Effect");
  UI_Sequence* seq = nullptr;
  eng::Image* image = nullptr;

  explicit Sequence(bool onStart, bool loop = false, bool keep = false) {
    AddFrames();
    o->SetActive(false);
    image = o->AddComponent<eng::Image>();
    o->AddComponent<eng::AudioSource>();
    seq = o->AddComponent<UI_Sequence>();
    seq->SequenceFolder = "Big Win";
    seq->SequenceOnStart = onStart;
    seq->LoopBool = loop;
    seq->Do_Not_Disable_It = keep;
    seq->LightningBoltSound = eng::AudioClips::Add("Bolt", 0.5f);
    o->SetActive(!onStart ? false : true);
  }
};

TEST(UI_Sequence, LoadsTheFolderUpToTheFirstMissingFrameAndPlaysEverySecondFrameAtThirty) {
  Sequence s(true);
  EXPECT_EQ(s.seq->SequenceFolder, "Big_Win");
  // Frames 0 to 4.
  ASSERT_EQ(s.seq->Sprite_List.size(), 5u);
  EXPECT_TRUE(eng::Audio::History().empty()) << "a sequence that starts itself plays no sound";
  int changes = 0;
  const eng::Sprite* last = nullptr;
  for (int f = 0; f < 10; ++f) {
    s.world.Step(1 / 30.0f);
    // The first picture counts as a change too, as `last` starts out null.
    if (s.image->sprite != last) ++changes, last = s.image->sprite;
  }
  EXPECT_EQ(changes, 5) << "a 0.045 s sequence advances every second frame at 30 per second";
  // Two frames per picture make ten for the five; these four more leave time for the hiding.
  for (int f = 0; f < 4; ++f) s.world.Step(1 / 30.0f);
  EXPECT_FALSE(s.o->activeSelf()) << "hidden after the last frame";
}

TEST(UI_Sequence, BlizzardFuncShowsAHiddenSequenceFromTheStartWithItsSound) {
  Sequence s(false, false, true);
  s.o->SetActive(true);
  s.seq->BlizzardFunc();
  EXPECT_TRUE(s.o->activeSelf());
  ASSERT_FALSE(eng::Audio::History().empty());
  EXPECT_EQ(eng::Audio::History().back().clip, "Bolt");
  // About 1.3 s, well past the ten frames the five pictures need.
  for (int f = 0; f < 40; ++f) s.world.Step(1 / 30.0f);
  EXPECT_TRUE(s.o->activeSelf()) << "held on the last frame";
  EXPECT_EQ(s.image->sprite, s.seq->Sprite_List.back());
  s.o->SetActive(false);
  s.seq->BlizzardFunc();
  EXPECT_TRUE(s.o->activeSelf());
  EXPECT_EQ(s.seq->CounterInt, 0);
}

// Frames from the layout go at 0.1 s: every fourth frame at 30 per second; looping starts over.
TEST(UI_Sequence, LayoutFramesAdvanceEveryFourthFrameAndLoop) {
  eng::World world(1);
  eng::GameObject* o = world.CreateObject("Effect");
  o->SetActive(false);
  auto* image = o->AddComponent<eng::Image>();
  auto* seq = o->AddComponent<UI_Sequence>();
  seq->DontLoadResources = true;
  seq->LoopBool = true;
  seq->SequenceOnStart = true;
  seq->Sprite_List = {eng::Sprites::Add("Layout/A"), eng::Sprites::Add("Layout/B")};
  o->SetActive(true);
  std::vector<int> shownAt;
  const eng::Sprite* last = nullptr;
  for (int f = 1; f <= 17; ++f) {
    world.Step(1 / 30.0f);
    if (image->sprite != last) shownAt.push_back(f), last = image->sprite;
  }
  // Three frames only add up to about 0.1 s and the fourth gets past it, so the pictures come at 4
  // and 8. Starting over costs one frame, which moves the next pair to 13 and 17.
  EXPECT_EQ(shownAt, (std::vector<int>{4, 8, 13, 17})) << "one frame to start over after the last";
  EXPECT_TRUE(o->activeSelf());
}

// Restarting a hidden sequence shows it again from its first frame.
TEST(UI_Sequence, RestartShowsAHiddenSequenceFromItsFirstFrame) {
  eng::World world(1);
  eng::GameObject* o = world.CreateObject("Flash");
  auto* sequence = o->AddComponent<UI_Sequence>();
  // Leftovers of an earlier run that the restart has to clear.
  sequence->CounterInt = 7;
  sequence->Timer = 0.3f;
  o->SetActive(false);
  // The object has no image, sound source or frames, so the restart must cope without them.
  sequence->BlizzardFunc();
  EXPECT_TRUE(o->activeSelf());
  EXPECT_EQ(sequence->CounterInt, 0);
  EXPECT_EQ(sequence->Timer, 0);
}

}  // namespace
