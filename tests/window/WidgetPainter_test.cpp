#include "window/WidgetPainter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

namespace {

using eng::GameObject;
using eng::Rect;
using eng::UiDraw;

void ExpectRect(const Rect& a, const Rect& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.width, b.width, 1e-3f);
  EXPECT_NEAR(a.height, b.height, 1e-3f);
}

class WidgetPainterTest : public ::testing::Test {
 protected:
  GameObject* CanvasObject(const std::string& name, int order = 0) {
    GameObject* o = world.CreateObject(name);
    o->AddComponent<eng::RectTransform>()->SetScreenRect({0, 0, 1920, 1080});
    o->AddComponent<eng::Canvas>()->sortingOrder = order;
    return o;
  }
  GameObject* Box(const std::string& name, GameObject* parent, const Rect& r) {
    GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<eng::RectTransform>()->SetScreenRect(r);
    return o;
  }
  std::vector<UiDraw> Of(const GameObject* o, eng::WidgetPainter::State state = {}) {
    painter.Collect(world, state);
    std::vector<UiDraw> out;
    for (const UiDraw& d : painter.draws()) {
      if (d.object == o) out.push_back(d);
    }
    return out;
  }
  // The objects in the order they are drawn, each named once.
  std::string Order() {
    painter.Collect(world, {});
    std::string out;
    const GameObject* last = nullptr;
    for (const UiDraw& d : painter.draws()) {
      if (d.object == last) continue;
      last = d.object;
      out += (out.empty() ? "" : " ") + d.object->name;
    }
    return out;
  }

  eng::World world{1};
  eng::WidgetPainter painter;
};

