#pragma once
// The base of every behaviour. The world calls the hooks in a fixed order (docs/architecture.md):
// Awake at creation, OnEnable, Start before the first frame the component takes part in, then
// FixedUpdate per physics step, trigger callbacks, Update, timed routines, animation, LateUpdate.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Message.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
class World;

class Component {
 public:
  Component() = default;
  Component(const Component&) = default;  // clones copy fields; the world rebinds the owner
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual const TypeInfo& Type() const = 0;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  const std::string& name() const;  // the object's name
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(Collider& other) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}

  // Timed routines. A routine stops when its object is deactivated or destroyed, or by handle or name.
  RoutineHandle StartRoutine(Routine routine);
  RoutineHandle StartRoutine(std::string_view name, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

  // Delayed and repeating calls of this component's named operations.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

  // Calls a named operation of this component; false when the type has none of that name.
  bool Call(std::string_view method, const MessageArg& arg = {});

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;
};

template <class T>
const TypeInfo& RegisterType(const char* name, void (*describe)(TypeBuilder<T>&)) {
  static TypeInfo info;
  info.name = name;
  if constexpr (!std::is_abstract_v<T>) {
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (std::is_copy_constructible_v<T>) {
      info.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
    }
  }
  info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  info.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
  info.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  TypeBuilder<T> builder(info);
  describe(builder);
  TypeRegistry::Add(&info);
  return info;
}

}  // namespace eng

#include "platform/GameObject.h"
