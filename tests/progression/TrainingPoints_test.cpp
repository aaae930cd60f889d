/*
 * Follows a workout from the spent ticket to the raised stats, and tests its animation and
 * countdown on their own. StartTraining() spends a ticket and rolls the gains, the looping
 * animation counts its runs and lowers the countdown, and after the fifth run the gains are shown;
 * EndTraining() then adds them to the fighter over the following steps. Time passes only when a
 * test steps the world, so each phase needs enough steps before its result can be checked. The
 * rolled gains also go into the stores, which is how they outlive the world they were rolled in.
 */
#include "progression/TrainingPoints.h"

#include <gtest/gtest.h>

#include <memory>

#include "fighters/FighterStats.h"
#include "platform/Image.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/Abillity_Script.h"
#include "progression/GlobalTrainingTickets.h"
#include "progression/StoreFixture.h"
#include "progression/UI_Timer.h"
#include "progression/UI_Training_Sequence.h"

namespace {

// Steps at 60 a second and drops any fraction of a step: 0.7 seconds is 42 steps, 1.5 seconds is
// 90.
void RunFor(eng::World& world, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Step(1.0f / 60);
}

// The workout of the training screen: "TrainingScripts" with the trainer, the workout and its
// sound, one looping animation with the Power flag counting one countdown down, a ticket counter.
class WorkoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_test::ClearStores();
    // The template's 1000 is the value each stat can be trained up to; the fighter made in Open()
    // starts at 250, well below it.
    eng::Resources::Add("Fighters/Trainee", eng::Json::parse(R"({"name": "Trainee", "components": [
      {"type": "FighterStats", "fields": {"Name": "Trainee", "Health": 1000, "Stamina": 1000,
       "Power": 1000, "Defense": 1000, "Speed": 1000}}]})"));
    for (int i = 0; i < 6; ++i) eng::Sprites::Add("WorkoutTest/Seq" + std::to_string(i));
    Open();
  }

  // Also serves as a later visit to the screen: it replaces the world but leaves the stores alone,
  // so saved gains and tickets carry over. All the raw pointers below are set again, because the
  // old objects go with the old world.
  void Open() {
    world.reset();
    world = std::make_unique<eng::World>(1);
    eng::GameObject* host = world->CreateObject("TrainingScripts");
    trainer = host->AddComponent<Abillity_Script>();
    store_test::AddSound(host);
    workout = host->AddComponent<TrainingPoints>();
    eng::GameObject* tickets = world->CreateObject("Tickets");
    tickets->AddComponent<eng::Text>();
    tickets->AddComponent<GlobalTrainingTickets>();
    workout->GlobalTraining_Tickets_GO = tickets;
    workout->Training_Border_GO = world->CreateObject("Border");
    workout->CollectButtonGO = world->CreateObject("Collect");
    workout->No_Tickets = world->CreateObject("NoTickets");
    workout->No_Tickets->SetActive(false);
    workout->PowerText = store_test::MakeText(*world, "PowerGain");
    workout->HealthText = store_test::MakeText(*world, "HealthGain");
    eng::GameObject* countdown = world->CreateObject("Countdown");
    countdown->AddComponent<eng::Text>();
    timer = countdown->AddComponent<UI_Timer>();
    // ALL_Seq holds the countdown objects, while the animations that drive them go into Sequences.
    workout->ALL_Seq = {countdown};
    eng::GameObject* anim = world->CreateObject("Animation");
    anim->AddComponent<eng::Image>();
    seq = anim->AddComponent<UI_Training_Sequence>();
    seq->SequenceFolder = "WorkoutTest";  // six frames, every second one used: three
    seq->LoopBool = seq->PowerBool = true;
    seq->TrainingP_Script = workout;
    seq->SeqX = timer;
    workout->Sequences = {anim};
    world->Step(1.0f / 60);
    // Made after the first step, so the screen has to start without a fighter. Each call makes a
    // new one at 250, whatever an earlier visit had added.
    fighter = store_test::MakeFighter(*world, "Trainee", 250);
    trainer->Script_Prefab_Player1 = fighter;
  }

  std::unique_ptr<eng::World> world;
  Abillity_Script* trainer = nullptr;
  TrainingPoints* workout = nullptr;
  UI_Training_Sequence* seq = nullptr;
  UI_Timer* timer = nullptr;
  FighterStats* fighter = nullptr;
};

