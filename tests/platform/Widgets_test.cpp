/*
 * Checks screen layout, touches and value widgets by building small scenes in code or from
 * template data. Touches are injected and the world is stepped, or a widget is worked directly by
 * name; both ways end in the widget's event. Recording components and listeners note what arrives,
 * so most tests compare a list of calls in order. The layout numbers assume the 1920 by 1080
 * screen that the first test confirms.
 */
#include "platform/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Scrollbar.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

namespace {

using eng::TouchPhase;

// Logs the operations that buttons bind to, and the pointer events of its object.
class Fight : public eng::Component, public eng::PointerHandler {
  MMA_COMPONENT(Fight)
  std::vector<std::string> calls;
  void TapJabHead() { calls.push_back("TapJabHead"); }
  void SendInput(int code) { calls.push_back("SendInput " + std::to_string(code)); }
  // to_string writes a float with six decimals, so 0.25 is logged as "Damage 0.250000".
  void Damage(float v) { calls.push_back("Damage " + std::to_string(v)); }
  void OnPointerDown(const eng::PointerEventData&) override { calls.push_back("down"); }
  void OnPointerUp(const eng::PointerEventData&) override { calls.push_back("up"); }
};
// Bound calls find an operation by the text given here, so a name in template data must match it
// exactly.
MMA_REGISTER_COMPONENT(Fight) {
  b.Method("TapJabHead", &Fight::TapJabHead).Method("SendInput", &Fight::SendInput).Method("Damage", &Fight::Damage);
}

TEST(RectTransformTest, LaysOutAgainstTheParentRectangle) {
  eng::World world;
  eng::GameObject* canvas = world.CreateObject("Canvas");
  auto* full = canvas->AddComponent<eng::RectTransform>();
  full->anchorMin = {0, 0};
  full->anchorMax = {1, 1};
  full->sizeDelta = {0, 0};
  // With no parent rectangle above it, the stretched root fills the whole screen.
  EXPECT_EQ(full->ScreenRect(), (eng::Rect{0, 0, 1920, 1080}));

  struct Case {
    const char* what;
    eng::Vec2 anchorMin, anchorMax, position, size, pivot;
    eng::Rect screen;
  };
  // Size is the anchor span times the parent size plus sizeDelta, and the pivot says which point
  // of the widget sits at the anchored position. For the top bar the width is 1920 - 40 = 1880, x
  // is 960 - 940 = 20 and y is 1080 - 10 - 30 = 1040. For the lower right corner x is 1920 - 20 -
  // 100 = 1800. The y axis points up.
  const Case cases[] = {
      {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0.5f, 0.5f}, {910, 515, 100, 50}},
      {"lower right corner", {1, 0}, {1, 0}, {-20, 20}, {100, 100}, {1, 0}, {1800, 20, 100, 100}},
      {"bar stretched over the top", {0, 1}, {1, 1}, {0, -10}, {-40, 30}, {0.5f, 1}, {20, 1040, 1880, 30}},
      {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0, 960, 1080}},
  };
  for (const Case& c : cases) {
    eng::GameObject* o = world.CreateObject(c.what, canvas);
    auto* r = o->AddComponent<eng::RectTransform>();
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->anchoredPosition = c.position;
    r->sizeDelta = c.size;
    r->pivot = c.pivot;
    EXPECT_EQ(r->ScreenRect(), c.screen) << c.what;
    EXPECT_EQ(r->rect().width, c.screen.width) << c.what;
    // rect() is measured from the widget's own pivot, so a pivot of 0.5 and a width of 100 give an
    // x of -50.
    EXPECT_EQ(r->rect().x, -c.pivot.x * c.screen.width) << c.what;
  }

  eng::GameObject* bar = world.CreateObject("Bar", canvas);
  auto* r = bar->AddComponent<eng::RectTransform>();
  r->anchorMin = {0, 0};
  r->anchorMax = {0.5f, 0};
  // Axis 0 is the width. The anchors already span 960, so sizeDelta has to make up the difference
  // of -660 to reach 300.
  r->SetSizeWithCurrentAnchors(0, 300);
  EXPECT_EQ(r->rect().width, 300);
}

