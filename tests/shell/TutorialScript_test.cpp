// The in-ring tutorial on its own scene: the checks, the block counter, the hint freezes, the
// critical lesson's set-up, the poses after the rage lesson, the reward and the way out.
#include "shell/TutorialScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "platform/Audio.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "shell/Tutorial_Send.h"

namespace {

// Loads the real tutorial scene for each test with the stored progress and silver at zero, since
// these preferences outlive a world and decide the rewards and the exit.
class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* key : {"TutorialVisited", "CompletedTutorial", "FirstTimeTutorialEnded", "Silver"})
      eng::Prefs::SetInt(key, 0);
    ASSERT_TRUE(world.LoadSceneNow("Tutorial"));
    // Six frames, so that the scene's scripts have started before the tests call into them.
    Step(0.1f);
    t = world.FindObjectOfType<TutorialScript>();
    ASSERT_NE(t, nullptr);
    // Sounds of the scene's own start must not count in Played.
    eng::Audio::ClearHistory();
  }
  // A hint sets the global time scale to 0; a test that ends under one would freeze the next.
  void TearDown() override { eng::Time::SetTimeScale(1); }

  void Step(float seconds) {
    // Rounds to the nearest frame, so 0.7 s is 42 frames even if the float product falls just
    // short.
    for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5f); ++f) world.Step(1.0f / 60.0f);
  }
  int Played(std::string_view clip) const {
    int n = 0;
    for (const eng::AudioPlay& p : eng::Audio::History()) n += p.clip == clip;
    return n;
  }
  // Only pure green counts, and an object without an image is not green.
  static bool Green(const eng::GameObject* o) {
    const auto* image = o->GetComponent<eng::Image>();
    return image && image->color.g == 1 && image->color.r == 0 && image->color.b == 0;
  }
  static bool Shown(const eng::GameObject* o) { return o && o->activeSelf(); }
  // What a frame could change: the clock, both fighters' places and life.
  std::string Digest() const {
    // Numbers are written with six decimals, so two digests are equal only if time, places and
    // life agree to that precision.
    std::string d = std::to_string(eng::Time::time());
    for (eng::GameObject* f : {t->Player1GO, t->Player2GO}) {
      const eng::Vec3 p = f->transform().position();
      d += " " + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
      if (const auto* h = f->GetComponent<mma::HealthScript>()) d += " " + std::to_string(h->life);
    }
    return d;
  }

  eng::World world{7};
  // Points into the loaded scene, so a test that loads the scene again has to look it up again.
  TutorialScript* t = nullptr;
};

TEST_F(TutorialTest, StartingMarksTheVisitAndShowsTheWelcome) {
  // SetUp wrote 0 here, so the 1 comes from the scene's start.
  EXPECT_EQ(eng::Prefs::GetInt("TutorialVisited"), 1);
  EXPECT_TRUE(Shown(t->Welcome_Border));
  const auto* input = t->Player1GO->GetComponent<mma::InputScript>();
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(input->SuperPunchesF[i], 103);
    EXPECT_EQ(input->SuperKicksF[i], 22);
  }
}

