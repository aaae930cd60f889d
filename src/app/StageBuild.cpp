/*
 * Builds scene objects in layers: ButtonTo starts from Widget and Widget from Make, so the one
 * object gains a screen rectangle, then an image and a button.
 */
#include "app/StageBuild.h"

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/World.h"

namespace app::stage {

eng::GameObject* Make(eng::World& world, const char* name, eng::GameObject* parent, bool active) {
  eng::GameObject* o = world.CreateObject(name, parent);
  // Done before Widget and ButtonTo add their components, so those join an object that is already
  // off.
  if (!active) o->SetActive(false);
  return o;
}

eng::GameObject* Widget(eng::World& world, const char* name, eng::GameObject* parent, const eng::Rect& at,
                        bool active) {
  eng::GameObject* o = Make(world, name, parent, active);
  o->AddComponent<eng::RectTransform>()->SetScreenRect(at);
  return o;
}

eng::GameObject* ButtonTo(eng::World& world, const char* name, eng::GameObject* parent, const eng::Rect& at,
                          const Binding& call, bool active) {
  eng::GameObject* o = Widget(world, name, parent, at, active);
  o->AddComponent<eng::Image>();
  auto* button = o->AddComponent<eng::Button>();
  eng::PersistentCall bound;
  bound.target = call.target;
  bound.component = call.component;
  bound.method = call.method;
  // Only names are stored; nothing here checks that the target, component or method exists.
  button->onClick.persistentCalls.push_back(bound);
  return o;
}

}  // namespace app::stage
