/*
 * Steps a small world one physics step at a time and checks when LookAtScript measures the
 * distance to its opponent, how it turns and what it hands to the animator. The script acts on
 * certain steps only, so the tests count steps exactly and begin with a zero-length Step that
 * starts the components. TimerFloat is the blend factor of each turn, and after ResetSmooth the
 * growing T drives it. The remaining tests call the instant turn, the face methods and the
 * rotation functions directly.
 */
#include "fighters/LookAtScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "fighters/FighterStats.h"
#include "fighters/SpawnScript.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace {

// Heading in degrees, 0 along +Z and positive towards +X, so an opponent at (3, 0, 4) lies at
// about 36.9. Straight back can read as 180 or -180, which is why one test compares the absolute
// value.
float Yaw(const eng::Transform& t) {
  const eng::Vec3 f = t.forward();
  return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

// A fighter at the origin facing +Z and its opponent 5 units away at (3, 0, 4).
class LookAtScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::AnimatorController::Add("Test/Face", nlohmann::json::parse(R"({"parameters": [],
      "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Pain"}, {"name": "Angry"}]}]})"));
    fighter = world.CreateObject("Player1");
    animator = fighter->AddComponent<eng::Animator>();
    animator->SetController("NewBoxerAC 1");
    opponent = world.CreateObject("Player2");
    opponent->transform().SetPosition({3, 0, 4});
    opponentAnimator = opponent->AddComponent<eng::Animator>();
    opponentAnimator->SetController("NewBoxerAC 1");
    look = fighter->AddComponent<mma::LookAtScript>();
    look->OtherOpponent = opponent;
    look->PlayerAnimator = animator;
    // A blend factor above 1 is clamped to 1, so by default a turn reaches its target in one
    // acting step.
    look->TimerFloat = 2;
  }
  // Runs frames of one physics step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(0.02f);
  }

  eng::World world{1};
  eng::GameObject *fighter = nullptr, *opponent = nullptr;
  eng::Animator *animator = nullptr, *opponentAnimator = nullptr;
  mma::LookAtScript* look = nullptr;
};

TEST_F(LookAtScriptTest, FighterMeasuresAndTurnsOnEveryThirdStep) {
  world.Step(0.0f);  // starts the components, no physics step yet
  ASSERT_EQ(world.clock.fixedSteps, 0);
  Steps(2);
  EXPECT_EQ(world.clock.fixedSteps, 2);
  EXPECT_FLOAT_EQ(look->Distance, 0);
  EXPECT_NEAR(Yaw(fighter->transform()), 0, 1e-3f);
  Steps(1);
  EXPECT_NEAR(look->Distance, 5, 1e-4f);
  EXPECT_NEAR(animator->GetFloat("MovementDistance"), 5, 1e-4f);
  EXPECT_NEAR(Yaw(fighter->transform()), std::atan2(3.0f, 4.0f) * 180 / 3.14159265f, 1e-2f);
  // The step counter goes back to zero on the acting step, which starts the next group of three.
  EXPECT_EQ(look->noteachFrame, 0);

  // The turn is about the vertical axis only, whatever the heights.
  opponent->transform().SetPosition({0, 3, -4});
  Steps(3);
  EXPECT_NEAR(look->Distance, 5, 1e-4f);
  const eng::Vec3 f = fighter->transform().forward();
  EXPECT_NEAR(f.y, 0, 1e-5f);
  EXPECT_NEAR(std::fabs(Yaw(fighter->transform())), 180, 1e-2f);
}

TEST_F(LookAtScriptTest, RefereeTurnsEveryStepAndMeasuresEveryEighth) {
  look->isRef = true;
  world.Step(0.0f);
  const float untouched = animator->GetFloat("MovementDistance");
  Steps(1);
  EXPECT_NEAR(Yaw(fighter->transform()), std::atan2(3.0f, 4.0f) * 180 / 3.14159265f, 1e-2f);
  EXPECT_FLOAT_EQ(look->Distance, 0);
  // With the step before and the one after this makes eight, and the distance stays 0 through the
  // seventh.
  Steps(6);
  EXPECT_FLOAT_EQ(look->Distance, 0);
  Steps(1);
  EXPECT_NEAR(look->Distance, 5, 1e-4f);
  EXPECT_FLOAT_EQ(animator->GetFloat("MovementDistance"), untouched);  // the referee hands no distance on
}

TEST_F(LookAtScriptTest, InjuredOpponentReadsAsCloseRange) {
  opponentAnimator->SetBool("Injured", true);
  world.Step(0.0f);
  Steps(3);
  EXPECT_NEAR(look->Distance, 5, 1e-4f);
  // Distance keeps the measured 5; just the value given to the animator is replaced.
  EXPECT_FLOAT_EQ(animator->GetFloat("MovementDistance"), 1.85f);
}

