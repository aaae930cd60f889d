/*
 * Tests the tapping contest behind takedowns, clinches, submissions, getting up and ground holds,
 * first its arithmetic and then whole contests in a small scene. A start method picks the kind,
 * sets its strength and time limit and shows the bar; taps fill the bar, and a timed step shrinks
 * it according to the strength. A contest ends through a full bar or the time limit, but whether a
 * full bar ends it on the tap, at the next step or not at all depends on the kind. Outcomes are
 * read from the contest's flags, the fighters' life, the grapple layer and the delay left on the
 * ground components.
 */
#include "fighters/CornerMiniGame.h"

#include <gtest/gtest.h>

#include "FightFixture.h"
#include "fighters/CountDown.h"
#include "fighters/LookAtScript.h"
#include "fighters/Tackle.h"
#include "match/CameraScript.h"
#include "platform/Widgets.h"

namespace {

using mma::CornerMiniGame;

// ------------------------------------------------------------------------------ the rules

TEST(CornerMiniGameRules, ShrinkStep) {
  // The rows fit size x (1 - hard x strength x factor / taps), held at 0 from below. In the last
  // row 3 x 5 x 0.85 = 12.75 is more than the 10 taps, so the product would be -2.75 and the
  // result is 0. Because the loss is a share of the current size, an empty bar stays empty even
  // with a negative strength.
  struct Case {
    float size, hard, strength, factor, taps, expected;
  } cases[] = {
      {10, 1, 1, 0.85f, 10, 9.15f},          // 8.5 % of the fill
      {10, 1, 2, 0.75f, 10, 8.5f},           // getting up and the clinch take 0.75
      {10, 10.0f / 0.85f, 1, 0.85f, 10, 0},  // hard x strength x 0.85 = taps: empty at once
      {10, 1, 0, 0.85f, 10, 10},             // strength 0 never shrinks
      {10, 1, -2, 0.85f, 10, 11.7f},         // a negative strength grows the bar
      {0, 1, -2, 0.85f, 10, 0},              // but not from empty
      {10, 3, 5, 0.85f, 10, 0},              // never below 0
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(mma::ShrinkStep(c.size, c.hard, c.strength, c.factor, c.taps), c.expected, 1e-4f)
        << c.size << " " << c.strength;
  }
}

// Each result is fed back in as the next input. The clinch strength climbs 2, 3, 4 and returns to
// 2, while the ground strength falls 4, 3, 2, 1 and returns to 4.
TEST(CornerMiniGameRules, StrengthCycles) {
  int clinch = 2, ground = 4;
  std::vector<int> clinches, grounds;
  for (int i = 0; i < 5; ++i) {
    clinches.push_back(clinch = mma::NextClinchStrength(clinch));
    grounds.push_back(ground = mma::NextOnGroundStrengthOffline(ground));
  }
  EXPECT_EQ(clinches, (std::vector<int>{3, 4, 2, 3, 4}));
  EXPECT_EQ(grounds, (std::vector<int>{3, 2, 1, 4, 3}));
}

// ------------------------------------------------------------------------- in the scene

// The small fight scene with a 200-high bar of 10 taps shrinking every 0.25 s, both fighters'
// ground components and a fight camera.
class CornerMiniGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = fightfix::MakeScene(world, 1.0f);
    tackle1 = scene.p1.root->AddComponent<mma::Tackle>();
    tackle2 = scene.p2.root->AddComponent<mma::Tackle>();
    tackle2->AiBool = true;
    tackle1->MultiplyDmgValue = tackle2->MultiplyDmgValue = -1;
    groundBar1 = world.CreateObject("GroundBar1");
    groundBar1->SetActive(false);
    tackle1->GroundBarGO = groundBar1;
    groundBar2 = world.CreateObject("GroundBar2");
    groundBar2->SetActive(false);
    tackle2->GroundBarGO = groundBar2;
    for (fightfix::Fighter* f : {&scene.p1, &scene.p2}) {
      f->root->AddComponent<mma::LookAtScript>()->OtherOpponent = f == &scene.p1 ? scene.p2.root : scene.p1.root;
    }
    camera = world.CreateObject("Main Camera")->AddComponent<mma::CameraScript>();
    camera->SetEnabled(false);

