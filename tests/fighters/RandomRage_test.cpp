/*
 * Checks the random rage: after an interval a draw may start it, and for its duration one side
 * gets energy and speed while the other slows down. RageRing wires the component to a test ring,
 * and the tests step the ring until RageBool changes, then read the effects on both fighters, the
 * images and the camera. The rage comes once per fight, and its end or a Reset has to give the
 * changed speeds back.
 */
#include "fighters/RandomRage.h"

#include <gtest/gtest.h>

#include "fighters/AITestScene.h"
#include "match/CameraScript.h"
#include "match/Ending.h"

namespace {

using ai_test::kFrame;
using ai_test::LogCapture;
using ai_test::Ring;

TEST(RandomRage, DrawChance) {
  struct Case {
    float percentage;
    int fires;  // of the 99000 draws
  };
  // A draw fires when it is below percentage × 1000, and draws start at 1000. So 1.5 fires for
  // 1000 to 1499, which is 500 draws, while 1 never fires and 100 fires on all of them.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{1.5f, 500}, Case{50, 49000}, Case{100, 99000}}) {
    int n = 0;
    for (int r = 1000; r <= 99999; ++r) n += mma::RageDrawFires(c.percentage, r);
    EXPECT_EQ(c.fires, n) << c.percentage;
  }
}

// A ring with the component fully wired. The two sides start with different speeds and energies,
// so an effect on the wrong fighter changes an expected number. The default chance of 100 makes
// the first draw certain.
struct RageRing {
  explicit RageRing(bool opponent, float percentage = 100, float interval = 10) : ring(31) {
    eng::GameObject* o = ring.world.CreateObject("RageEvent");
    rage = o->AddComponent<mma::RandomRage>();
    rage->AIBool = opponent;
    rage->Interval = interval;
    rage->RandomRangePercentage = percentage;
    rage->Player1 = ring.p1.go;
    rage->Player2 = ring.p2.go;
    image = ring.world.CreateObject("RageImage");
    image->SetActive(false);
    rage->RageImgPlayer = image;
    background = ring.world.CreateObject("RageBG");
    background->SetActive(false);
    bgAnimator = background->AddComponent<eng::Animator>();
    rage->RageBGImage = background;
    eng::GameObject* cam = ring.world.CreateObject("MainCamera");
    camera = cam->AddComponent<mma::CameraScript>();
    // The tests read just the flag the rage sets on the camera script, so the script itself is
    // switched off.
    camera->SetEnabled(false);
    rage->MainCamGO = cam;
    ring.p1.anim->SetFloat("Speed", 1.0f);
    ring.p2.anim->SetFloat("Speed", 1.2f);
    ring.ai->MoreAgressivF = 1.05f;
    ring.p1.health->energy = 40;
    ring.p2.health->energy = 60;
  }
  Ring ring;
  mma::RandomRage* rage = nullptr;
  eng::GameObject* image = nullptr;
  eng::GameObject* background = nullptr;
  eng::Animator* bgAnimator = nullptr;
  mma::CameraScript* camera = nullptr;
};

TEST(RandomRage, OpponentRagesOnceWithItsEffects) {
  RageRing r(true);
  LogCapture log;
  // RunUntil returns the number of frames it took; times kFrame this is the time in seconds.
  const int started = r.ring.RunUntil([&] { return r.rage->RageBool; }, 20);
  ASSERT_GT(started, 0);
  EXPECT_NEAR(10, started * kFrame, 2.01f * kFrame);  // the first draw, after the interval
  EXPECT_TRUE(r.rage->RageBoolOnce);
  EXPECT_TRUE(r.image->activeSelf());
  EXPECT_EQ(0.5f, r.ring.ai->MoreAgressivF);
  EXPECT_EQ(100, r.ring.p2.health->energy);  // +200, clamped to the pool
  EXPECT_EQ(40, r.ring.p1.health->energy);
  // The raging side's speed is multiplied by 1.15 and the other side's by 0.9, from the starting
  // 1.2 and 1.0.
  EXPECT_FLOAT_EQ(0.9f, r.ring.p1.anim->GetFloat("Speed"));
  EXPECT_FLOAT_EQ(1.2f * 1.15f, r.ring.p2.anim->GetFloat("Speed"));

  r.ring.Run(4);
  eng::Time::SetTimeScale(0.5f);  // a slow motion inside the rage
  r.ring.Run(2);
  const int ended = r.ring.RunUntil([&] { return !r.rage->RageBool; }, 20);
  ASSERT_GT(ended, 0);
  // The end of the rage also puts the time scale back to 1, even though something else slowed it
  // meanwhile.
  EXPECT_EQ(1.0f, eng::Time::timeScale());
  EXPECT_FALSE(r.image->activeSelf());
  EXPECT_EQ(0, r.ring.ai->MoreAgressivF);
  EXPECT_FLOAT_EQ(1.0f, r.ring.p1.anim->GetFloat("Speed"));
  EXPECT_FLOAT_EQ(1.2f, r.ring.p2.anim->GetFloat("Speed"));
  EXPECT_EQ(0, r.rage->RageTimer);

  // Sixty seconds hold several more intervals at a chance of 100, so one log line of each kind
  // proves the once-per-fight rule.
  r.ring.Run(60);
  EXPECT_FALSE(r.rage->RageBool);
  EXPECT_EQ(1, log.Count("Opponent rages"));
  EXPECT_EQ(1, log.Count("Opponent's rage is over"));
}