// A canvas with a punch button at the lower right and a controller object the button binds to.
class WidgetsTest : public ::testing::Test {
 protected:
  WidgetsTest() {
    eng::GameObject* controller = world.CreateObject("Controller");
    fight = controller->AddComponent<Fight>();
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    // The button covers x 1700 to 1900 and y 100 to 300; the tap positions in the tests are chosen
    // inside or outside that area.
    button = Widget("PunchBtn", canvas, {1700, 100, 200, 200})->AddComponent<eng::Button>();
    // This call finds its target by name when the button is clicked. The listener below writes to
    // the same list, so the tests can see which of the two runs first.
    button->onClick.persistentCalls.push_back({"Controller", "", "TapJabHead", {}, false});
    button->onClick.AddListener([this] { fight->calls.push_back("listener"); });
  }
  // The object gets its parent on creation, before the rectangle is set, because the layout is
  // worked out against the parent.
  eng::GameObject* Widget(const char* name, eng::GameObject* parent, eng::Rect at) {
    eng::GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<eng::RectTransform>()->SetScreenRect(at);
    return o;
  }
  void Frame() { world.Step(1.0f / 60.0f); }
  // Touch down and touch end go into separate frames, so the widgets see them as two steps. The
  // last frame has no new input and keeps this tap apart from the next one, which uses the same
  // finger.
  void Tap(eng::Vec2 down, eng::Vec2 up, TouchPhase end = TouchPhase::Ended) {
    eng::Input::InjectTouch(1, TouchPhase::Began, down);
    Frame();
    eng::Input::InjectTouch(1, end, up);
    Frame();
    Frame();
  }
  // The pointers below refer to objects created in this world, so they are valid for as long as it
  // lives.
  eng::World world{9};
  Fight* fight = nullptr;
  eng::GameObject* canvas = nullptr;
  eng::Button* button = nullptr;
};

TEST_F(WidgetsTest, PressByNameOrPathRunsBoundCallsThenListeners) {
  // A full path and a bare name reach the same button.
  EXPECT_TRUE(eng::Widgets::Press(world, "Canvas/PunchBtn"));
  EXPECT_TRUE(eng::Widgets::Press(world, "PunchBtn"));
  EXPECT_EQ(fight->calls, (std::vector<std::string>{"TapJabHead", "listener", "TapJabHead", "listener"}));
  EXPECT_FALSE(eng::Widgets::Press(world, "Canvas/NoSuchBtn"));
}