    barGO = world.CreateObject("MiniGameBarBorder");
    barGO->SetActive(false);  // as the scene keeps it until the first contest
    eng::GameObject* progress = world.CreateObject("Progress", barGO);
    rect = progress->AddComponent<eng::RectTransform>();
    // A height of 200 over 10 taps makes each tap worth 20 units, the multiplier the tests below
    // rely on.
    rect->sizeDelta = {20, 200};
    auto* img = progress->AddComponent<eng::Image>();
    // The contest is added while its object is inactive, so its creation code waits for the first
    // start. On an active object that code runs at once and hides the object again.
    game = barGO->AddComponent<CornerMiniGame>();
    game->ProgressBarImg = img;
    game->IntervallGet = 10;
    game->Interval = 0.25f;
    game->HardTime = 1;
    game->Player_1 = scene.p1.root;
    game->Player_2 = scene.p2.root;
    game->MainCamScript = camera;
    fightfix::Run(world, 0.05f);
  }
  // No time passes between these taps, so the bar cannot shrink in the middle of a series.
  void Taps(int n) {
    for (int i = 0; i < n; ++i) game->ButtonPushEnergy();
  }
  // Seconds of physics steps.
  void Steps(float seconds) {
    // Adding 0.5 rounds to the nearest step, so 0.26 s gives 13 steps even if the division comes
    // out slightly under. That is just enough to pass one 0.25 s interval.
    const int n = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < n; ++i) world.Step(0.02f);
  }
  // Physics steps until `done` holds (at most `seconds`).
  template <class F>
  void StepUntil(F done, float seconds) {
    // The condition is tested before each step, so nothing moves if it already holds, and the
    // world stops at the step that made it true. That matters for short-lived states such as the
    // release.
    for (int i = 0; i < static_cast<int>(seconds / 0.02f) && !done(); ++i) world.Step(0.02f);
  }
  bool Shown() const { return barGO->activeSelf(); }
  // "SubmissionInt" 500 sends the grapple layer to the release, 501 to the scramble on the ground;
  // the release clip soon clears the parameter itself, so the tests look at where the layer goes.
  static bool Grapple(const fightfix::Fighter& f, const char* state) {
    return f.anim->GetCurrentStateInfo(2).IsName(state) || f.anim->GetNextStateInfo(2).IsName(state);
  }
  static bool Released(const fightfix::Fighter& f) { return Grapple(f, "GrappleRelease"); }
  static bool Scramble(const fightfix::Fighter& f) { return Grapple(f, "GroundScramble"); }

  eng::World world{3};
  fightfix::Scene scene;
  mma::Tackle* tackle1 = nullptr;
  mma::Tackle* tackle2 = nullptr;
  eng::GameObject* groundBar1 = nullptr;
  eng::GameObject* groundBar2 = nullptr;
  mma::CameraScript* camera = nullptr;
  eng::GameObject* barGO = nullptr;
  eng::RectTransform* rect = nullptr;
  CornerMiniGame* game = nullptr;
};

// The first start runs the creation code, which must not hide the bar that the start has just
// shown. The derived values follow from the scene: 200 / 10 = 20 per tap, and a damage tick of
// 1000 / 150, about 6.67.
TEST_F(CornerMiniGameTest, CreationAtTheFirstStartKeepsTheBarShown) {
  game->StartMiniGameTackleDown();
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(game->MaxSizeF, 200);
  EXPECT_FLOAT_EQ(game->SizeMultiplicator, 20);
  EXPECT_FLOAT_EQ(game->MaxHealth_Player2, 1000);
  EXPECT_NEAR(game->Damage_Tick_Player1, 1000.0f / 150, 1e-4f);
  EXPECT_FLOAT_EQ(game->BarHeight(), 0);
}

TEST_F(CornerMiniGameTest, ActiveAtCreationHidesItself) {
  eng::GameObject* other = world.CreateObject("OtherBar");
  auto* g = other->AddComponent<CornerMiniGame>();
  EXPECT_FALSE(other->activeSelf());
  EXPECT_EQ(g->Player1DmgMiniGame_Counter, 1);
}

// One kind of contest with its settings and the seconds it should last. The start is a captureless
// lambda, so that starts with and without arguments fit the same pointer type.
struct TimeLimitCase {
  const char* what;
  void (*start)(CornerMiniGame&);
  bool tutorial;
  float extra;  // ExtraClinchTimeF and its twin
  float limit;
};

