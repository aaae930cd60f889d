// The fight core's stages from the runner: the barrage ends in a count-out at the opponent's third
// knock-down after get-ups at 4 and 8, and the scripted clinches end by their outcomes.
#include "app/FightCoreStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Line {
  float at;
  std::string text;
};

// Runs a stage scene for `seconds` and returns its log lines with their game times.
std::vector<Line> RunStage(const char* scene, float seconds) {
  eng::World world(1);
  std::vector<Line> lines;
  const int listener = eng::Log::AddListener([&](const eng::LogLine& l) {
    lines.push_back({eng::Time::time(), l.text});
  });
  EXPECT_TRUE(world.LoadSceneNow(scene));
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Step(1.0f / 60);
  eng::Log::RemoveListener(listener);
  return lines;
}

// The times of the lines that start with `prefix`.
std::vector<float> Times(const std::vector<Line>& lines, const std::string& prefix) {
  std::vector<float> at;
  for (const Line& l : lines) {
    if (l.text.rfind(prefix, 0) == 0) at.push_back(l.at);
  }
  return at;
}

float Near(const std::vector<float>& before, float t) {
  float best = -1;
  for (float b : before) {
    if (b <= t) best = b;
  }
  return best;
}

TEST(FightCoreStageTest, BarrageKnocksTheOpponentDownThreeTimesAndCountsItOut) {
  const std::vector<Line> lines = RunStage("KnockDownStage", 82);
  const std::vector<float> downs = Times(lines, "Player2 is down");
  const std::vector<float> ups = Times(lines, "Player2 gets up");
  ASSERT_EQ(Times(lines, "Player2 enters the critical state").size(), 3u);
  ASSERT_EQ(downs.size(), 3u);
  ASSERT_EQ(ups.size(), 2u);
  const float frame = 1.0f / 60 + 1e-3f;
  EXPECT_NEAR(ups[0] - downs[0], 2 + 1.15f + 3, frame);  // at the count of 4
  EXPECT_NEAR(ups[1] - downs[1], 2 + 1.15f + 7, frame);  // at the count of 8
  const std::vector<float> out = Times(lines, "Player2 is counted out");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(out[0] - downs[2], 2 + 11.25f, frame);
  EXPECT_EQ(Times(lines, "Count 10").size(), 1u);
  EXPECT_EQ(Times(lines, "Fight resumes").size(), 2u);
  EXPECT_EQ(Times(lines, "Ending: start, technical knock-out (count-out), player 1 wins").size(), 1u);
}

TEST(FightCoreStageTest, ClinchesEndByTheirOutcomes) {
  const std::vector<Line> lines = RunStage("ClinchStage", 13);
  const std::vector<float> starts = Times(lines, "Contest: clinch by Player1");
  ASSERT_EQ(starts.size(), 2u);
  const std::vector<float> full = Times(lines, "Contest: bar full");
  ASSERT_EQ(full.size(), 1u);
  const std::vector<float> won = Times(lines, "Contest: clinch ends with a full bar");
  ASSERT_EQ(won.size(), 1u);
  EXPECT_GT(won[0], full[0]);
  EXPECT_LT(won[0], full[0] + 0.35f);  // at the next shrink step
  const std::vector<float> timeOut = Times(lines, "Contest: clinch time is up");
  ASSERT_EQ(timeOut.size(), 1u);
  EXPECT_NEAR(timeOut[0] - starts[1], 3.75f, 0.05f);
  EXPECT_GT(Near(Times(lines, "Ground (Player1): back to standing"), timeOut[0] + 1), timeOut[0]);
}

}  // namespace
