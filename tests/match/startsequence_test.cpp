/*
 * Plays the countdown scene frame by frame and reads its timing from the audio history and the
 * log: a beep every 0.8 s, the frame with the fifth, and the fight scene one interval after the
 * sixth. The second test calls the end of the countdown directly in a world without a scene
 * switcher. The log listener is in place before a test creates its world, so no early message is
 * lost.
 */
#include "match/startsequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/World.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The pre-fight countdown scene as the runner opens it: beeps, the frame, then the fight scene.
class startsequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    listener = eng::Log::AddListener([this](const eng::LogLine& l) { lines.push_back(l); });
  }
  void TearDown() override { eng::Log::RemoveListener(listener); }

  std::vector<double> BeepTimes() const {
    std::vector<double> out;
    for (const eng::AudioPlay& p : eng::Audio::History()) {
      if (p.clip == "Beep") out.push_back(p.time);
    }
    return out;
  }
  // Time of the first matching line. The -1 for a missing one lies far from any expected time, so
  // the comparison fails.
  double TimeOf(const std::string& text) const {
    for (const eng::LogLine& l : lines) {
      if (l.text == text) return l.time;
    }
    return -1;
  }

  int listener = 0;
  std::vector<eng::LogLine> lines;
};

TEST_F(startsequenceTest, SixBeepsEightTenthsApartTheFrameWithTheFifthThenTheFight) {
  eng::World world(1);
  ASSERT_TRUE(world.LoadSceneNow("FightCountdown"));
  eng::GameObject* border = world.Find("PreFight/Canvas/UIBorder");
  EXPECT_EQ(border, nullptr);  // hidden until the fifth beep
  float t = 0;
  bool frameBefore = false;
  // Stops just short of the fifth beep at 5 x 0.8 = 4.0 s, to show that the frame is not there
  // early.
  while (t < 3.95f) {
    world.Step(kFrame);
    t += kFrame;
  }
  frameBefore = world.Find("PreFight/Canvas/UIBorder") != nullptr;
  // Goes 0.1 s past the sixth beep at 4.8 s, still well before the end at 5.6 s.
  while (t < 4.8f + 0.1f) {
    world.Step(kFrame);
    t += kFrame;
  }
  EXPECT_FALSE(frameBefore);
  EXPECT_NE(world.Find("PreFight/Canvas/UIBorder"), nullptr);
  const std::vector<double> beeps = BeepTimes();
  ASSERT_EQ(beeps.size(), 6u);
  for (size_t i = 0; i < beeps.size(); ++i) {
    EXPECT_NEAR(beeps[i], 0.8 * static_cast<double>(i + 1), kFrame + 1e-6) << "beep " << i + 1;
  }
  EXPECT_NEAR(TimeOf("Countdown frame shown"), 4.0, kFrame + 1e-6);
  EXPECT_NEAR(TimeOf("Countdown beep 6 of 6"), 4.8, kFrame + 1e-6);
  EXPECT_EQ(world.ActiveSceneName(), "FightCountdown");

  // The countdown's end loads the fight scene through the scene switcher.
  while (t < 5.7f && world.ActiveSceneName() == "FightCountdown") {
    world.Step(kFrame);
    t += kFrame;
  }
  EXPECT_NEAR(TimeOf("Countdown over: loading MMA_GameScene"), 5.6, kFrame + 1e-6);
  EXPECT_EQ(world.ActiveSceneName(), "MMA_GameScene");
}

TEST_F(startsequenceTest, WithoutASceneSwitcherTheEndOnlyWarns) {
  eng::World world(1);
  auto* seq = world.CreateObject("Countdown")->AddComponent<mma::startsequence>();
  seq->X_StartLoadLevel();
  bool warned = false;
  // One warning among the captured lines is enough; its wording is not checked.
  for (const eng::LogLine& l : lines) warned |= l.level == eng::LogLevel::Warning;
  EXPECT_TRUE(warned);
  EXPECT_EQ(world.ActiveSceneName(), "");
}

}  // namespace
