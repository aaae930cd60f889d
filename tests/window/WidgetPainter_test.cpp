/*
 * Builds small widget trees in a world, lets WidgetPainter::Collect turn them into a flat list of
 * UiDraw entries, and checks that list without opening a window. CanvasObject and Box create the
 * tree; Of then picks out one object's draws, and Order reduces the list to names. Both run
 * Collect again, so a change to a widget shows up at the next call. Draw order matters throughout,
 * because later entries cover earlier ones and tests index parts by position. The label test at
 * the end needs no world, as it calls a static function.
 */
#include "window/WidgetPainter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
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

// Compares within a thousandth of a unit, so rounding in products such as width times fill amount
// does not fail a test.
void ExpectRect(const Rect& a, const Rect& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.width, b.width, 1e-3f);
  EXPECT_NEAR(a.height, b.height, 1e-3f);
}

class WidgetPainterTest : public ::testing::Test {
 protected:
  // Makes a root object covering a 1920x1080 screen. It gets no Image, so unless a test adds one
  // the canvas contributes no draw of its own.
  GameObject* CanvasObject(const std::string& name, int order = 0) {
    GameObject* o = world.CreateObject(name);
    o->AddComponent<eng::RectTransform>()->SetScreenRect({0, 0, 1920, 1080});
    o->AddComponent<eng::Canvas>()->sortingOrder = order;
    return o;
  }
  // The rect is in screen coordinates, not relative to the parent: a box inside a panel at x 500
  // is given x 520, not 20.
  GameObject* Box(const std::string& name, GameObject* parent, const Rect& r) {
    GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<eng::RectTransform>()->SetScreenRect(r);
    return o;
  }
  // Returns copies, so results from an earlier call can still be compared after the next Collect.
  // A text draw holds only a pointer to its string, though, so the string must still exist when it
  // is read. The default state has nothing pressed.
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
      // Merges only neighbouring draws, such as a button's edge, face and label. An object that
      // draws again after another one is named a second time, which makes split drawing visible in
      // the result.
      if (d.object == last) continue;
      last = d.object;
      out += (out.empty() ? "" : " ") + d.object->name;
    }
    return out;
  }

  eng::World world{1};
  eng::WidgetPainter painter;
};

// One fill amount with its expected result. The rects are in screen units, while uv is in
// fractions of the image, so both must shrink together or the picture would be squeezed instead of
// cut.
struct FillCase {
  const char* name;
  Rect rect;
  bool mirrored;
  float fill;
  Rect drawn;
  Rect uv;
};
// GoogleTest finds this by argument type when it prints a parameter; without it a failing case
// would be shown as raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter access. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class WidgetPainterFill : public WidgetPainterTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(WidgetPainterFill, FillAmountKeepsThatPartOfTheImage) {
  const FillCase& c = GetParam();
  GameObject* bar = Box("Bar", CanvasObject("HUD"), c.rect);
  // A negative x scale turns the filling direction round: the part kept is then at the right end
  // of the same screen rect.
  if (c.mirrored) bar->transform().localScale = {-1, 1, 1};
  auto* image = bar->AddComponent<eng::Image>();
  image->color = {1, 0.8f, 0, 1};
  image->SetFillAmount(c.fill);
  const auto drawn = Of(bar);
  // An empty bar must give no draw at all, not one of zero width. Returning here also keeps the
  // indexing below away from an empty list.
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

// A quarter of 400 is 100 wide. Mirrored, it starts at 100 + 400 - 100 = 400 and its uv at 0.75.
// The 20x200 bar is taller than wide, so it fills upwards: half of 200 leaves 100, still starting
// at y 10. The lambda's names become part of the test names, so they must be unique and free of
// spaces and punctuation.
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
  // Added after the child's image on purpose of the check below: Top must still come before
  // TopPanel, so the tree decides and not the order in which components were added.
  top->AddComponent<eng::Image>();
  GameObject* panel = Box("Panel", bottom, {0, 0, 10, 10});
  panel->AddComponent<eng::Image>();
  Box("Icon", panel, {0, 0, 5, 5})->AddComponent<eng::Image>();
  Box("Later", bottom, {0, 0, 5, 5})->AddComponent<eng::Image>();
  // A nested canvas draws in its own turn.
  GameObject* nested = Box("Nested", top, {0, 0, 10, 10});
  // Order 0 is below Bottom's 1 and Top's 5, so Nested comes first of all although it sits inside
  // Top. Bottom has no image and is therefore missing from the expected names.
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
  // Switching off the object also removes UnderHidden, whose own active flag is untouched. NoImage
  // below stays active and loses only its Image component.
  hidden->SetActive(false);
  Box("NoImage", hud, {0, 0, 10, 10})->AddComponent<eng::Image>()->SetEnabled(false);
  EXPECT_EQ(Order(), "Shown");
  hud->GetComponent<eng::Canvas>()->SetEnabled(false);
  EXPECT_EQ(Order(), "");
}

