/*
 * Turns a model in quarter steps and checks the count, the idle pose and the model's angles. The
 * first test calls the end-of-turn methods directly on a bare model; the second starts turns on
 * the real screen and lets the animation finish them.
 */
#include "progression/Deactivate_Turn.h"

#include "platform/Animator.h"
#include "progression/CustomizeFixture.h"

namespace {

using customize_test::CustomizeScreen;

using DeactivateTurnTest = CustomizeScreen;

TEST_F(DeactivateTurnTest, FourQuarterTurnsOneWayBringTheIdlePoseBack) {
  eng::GameObject* model = world.CreateObject("Model");
  auto* anim = model->AddComponent<eng::Animator>();
  anim->SetController("CustomizeTurn");
  auto* turn = model->AddComponent<Deactivate_Turn>();
  // Right adds one and left takes one away. A count of 4 or -4 is a full circle and returns to 0,
  // where "Idle2" is off.
  const struct {
    const char* turns;  // R right, L left
    int count;
    bool idle2;
  } cases[] = {{"R", 1, true}, {"RRR", 3, true}, {"RRRL", 2, true}, {"RRRR", 0, false},
               {"LLLL", 0, false}, {"RL", 0, false}, {"L", -1, true}};
  for (const auto& c : cases) {
    turn->Left_right_Int = 0;
    for (const char* t = c.turns; *t; ++t) *t == 'R' ? turn->TurnRight_False() : turn->TurnLeft_False();
    EXPECT_EQ(turn->Left_right_Int, c.count) << c.turns;
    EXPECT_EQ(anim->GetBool("Idle2"), c.idle2) << c.turns;
  }
}

TEST_F(DeactivateTurnTest, TheTurnButtonsTurnTheEditedModelAQuarterUpright) {
  Open();
  eng::GameObject* model = Find("ModelStage/Player_KB_GO");
  Find("ModelStage")->SetActive(true);  // the looks panel's models
  auto* turn = model->GetComponent<Deactivate_Turn>();
  const float yaw = model->transform().eulerAngles().y;
  turn->Start_Turn_Right();
  Run(1.5f);
  EXPECT_EQ(turn->Left_right_Int, 1);
  float turned = model->transform().eulerAngles().y - yaw;
  // Angles wrap at 360: from 300 to 30 the difference is -270, which becomes 90.
  if (turned < 0) turned += 360;
  EXPECT_NEAR(turned, 90.0f, 6.0f);
  EXPECT_NEAR(model->transform().eulerAngles().x, 2.5f, 0.01f);
  EXPECT_NEAR(model->transform().eulerAngles().z, 0.0f, 0.01f);
  // A hidden model does not start a turn.
  Find("ModelStage")->SetActive(false);
  // The model is shown again before the time runs, so a turn that had been started would finish
  // and bring the count to 0.
  turn->Start_Turn_Left();
  Find("ModelStage")->SetActive(true);
  Run(1.5f);
  EXPECT_EQ(turn->Left_right_Int, 1);
}

}  // namespace
