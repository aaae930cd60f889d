/*
 * Drives WidgetInput with pointer, wheel and key calls as a window would, and checks the widgets
 * under it. A press picks its target by screen position and is remembered: a slider follows moves
 * until release, and a field keeps the focus until a submit, a press elsewhere or a scene change.
 * Scrolling takes two steps, as the wheel changes only the position and PlaceScrollContent then
 * moves the content.
 */
#include "window/WidgetInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"

namespace {

using eng::GameObject;
using eng::Rect;
using eng::Vec2;
using eng::WidgetInput;

class WidgetInputTest : public ::testing::Test {
 protected:
  // Widgets need a canvas above them, so each test starts with one that fills a 1920 by 1080
  // screen.
  void SetUp() override {
    hud = world.CreateObject("HUD");
    hud->AddComponent<eng::RectTransform>()->SetScreenRect({0, 0, 1920, 1080});
    hud->AddComponent<eng::Canvas>();
  }
  // The rectangle is given in screen units even for a child, so tests can aim the pointer without
  // adding up parent offsets.
  GameObject* Box(const std::string& name, GameObject* parent, const Rect& r) {
    GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<eng::RectTransform>()->SetScreenRect(r);
    return o;
  }
  WidgetInput& widgets() { return world.GetSystem<WidgetInput>(); }

  eng::World world{1};
  GameObject* hud = nullptr;
};

TEST_F(WidgetInputTest, PressOnASliderDragsItsValueUntilReleased) {
  auto* s = Box("Volume", hud, {100, 100, 400, 40})->AddComponent<eng::Slider>();
  std::vector<float> told;
  s->onValueChanged.AddListener([&](float v) { told.push_back(v); });
  // The track runs from x = 100 to 500, so 200 gives (200 - 100) / 400 = 0.25 and 400 gives 0.75.
  // At 900 the drag is past the end and stops at 1, and the height plays no part.
  widgets().PointerDown({200, 120});
  EXPECT_FLOAT_EQ(s->value(), 0.25f);
  widgets().PointerMove({400, 110});
  EXPECT_FLOAT_EQ(s->value(), 0.75f);
  widgets().PointerMove({900, 110});
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
  widgets().PointerUp();
  widgets().PointerMove({100, 110});
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
  // Exactly three calls: the move after the release told the listener nothing.
  EXPECT_EQ(told, (std::vector<float>{0.25f, 0.75f, 1.0f}));

  s->interactable = false;
  // This press at the left end would give 0 if the slider still took input.
  widgets().PointerDown({100, 120});
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
}

TEST_F(WidgetInputTest, FocusedFieldTakesTypingUntilSubmitted) {
  GameObject* o = Box("Name", hud, {100, 500, 600, 60});
  o->AddComponent<eng::Image>();
  auto* field = o->AddComponent<eng::InputField>();
  field->characterLimit = 6;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

  EXPECT_FALSE(widgets().TypeText("x"));  // nothing focused yet
  widgets().PointerDown({300, 520});
  ASSERT_EQ(widgets().focused(), field);
  EXPECT_TRUE(widgets().TypeText("Jos"));
  EXPECT_TRUE(widgets().TypeText("\xC3\xA9"));  // é, two bytes
  EXPECT_EQ(field->text(), "Jos\xC3\xA9");
  // Backspace removes a whole character, both bytes of it; removing one byte would leave broken
  // UTF-8.
  widgets().EditKeyPressed(WidgetInput::EditKey::Backspace);
  EXPECT_EQ(field->text(), "Jos");
  // "Jos" and "e Maria" make ten characters. The first six are kept instead of the whole input
  // being refused.
  widgets().TypeText("e Maria");
  EXPECT_EQ(field->text(), "Jose M");  // the field's limit
  widgets().EditKeyPressed(WidgetInput::EditKey::Submit);
  EXPECT_EQ(widgets().focused(), nullptr);
  EXPECT_EQ(ended, std::vector<std::string>{"Jose M"});
  EXPECT_FALSE(widgets().TypeText("!"));

  // A press elsewhere ends an edit too.
  widgets().PointerDown({300, 520});
  // The listener is told again although the text didn't change during this second edit.
  widgets().PointerDown({1500, 50});
  EXPECT_EQ(widgets().focused(), nullptr);
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(WidgetInputTest, SceneChangeDropsTheFocus) {
  eng::World::RegisterScene("WidgetInputEmpty", [](eng::World&) {});
  GameObject* o = Box("Name", hud, {100, 500, 600, 60});
  o->AddComponent<eng::Image>();
  o->AddComponent<eng::InputField>();
  widgets().PointerDown({300, 520});
  ASSERT_NE(widgets().focused(), nullptr);
  // Loading destroys the field, so a focus kept past this point would refer to an object that is
  // gone.
  world.LoadSceneNow("WidgetInputEmpty");
  EXPECT_EQ(widgets().focused(), nullptr);
  EXPECT_FALSE(widgets().TypeText("x"));
}

TEST_F(WidgetInputTest, WheelScrollsAndContentFollowsThePosition) {
  GameObject* viewObject = Box("View", hud, {100, 100, 300, 200});
  viewObject->AddComponent<eng::Image>();
  auto* scroll = viewObject->AddComponent<eng::ScrollRect>();
  // The content is 600 high in a view of 200, which leaves 400 to scroll. The expected values
  // below divide or multiply by that.
  GameObject* content = Box("Content", viewObject, {100, -300, 300, 600});
  scroll->content = content;
  scroll->SetNormalizedPosition({0, 0.5f});
  auto* contentRect = content->GetComponent<eng::RectTransform>();

  widgets().PlaceScrollContent();
  // Halfway, the content's lower edge is 200 below the view's, at y = -100.
  EXPECT_FLOAT_EQ(contentRect->ScreenRect().y, 100 - 0.5f * 400);
  widgets().Wheel({200, 200}, 1);
  // A wheel step is a distance on the screen, so longer content moves by a smaller share of its
  // range.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f + WidgetInput::kWheelStep / 400);
  scroll->SetVerticalNormalizedPosition(1);
  widgets().PlaceScrollContent();
  EXPECT_FLOAT_EQ(contentRect->ScreenRect().yMax(), 300);  // top of the content at the top of the view
  scroll->SetVerticalNormalizedPosition(0);
  widgets().PlaceScrollContent();
  // At zero the lower edges meet, both at y = 100.
  EXPECT_FLOAT_EQ(contentRect->ScreenRect().y, 100);
  // Outside the view the wheel does nothing; content smaller than its view stays where it is.
  widgets().Wheel({1000, 900}, 3);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  EXPECT_FLOAT_EQ(contentRect->ScreenRect().x, 100);
}

}  // namespace