// Faded gets 0.5 from the canvas's group times its own 0.8, so 0.4. Own ignores the groups above
// it and keeps 0.9; multiplied with the parent it would be 0.45.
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
  button->AddComponent<eng::Image>()->color = {1, 0.5f, 0.25f, 1};
  auto* b = button->AddComponent<eng::Button>();
  EXPECT_FLOAT_EQ(Of(button)[0].color.r, 1.0f);
  // The pressed object is passed in with each Collect. The call after this one uses a default
  // state again, so its darker colour can come only from the interactable flag.
  eng::WidgetPainter::State pressed;
  pressed.pressed = button;
  EXPECT_FLOAT_EQ(Of(button, pressed)[0].color.r, 0.78f);
  // Not interactable darkens red by the same factor as a press, 1.0 to 0.78, and also halves the
  // alpha, which tells the two looks apart.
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
  // The order is fixed because the handle must cover the fill and the fill the track; the indexes
  // below rely on it.
  ASSERT_EQ(parts.size(), 3u);  // track, fill, handle
  EXPECT_FLOAT_EQ(parts[1].rect.width, 100.0f);
  // At 0.25 the fill is 400 * 0.25 = 100 wide, so the handle's middle belongs at 100 + 100 = 200.
  // Checking the middle keeps the test independent of the handle's width.
  EXPECT_FLOAT_EQ(parts[2].rect.x + parts[2].rect.width * 0.5f, 200.0f);

  GameObject* sound = Box("Sound", hud, {0, 0, 200, 40});
  auto* t = sound->AddComponent<eng::Toggle>();
  // A new toggle starts switched on, so the mark is there before SetIsOn is called; switching it
  // off leaves just the box.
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
  // Looks at the whole list instead of using Of, since the point is that the clip pair encloses
  // the child's text. A missing PopClip would leave later widgets clipped to this view.
  const auto& d = painter.draws();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].kind, UiDraw::Kind::PushClip);
  ExpectRect(d[0].rect, {0, 0, 300, 200});
  EXPECT_EQ(d[1].kind, UiDraw::Kind::Text);
  // The draw points at the component's own string rather than a copy, so the Text must outlive the
  // use of the list.
  EXPECT_EQ(d[1].text, &text->text);
  EXPECT_FLOAT_EQ(d[1].fontSize, 40.0f);
  EXPECT_EQ(d[2].kind, UiDraw::Kind::PopClip);
}

