/*
 * Checks that pressing an on-screen button ends in the right fighter action. The first test puts
 * one handler on a hand-made button and calls its press method directly, reading the outcome from
 * the animator, the controls, the input and the log. The second loads the whole fight scene and
 * presses through the widget layer, so the scene's own button wiring is exercised too.
 */
#include "fighters/ButtonPressedHandler.h"

#include <gtest/gtest.h>

#include "FightFixture.h"
#include "fighters/InputScript.h"
#include "fighters/TransformDeepChildExtension.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Widgets.h"

namespace {

TEST(ButtonPressedHandler, NumbersMapToTheControls) {
  eng::World world(2);
  fightfix::Scene s = fightfix::MakeScene(world, 3);
  fightfix::Run(world, 0.05f);
  eng::GameObject* o = world.CreateObject("Btn");
  auto* button = o->AddComponent<eng::Button>();
  auto* h = o->AddComponent<mma::ButtonPressedHandler>();
  h->controllerScript = s.controller;
  h->InputS = s.p1.input;
  struct {
    int number, attack;
  } punches[] = {{1, 1}, {2, 2}, {3, 3}, {4, 7}, {5, 8}, {6, 9}};
  for (const auto& p : punches) {
    // Attack goes back to 0 before each press, so a press that does nothing cannot pass on a
    // leftover value.
    s.p1.anim->SetInteger("Attack", 0);
    h->SwitchInt = p.number;
    h->OnPointerDown();
    EXPECT_EQ(s.p1.anim->GetInteger("Attack"), p.attack) << p.number;
  }
  h->SwitchInt = 10;
  h->OnPointerDown();
  EXPECT_TRUE(s.controller->BlockingUp);
  h->SwitchInt = 9;
  h->OnPointerDown();
  EXPECT_TRUE(s.controller->DodgeBool);
  h->SwitchInt = 7;
  h->OnPointerDown();
  EXPECT_EQ(s.p1.input->NoDodgeCounter, 3);

  // Number 1 gave attack 1 above, so a 0 here can only come from the disabled button.
  button->SetEnabled(false);
  s.p1.anim->SetInteger("Attack", 0);
  h->SwitchInt = 1;
  h->OnPointerDown();
  EXPECT_EQ(s.p1.anim->GetInteger("Attack"), 0);

  button->SetEnabled(true);
  std::vector<std::string> lines;
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) { lines.push_back(l.text); });
  h->SwitchInt = 11;
  h->OnPointerDown();
  // The listener holds a reference to the local vector, so it is removed before the ASSERT, which
  // may leave the test early.
  eng::Log::RemoveListener(id);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Incorrect intelligence level.");
}

// In the fight scene a touch on a lit special button reaches the player's special through its
// handler: button 1 takes the special punch, button 2 the special combo.
TEST(ButtonPressedHandler, FightSceneSpecialButtonsFireTheCharge) {
  eng::Prefs::DeleteAll();
  eng::SaveFiles::DeleteAll();
  eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "QuickFight");
  eng::Prefs::SetString("Player1", "Sam_Rookie");
  eng::Prefs::SetString("Player2", "Sam_Rookie");
  eng::World world(4);
  ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
  auto* input = world.Find("Player1")->GetComponent<mma::InputScript>();
  ASSERT_NE(input, nullptr);
  const struct {
    const char* button;
    int* charge;
  } cases[] = {{"Fight/HUD/Specials/SuperPunchBtn1", &input->SuperBtn1Int},
               {"Fight/HUD/Specials/SuperPunchBtn2", &input->SuperBtn2Int}};
  eng::GameObject* specials = world.Find("Fight/HUD/Specials");
  ASSERT_NE(specials, nullptr);
  for (const auto& c : cases) {
    // The first 19 characters are "Fight/HUD/Specials/", which leaves the bare name, such as
    // SuperPunchBtn1, to look up under the parent.
    eng::GameObject* button = eng::FindDeepChild(*specials, std::string_view(c.button).substr(19));
    ASSERT_NE(button, nullptr) << c.button;
    button->SetActive(true);  // lit
    *c.charge = 7;            // no move behind it: the press only spends the charge
    eng::Widgets::Press(world, c.button);
    EXPECT_EQ(*c.charge, 0) << c.button;
    EXPECT_FALSE(button->activeSelf()) << c.button;
  }
}

}  // namespace
