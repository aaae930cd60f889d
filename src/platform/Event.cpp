/*
 * Reads event bindings from JSON, checks them and carries them out. A binding names its target by
 * path, and the object is looked up anew each time the event fires, so no pointer is kept between
 * presses. InvokePersistent finds the target, chooses the argument and calls the operation,
 * logging a warning when either is not found. CheckPersistentCall follows the same steps without
 * calling anything and returns the problem as text, empty when the binding would work.
 */
#include "platform/Event.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace eng {

void from_json(const nlohmann::json& j, PersistentCall& call) {
  // Starts from a fresh binding so that keys absent from the JSON leave no old values behind.
  call = PersistentCall{};
  if (!j.is_object()) return;
  call.target = j.value("target", std::string());
  call.component = j.value("component", std::string());
  call.method = j.value("method", std::string());
  auto a = j.find("argument");
  if (a == j.end() || a->is_null()) return;
  call.hasArgument = true;
  if (a->is_boolean()) {
    // SetActive reads the integer field of its argument, so true arrives there as 1 and false as
    // 0.
    call.argument = MessageArg::Int(a->get<bool>() ? 1 : 0);
  } else if (a->is_number_integer()) {
    // Tested before is_number, which is true for integers as well and would turn them into floats.
    call.argument = MessageArg::Int(a->get<int>());
  } else if (a->is_number()) {
    call.argument = MessageArg::Float(a->get<float>());
  } else if (a->is_string()) {
    call.argument = MessageArg::String(a->get<std::string>());
  } else {
    // An array or object cannot be passed on, so the binding counts as having no argument and
    // receives the event's own value.
    call.hasArgument = false;
  }
}

namespace {
// A template names its own root by the template's name; a copy's root carries "(Clone)" after it.
bool NamesRoot(const GameObject& root, const std::string& path) {
  return root.name == path || root.name == path + "(Clone)";
}

// Searches from near to far: the context itself, the root above it, a path below that root, a bare
// name at any depth there, then the world. The nearer match wins, so two copies of one template
// each reach their own objects.
GameObject* FindTarget(GameObject* context, const std::string& path) {
  if (path.empty() || path == ".") return context;
  if (context) {
    GameObject* root = context->transform().root()->gameObject();
    if (NamesRoot(*root, path)) return root;
    if (Transform* t = root->transform().Find(path)) return t->gameObject();
    if (path.find('/') == std::string::npos && root->name != path) {
      if (GameObject* o = FindDeepChild(*root, path)) return o;
    }
  }
  if (context) return context->world().Find(path);
  // Without a context the current world is searched, if there is one; an empty path then gives
  // null.
  return World::HasCurrent() ? World::Current().Find(path) : nullptr;
}
// The same lookup as a press makes, but inactive objects are found too.
GameObject* FindTargetForCheck(GameObject& context, const std::string& path) {
  if (path.empty() || path == ".") return &context;
  GameObject* root = context.transform().root()->gameObject();
  if (NamesRoot(*root, path)) return root;
  if (Transform* t = root->transform().Find(path)) return t->gameObject();
  if (path.find('/') == std::string::npos && root->name != path) {
    if (GameObject* o = FindDeepChild(*root, path)) return o;
  }
  std::string_view p = path;
  // The path cannot be empty here, as the first line has returned for that, so front() is valid.
  if (p.front() == '/') p.remove_prefix(1);
  const size_t slash = p.find('/');
  for (const auto& o : context.world().AllObjects()) {
    if (o->destroyed()) continue;
    if (slash == std::string_view::npos) {
      if (o->name == p) return o.get();
    } else if (!o->transform().parent() && o->name == p.substr(0, slash)) {
      if (Transform* t = o->transform().Find(p.substr(slash + 1))) return t->gameObject();
    }
  }
  return nullptr;
}
}  // namespace

std::string CheckPersistentCall(GameObject& context, const PersistentCall& call) {
  GameObject* target = FindTargetForCheck(context, call.target);
  if (!target) return "no object '" + call.target + "'";
  if (call.method.empty()) return "no operation named";
  if (call.component.empty()) {
    // SetActive belongs to the object and not to a component, so it is accepted before the
    // components are searched, as InvokePersistent does.
    if (call.method == "SetActive") return {};
    for (const auto& c : target->components()) {
      if (!c->destroyed() && c->Type().FindMethod(call.method)) return {};
    }
    return "no component of " + target->name + " has an operation " + call.method;
  }
  Component* comp = target->GetComponent(call.component);
  if (!comp) return target->name + " has no " + call.component + " component";
  if (!comp->Type().FindMethod(call.method)) return call.component + " has no operation " + call.method;
  return {};
}

void EventBase::InvokePersistent(const MessageArg* value) const {
  if (persistentCalls.empty()) return;
  // A call may change the widget (or destroy it); work on a copy of the bindings.
  const std::vector<PersistentCall> calls = persistentCalls;
  for (const PersistentCall& c : calls) {
    // Looked up only when its turn comes, so a binding sees what the earlier ones changed. One
    // that fails is logged and the rest still run.
    GameObject* target = FindTarget(context_, c.target);
    if (!target || target->destroyed()) {
      Log::Warning("Event: no object '" + c.target + "' for " + c.method);
      continue;
    }
    // The binding's own argument goes before the value the event was fired with; with neither, an
    // empty argument is sent.
    const MessageArg arg = c.hasArgument ? c.argument : (value ? *value : MessageArg{});
    if (c.component.empty() && c.method == "SetActive") {
      target->SetActive(arg.i != 0);
      continue;
    }
    bool called = false;
    if (!c.component.empty()) {
      if (Component* comp = target->GetComponent(c.component)) called = comp->Call(c.method, arg);
    } else {
      // Without a component name the operation is offered to the object as a whole.
      called = target->SendMessage(c.method, arg);
    }
    if (!called) {
      Log::Warning("Event: " + target->name + (c.component.empty() ? "" : "." + c.component) + " has no operation " +
                   c.method);
    }
  }
}

}  // namespace eng
