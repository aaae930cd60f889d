// Bound widget calls are checked when the scene loads, not at the first press.
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"

namespace {

class Menu : public eng::Component {
  MMA_COMPONENT(Menu)
  void Play() {}
};
MMA_REGISTER_COMPONENT(Menu) { b.Method("Play", &Menu::Play); }

TEST(EventTest, BindingsToMissingTargetsComponentsOrOperationsWarnAtSceneLoad) {
  eng::Resources::Add("Scenes/BindingFixture", eng::Json::parse(R"({"objects": [
    {"name": "Controller", "components": [{"type": "Menu"}]},
    {"name": "Canvas", "children": [
      {"name": "Options", "active": false},
      {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Button", "fields": {"onClick": [
        {"target": "Options", "method": "SetActive", "argument": true},
        {"target": "Controller", "component": "Menu", "method": "Play"},
        {"target": "Controller", "method": "Play"},
        {"target": "Controler", "method": "Play"},
        {"target": "Controller", "component": "Menus", "method": "Play"},
        {"target": "Controller", "component": "Menu", "method": "Ply"},
        {"target": "Options", "method": "Play"}]}}]}]}]})"));
  std::vector<std::string> warnings;
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) {
    if (l.level != eng::LogLevel::Info) warnings.push_back(l.text);
  });
  {
    eng::World world;
    ASSERT_TRUE(world.LoadSceneNow("BindingFixture"));
  }
  eng::Log::RemoveListener(id);
  const std::string at = "Unbound call in scene BindingFixture: object Canvas/Play, Button.onClick -> ";
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          at + "Controler.Play: no object 'Controler'",
                          at + "Controller.Menus.Play: Controller has no Menus component",
                          at + "Controller.Menu.Ply: Menu has no operation Ply",
                          at + "Options.Play: no component of Options has an operation Play",
                      }))
      << "an inactive target counts: it may be shown before the press";
}

class PanelCounter : public eng::Component {
  MMA_COMPONENT(PanelCounter)
  int presses = 0;
  void Press() { ++presses; }
};
MMA_REGISTER_COMPONENT(PanelCounter) { b.Method("Press", &PanelCounter::Press); }

// A template's buttons name its root by the template's name; the copy is called "Panel(Clone)".
TEST(EventTest, ACopyOfATemplateReachesItsOwnRootByTheTemplatesName) {
  eng::Resources::Add("Fixtures/Panel", eng::Json::parse(R"({"name": "Panel", "components": [{"type": "PanelCounter"}],
    "children": [{"name": "Border", "children": [
      {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Button", "fields": {"onClick": [
        {"target": "Panel", "component": "PanelCounter", "method": "Press"}]}}]}]}]})"));
  std::vector<std::string> warnings;
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) {
    if (l.level != eng::LogLevel::Info) warnings.push_back(l.text);
  });
  eng::World world;
  eng::GameObject* panel = world.Instantiate(*eng::Resources::Load("Fixtures/Panel"));
  ASSERT_EQ(panel->name, "Panel(Clone)");
  world.Step(1.0f / 60);
  eng::FindDeepChild(*panel, "Close")->GetComponent<eng::Button>()->onClick.Invoke();
  eng::Log::RemoveListener(id);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(panel->GetComponent<PanelCounter>()->presses, 1);
}

}  // namespace
