/*
 * Builds a playable scene entirely in code. Small helpers make painted shapes, dressed rigs and
 * anchored widgets; BuildRingPreview calls them for the ring, crowd, fighters and interface, and
 * links the fighters to each other and to their life bars last, when those objects exist. The
 * builder is registered under its scene name during static initialization, so the scene can be
 * asked for by name without a direct call.
 */
#include "window/RingPreview.h"

#include <string>

#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Joystick.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/Render.h"
#include "platform/Resources.h"
#include "platform/ShapeHint.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "window/PreviewSparring.h"

namespace eng {

namespace {
// Asks for a new material on each call without looking the name up first, because callers reuse
// names with different colors, as the fans do.
Material* Paint(World& w, const std::string& name, const Color& c) {
  Material m(name);
  m.SetColor("_Color", c);
  return w.GetSystem<RenderSystem>().NewMaterial(m);
}

// The position is the shape's middle, and the size goes into the hint, which leaves the transform
// unscaled.
GameObject* Solid(World& w, const std::string& name, GameObject* parent, const Vec3& position, const char* shape,
                  const Vec3& size, const Color& color) {
  GameObject* o = w.CreateObject(name, parent);
  o->transform().localPosition = position;
  auto* hint = o->AddComponent<ShapeHint>();
  hint->shape = shape;
  hint->size = size;
  o->AddComponent<MeshRenderer>()->SetSharedMaterial(Paint(w, name, color));
  return o;
}

void Dress(World& w, GameObject& fighter, const char* piece, const Color& color) {
  GameObject* o = w.CreateObject(piece, &fighter);
  o->AddComponent<SkinnedMeshRenderer>()->SetSharedMaterial(Paint(w, std::string(piece), color));
}

// The shared rig where it exists; otherwise the same bones made here.
GameObject* Rig(World& w, const char* templatePath, const std::string& name) {
  // A template that exists but loads as null also falls through to the bones made below.
  if (Resources::Exists(templatePath)) {
    if (const Template* t = Resources::Load(templatePath)) {
      GameObject* o = w.Instantiate(*t);
      o->name = name;
      return o;
    }
  }
  GameObject* root = w.CreateObject(name);
  // Positions are relative to the parent, so the left hand ends at height 0.95 + 0.15 + 0.25 +
  // 0.18 = 1.53. PreviewSparring finds "Hips", "LeftHand" and "RightHand" by these exact names.
  auto bone = [&](const char* n, GameObject* parent, const Vec3& at) {
    GameObject* b = w.CreateObject(n, parent);
    b->transform().localPosition = at;
    return b;
  };
  GameObject* hips = bone("Hips", root, {0, 0.95f, 0});
  GameObject* spine = bone("Spine", hips, {0, 0.15f, 0});
  GameObject* chest = bone("Chest", spine, {0, 0.25f, 0});
  bone("Head", chest, {0, 0.3f, 0.02f});
  bone("LeftHand", chest, {-0.16f, 0.18f, 0.26f});
  bone("RightHand", chest, {0.17f, 0.14f, 0.18f});
  bone("LeftFoot", hips, {-0.15f, -0.87f, 0.22f});
  bone("RightFoot", hips, {0.17f, -0.87f, -0.2f});
  return root;
}

GameObject* Widget(World& w, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 position,
                   Vec2 size) {
  GameObject* o = w.CreateObject(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  // With both anchors at one point, sizeDelta is the widget's own size rather than an addition to
  // its parent's.
  r->anchorMin = r->anchorMax = anchor;
  r->pivot = pivot;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return o;
}

Text* Label(World& w, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size,
            const std::string& text, int fontSize) {
  auto* t = Widget(w, name, parent, anchor, pivot, position, size)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  // Labels must not take touches: the pause button's text covers its whole 90 by 60 area.
  t->raycastTarget = false;
  return t;
}

// A frame with a bar inside that fills from the outer end toward the middle of the screen.
Image* LifeBar(World& w, const std::string& name, GameObject* canvas, bool right, const Color& color) {
  const Vec2 anchor{right ? 1.0f : 0.0f, 1.0f};
  // The anchor doubles as the pivot, so the frame hangs by its outer top corner, 50 units in from
  // both edges.
  GameObject* frame = Widget(w, name + "Frame", canvas, anchor, anchor, {right ? -50.0f : 50.0f, -50}, {720, 46});
  frame->AddComponent<Image>()->color = {0.05f, 0.05f, 0.07f, 0.75f};
  GameObject* bar = w.CreateObject(name, frame);
  auto* r = bar->AddComponent<RectTransform>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  // Stretched over the frame less 10 units each way, which leaves 710 by 36 of 720 by 46.
  r->sizeDelta = {-10, -10};
  if (right) bar->transform().localScale = {-1, 1, 1};
  auto* image = bar->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = false;
  return image;
}
}  // namespace

void BuildRingPreview(World& w) {
  RenderSettings& settings = w.GetSystem<RenderSystem>().settings;
  // The fog has the camera's background color, so distant shapes fade into it. It starts at 9
  // units, beyond the fighters about 5 units from the camera, and just reaches the first crowd
  // row, at least 10.2 units away.
  settings.fog = true;
  settings.fogColor = {0.05f, 0.06f, 0.09f, 1};
  settings.fogStartDistance = 9;
  settings.fogEndDistance = 32;
  settings.ambientLight = {0.28f, 0.28f, 0.32f, 1};

  GameObject* cam = w.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 1.75f, -4.6f};
  // The direction is worked out from the current position, so the camera has to be placed first.
  cam->transform().LookAt(Vec3{0, 1.15f, 0});
  auto* camera = cam->AddComponent<Camera>();
  camera->fieldOfView = 50;
  camera->backgroundColor = {0.05f, 0.06f, 0.09f, 1};
  camera->postEffects = true;
  cam->AddComponent<AudioListener>();