TEST_F(WorkoutTest, OneTicketOneWorkoutOfFiveRunsCountedDownFromFive) {
  eng::Prefs::SetInt("TrainingTickets", 1);
  workout->StartTraining();
  EXPECT_EQ(eng::Prefs::GetInt("TrainingTickets"), 0) << "spent at the start";
  EXPECT_EQ(seq->Sprite_List.size(), 3u);
  EXPECT_FALSE(workout->CollectButtonGO->activeSelf());
  EXPECT_EQ(timer->Counter, 5);

  // Three frames of 4 steps each and the step that counts the run: 13 steps a run.
  RunFor(*world, 0.7f);
  EXPECT_EQ(workout->phase(), TrainingPoints::Phase::Running);
  // 42 steps at 13 a run are three full runs, so the countdown stands at 5 - 3 = 2.
  EXPECT_EQ(timer->Counter, 2);
  // Brings the total to 90 steps; five runs need 65, so the workout is over by then.
  RunFor(*world, 0.8f);
  EXPECT_EQ(seq->LoopCounter, 5);
  EXPECT_TRUE(seq->DoneBool);
  EXPECT_EQ(timer->Counter, 1) << "5, 4, 3, 2, 1";
  EXPECT_EQ(workout->StepCounterPower, 0);
  EXPECT_EQ(workout->phase(), TrainingPoints::Phase::GainsShown);
  EXPECT_TRUE(workout->CollectButtonGO->activeSelf());
  EXPECT_FALSE(timer->gameObject()->activeSelf());

  // Collecting returns the workout to Idle, and only then can the second start show that the
  // single ticket is gone.
  workout->EndTraining();
  RunFor(*world, 2.5f);
  EXPECT_EQ(workout->phase(), TrainingPoints::Phase::Idle);
  workout->StartTraining();
  EXPECT_TRUE(workout->No_Tickets->activeSelf());
  EXPECT_EQ(workout->phase(), TrainingPoints::Phase::Idle);
}

TEST_F(WorkoutTest, GainsAtTheEndsOfTheRollAndOneCollection) {
  eng::Prefs::SetInt("TrainingTickets", 1);
  workout->StartTraining();
  // The roll's ends: 0 and 419 / 375.
  workout->PowerFloat = 0;
  workout->HealthFloat = 419.0f / 375.0f;
  RunFor(*world, 1.5f);
  EXPECT_EQ(workout->PowerText->text, "1");
  EXPECT_EQ(workout->HealthText->text, "7");

  // Replaces the rolls once more, after the texts were drawn, so the collected amounts don't match
  // the texts above. Power gains 5 * 0.4 + 1.25 = 3.25; Health gains 3.25 * 0.91 = 2.9575.
  workout->PowerFloat = workout->HealthFloat = workout->StaminaFloat = 0.4f;
  workout->SpeedFloat = workout->DefenceFloat = 0.4f;
  workout->EndTraining();
  workout->EndTraining();  // a second press while collecting adds nothing
  RunFor(*world, 2.5f);
  EXPECT_NEAR(fighter->Power, 253.25f, 1e-3f);
  EXPECT_NEAR(fighter->Health, 252.9575f, 1e-3f) << "Health takes the gain table at each step";
  workout->EndTraining();  // and nothing once collected
  RunFor(*world, 2.5f);
  EXPECT_NEAR(fighter->Power, 253.25f, 1e-3f);
  // The pending mark must be cleared by the collection, or the next visit would offer the same
  // gains again.
  EXPECT_EQ(eng::Prefs::GetInt(TrainingPoints::kPendingKey), 0);
}

