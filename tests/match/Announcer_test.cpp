/*
 * Checks when the announcer's lines play, by counting entries in the audio history. The fixture
 * gives one object an AudioSource and an Announcer with short named clips; the welcome is then
 * reached by stepping frames, the verdict lines by calling their methods.
 */
#include "match/Announcer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/World.h"

namespace {

class AnnouncerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::GameObject* o = world.CreateObject("Announcer");
    source = o->AddComponent<eng::AudioSource>();
    // Nothing may sound on its own, so what the tests find was started by the announcer or by the
    // test.
    source->playOnAwake = false;
    announcer = o->AddComponent<mma::Announcer>();
    announcer->WelcomeSound_Clip = eng::AudioClips::Add("Welcome Line", 3);
    announcer->WelcomeSound1_Clip = eng::AudioClips::Add("Welcome Line 2", 3);
    announcer->TKO_Sound_Clip = eng::AudioClips::Add("TKO Line", 2);
    announcer->KO_Sound_Clip = eng::AudioClips::Add("KO Line", 2);
    announcer->Winner_By_Decission = eng::AudioClips::Add("Decision Line", 2);
    announcer->Winner_By_Submission = eng::AudioClips::Add("Submission Line", 2);
  }
  // Counts one-shot plays of the named clip; a clip started through Play on the source is not
  // meant to match.
  int Plays(const std::string& clip) const {
    int n = 0;
    for (const eng::AudioPlay& p : eng::Audio::History()) n += p.clip == clip && p.oneShot ? 1 : 0;
    return n;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
  }

  eng::World world{2};
  eng::AudioSource* source = nullptr;
  mma::Announcer* announcer = nullptr;
};

TEST_F(AnnouncerTest, WelcomesOneSecondAfterTheSceneStarts) {
  // Sixty frames of 1/60 s bring the clock to about one second with no line yet. Two more frames
  // carry it past the delay.
  Frames(60);
  EXPECT_EQ(Plays("Welcome Line"), 0);
  Frames(2);
  EXPECT_EQ(Plays("Welcome Line"), 1);
  Frames(120);
  EXPECT_EQ(Plays("Welcome Line"), 1);
  EXPECT_EQ(Plays("Welcome Line 2"), 0) << "the second welcome has no caller";
}

TEST_F(AnnouncerTest, VerdictLinesPlayOnceOverWhatIsPlaying) {
  source->clip = eng::AudioClips::Add("Arena Music", 60);
  // Looping over the verdicts with music running shows that each line leaves the source's own clip
  // in place.
  source->Play();
  const struct {
    void (*say)(mma::Announcer&);
    const char* clip;
  } lines[] = {{[](mma::Announcer& a) { a.TKOSound(); }, "TKO Line"},
               {[](mma::Announcer& a) { a.KO_Sound(); }, "KO Line"},
               {[](mma::Announcer& a) { a.Winner_By_DecissionF(); }, "Decision Line"},
               {[](mma::Announcer& a) { a.Winner_By_SubmissionF(); }, "Submission Line"}};
  for (const auto& l : lines) {
    l.say(*announcer);
    EXPECT_EQ(Plays(l.clip), 1) << l.clip;
    ASSERT_NE(source->playingClip(), nullptr);
    EXPECT_EQ(source->playingClip()->name, "Arena Music") << "laid over, not cut off";
  }
}

}  // namespace