// Once the fight's end has begun (the results board follows), no rage starts.
TEST(RandomRage, NoRageOnceTheFightHasEnded) {
  RageRing r(false, 100, 10);
  auto* ending = r.ring.world.Find("Controller")->AddComponent<mma::Ending>();
  // The end begins after 1 s, well before the first draw at 10 s, so that draw falls into the
  // ending and must do nothing.
  r.ring.Run(1);
  ending->Player1WinsBool = true;
  ending->KO_Bool = true;
  ending->StartEndScene(1);
  r.ring.Run(30);
  EXPECT_FALSE(r.rage->RageBoolOnce);
  EXPECT_FALSE(r.image->activeSelf());
}

TEST(RandomRage, RageLastsItsDurationOfGameTime) {
  RageRing r(true);
  ASSERT_GT(r.ring.RunUntil([&] { return r.rage->RageBool; }, 20), 0);
  // Starts counting at the first raging frame, so the interval before it is not part of the
  // measured duration.
  const int frames = r.ring.RunUntil([&] { return !r.rage->RageBool; }, 20);
  EXPECT_NEAR(mma::kRageSeconds, frames * kFrame, 1.01f * kFrame);
}

TEST(RandomRage, PlayerRageTurnsTheCameraAndShowsTheBackground) {
  RageRing r(false);
  ASSERT_GT(r.ring.RunUntil([&] { return r.rage->RageBool; }, 20), 0);
  EXPECT_TRUE(r.camera->CamRotatePlayer1);
  EXPECT_TRUE(r.image->activeSelf());
  EXPECT_TRUE(r.background->activeSelf());
  EXPECT_EQ(100, r.ring.p1.health->energy);
  EXPECT_EQ(60, r.ring.p2.health->energy);
  EXPECT_EQ(1.05f, r.ring.ai->MoreAgressivF);
  EXPECT_FLOAT_EQ(1.15f, r.ring.p1.anim->GetFloat("Speed"));
  EXPECT_FLOAT_EQ(1.2f * 0.9f, r.ring.p2.anim->GetFloat("Speed"));
  // 5.1 s into the rage the background's speed is 1 + 5.1 / 5.1 = 2.
  r.ring.Run(5.1f);
  EXPECT_NEAR(2.0f, r.bgAnimator->speed, 0.02f);  // 1 + time raging / 5.1

  ASSERT_GT(r.ring.RunUntil([&] { return !r.rage->RageBool; }, 20), 0);
  EXPECT_FALSE(r.camera->CamRotatePlayer1);
  EXPECT_FALSE(r.background->activeSelf());
  EXPECT_EQ(1, r.bgAnimator->speed);
  EXPECT_FLOAT_EQ(1.0f, r.ring.p1.anim->GetFloat("Speed"));
  EXPECT_FLOAT_EQ(1.2f, r.ring.p2.anim->GetFloat("Speed"));
}

TEST(RandomRage, NeverWithAChanceOfOneOrLess) {
  // With an interval of 0.05 s, 30 s leave room for hundreds of draws, yet the lowest draw of 1000
  // is not below 1 × 1000.
  RageRing r(true, 1, 0.05f);
  r.ring.Run(30);
  EXPECT_FALSE(r.rage->RageBoolOnce);
  EXPECT_EQ(1.05f, r.ring.ai->MoreAgressivF);
}

TEST(RandomRage, ResetStopsARageAtOnce) {
  RageRing r(true);
  ASSERT_GT(r.ring.RunUntil([&] { return r.rage->RageBool; }, 20), 0);
  r.ring.Run(1);
  // Reset undoes the speeds at once but leaves RageBoolOnce alone, which is why the 30 s below
  // bring no second rage.
  r.rage->Reset();
  EXPECT_FALSE(r.rage->RageBool);
  EXPECT_EQ(0, r.rage->RageTimer);
  EXPECT_EQ(0, r.ring.ai->MoreAgressivF);
  EXPECT_FLOAT_EQ(1.2f, r.ring.p2.anim->GetFloat("Speed"));
  r.ring.Run(30);
  EXPECT_FALSE(r.rage->RageBool);  // still once per fight
}

}  // namespace