// Weighs the channels by how bright they look to the eye. The weights add up to 1, so white gives
// 1 and black 0.
float Luminance(const eng::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Widgets without art, as a scene without pictures leaves them: what a player sees of each.
TEST_F(WidgetPainterTest, WidgetsWithoutArtGetAReadableLook) {
  GameObject* hud = CanvasObject("HUD");
  GameObject* cover = Box("Cover", hud, {0, 0, 1920, 1080});  // a full-screen picture, no art
  cover->AddComponent<eng::Image>();
  GameObject* close = Box("CloseBtn", hud, {100, 100, 200, 60});
  close->AddComponent<eng::Image>();
  close->AddComponent<eng::Button>();
  GameObject* panel = Box("Panel", hud, {500, 100, 600, 400});
  panel->AddComponent<eng::Image>();
  auto* words = Box("Words", panel, {520, 120, 500, 50})->AddComponent<eng::Text>();
  words->text = "OPTIONS";
  GameObject* icon = Box("Flag", hud, {10, 10, 40, 30});
  icon->AddComponent<eng::Image>();
  GameObject* bar = Box("LifeBar", hud, {10, 1000, 400, 30});
  bar->AddComponent<eng::Image>()->color = {0.8f, 0.1f, 0.1f, 1};

  // An Image left at its default colour would otherwise cover everything with a plain white rect.
  EXPECT_TRUE(Of(cover).empty()) << "no white screen";
  const auto button = Of(close);
  ASSERT_EQ(button.size(), 3u);  // edge, face, label
  EXPECT_LT(Luminance(button[1].color), 0.3f);
  EXPECT_EQ(button[2].kind, UiDraw::Kind::Text);
  EXPECT_EQ(*button[2].text, "CLOSE");
  EXPECT_GT(button[2].color.r, 0.9f);
  const auto backdrop = Of(panel);
  ASSERT_EQ(backdrop.size(), 2u);
  EXPECT_LT(Luminance(backdrop[1].color), 0.2f);
  // Words is a child with its own draws, so they are not among the panel's two.
  const auto text = Of(words->gameObject());
  ASSERT_EQ(text.size(), 1u);
  EXPECT_FALSE(text[0].shadow);  // it has a backdrop
  const auto flag = Of(icon);
  ASSERT_EQ(flag.size(), 2u);
  EXPECT_EQ(flag[1].kind, UiDraw::Kind::Circle);
  const auto life = Of(bar);
  ASSERT_EQ(life.size(), 1u);
  // A colour chosen by the scene counts as a look of its own: the bar stays one plain rect in that
  // red, without the dark face given to the panel.
  EXPECT_FLOAT_EQ(life[0].color.r, 0.8f);
  // Greyed out (its special is not ready), a button without art keeps its name on its face.
  GameObject* special = Box("SuperPunchBtn1", hud, {1500, 300, 140, 140});
  special->AddComponent<eng::Image>()->color = {0.5f, 0.5f, 0.5f, 1};
  special->AddComponent<eng::Button>()->SetEnabled(false);
  const auto greyed = Of(special);
  ASSERT_EQ(greyed.size(), 2u);
  EXPECT_EQ(greyed[1].kind, UiDraw::Kind::Text);
  // Compares with LabelOf, so this checks only where the words come from; their spelling is
  // covered by the label test below.
  EXPECT_EQ(*greyed[1].text, eng::WidgetPainter::LabelOf("SuperPunchBtn1"));
  // A button with words of its own shows those instead of its name.
  auto* label = Box("Label", close, {100, 100, 200, 60})->AddComponent<eng::Text>();
  label->text = "Close";
  // The edge and face remain. The new words belong to the Label object, so Of does not count them
  // here.
  EXPECT_EQ(Of(close).size(), 2u);
}

TEST_F(WidgetPainterTest, TextsStayReadableOnWhatTheyAreWrittenOn) {
  GameObject* hud = CanvasObject("HUD");
  GameObject* light = Box("Light", hud, {0, 0, 400, 200});
  light->AddComponent<eng::Image>()->color = {0.95f, 0.95f, 0.9f, 1};
  auto* onLight = Box("OnLight", light, {0, 0, 400, 100})->AddComponent<eng::Text>();
  onLight->text = "white on white";
  auto* dark = Box("Dark", light, {0, 100, 400, 100})->AddComponent<eng::Text>();
  dark->text = "black on white";
  dark->color = {0, 0, 0.2f, 1};
  auto* free = Box("Free", hud, {500, 0, 400, 100})->AddComponent<eng::Text>();
  free->text = "over the fight";
  // White text on the light box is turned dark, while text that already contrasts keeps its own
  // colour, seen in the unchanged blue of 0.2. Free has no image behind it, so it gets a shadow
  // instead of a new colour.
  EXPECT_LT(Of(onLight->gameObject())[0].color.r, 0.1f);
  EXPECT_FLOAT_EQ(Of(dark->gameObject())[0].color.b, 0.2f);
  EXPECT_TRUE(Of(free->gameObject())[0].shadow);
}

TEST_F(WidgetPainterTest, ATransitionWithoutArtShowsOnlyWhileItsClipPlays) {
  // Idle has no clip and is the entry state, which makes it the resting case. Wipe lasts one
  // second, does not loop and goes back to Idle at its end. The controller is registered first
  // because SetController refers to it by name.
  eng::AnimatorController::Add("TestWipe", nlohmann::json::parse(R"({
    "clips": [{"name": "Wipe", "length": 1.0, "loop": false}],
    "layers": [{"name": "Base Layer", "entry": "Idle",
                "states": [{"name": "Idle"}, {"name": "Wipe", "clip": "Wipe",
                            "transitions": [{"to": "Idle", "exitTime": 1.0}]}]}]})"));
  GameObject* hud = CanvasObject("HUD");
  GameObject* wipe = Box("Wipe", hud, {0, 0, 1920, 1080});
  wipe->AddComponent<eng::Image>()->color = {0.05f, 0.05f, 0.05f, 1};
  auto* animator = wipe->AddComponent<eng::Animator>();
  animator->SetController("TestWipe");
  world.Step(1.0f / 60);
  EXPECT_TRUE(Of(wipe).empty()) << "resting";
  animator->Play("Wipe");
  // Thirty steps of 1/60 s reach the middle of the one-second clip. The 45 further steps below
  // bring the total to 1.25 s, well past its end, so the exact frame of the change does not
  // matter.
  for (int f = 0; f < 30; ++f) world.Step(1.0f / 60);
  const auto mid = Of(wipe);
  ASSERT_EQ(mid.size(), 1u);
  EXPECT_GT(mid[0].color.a, 0.9f);
  for (int f = 0; f < 45; ++f) world.Step(1.0f / 60);
  EXPECT_TRUE(Of(wipe).empty()) << "over, as its clip ends";
}

// Btn or Button at the end is dropped together with digits after it and a joining underscore.
// Words split where a small letter meets a capital, and a run of capitals stays whole, so
// PostFXBtn gives POST FX. With Btn in front, as in BtnGO, the name comes back unchanged, not even
// in capitals.
TEST(WidgetPainterLabel, ButtonNamesReadAsWords) {
  const std::pair<const char*, const char*> cases[] = {{"CloseBtn", "CLOSE"},
                                                       {"SkipBtn4", "SKIP"},
                                                       {"SuperPunchBtn1", "SUPER PUNCH"},
                                                       {"Dodge_Button", "DODGE"},
                                                       {"CamLeft", "CAM LEFT"},
                                                       {"PostFXBtn", "POST FX"},
                                                       {"BtnGO", "BtnGO"}};
  for (const auto& [name, label] : cases) EXPECT_EQ(eng::WidgetPainter::LabelOf(name), label) << name;
}

}  // namespace
