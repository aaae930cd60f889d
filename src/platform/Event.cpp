#include "platform/Event.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace eng {

void from_json(const nlohmann::json& j, PersistentCall& call) {
  call = PersistentCall{};
  if (!j.is_object()) return;
  call.target = j.value("target", std::string());
  call.component = j.value("component", std::string());
  call.method = j.value("method", std::string());
  auto a = j.find("argument");
  if (a == j.end() || a->is_null()) return;
  call.hasArgument = true;
  if (a->is_boolean()) {
    call.argument = MessageArg::Int(a->get<bool>() ? 1 : 0);
  } else if (a->is_number_integer()) {
    call.argument = MessageArg::Int(a->get<int>());
  } else if (a->is_number()) {
    call.argument = MessageArg::Float(a->get<float>());
  } else if (a->is_string()) {
    call.argument = MessageArg::String(a->get<std::string>());
  } else {
    call.hasArgument = false;
  }
}

namespace {
GameObject* FindTarget(GameObject* context, const std::string& path) {
  if (path.empty() || path == ".") return context;
  if (context) {
    GameObject* root = context->transform().root()->gameObject();
    if (Transform* t = root->transform().Find(path)) return t->gameObject();
    if (path.find('/') == std::string::npos && root->name != path) {
      if (GameObject* o = FindDeepChild(*root, path)) return o;
    }
  }
  if (context) return context->world().Find(path);
  return World::HasCurrent() ? World::Current().Find(path) : nullptr;
}
}  // namespace

void EventBase::InvokePersistent(const MessageArg* value) const {
  if (persistentCalls.empty()) return;
  // A call may change the widget (or destroy it); work on a copy of the bindings.
  const std::vector<PersistentCall> calls = persistentCalls;
  for (const PersistentCall& c : calls) {
    GameObject* target = FindTarget(context_, c.target);
    if (!target || target->destroyed()) {
      Log::Warning("Event: no object '" + c.target + "' for " + c.method);
      continue;
    }
    const MessageArg arg = c.hasArgument ? c.argument : (value ? *value : MessageArg{});
    if (c.component.empty() && c.method == "SetActive") {
      target->SetActive(arg.i != 0);
      continue;
    }
    bool called = false;
    if (!c.component.empty()) {
      if (Component* comp = target->GetComponent(c.component)) called = comp->Call(c.method, arg);
    } else {
      called = target->SendMessage(c.method, arg);
    }
    if (!called) {
      Log::Warning("Event: " + target->name + (c.component.empty() ? "" : "." + c.component) + " has no operation " +
                   c.method);
    }
  }
}

}  // namespace eng