// Every check, however it is reported and however often: green once, one feedback sound.
TEST_F(TutorialTest, EachCheckTicksAndSoundsOnce) {
  Tutorial_Send* send = t->tutorialS;
  ASSERT_NE(send, nullptr);
  // Ties a check's image and flag to one way of reporting it. Some cases go through the sender
  // with a word, others call the tutorial directly; both must give the same result.
  struct Case {
    const char* what;
    eng::GameObject* check;
    bool* flag;
    std::function<void()> report;
  };
  const std::vector<Case> cases = {
      {"small forward", t->WalkForwardGO, &t->ForwardBool, [&] { send->Tutorial_Send_MoveString("Forward"); }},
      {"small backward", t->WalkBackwardGO, &t->BackwardBool, [&] { t->RecieveResult_Moevemnt_Backward_1(); }},
      {"jab", t->Jabs_GO, &t->Jab_Bool, [&] { send->Tutorial_Send_PunchString("Jab"); }},
      {"hook", t->Hook_GO, &t->Hook_Bool, [&] { t->TutorialHooks(); }},
      {"body", t->BodyPunches_Bool, &t->BodyPuncches_Bool, [&] { send->Tutorial_Send_PunchString("BodyPunch"); }},
      {"special punch", t->Special_Move_GO1, &t->Super_Punch_Bool, [&] { t->PressedSuperPunch(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The history keeps growing over the cases, so each one counts from its own starting point.
    const int before = Played("Beep");
    for (int i = 0; i < 3; ++i) c.report();
    EXPECT_TRUE(*c.flag);
    EXPECT_TRUE(Green(c.check));
    EXPECT_EQ(Played("Beep") - before, 1);
  }
  // Unknown words and events outside the tutorial change nothing.
  send->Tutorial_Send_PunchString("Kick");
  // With this off the sender passes nothing on, not even a word it knows.
  send->TutorialBool = false;
  send->Tutorial_Send_MoveString("Left");
  EXPECT_FALSE(t->LEftBool);
}

TEST_F(TutorialTest, StepsCountForTheBigChecksOnceTheSmallOnesAreDone) {
  for (const char* w : {"Forward", "Backward", "Left", "Right"}) t->tutorialS->Tutorial_Send_MoveString(w);
  EXPECT_EQ(Played("Tutorial Yes"), 1);  // at once, the reset a second later
  // The fourth small check only starts the one-second wait; the stage changes when it is over.
  EXPECT_FALSE(t->tutorialS->SecondStageBool);
  Step(1.1f);
  EXPECT_TRUE(t->tutorialS->SecondStageBool);
  EXPECT_TRUE(Shown(t->Session1_Border_GO_2));
  EXPECT_FALSE(Shown(t->WalkingGrpGO));
  // The same word now ticks the big check, because the second stage is on.
  t->tutorialS->Tutorial_Send_MoveString("Backward");
  EXPECT_TRUE(t->BackwardBool_BIG);
  EXPECT_FALSE(t->ForwardBool_BIG);
}

TEST_F(TutorialTest, BlocksCountOnWhileTheLessonEndsOnce) {
  t->Start_Blocking_Event();
  const auto* text = t->BLock_Text->GetComponent<eng::Text>();
  const char* expected[] = {"YOUR   BLOCKS   1/2", "YOUR   BLOCKS   2/2", "YOUR   BLOCKS   3/2", "YOUR   BLOCKS   4/2"};
  for (const char* e : expected) {
    t->RecievesBlocks();
    EXPECT_EQ(text->text, e);
  }
  // Each of the four blocks beeps, but the praise sounds only for the second, which completes the
  // lesson.
  EXPECT_EQ(Played("Beep"), 4);
  EXPECT_EQ(Played("Tutorial Nice One"), 1);
  Step(1.0f);
  EXPECT_TRUE(Shown(t->NextEventDogeGO));
  EXPECT_FALSE(Shown(t->BlockBtnGO));
}

// Under a hint the fight stands still: no wait advances, the state does not change.
TEST_F(TutorialTest, NothingAdvancesWhileAHintIsUp) {
  t->Start_Walking_Event();
  t->FreezeTutorial_TakeDown();
  // The hint does not come up at once but within these 42 frames.
  Step(0.7f);
  ASSERT_TRUE(Shown(t->TakeDownHints_GO));
  EXPECT_EQ(eng::Time::timeScale(), 0);
  t->Session_Movment_2();  // its end routine waits one second
  const std::string before = Digest();
  // 180 frames, three times the wait just started. As the digest holds the game time, this also
  // shows that the clock itself stands still.
  Step(3);
  EXPECT_EQ(Digest(), before);
  EXPECT_FALSE(t->tutorialS->SecondStageBool);
  t->ContinueWithGround();
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FALSE(Shown(t->TakeDownHints_GO));
  // The wait was held, not lost: once the clock runs again it takes its full second.
  Step(1.1f);
  EXPECT_TRUE(t->tutorialS->SecondStageBool);
}

TEST_F(TutorialTest, TheCriticalLessonTakesAwayBlocksAndDodgesByChance) {
  t->Start_Critical();
  for (eng::GameObject* f : {t->Player1GO, t->Player2GO}) {
    const auto* input = f->GetComponent<mma::InputScript>();
    EXPECT_EQ(input->BlockChanceF, 0);
    EXPECT_EQ(input->DodgeChance, 0);
  }
}

TEST_F(TutorialTest, AfterTheRageBothStandAtTheCriticalMarksTurnedAround) {
  t->Reset_Rage_Event();
  const eng::Vec3 p1 = t->Player1GO->transform().position(), p2 = t->Player2GO->transform().position();
  const eng::Vec3 m1 = t->CriticalPos1->transform().position(), m2 = t->CriticalPos2->transform().position();
  EXPECT_NEAR(p1.x, m1.x, 1e-4);
  EXPECT_NEAR(p1.z, m1.z, 1e-4);
  // Only x and z come from the marks; the height stays the fighter's own from the start.
  EXPECT_NEAR(p1.y, t->StartPosPlayer1.y, 1e-4);
  EXPECT_NEAR(p2.x, m2.x, 1e-4);
  EXPECT_NEAR(p2.z, m2.z, 1e-4);
  // Brings the difference into -180 to 180, so angles either side of a full turn compare as close:
  // now 0, start 181, turn 179 gives -360, which becomes 0.
  auto yawOff = [](float now, float start, float turn) { return std::remainder(now - start - turn, 360.0f); };
  EXPECT_NEAR(yawOff(t->Player1GO->transform().eulerAngles().y, t->StartRotationPlayer1.y, 179), 0, 0.05);
  EXPECT_NEAR(yawOff(t->Player2GO->transform().eulerAngles().y, t->StartRotationPlayer2.y, 180.5f), 0, 0.05);
  EXPECT_TRUE(Shown(t->Critical_GO));
}

TEST_F(TutorialTest, TheRewardIsPaidOnceAndTheFirstExitGoesToTheCustomisation) {
  eng::Prefs::SetInt("Silver", 100);
  t->Start_Coins();
  t->END_TUTORIAL();
  EXPECT_TRUE(Shown(t->Completed_10K_COins_GO));
  // The 100 from above plus a reward of 2500.
  EXPECT_EQ(eng::Prefs::GetInt("Silver"), 2600);
  EXPECT_EQ(eng::Prefs::GetInt("CompletedTutorial"), 1);
  t->LoadLevel();
  // The scene change takes effect while the world steps, so a few frames have to pass before the
  // name is checked.
  Step(0.05f);
  EXPECT_EQ(world.ActiveSceneName(), "Customization");

  // The preferences survive the reload, so this second pass finds the tutorial completed: another
  // closing panel, no payment and the other exit.
  ASSERT_TRUE(world.LoadSceneNow("Tutorial"));
  Step(0.1f);
  t = world.FindObjectOfType<TutorialScript>();
  const int silver = eng::Prefs::GetInt("Silver");
  t->END_TUTORIAL();
  EXPECT_FALSE(Shown(t->Completed_10K_COins_GO));
  EXPECT_TRUE(Shown(t->End_TutoriaL_GO));
  EXPECT_EQ(eng::Prefs::GetInt("Silver"), silver);
  t->LoadLevel();
  Step(0.05f);
  EXPECT_EQ(world.ActiveSceneName(), "MainMenu");
}

}  // namespace