  GameObject* lamp = w.CreateObject("Ring Light");
  lamp->transform().localPosition = {0, 5, -0.5f};
  auto* light = lamp->AddComponent<Light>();
  light->intensity = 0.9f;
  light->range = 14;

  // The ring: floor at height 0, posts at the corners, ropes between them.
  GameObject* ring = w.CreateObject("Ring");
  // The apron's top lies at -0.53 + 0.5 = -0.03, between the canvas floor's top at 0 and its
  // underside at -0.1, so the two have no faces in the same plane to flicker.
  Solid(w, "Apron", ring, {0, -0.53f, 0}, "box", {8.2f, 1.0f, 8.2f}, {0.12f, 0.12f, 0.16f, 1});
  Solid(w, "Canvas Floor", ring, {0, -0.05f, 0}, "box", {7.0f, 0.1f, 7.0f}, {0.42f, 0.44f, 0.50f, 1});
  constexpr float kCorner = 3.4f;
  const Color postColors[4] = {
      {0.8f, 0.1f, 0.1f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.1f, 0.2f, 0.8f, 1}, {0.9f, 0.9f, 0.9f, 1}};
  const Vec3 corners[4] = {
      {-kCorner, 0, -kCorner}, {kCorner, 0, -kCorner}, {kCorner, 0, kCorner}, {-kCorner, 0, kCorner}};
  for (int i = 0; i < 4; ++i) {
    Solid(w, "Post " + std::to_string(i + 1), ring, corners[i] + Vec3{0, 0.75f, 0}, "capsule", {0.16f, 1.5f, 0.16f},
          postColors[i]);
  }
  const float ropeHeights[3] = {0.5f, 0.9f, 1.3f};
  for (int level = 0; level < 3; ++level) {
    const float y = ropeHeights[level];
    const Color rope = level == 1 ? Color{0.85f, 0.85f, 0.85f, 1} : Color{0.75f, 0.12f, 0.12f, 1};
    const std::string n = "Rope " + std::to_string(level + 1);
    // Ropes run from post middle to post middle, 2 * 3.4 = 6.8 units.
    Solid(w, n + " Near", ring, {0, y, -kCorner}, "box", {2 * kCorner, 0.035f, 0.035f}, rope);
    Solid(w, n + " Far", ring, {0, y, kCorner}, "box", {2 * kCorner, 0.035f, 0.035f}, rope);
    Solid(w, n + " Left", ring, {-kCorner, y, 0}, "box", {0.035f, 0.035f, 2 * kCorner}, rope);
    Solid(w, n + " Right", ring, {kCorner, y, 0}, "box", {0.035f, 0.035f, 2 * kCorner}, rope);
  }

  // The crowd behind the far side and the sides: rows of seated figures.
  GameObject* crowd = w.CreateObject("Crowd");
  for (int row = 0; row < 3; ++row) {
    for (int seat = 0; seat < 14; ++seat) {
      // Seats span -6.5 to 6.5, and the middle row is shifted by 0.3 so that its figures do not
      // line up with the others. The remainder below picks one of five shades from 0.25 to 0.45;
      // seat 1 of row 0 gives 7 % 5 = 2, so 0.35.
      const float x = -6.5f + static_cast<float>(seat) + 0.3f * static_cast<float>(row % 2);
      const float z = 5.6f + 1.1f * static_cast<float>(row);
      const float shade = 0.25f + 0.05f * static_cast<float>((seat * 7 + row * 3) % 5);
      Solid(w, "Fan", crowd, {x, 0.4f + 0.45f * static_cast<float>(row), z}, "capsule", {0.45f, 1.1f, 0.45f},
            {shade, shade * 0.9f, shade * 1.2f, 1});
    }
  }