struct FillCase {
  const char* name;
  Rect rect;
  bool mirrored;
  float fill;
  Rect drawn;
  Rect uv;
};
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class WidgetPainterFill : public WidgetPainterTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(WidgetPainterFill, FillAmountKeepsThatPartOfTheImage) {
  const FillCase& c = GetParam();
  GameObject* bar = Box("Bar", CanvasObject("HUD"), c.rect);
  if (c.mirrored) bar->transform().localScale = {-1, 1, 1};
  auto* image = bar->AddComponent<eng::Image>();
  image->color = {1, 0.8f, 0, 1};
  image->SetFillAmount(c.fill);
  const auto drawn = Of(bar);
  if (c.fill <= 0) {
    EXPECT_TRUE(drawn.empty());
    return;
  }
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].kind, UiDraw::Kind::Rect);
  ExpectRect(drawn[0].rect, c.drawn);
  ExpectRect(drawn[0].uv, c.uv);
  EXPECT_FLOAT_EQ(drawn[0].color.g, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, WidgetPainterFill,
    ::testing::Values(
        FillCase{"Full", {100, 50, 400, 40}, false, 1.0f, {100, 50, 400, 40}, {0, 0, 1, 1}},
        FillCase{"QuarterFromLeft", {100, 50, 400, 40}, false, 0.25f, {100, 50, 100, 40}, {0, 0, 0.25f, 1}},
        FillCase{"QuarterFromRight", {100, 50, 400, 40}, true, 0.25f, {400, 50, 100, 40}, {0.75f, 0, 0.25f, 1}},
        FillCase{"TallFromBottom", {10, 10, 20, 200}, false, 0.5f, {10, 10, 20, 100}, {0, 0, 1, 0.5f}},
        FillCase{"Empty", {100, 50, 400, 40}, false, 0.0f, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetPainterTest, CanvasesDrawBySortingOrderThenChildrenOverParents) {
  GameObject* top = CanvasObject("Top", 5);
  GameObject* bottom = CanvasObject("Bottom", 1);
  Box("TopPanel", top, {0, 0, 10, 10})->AddComponent<eng::Image>();
  top->AddComponent<eng::Image>();
  GameObject* panel = Box("Panel", bottom, {0, 0, 10, 10});
  panel->AddComponent<eng::Image>();
  Box("Icon", panel, {0, 0, 5, 5})->AddComponent<eng::Image>();
  Box("Later", bottom, {0, 0, 5, 5})->AddComponent<eng::Image>();
  // A nested canvas draws in its own turn.
  GameObject* nested = Box("Nested", top, {0, 0, 10, 10});
  nested->AddComponent<eng::Canvas>()->sortingOrder = 0;
  nested->AddComponent<eng::Image>();
  EXPECT_EQ(Order(), "Nested Panel Icon Later Top TopPanel");
}

TEST_F(WidgetPainterTest, SwitchedOffCanvasesAndObjectsDrawNothing) {
  GameObject* hud = CanvasObject("HUD");
  Box("Shown", hud, {0, 0, 10, 10})->AddComponent<eng::Image>();
  GameObject* hidden = Box("Hidden", hud, {0, 0, 10, 10});
  hidden->AddComponent<eng::Image>();
  Box("UnderHidden", hidden, {0, 0, 10, 10})->AddComponent<eng::Image>();
  hidden->SetActive(false);
  Box("NoImage", hud, {0, 0, 10, 10})->AddComponent<eng::Image>()->SetEnabled(false);
  EXPECT_EQ(Order(), "Shown");
  hud->GetComponent<eng::Canvas>()->SetEnabled(false);
  EXPECT_EQ(Order(), "");
}

TEST_F(WidgetPainterTest, CanvasGroupsMultiplyAlphaUnlessIgnored) {
  GameObject* hud = CanvasObject("HUD");
  hud->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
  GameObject* faded = Box("Faded", hud, {0, 0, 10, 10});
  faded->AddComponent<eng::Image>()->color = {1, 1, 1, 0.8f};
  GameObject* own = Box("Own", hud, {0, 0, 10, 10});
  auto* g = own->AddComponent<eng::CanvasGroup>();
  g->alpha = 0.9f;
  g->ignoreParentGroups = true;
  own->AddComponent<eng::Image>();
  EXPECT_FLOAT_EQ(Of(faded)[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(Of(own)[0].color.a, 0.9f);
}

TEST_F(WidgetPainterTest, SelectableImageShowsPressedAndSwitchedOff) {
  GameObject* hud = CanvasObject("HUD");
  GameObject* button = Box("Button", hud, {0, 0, 100, 50});
  button->AddComponent<eng::Image>();
  auto* b = button->AddComponent<eng::Button>();
  EXPECT_FLOAT_EQ(Of(button)[0].color.r, 1.0f);
  eng::WidgetPainter::State pressed;
  pressed.pressed = button;
  EXPECT_FLOAT_EQ(Of(button, pressed)[0].color.r, 0.78f);
  b->interactable = false;
  EXPECT_FLOAT_EQ(Of(button)[0].color.r, 0.78f);
  EXPECT_FLOAT_EQ(Of(button)[0].color.a, 0.5f);
}

TEST_F(WidgetPainterTest, SliderShowsItsValueAndToggleItsState) {
  GameObject* hud = CanvasObject("HUD");
  GameObject* volume = Box("Volume", hud, {100, 100, 400, 40});
  auto* s = volume->AddComponent<eng::Slider>();
  s->SetValue(0.25f);
  const auto parts = Of(volume);
  ASSERT_EQ(parts.size(), 3u);  // track, fill, handle
  EXPECT_FLOAT_EQ(parts[1].rect.width, 100.0f);
  EXPECT_FLOAT_EQ(parts[2].rect.x + parts[2].rect.width * 0.5f, 200.0f);

  GameObject* sound = Box("Sound", hud, {0, 0, 200, 40});
  auto* t = sound->AddComponent<eng::Toggle>();
  EXPECT_EQ(Of(sound).size(), 2u);  // box and mark
  t->SetIsOn(false);
  EXPECT_EQ(Of(sound).size(), 1u);
}

TEST_F(WidgetPainterTest, TextsAndScrollViewClipping) {
  GameObject* hud = CanvasObject("HUD");
  GameObject* view = Box("View", hud, {0, 0, 300, 200});
  view->AddComponent<eng::ScrollRect>();
  GameObject* line = Box("Line", view, {0, 150, 300, 40});
  auto* text = line->AddComponent<eng::Text>();
  text->text = "ROUND 1";
  text->fontSize = 40;
  painter.Collect(world, {});
  const auto& d = painter.draws();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].kind, UiDraw::Kind::PushClip);
  ExpectRect(d[0].rect, {0, 0, 300, 200});
  EXPECT_EQ(d[1].kind, UiDraw::Kind::Text);
  EXPECT_EQ(d[1].text, &text->text);
  EXPECT_FLOAT_EQ(d[1].fontSize, 40.0f);
  EXPECT_EQ(d[2].kind, UiDraw::Kind::PopClip);
}

}  // namespace