TEST_F(LookAtScriptTest, BlendFactorAndTheSmoothTurnTimer) {
  // A factor of 0 blends nothing in, so the acting step leaves the rotation as it was.
  look->TimerFloat = 0;  // holds its facing
  world.Step(0.0f);
  Steps(3);
  EXPECT_NEAR(Yaw(fighter->transform()), 0, 1e-3f);

  look->ResetSmooth();
  EXPECT_FLOAT_EQ(look->TimerFloat, 0.25f);
  EXPECT_TRUE(look->FacingSmmoth);
  Steps(3);  // one acting step: T grows by one physics step and sets the factor
  EXPECT_NEAR(look->T, 0.02f, 1e-6f);
  // The 0.25 set by ResetSmooth lasts until the first acting step, which replaces it with T / 1.5,
  // here about 0.013.
  EXPECT_NEAR(look->TimerFloat, 0.02f / 1.5f, 1e-6f);
  const float partial = Yaw(fighter->transform());
  // That factor turns the fighter about 0.5 of the 36.9 degrees; the bounds prove that it moved
  // without snapping.
  EXPECT_GT(partial, 0.1f);
  EXPECT_LT(partial, 36.0f);

  // A second reset keeps the time reached so far.
  look->ResetSmooth();
  Steps(3);
  EXPECT_NEAR(look->T, 0.04f, 1e-6f);
  // T reaches 2 after a hundred acting steps (the hundred-and-first, with the float sum): the
  // smooth turn ends and every step snaps.
  Steps(3 * 98);
  // These were acting steps 3 to 100 since the first reset, and T has not yet ended the smooth
  // turn.
  EXPECT_TRUE(look->FacingSmmoth);
  Steps(3);
  EXPECT_FALSE(look->FacingSmmoth);
  EXPECT_FLOAT_EQ(look->T, 0);
  EXPECT_FLOAT_EQ(look->TimerFloat, 2);
  EXPECT_NEAR(Yaw(fighter->transform()), std::atan2(3.0f, 4.0f) * 180 / 3.14159265f, 1e-2f);
}

TEST_F(LookAtScriptTest, InstantRotationFacesAtOnce) {
  // With factor 0 a normal step would hold the facing, so the turn checked here cannot come from
  // the blend; no world step is needed either.
  look->TimerFloat = 0;
  look->InstantRotation();
  EXPECT_NEAR(Yaw(fighter->transform()), std::atan2(3.0f, 4.0f) * 180 / 3.14159265f, 1e-2f);
}

TEST_F(LookAtScriptTest, FacesOnTheMeshAndTheBeard) {
  eng::GameObject* meshGO = world.CreateObject("Mesh", fighter);
  auto* face = meshGO->AddComponent<eng::Animator>();
  face->SetController("Test/Face");
  look->MeshAnimator = face;
  eng::GameObject* beardGO = world.CreateObject("Beard 2", meshGO);
  auto* beard = beardGO->AddComponent<eng::Animator>();
  beard->SetController("Test/Face");
  FighterStats* data = world.CreateObject("Fighter")->AddComponent<FighterStats>();
  auto* spawn = world.CreateObject("Controller")->AddComponent<mma::SpawnScript>();
  // The fighter under test is registered as Player1, and the stats naming its beard are given for
  // that side.
  spawn->Player1 = fighter;
  spawn->Player2 = opponent;
  spawn->Script_Prefab_Player1 = data;

  look->Z_Pain();  // no beard named: the face only
  EXPECT_TRUE(face->GetCurrentStateInfo(0).IsName("Pain"));
  EXPECT_TRUE(beard->GetCurrentStateInfo(0).IsName("Idle"));
  data->Beard_Name = "Beard 2";
  look->Z_Angry();
  EXPECT_TRUE(face->GetCurrentStateInfo(0).IsName("Angry"));
  EXPECT_TRUE(beard->GetCurrentStateInfo(0).IsName("Angry"));

  look->isRef = true;
  // Back to Idle first, so that a Pain wrongly played for the referee would show.
  face->Play("Idle");
  look->Z_Pain();
  EXPECT_TRUE(face->GetCurrentStateInfo(0).IsName("Idle"));
}

TEST(LookAtScriptMath, BlendRotationClampsAndTakesTheShortWay) {
  const eng::Quat a = eng::Quat::Euler(0, 10, 0);
  const eng::Quat b = eng::Quat::Euler(0, 50, 0);
  // Factors outside 0 to 1 are clamped: 5 ends at b and -1 stays at a, with no overshoot.
  EXPECT_NEAR(eng::Angle(mma::BlendRotation(a, b, 5), b), 0, 1e-2f);
  EXPECT_NEAR(eng::Angle(mma::BlendRotation(a, b, -1), a), 0, 1e-2f);
  // A quaternion with all signs flipped is the same rotation. Halfway from 10 to 50 degrees must
  // still be 30, which fails if the blend does not allow for the flipped sign.
  const eng::Quat negB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_NEAR(eng::Angle(mma::BlendRotation(a, negB, 0.5f), eng::Quat::Euler(0, 30, 0)), 0, 0.5f);
  const eng::Quat keep = eng::Quat::Euler(0, 77, 0);
  // The target is straight above, which leaves no horizontal direction to face, so the rotation
  // passed as the last argument is returned.
  EXPECT_NEAR(eng::Angle(mma::FacingRotation({1, 0, 1}, {1, 5, 1}, keep), keep), 0, 1e-3f);
}

}  // namespace
