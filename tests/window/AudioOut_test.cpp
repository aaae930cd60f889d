/*
 * Checks that the audio output starts playback once for each newly recorded sound it can play, and
 * none when no device opens. The fixture points the assets folder at a temporary one holding a
 * single generated WAV. Tests record sounds in the world's audio system, call Update on the output
 * and read started() for the result. The SDL driver is picked through the environment, so it has
 * to be set before Open.
 */
#include "window/AudioOut.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "platform/Audio.h"
#include "platform/DataFolder.h"
#include "platform/Engine.h"
#include "support/TempDir.h"

namespace {

// A short mono 16-bit tone as a WAV file.
void WriteWav(const std::filesystem::path& path) {
  // 2205 samples at 22050 Hz last 0.1 s and take 4410 data bytes, so the RIFF size is 4446. The
  // sign flips every 25 samples, giving a 441 Hz square wave.
  const std::uint32_t rate = 22050, samples = 2205;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(36 + samples * 2);
  f.write("WAVEfmt ", 8);
  // The comma operator runs these left to right, which keeps the header fields in file order:
  // 16-byte chunk, PCM, mono, rate, 44100 bytes a second, 2 bytes a frame, 16 bits.
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  f.write("data", 4);
  u32(samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50) < 25 ? 8000 : -8000));
}

class AudioOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before SetAssets replaces it, so TearDown can put it back.
    savedAssets_ = eng::DataFolder::AssetsPath();
    std::filesystem::create_directories(dir_.path() / "Audio");
    WriteWav(dir_.path() / "Audio" / "Beep.wav");
    eng::DataFolder::SetAssets(dir_.path());
  }
  void TearDown() override {
    eng::DataFolder::SetAssets(savedAssets_);
    unsetenv("SDL_AUDIODRIVER");
  }
  void Play(const char* clip, float volume) {
    world.GetSystem<eng::AudioSystem>().Record("Corner", *eng::AudioClips::Add(clip, 1.0f), true, volume);
  }

  testsupport::TempDir dir_;
  std::filesystem::path savedAssets_;
  eng::World world{1};
};

TEST_F(AudioOutTest, PlaysEachNewSoundThatHasSamplesOnce) {
  // SDL's dummy driver opens without sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  eng::AudioOut out;
  ASSERT_TRUE(out.Open());
  Play("Beep", 0.5f);
  Play("Bell", 1.0f);  // listed nowhere on disk: silent
  Play("Beep", 0.0f);  // muted
  out.Update(world);
  EXPECT_EQ(out.started(), 1);
  out.Update(world);  // nothing new
  EXPECT_EQ(out.started(), 1);
  world.Step(1.0f / 60);
  Play("Beep", 1.0f);
  out.Update(world);
  // A running total: one from the first batch plus this one.
  EXPECT_EQ(out.started(), 2);
  // A trimmed or cleared history does not replay old sounds.
  world.GetSystem<eng::AudioSystem>().ClearHistory();
  out.Update(world);
  EXPECT_EQ(out.started(), 2);
}

TEST_F(AudioOutTest, WithoutADeviceStaysSilent) {
  // SDL knows no driver of this name, so Open fails even on a machine with sound.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  eng::AudioOut out;
  EXPECT_FALSE(out.Open());
  EXPECT_FALSE(out.open());
  Play("Beep", 1.0f);
  out.Update(world);
  EXPECT_EQ(out.started(), 0);
}

}  // namespace