class CornerMiniGameTimeLimits : public CornerMiniGameTest, public ::testing::WithParamInterface<TimeLimitCase> {};

TEST_P(CornerMiniGameTimeLimits, ContestRunsItsTimeThenEnds) {
  const TimeLimitCase& c = GetParam();
  game->TutorialBool = c.tutorial;
  game->ExtraClinchTimeF = game->ExtraClinchTimeF_player2 = c.extra;
  c.start(*game);
  // The limit is the gap between the end time and the timer, since the timer need not begin at 0.
  // The contest must then still be shown 0.1 s before the limit and be gone 0.1 s after it.
  EXPECT_FLOAT_EQ(game->CompleteEventTime - game->EventTimer, c.limit) << c.what;
  Steps(c.limit - 0.1f);
  EXPECT_TRUE(Shown()) << c.what;
  Steps(0.2f);
  EXPECT_FALSE(Shown()) << c.what;
}

// The extra time adds to the base of its kind: 3.75 + 1.5 = 5.25 s for the player's clinch and 5 +
// 1.5 = 6.5 s for his submission.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CornerMiniGameTimeLimits,
    ::testing::Values(
        TimeLimitCase{"takedown", [](CornerMiniGame& g) { g.StartMiniGameTackleDown(); }, false, 0, 2.5f},
        TimeLimitCase{"clinch", [](CornerMiniGame& g) { g.StartStay_Clinch_Attacker(true); }, false, 0, 3.75f},
        TimeLimitCase{"clinch with the ability", [](CornerMiniGame& g) { g.StartStay_Clinch_Attacker(true); }, false,
                      1.5f, 5.25f},
        TimeLimitCase{"getting up", [](CornerMiniGame& g) { g.StartMiniGameGettingUpPlayer1(); }, false, 0, 10},
        TimeLimitCase{"player's submission", [](CornerMiniGame& g) { g.StartMiniGameDMG_Player1(); }, false, 1.5f,
                      6.5f},
        TimeLimitCase{"opponent's submission", [](CornerMiniGame& g) { g.StartMiniGameDMG_Player2(); }, false, 0, 5},
        TimeLimitCase{"ground clinch, opponent's side", [](CornerMiniGame& g) { g.StartContinueMiniGame(); }, false, 0,
                      2.5f},
        TimeLimitCase{"ground clinch, player's side",
                      [](CornerMiniGame& g) { g.StartContinueMiniGame_Player_On_Ground(); }, false, 0, 2.5f},
        TimeLimitCase{"opponent's takedown", [](CornerMiniGame& g) { g.AI_TackleDown(); }, false, 0, 2.5f}));

TEST_F(CornerMiniGameTest, TutorialTakedownLastsOneHundredAndTwoAndAHalfSeconds) {
  game->TutorialBool = true;
  game->StartMiniGameTackleDown();
  // The tutorial keeps the end time at 2.5 and starts the timer at -100 instead, which gives the
  // 102.5 s.
  EXPECT_FLOAT_EQ(game->EventTimer, -100);
  EXPECT_FLOAT_EQ(game->CompleteEventTime, 2.5f);
}

// Five taps give 5 x 20 = 100 units. One step at strength 1 removes 8.5 %, leaving 4.575 taps, or
// 91.5 units.
TEST_F(CornerMiniGameTest, TapsGrowTheBarAndItShrinksAtEachStep) {
  game->StartMiniGameTackleDown();  // strength 1
  Taps(5);
  EXPECT_FLOAT_EQ(game->BarHeight(), 100);
  Steps(0.26f);
  EXPECT_NEAR(game->CurrentSize, 5 * (1 - 0.085f), 1e-4f);
  EXPECT_NEAR(game->BarHeight(), 5 * (1 - 0.085f) * 20, 1e-3f);
}

// A takedown is won inside the tap that fills the bar, with no step needed, and the bar keeps its
// full height of 200 after it is hidden.
TEST_F(CornerMiniGameTest, TakedownWonByTheFillingTapLands) {
  game->StartMiniGameTackleDown();
  Taps(9);
  EXPECT_TRUE(game->PlayerTackleDown);
  Taps(1);
  EXPECT_FALSE(game->PlayerTackleDown);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(groundBar1->activeSelf());  // the player's takedown goes to the ground
  EXPECT_FLOAT_EQ(game->BarHeight(), 200);
}