TEST(WidgetsLockTest, OnlyActiveInteractableButtonsClick) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since none of the lambdas in the table captures
    // anything.
    void (*lock)(eng::GameObject& canvas, eng::Button& button);
  };
  const Case cases[] = {
      {"not interactable", [](eng::GameObject&, eng::Button& b) { b.interactable = false; }},
      {"switched off", [](eng::GameObject&, eng::Button& b) { b.SetEnabled(false); }},
      {"object hidden", [](eng::GameObject&, eng::Button& b) { b.gameObject()->SetActive(false); }},
      {"group not interactable",
       [](eng::GameObject& c, eng::Button&) { c.AddComponent<eng::CanvasGroup>()->interactable = false; }},
      {"group lets touches through",
       [](eng::GameObject& c, eng::Button&) { c.AddComponent<eng::CanvasGroup>()->blocksRaycasts = false; }},
      {"canvas switched off",
       [](eng::GameObject& c, eng::Button&) { c.GetComponent<eng::Canvas>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    eng::World world;  // a scene per case, so one lock does not leak into the next
    auto* fight = world.CreateObject("Controller")->AddComponent<Fight>();
    eng::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* btn = world.CreateObject("PunchBtn", canvas);
    btn->AddComponent<eng::RectTransform>()->SetScreenRect({1700, 100, 200, 200});
    auto* button = btn->AddComponent<eng::Button>();
    button->onClick.persistentCalls.push_back({"Controller", "", "TapJabHead", {}, false});
    // Applied after the button is complete. The group and canvas locks act on the parent, so these
    // cases also check that a lock reaches the widgets below it.
    c.lock(*canvas, *button);
    EXPECT_FALSE(eng::Widgets::Press(world, "PunchBtn")) << c.what;
    // A lock has to stop both ways in: the press by name above and a real touch in the middle of
    // the button.
    eng::Input::InjectTouch(1, TouchPhase::Began, {1800, 200});
    world.Step(1.0f / 60);
    eng::Input::InjectTouch(1, TouchPhase::Ended, {1800, 200});
    world.Step(1.0f / 60);
    EXPECT_TRUE(fight->calls.empty()) << c.what;
  }
}

TEST_F(WidgetsTest, ATapClicksTheButtonItLandsAndLiftsOn) {
  // The finger moves by 10 in each direction but stays inside the button, so it still counts as a
  // tap.
  Tap({1750, 150}, {1760, 160});
  EXPECT_EQ(fight->calls, (std::vector<std::string>{"TapJabHead", "listener"}));
  fight->calls.clear();
  Tap({1750, 150}, {1000, 500});
  EXPECT_TRUE(fight->calls.empty()) << "lifted off the button";
  Tap({1750, 150}, {1750, 150}, TouchPhase::Canceled);
  EXPECT_TRUE(fight->calls.empty()) << "a canceled touch gives no click";
  Tap({1000, 500}, {1750, 150});
  EXPECT_TRUE(fight->calls.empty()) << "landed elsewhere";
}

TEST_F(WidgetsTest, TheTopMostTargetTakesTheTouch) {
  // A full-screen panel on a later sibling covers the button; a text child of the button does not.
  eng::GameObject* label = Widget("Label", button->gameObject(), {1700, 100, 200, 200});
  label->AddComponent<eng::Text>()->text = "JAB";
  Tap({1750, 150}, {1750, 150});
  // Two entries stand for one click: the bound call and the listener.
  EXPECT_EQ(fight->calls.size(), 2u) << "the text passes the press to its button";
  fight->calls.clear();

  // Created after the button under the same canvas, so it lies on top of it.
  eng::GameObject* panel = Widget("Panel", canvas, {0, 0, 1920, 1080});
  auto* image = panel->AddComponent<eng::Image>();
  Tap({1750, 150}, {1750, 150});
  EXPECT_TRUE(fight->calls.empty()) << "covered by the panel";
  EXPECT_EQ(world.GetSystem<eng::WidgetSystem>().RaycastAt({1750, 150}), panel);

  // An image that is no raycast target is still there, but touches go through it to the button
  // below.
  image->raycastTarget = false;
  Tap({1750, 150}, {1750, 150});
  EXPECT_EQ(fight->calls.size(), 2u);
  fight->calls.clear();

  // A canvas sorted above wins whatever the hierarchy says.
  image->raycastTarget = true;
  canvas->GetComponent<eng::Canvas>()->sortingOrder = 0;
  eng::GameObject* top = world.CreateObject("TopCanvas");
  // Order 5 goes above order 0. The small button covers x 1700 to 1750 and y 100 to 150, so the
  // point (1720, 120) lies on it, on the full-screen panel and on the punch button.
  top->AddComponent<eng::Canvas>()->sortingOrder = 5;
  eng::GameObject* topBtn = Widget("Quit", top, {1700, 100, 50, 50});
  topBtn->AddComponent<eng::Button>();
  EXPECT_EQ(world.GetSystem<eng::WidgetSystem>().HandlerAt({1720, 120}), topBtn);
}

TEST_F(WidgetsTest, PointerHandlersGetPressesEvenWhenTheButtonIsLocked) {
  eng::GameObject* o = button->gameObject();
  // A second recorder on the button's own object. It hears the pointer events, while `fight` on
  // the controller hears clicks.
  auto* handler = o->AddComponent<Fight>();
  button->interactable = false;
  Tap({1750, 150}, {1750, 150});
  EXPECT_EQ(handler->calls, (std::vector<std::string>{"down", "up"}));
  EXPECT_TRUE(fight->calls.empty()) << "no click";
}

TEST_F(WidgetsTest, BoundCallsFromTemplateDataFindTheirTargets) {
  // The button has two good calls followed by one with an unknown target and one with an unknown
  // operation. Bad calls must cost a warning each and nothing more.
  const eng::Template* tpl = eng::Resources::Add("Test/Hud", eng::Json::parse(R"({
    "name": "Hud",
    "components": [{"type": "RectTransform"}],
    "children": [
      {"name": "Options", "components": [{"type": "RectTransform"}]},
      {"name": "Btn", "components": [
        {"type": "RectTransform"},
        {"type": "Button", "fields": {"onClick": [
          {"target": "Options", "method": "SetActive", "argument": false},
          {"target": "Controller", "component": "Fight", "method": "SendInput", "argument": 2},
          {"target": "Nowhere", "method": "TapJabHead"},
          {"target": "Controller", "method": "NoSuchThing"}]}}]},
      {"name": "Dmg", "components": [
        {"type": "RectTransform"},
        {"type": "Slider", "fields": {"value": 0.5, "onValueChanged": [{"target": "Controller", "method": "Damage"}]}}]}
    ]})"));
  eng::GameObject* hud = world.Instantiate(*tpl);
  std::vector<std::string> warnings;
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) {
    if (l.level == eng::LogLevel::Warning) warnings.push_back(l.text);
  });
  // An instance carries the template's name with (Clone) added, and the path has to include that.
  EXPECT_TRUE(eng::Widgets::Press(world, "Hud(Clone)/Btn"));
  auto* slider = hud->transform().Find("Dmg")->gameObject()->GetComponent<eng::Slider>();
  // The value changes from 0.5 to 0.25, so the slider tells its bound call. Setting 0.5 again
  // would be no change and give no notice.
  slider->SetValue(0.25f);
  eng::Log::RemoveListener(id);
  // The first bound call switched off the object itself, so its effect shows here and not in the
  // list of calls.
  EXPECT_FALSE(hud->transform().Find("Options")->gameObject()->activeSelf());
  EXPECT_EQ(fight->calls, (std::vector<std::string>{"SendInput 2", "Damage 0.250000"}))
      << "a call without an argument passes the slider's value";
  EXPECT_EQ(warnings, (std::vector<std::string>{"Event: no object 'Nowhere' for TapJabHead",
                                                "Event: Controller has no operation NoSuchThing"}));
}

