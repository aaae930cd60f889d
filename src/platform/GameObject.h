/*
 * Ties components, a transform and activity flags into one node of the scene tree, and searches
 * that tree by C++ type. The typed lookups use dynamic_cast, so a base class or an interface works
 * as T, and they pass over components marked destroyed. Searches downwards share VisitHierarchy,
 * while the upward one follows the transform's parents. The helpers in detail turn paths from JSON
 * into object or component pointers and redirect such pointers through a resolver.
 */
#pragma once
// An object of the scene: name, tag, active flags, a transform and its components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace eng {

class World;

// Owns its components and holds its transform by value. Both point back to this object, which is
// why it can be neither copied nor assigned.
class GameObject {
 public:
  GameObject(World* world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool destroyed() const { return destroyed_; }

  template <class T> T* AddComponent();
  Component* AddComponent(const TypeInfo& type);
  // May still hold components marked destroyed, which the lookups below leave out.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  Component* GetComponent(std::string_view typeName) const;

  // Calls the named operation on every component of this object that has one.
  bool SendMessage(std::string_view method, const MessageArg& arg = {});

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  void RefreshActive(bool parentActive);
  template <class T, class F> void VisitHierarchy(bool includeInactive, F&& f) const;

  // Not owned, and must not be null, since world() dereferences it.
  World* world_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  // Cached result of this object's own flag and those of its ancestors; RefreshActive keeps it in
  // step when a flag above changes.
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;  // survives scene loads
};

// A descendant by name: the direct child path first, then depth-first over the children in order.
Transform* FindDeepChild(Transform& parent, std::string_view name);
GameObject* FindDeepChild(GameObject& parent, std::string_view name);

// The cast is unchecked, so the create function of T's type info must build a T. A type without
// one gives nullptr.
template <class T> T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(T::StaticType()));
}

template <class T> T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

// Visits this object first, then its children depth-first. When f returns false, the rest of this
// object and its descendants are skipped, but the caller's loop still goes on to the siblings.
template <class T, class F> void GameObject::VisitHierarchy(bool includeInactive, F&& f) const {
  // An inactive object hides its whole subtree, as nothing below it can be active in the
  // hierarchy.
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      if (!f(t)) return;
    }
  }
  for (Transform* child : transform_.children()) child->gameObject()->VisitHierarchy<T>(includeInactive, f);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitHierarchy<T>(includeInactive, [&](T* t) {
    // Returning false does not stop the visit of sibling branches, so without this test a later
    // match would replace the first.
    if (!found) found = t;
    return false;
  });
  return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitHierarchy<T>(includeInactive, [&](T* t) {
    out.push_back(t);
    return true;
  });
  return out;
}

// The search starts at this object itself and goes up to the root, whether or not the objects on
// the way are active.
template <class T> T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->transform_.parent() ? o->transform_.parent()->gameObject() : nullptr) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

// These are defined here because they need the complete GameObject. The component must already
// have its owner.
template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

namespace detail {
// Turns a JSON path into an object or component pointer. A null or empty path succeeds with a null
// pointer; a failure returns false, leaves the pointer null and puts the path and the reason into
// miss.
template <class P>
bool ResolveRef(const Json& j, const RefResolver& r, P& out, RefMiss& miss) {
  out = nullptr;
  if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) return true;  // none, on purpose
  if (!j.is_string()) {
    miss = {j.dump(), "a path must be a text"};
    return false;
  }
  const std::string& path = j.get_ref<const std::string&>();
  GameObject* o = r.Resolve(path);
  if (!o) {
    miss = {path, "no object"};
    return false;
  }
  if constexpr (std::is_same_v<P, GameObject*>) {
    out = o;
  } else {
    using C = std::remove_pointer_t<P>;
    out = o->GetComponent<C>();
    if (!out) {
      // A type without StaticType, such as a plain interface, has no name to report and gets the
      // general message.
      if constexpr (requires { C::StaticType(); }) {
        miss = {path, "no " + C::StaticType().name + " component"};
      } else {
        miss = {path, "no such component"};
      }
      return false;
    }
  }
  return true;
}
// Null stays null, and without a matching remap function the pointer comes back unchanged. The
// component cast is unchecked, so remapComponent must return something that really is of type P.
template <class P> P RemapRef(P p, const RefResolver& r) {
  if (!p) return p;
  if constexpr (std::is_same_v<P, GameObject*>) {
    return r.remap ? r.remap(p) : p;
  } else {
    return r.remapComponent ? static_cast<P>(r.remapComponent(p)) : p;
  }
}
}  // namespace detail

}  // namespace eng