// A start raises the strength by 1 and a loss lowers it by 2, so it goes from 2 to 3 and then to
// 1. The second attempt goes to 2 and ends at 0.
TEST_F(CornerMiniGameTest, TakedownLostAtTheTimeLimitIsRejectedAndGetsEasier) {
  camera->GroundBool = true;
  game->I_TackledownCounter = 2;
  game->StartMiniGameTackleDown();
  EXPECT_EQ(game->I_TackledownCounter, 3);
  Steps(2.6f);
  EXPECT_FALSE(game->PlayerTackleDown);
  EXPECT_FALSE(camera->GroundBool);
  EXPECT_TRUE(scene.p1.anim->GetBool("RejectTacle"));
  EXPECT_TRUE(scene.p2.anim->GetBool("RejectTacle"));
  EXPECT_FLOAT_EQ(tackle1->DelayTimeF, 1.4f);
  EXPECT_FLOAT_EQ(scene.p1.root->GetComponent<mma::LookAtScript>()->TimerFloat, 2);
  EXPECT_EQ(game->I_TackledownCounter, 1);
  // Offline the strength never goes below 0.
  game->StartMiniGameTackleDown();
  Steps(2.6f);
  EXPECT_EQ(game->I_TackledownCounter, 0);
}

TEST_F(CornerMiniGameTest, FirstThreeClinchesUseStrengthsThreeFourTwo) {
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    // The attacker alternates, which shows that both sides draw on one shared strength sequence.
    // The four seconds that follow outlast the 3.75 s limit, so each clinch is over before the
    // next begins.
    game->StartStay_Clinch_Attacker(i % 2 == 0);
    seen.push_back(game->ClinchInt_Player_Clinch_Attacker);
    Steps(4);
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 2}));
  game->TutorialBool = true;
  game->StartStay_Clinch_Attacker(true);
  EXPECT_EQ(game->ClinchInt_Player_Clinch_Attacker, 0);
  Taps(3);
  Steps(1);
  EXPECT_FLOAT_EQ(game->CurrentSize, 3);  // strength 0: the tutorial clinch never shrinks
}

TEST_F(CornerMiniGameTest, PlayersClinchHealsOnEveryTapAndEndsAtTheStepAfterAFullBar) {
  scene.p1.health->life = 500;
  game->StartStay_Clinch_Attacker(true);
  EXPECT_FLOAT_EQ(game->RegenPowerClinch_AI, 1.25f);
  Taps(1);
  // This comes to about 1.33 life per tap. The eleven taps are one more than the bar holds, and
  // the last still heals, because this kind of contest ends at the next timed step rather than on
  // the tap.
  const float perTap = 0.25f * 1000 / 150 * 0.8f;  // times the defence factor
  EXPECT_NEAR(scene.p1.health->life, 500 + perTap, 1e-3f);
  Taps(10);
  EXPECT_NEAR(scene.p1.health->life, 500 + 11 * perTap, 1e-2f);
  EXPECT_TRUE(game->Clich_Stay_Event);  // a full bar does not end it on the tap
  EXPECT_TRUE(Shown());
  Steps(0.26f);
  EXPECT_FALSE(game->Clich_Stay_Event);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Released(scene.p1));
  EXPECT_TRUE(Released(scene.p2));
  EXPECT_FLOAT_EQ(tackle1->DelayTimeF, 0.35f);
}

TEST_F(CornerMiniGameTest, ClinchTimeOutEndsIt) {
  game->StartStay_Clinch_Attacker(true);
  Steps(3.7f);
  EXPECT_TRUE(game->Clich_Stay_Event);
  // The clinch must still run at 3.7 s and end within the next 0.2 s, around its 3.75 s limit.
  // Stopping at that very step also catches the release before its clip has moved on.
  StepUntil([&] { return !game->Clich_Stay_Event; }, 0.2f);
  EXPECT_FALSE(game->Clich_Stay_Event);
  EXPECT_TRUE(Released(scene.p2));
  EXPECT_FLOAT_EQ(tackle1->DelayTimeF, 0.35f);
}

