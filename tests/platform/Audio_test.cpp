/*
 * Checks sound playback as state that can be queried, by stepping a World frame by frame and
 * asking what is playing, what was logged and what the history holds. The fixture registers two
 * clips of known length and one AudioSource, so a test sets fields on that source, plays, runs the
 * world and compares. Listener volume and history are reached through static calls, so they are
 * shared by whatever plays in the world. The last two tests build what they need without the
 * fixture.
 */
#include "platform/Audio.h"

#include <gtest/gtest.h>

#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"

namespace {

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    bell = eng::AudioClips::Add("Test/Bell", 1.0f);
    punch = eng::AudioClips::Add("Test/Punch", 0.25f);
    source = world.CreateObject("Sounds")->AddComponent<eng::AudioSource>();
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a product a hair under 33 still gives 33
    // steps for 0.55 seconds.
    for (int f = 0, n = static_cast<int>(seconds * 60 + 0.5f); f < n; ++f) world.Step(1.0f / 60.0f);
  }
  eng::World world{2};
  const eng::AudioClip* bell = nullptr;
  const eng::AudioClip* punch = nullptr;
  eng::AudioSource* source = nullptr;
};

TEST_F(AudioTest, PlaysForTheClipLengthOverThePitch) {
  struct Case {
    float pitch;
    bool loop;
    float playingAt, stoppedAt;  // seconds after Play
  };
  // The bell lasts 1 second, so pitch 2 ends it at 0.5 and pitch 0.5 at 2, each probed 0.05
  // seconds either side. Pitch -1 lasts as long as pitch 1, and the looping case must still sound
  // after five lengths.
  const Case cases[] = {{1.0f, false, 0.95f, 1.05f},
                        {2.0f, false, 0.45f, 0.55f},
                        {0.5f, false, 1.95f, 2.05f},
                        {-1.0f, false, 0.95f, 1.05f},
                        {1.0f, true, 0.95f, 5.0f}};
  for (const Case& c : cases) {
    source->clip = bell;
    source->pitch = c.pitch;
    source->loop = c.loop;
    source->Play();
    const double started = world.clock.unscaledTime;
    // Steps up to t seconds after Play, so the second call only covers the rest of the way. The
    // small tolerance keeps rounding in the summed time from costing an extra frame.
    auto until = [&](float t) {
      while (world.clock.unscaledTime - started < t - 1e-6) world.Step(1.0f / 60.0f);
    };
    until(c.playingAt);
    EXPECT_TRUE(source->isPlaying()) << c.pitch << (c.loop ? " loop" : "");
    until(c.stoppedAt);
    EXPECT_EQ(source->isPlaying(), c.loop) << c.pitch << (c.loop ? " loop" : "");
    // The looping case is still sounding here, and the next case reuses the same source.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
  }
}

TEST_F(AudioTest, SoundsKeepRealTimeWhenTheGameIsPaused) {
  source->clip = bell;
  source->Play();
  eng::Time::SetTimeScale(0.0f);
  Run(0.5f);
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
  // 0.5 and 0.55 seconds together pass the bell's 1 second, though scaled time stands still.
  Run(0.55f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsLayOverWithoutTakingTheClip) {
  source->clip = bell;
  source->PlayOneShot(punch, 0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip, bell);
  // A one-shot counts for isPlaying but is not reported as the playing clip.
  EXPECT_EQ(source->playingClip(), nullptr);
  Run(0.3f);
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  source->PlayOneShot(punch);
  Run(0.5f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying()) << "Stop ends the one-shots too";
}

TEST_F(AudioTest, HistoryRecordsWhatPlayedWhenAndHowLoud) {
  // Thirty frames first, so the entry's time of 0.5 and frame of 30 can't be mistaken for
  // defaults.
  Run(0.5f);
  source->clip = bell;
  source->volume = 0.8f;
  source->Play();
  // Set after the first Play, whose entry must keep 0.8: loudness is recorded when a sound starts.
  eng::AudioListener::SetVolume(0.5f);
  source->PlayOneShot(punch, 0.5f);
  source->mute = true;
  source->Play();
  eng::AudioListener::SetVolume(3.0f);
  EXPECT_EQ(eng::AudioListener::volume(), 1.0f) << "clamped";

  const auto& h = eng::Audio::History();
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(h[0].source, "Sounds");
  EXPECT_EQ(h[0].clip, "Test/Bell");
  EXPECT_FALSE(h[0].oneShot);
  EXPECT_NEAR(h[0].time, 0.5, 1e-6);
  EXPECT_EQ(h[0].frame, 30);
  EXPECT_FLOAT_EQ(h[0].volume, 0.8f);
  EXPECT_TRUE(h[1].oneShot);
  // Source, one-shot and listener volumes multiply: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(h[1].volume, 0.8f * 0.5f * 0.5f);
  EXPECT_EQ(h[2].volume, 0.0f) << "muted";
  eng::Audio::ClearHistory();
  EXPECT_TRUE(eng::Audio::History().empty());
}

TEST_F(AudioTest, PlayOnAwakeFromDataAndSwitchingOffStops) {
  const eng::Template* tpl = eng::Resources::Add("Test/Crowd", eng::Json::parse(R"({
    "name": "Crowd",
    "components": [{"type": "AudioSource", "fields": {"clip": "Test/Bell", "loop": true, "volume": 0.3}}]})"));
  // No Play call follows: instantiating alone starts the sound.
  eng::GameObject* crowd = world.Instantiate(*tpl);
  auto* s = crowd->GetComponent<eng::AudioSource>();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(eng::Audio::History().back().source, "Crowd(Clone)");
  crowd->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, MissingClipsWarnAndPlayNothing) {
  std::vector<std::string> warnings;
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) {
    if (l.level == eng::LogLevel::Warning) warnings.push_back(l.text);
  });
  EXPECT_EQ(eng::AudioClips::Load("Test/NoSuchClip"), nullptr);
  source->Play();
  source->PlayOneShot(nullptr);
  // The listener holds a reference to the local warnings, so it must go before the test returns.
  eng::Log::RemoveListener(id);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(eng::Audio::History().empty());
  EXPECT_EQ(warnings, (std::vector<std::string>{"Missing audio clip: Test/NoSuchClip",
                                                "AudioSource on Sounds has no clip to play",
                                                "AudioSource on Sounds was given no clip for a one-shot"}));
}

TEST(AudioClipTest, ShippedListGivesLengths) {
  const eng::AudioClip* bell = eng::AudioClips::Find("Bell");
  ASSERT_NE(bell, nullptr);
  EXPECT_FLOAT_EQ(bell->length, 2.4f);
}

TEST(AudioListenerTest, VolumeBelongsToTheWorldAndOutlivesScenes) {
  eng::World world;
  eng::World::RegisterScene("AudioTestEmpty", [](eng::World&) {});
  // Set once the world exists, since constructing a World brings the volume back to 1, as the end
  // of the test shows.
  eng::AudioListener::SetVolume(0.0f);
  world.LoadSceneNow("AudioTestEmpty");
  EXPECT_EQ(eng::AudioListener::volume(), 0.0f);
  eng::World other;
  EXPECT_EQ(eng::AudioListener::volume(), 1.0f);
}

}  // namespace
