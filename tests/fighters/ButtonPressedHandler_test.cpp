#include "fighters/ButtonPressedHandler.h"

#include <gtest/gtest.h>

#include "FightFixture.h"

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
  eng::Log::RemoveListener(id);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Incorrect intelligence level.");
}

}  // namespace