TEST_F(CornerMiniGameTest, OpponentsClinchHealsItUntilFifteenPercentThenEnds) {
  mma::HealthScript& ai = *scene.p2.health;
  ai.life = 400;
  ai.CriticalCounter = 20;
  ai.RegenerationTimerF = -1000;  // no drain of the meter meanwhile
  game->StartStay_Clinch_Attacker(false);
  Steps(0.26f);
  const float heal = 1.25f * 1000 / 150 * 0.8f;
  EXPECT_NEAR(ai.life, 400 + heal, 1e-2f);
  // Each step counts 1000/150 x 1.25 x 0.25 = 2.083 toward the 150 limit: the 72nd or 73rd step
  // ends it, long after the time limit, so the limit is taken away here.
  game->CompleteEventTime = 1000;
  StepUntil([&] { return !game->Clich_Stay_Event; }, 0.26f * 80);
  EXPECT_FALSE(game->Clich_Stay_Event);
  EXPECT_FALSE(Shown());
  // The middle value 72.5 with a margin of 0.6 of a heal accepts 72 or 73 steps and nothing else.
  // At about 6.67 life each that stays below 890, so the starting life of 1000 never cuts the
  // healing short.
  EXPECT_NEAR(ai.life, 400 + 72.5f * heal, 0.6f * heal);
  EXPECT_FLOAT_EQ(ai.CriticalCounter, 16);
  EXPECT_FLOAT_EQ(game->Regend_Max_Life, 0);
  EXPECT_TRUE(Released(scene.p1));
}

TEST_F(CornerMiniGameTest, TappingAgainstTheOpponentsClinchTurnsItsHealingIntoDamage) {
  mma::HealthScript& ai = *scene.p2.health;
  ai.life = 400;
  game->StartStay_Clinch_Attacker(false);
  Taps(6);  // bar 60 % full
  // With six of ten taps the power is 0.25 - 0.6 = -0.35, and the negative sign makes the next
  // step take life instead of giving it.
  EXPECT_NEAR(game->RegenPowerClinch_AI, 0.25f - 0.6f, 1e-4f);
  Steps(0.26f);
  EXPECT_LT(ai.life, 400);
}

// The armbar flag selects the damage of 20 and is used up by the start. Thirteen taps overfill the
// bar, yet the contest goes on, unlike a takedown. Setting the counter to 0 stops the shrinking,
// so the bar is still full after 6 s, beyond the five-second limit. With the counter back at 4 the
// next step pulls it below full, and the overdue time limit then ends the contest.
TEST_F(CornerMiniGameTest, PlayersSubmissionDamagesOnEveryTapAndRunsOnWithAFullBar) {
  game->ArmBarBool = true;
  game->ArmbarDmg_P1 = 20;
  game->StartMiniGameDMG_Player1();
  EXPECT_FALSE(game->ArmBarBool);
  EXPECT_FLOAT_EQ(game->Damage_Tick_Player2, 20);
  EXPECT_EQ(game->Player1DmgMiniGame_Counter, 4);
  const float life = scene.p2.health->life;
  Taps(1);
  EXPECT_LT(scene.p2.health->life, life);
  Taps(12);
  EXPECT_TRUE(game->Player1_DMG_MiniGame);
  EXPECT_TRUE(Shown());
  game->Player1DmgMiniGame_Counter = 0;  // hold the bar full past the time limit
  Steps(6);
  EXPECT_TRUE(game->Player1_DMG_MiniGame);  // no time-out while the bar is full
  // Let it run down: below full, the time limit ends it by its kind.
  game->Player1DmgMiniGame_Counter = 4;
  game->SubmissionEventInt = 1;
  StepUntil([&] { return !game->Player1_DMG_MiniGame; }, 0.6f);
  EXPECT_FALSE(game->Player1_DMG_MiniGame);
  EXPECT_TRUE(Released(scene.p1));
  EXPECT_FLOAT_EQ(tackle1->DelayTimeF, 1.95f);
  EXPECT_EQ(game->Player1DmgMiniGame_Counter, 1);
}

