#pragma once
// A widget event (a click, a changed value, the end of an edit): listeners added in code, and
// calls bound in template data that name an object, an operation and an optional argument:
//   "onClick": [{"target": "Controller", "method": "TapJabHead"},
//               {"target": "Panel", "method": "SetActive", "argument": false},
//               {"target": "Controller", "component": "Controller", "method": "SendInput", "argument": 2}]
// A bound call runs before the listeners. Its target is found when the event fires: "" or "." is
// the widget's own object, then the hierarchy's root by its name (a copy's "(Clone)" aside), then a
// path from the root of the widget's hierarchy, then any active
// object of the world by name or path. "SetActive" switches the target object itself; other
// operations go to the named component, or to every component of the target that has one. A bound
// call without an argument passes the event's value (a slider's value, a toggle's state, the text).
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/Message.h"

namespace eng {

class GameObject;

struct PersistentCall {
  std::string target;
  std::string component;  // empty: every component of the target that has the operation
  std::string method;
  MessageArg argument;
  bool hasArgument = false;
};
void from_json(const nlohmann::json& j, PersistentCall& call);

class EventBase {
 public:
  std::vector<PersistentCall> persistentCalls;

  // The object whose hierarchy bound targets are looked up in; widgets set their own at Awake.
  void SetContext(GameObject* object) { context_ = object; }
  GameObject* context() const { return context_; }

 protected:
  void InvokePersistent(const MessageArg* value) const;

 private:
  GameObject* context_ = nullptr;
};

// What is wrong with a bound call as the world stands, or "" when its target, component and
// operation all exist. Inactive objects count: a panel may be shown before the press.
std::string CheckPersistentCall(GameObject& context, const PersistentCall& call);

template <class... A>
class Event : public EventBase {
 public:
  using Listener = std::function<void(A...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  // Removes the listeners added in code; bound calls are data and stay.
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(A... args) {
    if constexpr (sizeof...(A) == 1) {
      const MessageArg value = ToArg(args...);
      InvokePersistent(&value);
    } else {
      InvokePersistent(nullptr);
    }
    if (listeners_.empty()) return;
    // A listener may add or remove listeners; the ones present at the start all run once.
    const auto snapshot = listeners_;
    for (const auto& [id, fn] : snapshot) {
      if (fn) fn(args...);
    }
  }

 private:
  static MessageArg ToArg(int v) { return MessageArg::Int(v); }
  static MessageArg ToArg(bool v) { return MessageArg::Int(v ? 1 : 0); }
  static MessageArg ToArg(float v) { return MessageArg::Float(v); }
  static MessageArg ToArg(const std::string& v) { return MessageArg::String(v); }
  template <class T>
  static MessageArg ToArg(const T&) {
    return {};
  }

  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

template <class... A>
void from_json(const nlohmann::json& j, Event<A...>& e) {
  e.persistentCalls.clear();
  if (!j.is_array()) return;
  for (const nlohmann::json& c : j) e.persistentCalls.push_back(c.get<PersistentCall>());
}

}  // namespace eng