TEST_F(WidgetsTest, ListenerRemovingListenersDuringAClickIsSafe) {
  int later = 0;
  // Empties the list in the middle of the click that is going through it. The listener added next
  // still runs in that click, and the second press finds none left.
  button->onClick.AddListener([this] { button->onClick.RemoveAllListeners(); });
  button->onClick.AddListener([&later] { ++later; });
  eng::Widgets::Press(world, "PunchBtn");
  eng::Widgets::Press(world, "PunchBtn");
  EXPECT_EQ(later, 1) << "runs once in the click that removed it, never after";
  EXPECT_EQ(button->onClick.listenerCount(), 0);
}

TEST(WidgetValuesTest, SlidersTogglesAndFieldsClampAndTell) {
  eng::World world;
  eng::GameObject* o = world.CreateObject("Settings");
  auto* slider = o->AddComponent<eng::Slider>();
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  slider->minValue = 0;
  slider->maxValue = 10;
  // 12 is held to the maximum, so the listener hears 10.
  slider->SetValue(12);
  slider->SetValue(10);  // unchanged: no notice
  slider->wholeNumbers = true;
  // With whole numbers on, 3.6 becomes 4. The next line goes to -4, which is held to 0, and tells
  // nobody, so the list stays at 10 and 4.
  slider->SetValue(3.6f);
  slider->SetValueWithoutNotify(-4);
  EXPECT_EQ(values, (std::vector<float>{10, 4}));
  EXPECT_EQ(slider->value(), 0);
  // Half of the range from 0 to 10 is 5.
  slider->SetNormalizedValue(0.5f);
  EXPECT_EQ(slider->value(), 5);

  auto* toggle = o->AddComponent<eng::Toggle>();
  std::vector<bool> states;
  toggle->onValueChanged.AddListener([&](bool on) { states.push_back(on); });
  // The toggle starts switched on, so the press turns it off and gives one notice. Setting it to
  // off again changes nothing and gives none.
  EXPECT_TRUE(eng::Widgets::Press(world, "Settings"));
  EXPECT_FALSE(toggle->isOn());
  toggle->SetIsOn(false);
  EXPECT_EQ(states, (std::vector<bool>{false}));

  eng::GameObject* f = world.CreateObject("Name");
  auto* field = f->AddComponent<eng::InputField>();
  auto* shown = world.CreateObject("Shown")->AddComponent<eng::Text>();
  field->textComponent = shown;
  field->characterLimit = 4;
  std::string ended;
  field->onEndEdit.AddListener([&](std::string t) { ended = t; });
  // The second letter takes two bytes in UTF-8, so the four characters kept are five bytes. A cut
  // at four bytes would lose a letter, and in other texts it could split one.
  EXPECT_TRUE(eng::Widgets::EnterText(world, "Name", "J\xC3\xB6rgen"));  // Jörgen
  EXPECT_EQ(field->text(), "J\xC3\xB6rg") << "cut after four characters, not four bytes";
  // The end-of-edit event and the linked text both get the shortened text, not what was typed.
  EXPECT_EQ(ended, field->text());
  EXPECT_EQ(shown->text, field->text());
  field->interactable = false;
  EXPECT_FALSE(eng::Widgets::EnterText(world, "Name", "X"));

  // The placeholder shows only while the field is empty.
  auto* hint = world.CreateObject("Hint")->AddComponent<eng::Text>();
  field->placeholder = hint;
  // The field is still locked from the step above. The lock refuses entered text, but SetText from
  // code goes through.
  field->SetText("");
  EXPECT_TRUE(hint->gameObject()->activeSelf());
  field->SetText("Al");
  EXPECT_FALSE(hint->gameObject()->activeSelf());
}