TEST_F(CornerMiniGameTest, OpponentsSubmissionDamagesAtEachStepAndAFullBarEscapes) {
  game->GuitineBool = true;
  game->GuitineDmg_P2 = 15;
  game->SubmissionEventInt = 4;
  game->StartMiniGameDMG_Player2();
  EXPECT_FLOAT_EQ(game->Damage_Tick_Player1, 15);
  const float life = scene.p1.health->life;
  Steps(0.26f);
  // The first step costs (15 x 1.1 x 0.8 + 3) x 0.7 = 11.34 life, so the damage comes with the
  // timer here and not with the taps.
  EXPECT_NEAR(scene.p1.health->life, life + (-15 * 1.1f * 0.8f - 3) * 0.7f, 1e-2f);
  Taps(10);
  EXPECT_FALSE(game->Player2_DMG_MiniGame);
  EXPECT_FALSE(Shown());
  // One step lets the animator act on the parameter before its state is read; the contest's own
  // flags have already changed in the filling tap.
  world.Step(0.02f);
  EXPECT_TRUE(Released(scene.p2));
  EXPECT_FLOAT_EQ(tackle2->DelayTimeF, 0.75f);  // 1.75 s, then once more by the guillotine
}

// Winning stops the referee count and clears the flag; running out of time does neither.
// GettingUPStop is put back to false in between, so the earlier win cannot hide a mistake in the
// second half. Three knock-downs raise the strength from 1.5 to 7.
TEST_F(CornerMiniGameTest, GettingUpWonStopsTheCountAndLostKeepsItsFlag) {
  auto* count = world.CreateObject("Count")->AddComponent<mma::CountDown>();
  scene.p2.health->countDownS = count;
  game->StartMiniGameGettingUpPlayer1();
  EXPECT_FLOAT_EQ(game->GettingUpStrength, 1.5f);
  Taps(10);
  EXPECT_TRUE(count->GettingUPStop);
  EXPECT_FALSE(game->GettingUpGroundBool);
  EXPECT_FALSE(Shown());

  count->GettingUPStop = false;
  scene.p1.health->KO_Counter = 3;
  game->StartMiniGameGettingUpPlayer1();
  EXPECT_FLOAT_EQ(game->GettingUpStrength, 1.5f + 1.5f + 4);
  Steps(10.1f);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(game->GettingUpGroundBool);
  EXPECT_FALSE(count->GettingUPStop);
}

// The two endings differ: a full bar sends the fighters into the scramble, while the time limit
// releases them. The counter goes up by one at each start, and the timed-out contest takes 2 off
// again, 3 to 1.
TEST_F(CornerMiniGameTest, GroundClinchOfTheOpponentsSide) {
  game->PlayerGetTackledContinue_Counter = 1;
  game->StartContinueMiniGame();
  EXPECT_EQ(game->PlayerGetTackledContinue_Counter, 2);
  Taps(10);
  EXPECT_FALSE(game->PlayerGetTackledContinue);
  world.Step(0.02f);
  EXPECT_TRUE(Scramble(scene.p1));
  Steps(0.5f);
  game->StartContinueMiniGame();
  StepUntil([&] { return !game->PlayerGetTackledContinue; }, 2.6f);
  EXPECT_TRUE(Released(scene.p1));
  EXPECT_FLOAT_EQ(tackle1->DelayTimeF, 1.75f);
  EXPECT_EQ(game->PlayerGetTackledContinue_Counter, 1);  // 3, then 2 less
}

// Each of the four contests is left to time out, and the strength steps down 3, 2, 1 and wraps to
// 4. Here the endings are the other way round from the opponent's side: the time limit leads to
// the scramble, and a full bar frees the player.
TEST_F(CornerMiniGameTest, GroundClinchOfThePlayersSide) {
  std::vector<int> strengths;
  for (int i = 0; i < 4; ++i) {
    game->StartContinueMiniGame_Player_On_Ground();
    strengths.push_back(game->Player_On_Ground_Counter);
    StepUntil([&] { return !game->PlayerPlayer_On_Ground; }, 2.6f);
    EXPECT_TRUE(Scramble(scene.p2)) << i;  // the player stays underneath: the ground phase goes on
    Steps(0.5f);
  }
  EXPECT_EQ(strengths, (std::vector<int>{3, 2, 1, 4}));
  game->StartContinueMiniGame_Player_On_Ground();
  Taps(10);
  world.Step(0.02f);
  EXPECT_TRUE(Released(scene.p1));
  EXPECT_FLOAT_EQ(tackle1->DelayTimeF, 1.25f);
}