  // The fighters face each other across the middle of the ring.
  GameObject* red = Rig(w, "Rigs/Fighter", "Player1");
  red->transform().localPosition = {-0.85f, 0, 0};
  // A yaw of 90 degrees turns forward from +Z to +X, toward the other fighter, who gets -90.
  // Punches move the hands along local +Z, so they depend on this facing.
  red->transform().SetLocalEulerAngles({0, 90, 0});
  Dress(w, *red, "Body", {0.80f, 0.60f, 0.45f, 1});
  Dress(w, *red, "Shorts", {0.80f, 0.10f, 0.10f, 1});
  Dress(w, *red, "Gloves", {0.55f, 0.05f, 0.05f, 1});
  GameObject* blue = Rig(w, "Rigs/Fighter", "Player2");
  blue->transform().localPosition = {0.85f, 0, 0};
  blue->transform().SetLocalEulerAngles({0, -90, 0});
  Dress(w, *blue, "Body", {0.96f, 0.80f, 0.69f, 1});
  Dress(w, *blue, "Shorts", {0.12f, 0.25f, 0.80f, 1});
  Dress(w, *blue, "Gloves", {0.10f, 0.15f, 0.55f, 1});
  GameObject* referee = Rig(w, "Rigs/Referee", "Referee");
  referee->transform().localPosition = {0.2f, 0, 2.3f};
  referee->transform().SetLocalEulerAngles({0, 180, 0});
  Dress(w, *referee, "Body", {0.55f, 0.40f, 0.30f, 1});
  Dress(w, *referee, "Shorts", {0.1f, 0.1f, 0.1f, 1});

  // The interface, laid out for 1920x1080 and scaled to the window.
  GameObject* hud = w.CreateObject("HUD");
  auto* hudRect = hud->AddComponent<RectTransform>();
  hudRect->anchorMin = {0, 0};
  hudRect->anchorMax = {1, 1};
  hudRect->sizeDelta = {0, 0};
  hud->AddComponent<Canvas>();
  auto* scaler = hud->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1920, 1080};
  scaler->matchWidthOrHeight = 0.5f;
  Image* redBar = LifeBar(w, "LifeBar1", hud, false, {0.95f, 0.78f, 0.10f, 1});
  Image* blueBar = LifeBar(w, "LifeBar2", hud, true, {0.95f, 0.78f, 0.10f, 1});
  Label(w, "Name1", hud, {0, 1}, {0, 1}, {50, -104}, {720, 40}, "RED CORNER", 30);
  Label(w, "Name2", hud, {1, 1}, {1, 1}, {-50, -104}, {720, 40}, "BLUE CORNER", 30);
  Label(w, "Clock", hud, {0.5f, 1}, {0.5f, 1}, {0, -40}, {240, 70}, "3:00", 56);
  GameObject* pause = Widget(w, "PauseButton", hud, {0.5f, 1}, {0.5f, 1}, {0, -120}, {90, 60});
  pause->AddComponent<Image>()->color = {1, 1, 1, 0.35f};
  pause->AddComponent<Button>();
  Label(w, "Text", pause, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {90, 60}, "II", 34);
  GameObject* stick = Widget(w, "Movement", hud, {0, 0}, {0, 0}, {60, 60}, {320, 320});
  stick->AddComponent<Joystick>();

  auto* p1 = red->AddComponent<PreviewSparring>();
  auto* p2 = blue->AddComponent<PreviewSparring>();
  // Each fighter holds its own bar, since TakeHit runs on the one who is hit. The unequal
  // intervals, 0.7 and 0.85 seconds, keep the two rhythms from staying in step.
  p1->Opponent = p2;
  p2->Opponent = p1;
  p1->LifeBar = redBar;
  p2->LifeBar = blueBar;
  p2->Offset = 0.35f;
  p2->PunchEvery = 0.85f;
  // Red's punches play through this source, and only when PlayOneShot is called. None is added to
  // blue here; the punch code accepts a fighter without one.
  red->AddComponent<AudioSource>()->playOnAwake = false;
}

namespace {
// The constant exists only to run the lambda at startup. If this code goes into a static library,
// something must still pull it into the link, or the scene is not registered.
const bool kRegistered = [] {
  World::RegisterScene(std::string(kRingPreviewScene), BuildRingPreview);
  return true;
}();
}  // namespace

}  // namespace eng
