#include "fighters/CountDown.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KnockDownScene.h"
#include "platform/AudioClip.h"

namespace {

// The count on its own: started directly, its words and their times recorded frame by frame.
class CountDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    k = kdscene::Make(world);
    const char* words[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"};
    const eng::AudioClip** slots[] = {&k.count->One, &k.count->Two,   &k.count->Three, &k.count->Four, &k.count->Five,
                                      &k.count->Six, &k.count->Seven, &k.count->Eight, &k.count->Nine, &k.count->Ten};
    for (int i = 0; i < 10; ++i) *slots[i] = eng::AudioClips::Add(std::string("count/") + words[i], 0.6f);
    k.count->gameObject()->SetActive(true);
  }
  // Runs `seconds` and records each new text with the time since the count started.
  void Watch(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      world.Step(1.0f / 60);
      if (k.countText->text != last) {
        last = k.countText->text;
        seen.emplace_back(last, eng::Time::time() - started);
      }
    }
  }
  void Start() {
    started = eng::Time::time();
    k.count->StartCountDown();
  }
  float TimeOf(const std::string& word) const {
    for (const auto& [w, t] : seen) {
      if (w == word) return t;
    }
    return -1;
  }

  eng::World world{11};
  kdscene::Scene k;
  std::vector<std::pair<std::string, float>> seen;
  std::string last;
  float started = 0;
};

TEST_F(CountDownTest, WordsAndTimesUpToTheCountOut) {
  k.count->PlayerLayDownBool = false;
  k.count->GettingUPInt = 11;
  Start();
  Watch(12);
  const float frame = 1.0f / 60 + 1e-3f;
  EXPECT_NEAR(TimeOf("1"), 1.15f, frame);
  EXPECT_NEAR(TimeOf("5"), 5.15f, frame);
  EXPECT_NEAR(TimeOf("9"), 9.15f, frame);
  EXPECT_NEAR(TimeOf("10"), 10.15f, frame);
  EXPECT_NEAR(TimeOf("OUT"), 11.25f, frame);
  ASSERT_EQ(seen.size(), 11u);              // 1 to 10 and "OUT", nothing else
  EXPECT_TRUE(k.ai().DontCalcITonEndBool);  // the computer opponent was counted out
  EXPECT_FALSE(k.player().DontCalcITonEndBool);
}

TEST_F(CountDownTest, ComputerGetsUpAtItsCountAndTheHandsUpCallEndsTheCount) {
  k.count->PlayerLayDownBool = false;
  k.count->GettingUPInt = 3;
  Start();
  Watch(3.1f);
  EXPECT_FALSE(k.count->GettingUPStop);
  Watch(0.1f);
  EXPECT_TRUE(k.count->GettingUPStop);
  EXPECT_TRUE(k.ai().IsRoutineRunning("StartFightAgain"));
  // The get-up clip's hands-up call hides the count object, which stops it.
  Watch(3);
  EXPECT_FALSE(k.count->gameObject()->activeSelf());
  EXPECT_EQ(k.ai().nottwiceHandsUp, 1);
  Watch(6);
  EXPECT_EQ(TimeOf("10"), -1);
  EXPECT_EQ(TimeOf("OUT"), -1);
  EXPECT_FALSE(k.ai().DontCalcITonEndBool);
}

TEST_F(CountDownTest, ReleasedFighterEndsTheCountQuietlyAfterNine) {
  k.count->PlayerLayDownBool = false;
  k.count->GettingUPInt = 11;
  Start();
  Watch(6.5f);
  k.count->GettingUPStop = true;  // released without a get-up of the count's own
  Watch(4);
  EXPECT_EQ(TimeOf("10"), -1);
  EXPECT_EQ(TimeOf("OUT"), -1);
  EXPECT_EQ(k.countText->text, "");
  EXPECT_NEAR(seen.back().second, 10.15f, 1.0f / 60 + 1e-3f);
}

TEST_F(CountDownTest, ReleasedPlayerGetsUpAtTheNextTick) {
  k.count->PlayerLayDownBool = true;
  Start();
  Watch(4.5f);
  k.count->GettingUPStop = true;
  Watch(0.6f);
  EXPECT_FALSE(k.count->endGettingUpP1);
  Watch(0.1f);  // the tick of 5
  EXPECT_TRUE(k.count->endGettingUpP1);
  EXPECT_TRUE(k.player().IsRoutineRunning("StartFightAgain"));
}

// A contest won in the last second before "10" used to leave the player down for good: the count
// ended quietly without raising it.
TEST_F(CountDownTest, PlayerReleasedAfterTheTickOfNineStillGetsUp) {
  k.count->PlayerLayDownBool = true;
  Start();
  Watch(9.6f);
  k.count->GettingUPStop = true;
  Watch(0.5f);
  EXPECT_FALSE(k.count->endGettingUpP1);
  Watch(0.1f);  // where "10" would come
  EXPECT_TRUE(k.count->endGettingUpP1);
  EXPECT_TRUE(k.player().IsRoutineRunning("StartFightAgain"));
  Watch(2);
  EXPECT_EQ(TimeOf("10"), -1);
  EXPECT_EQ(TimeOf("OUT"), -1);
  EXPECT_FALSE(k.player().DontCalcITonEndBool);
}

TEST_F(CountDownTest, HidingTheCountObjectStopsIt) {
  k.count->GettingUPInt = 11;
  Start();
  Watch(3.5f);
  k.count->gameObject()->SetActive(false);
  Watch(10);
  EXPECT_EQ(k.count->count(), 3);
  EXPECT_FALSE(k.ai().DontCalcITonEndBool);
}

}  // namespace