TEST(SlideTest, MovesASliderOrScrollBarAndTellsItsListeners) {
  eng::World world;
  auto* slider = world.CreateObject("Volume")->AddComponent<eng::Slider>();
  auto* bar = world.CreateObject("Weight")->AddComponent<eng::Scrollbar>();
  std::vector<float> seen;
  bar->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  EXPECT_TRUE(eng::Widgets::Slide(world, "Volume", 0.25f));
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  // 1.5 is held to 1, and the listener hears the limited value.
  EXPECT_TRUE(eng::Widgets::Slide(world, "Weight", 1.5f));
  EXPECT_EQ(seen, (std::vector<float>{1.0f})) << "held to the bar";
  // An unknown name gives false, and so does a locked slider below.
  EXPECT_FALSE(eng::Widgets::Slide(world, "Nothing", 0.5f));
  slider->interactable = false;
  EXPECT_FALSE(eng::Widgets::Slide(world, "Volume", 0.5f));
}

TEST(ImageTest, MissingSpritesLeaveItBlankAndFillStaysInRange) {
  eng::World world;
  auto* image = world.CreateObject("Bar")->AddComponent<eng::Image>();
  eng::Sprites::Add("MoveSprites/Jab", 64, 64);
  image->SetSprite("MoveSprites/Jab");
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->name, "MoveSprites/Jab");
  int warnings = 0;
  // The comparison adds 1 for a warning and 0 for other lines.
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) { warnings += l.level == eng::LogLevel::Warning; });
  image->SetSprite("MoveSprites/NoSuch");
  eng::Log::RemoveListener(id);
  // A failed lookup clears the sprite set before, so the image does not go on showing the old one.
  EXPECT_EQ(image->sprite, nullptr);
  EXPECT_EQ(warnings, 1);
  // The fill amount runs from 0 to 1, and values outside are moved to the nearer end.
  image->SetFillAmount(1.7f);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  image->SetFillAmount(-0.2f);
  EXPECT_EQ(image->fillAmount(), 0.0f);

  EXPECT_NE(eng::Sprites::Find("UI/Joystick"), nullptr) << "listed in the shipped index";

  eng::GameObject* group = world.CreateObject("Group");
  group->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
  eng::GameObject* inner = world.CreateObject("Inner", group);
  inner->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
  // The object's own group and those above it multiply: 0.5 times 0.5 gives 0.25.
  EXPECT_FLOAT_EQ(eng::Widgets::GroupAlpha(*inner), 0.25f);
}

}  // namespace