TEST_F(WorkoutTest, APowerOneBelowItsValueTakesTheFirstStepOnly) {
  eng::Prefs::SetInt("TrainingTickets", 1);
  fighter->Power = 999;
  workout->StartTraining();
  RunFor(*world, 1.5f);
  workout->PowerFloat = 0.5f;
  workout->EndTraining();
  RunFor(*world, 2.5f);
  // The limit is tested before a step and the result is not clamped. The first step adds 1.5 and
  // passes 1000, so the remaining steps add nothing; the whole gain of 5 * 0.5 + 1.25 = 3.75 would
  // have given 1002.75.
  EXPECT_FLOAT_EQ(fighter->Power, 1000.5f);
}

TEST_F(WorkoutTest, GainsLeftUncollectedWaitForTheNextVisit) {
  eng::Prefs::SetInt("TrainingTickets", 1);
  workout->StartTraining();
  // Copied now because Open() destroys this workout, and the restored one has to show the same
  // rolls.
  const float power = workout->PowerFloat, health = workout->HealthFloat;
  RunFor(*world, 0.3f);  // left mid-workout
  Open();
  EXPECT_EQ(workout->phase(), TrainingPoints::Phase::GainsShown);
  EXPECT_FLOAT_EQ(workout->PowerFloat, power);
  EXPECT_TRUE(workout->CollectButtonGO->activeSelf());
  workout->EndTraining();
  RunFor(*world, 2.5f);
  EXPECT_NEAR(fighter->Power, 250 + 5 * power + 1.25f, 1e-3f);
  EXPECT_NEAR(fighter->Health, 250 + (5 * health + 1.25f) * 0.91f, 1e-3f);
  // The ticket was spent at the start and is not given back for leaving early.
  EXPECT_EQ(eng::Prefs::GetInt("TrainingTickets"), 0);
}

TEST_F(WorkoutTest, RepeatTrainingNeedsNoTicketAndRollsSmallerGains) {
  workout->RepeatTraining();
  EXPECT_EQ(workout->phase(), TrainingPoints::Phase::Running);
  // Repeat gains are capped at 419 / 500 = 0.838, against 419 / 375 = 1.117 for a workout paid
  // with a ticket. The roll is random, so only the upper bound is checked.
  EXPECT_LE(workout->PowerFloat, 419.0f / 500.0f);
  EXPECT_EQ(eng::Prefs::GetInt("TrainingTickets"), 0);
  EXPECT_FALSE(workout->No_Tickets->activeSelf());
}

TEST_F(WorkoutTest, TheGrantFindsTheWorkoutOnItsObject) {
  EXPECT_EQ(TrainingPoints::OnScreen(*world), workout);
  eng::World other(2);
  // A world without the training object gives null instead of failing.
  EXPECT_EQ(TrainingPoints::OnScreen(other), nullptr);
}

TEST(UI_Training_SequenceTest, WithoutLoopItPlaysOnceAndHidesUnlessKept) {
  for (int i = 0; i < 4; ++i) eng::Sprites::Add("OnceTest/Seq" + std::to_string(i));
  for (const bool keep : {false, true}) {
    eng::World world(1);
    eng::GameObject* o = world.CreateObject("Anim");
    o->AddComponent<eng::Image>();
    auto* seq = o->AddComponent<UI_Training_Sequence>();
    seq->SequenceFolder = "OnceTest";
    // Starts the animation by itself, as there is no workout here to start it.
    seq->SequenceOnStart = true;
    seq->Do_Not_Disable_It = keep;
    RunFor(world, 1.0f);
    EXPECT_EQ(o->activeSelf(), keep);
    // The runs are counted for looping animations only; a single play leaves the counter at 0
    // whether or not the object is hidden.
    EXPECT_EQ(seq->LoopCounter, 0);
  }
}

TEST(UI_TimerTest, TheMenuCountdownRunsFromTenToEmpty) {
  eng::World world(1);
  eng::GameObject* o = world.CreateObject("Timer");
  auto* text = o->AddComponent<eng::Text>();
  o->AddComponent<UI_Timer>()->Main_MenuBool = true;
  world.Step(1.0f / 60);
  EXPECT_EQ(text->text, "10");
  RunFor(world, 5.0f);
  EXPECT_EQ(text->text, "5");
  // Goes slightly past ten seconds in total, so the last change has happened: the text ends up
  // empty, not at 0.
  RunFor(world, 5.1f);
  EXPECT_EQ(text->text, "");
}

}  // namespace