TEST_F(CornerMiniGameTest, OnlineGroundClinchStrengthFallsBackToItsFirstValue) {
  game->Multiplayerbool = true;
  game->Player_On_Ground_Counter = 3;
  // Each round runs 2.6 s, past the 2.5 s limit, so a new start always follows a finished contest.
  // The strength has to stay between 0 and 3 all the way through.
  for (int i = 0; i < 4; ++i) {
    game->StartContinueMiniGame_Player_On_Ground();
    EXPECT_GE(game->Player_On_Ground_Counter, 0);
    EXPECT_LE(game->Player_On_Ground_Counter, 3);
    Steps(2.6f);
  }
  EXPECT_EQ(game->GroundCounterStrenghtOfAI, 3);
  EXPECT_TRUE(game->CalcOnceIt);
}

// A full bar favours the player here too: filling it rejects the opponent's takedown, and letting
// the time run out lets it land, which shows the second fighter's ground bar. The finished ground
// contest at the beginning makes sure that its leftovers do not steer the takedown.
TEST_F(CornerMiniGameTest, OpponentsTakedown) {
  game->StartContinueMiniGame();  // unrelated flags stay out of it
  Taps(10);
  game->AI_TackleDown();
  EXPECT_EQ(game->AI_TackleStrength, 2);
  Taps(10);
  EXPECT_TRUE(scene.p1.anim->GetBool("RejectTacle"));
  EXPECT_FLOAT_EQ(tackle2->DelayTimeF, 1.4f);
  game->AI_TackleDown();
  Steps(2.6f);
  EXPECT_TRUE(groundBar2->activeSelf());  // it lands
}

// With a strength of -3 the bar gains 3 x 8.5 % per step, so 9 taps become 11.3 and pass the full
// mark of 10 with no tap. The end then comes from the timed step and takes its own route: a delay
// of 1.25 instead of 1.4, and a strength lowered by 2, from -3 to -5.
TEST_F(CornerMiniGameTest, OpponentsTakedownFullAtAStepGetsEasier) {
  game->AI_TackleStrength = -4;  // the bar grows by itself
  game->AI_TackleDown();         // -3
  Taps(9);
  Steps(0.26f);  // 9 x (1 + 0.255): full when drawn, found full at the next step
  EXPECT_TRUE(game->AI_TackleDownBool);
  Steps(0.26f);
  EXPECT_FALSE(game->AI_TackleDownBool);
  EXPECT_EQ(game->AI_TackleStrength, -5);
  EXPECT_FLOAT_EQ(tackle2->DelayTimeF, 1.25f);
}

// Four contests are started on top of each other, since a start does not clear the flags of the
// others. The reset empties the bar and drops the takedown and the submission, but the clinch and
// getting up carry on, so the bar has to stay visible.
TEST_F(CornerMiniGameTest, ResetMiniBarAllKeepsTheClinchAndGettingUp) {
  game->StartStay_Clinch_Attacker(true);
  game->StartMiniGameGettingUpPlayer1();
  game->StartMiniGameTackleDown();
  game->StartMiniGameDMG_Player2();
  Taps(3);
  game->ResetMiniBarAll();
  EXPECT_FLOAT_EQ(game->CurrentSize, 0);
  EXPECT_FALSE(game->PlayerTackleDown);
  EXPECT_FALSE(game->Player2_DMG_MiniGame);
  EXPECT_TRUE(game->Clich_Stay_Event);
  EXPECT_TRUE(game->GettingUpGroundBool);
  EXPECT_TRUE(Shown());
}

TEST_F(CornerMiniGameTest, TapButtonIsBound) {
  eng::GameObject* tap = world.CreateObject("TapButton", barGO);
  tap->AddComponent<eng::RectTransform>();
  auto* button = tap->AddComponent<eng::Button>();
  // The button is bound by text, through the object's name and the method's name, as a scene would
  // store it. Renaming either one breaks the tap without a compile error, and this test is what
  // catches it.
  eng::PersistentCall call;
  call.target = "MiniGameBarBorder";
  call.method = "ButtonPushEnergy";
  button->onClick.persistentCalls.push_back(call);
  // The start comes before the press because it activates the bar, and the button is a child of
  // the bar.
  game->StartMiniGameTackleDown();
  world.Step(1.0f / 60);
  ASSERT_TRUE(eng::Widgets::Press(world, "MiniGameBarBorder/TapButton"));
  EXPECT_FLOAT_EQ(game->CurrentSize, 1);
}

}  // namespace
