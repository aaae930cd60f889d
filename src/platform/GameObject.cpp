/*
 * Carries out a scene object's activity changes, component creation, and lookups and calls by
 * name. SetActive feeds the parent's state into RefreshActive, which walks down the tree and tells
 * the world of each object whose effective state changed. Components marked destroyed may still be
 * in the list, so lookups and calls skip them.
 */
#include "platform/GameObject.h"

#include "platform/World.h"

namespace eng {

GameObject::GameObject(World* world, std::string n) : name(std::move(n)), world_(world), transform_(this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_.parent();
  // A root counts as having an active parent. Under an inactive parent the new flag is stored, but
  // no component is activated.
  RefreshActive(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    if (now) {
      world_->ActivateComponents(*this);
    } else {
      world_->DeactivateComponents(*this);
    }
  }
  for (Transform* child : transform_.children()) child->gameObject()->RefreshActive(activeInHierarchy_);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) return nullptr;
  std::unique_ptr<Component> c = type.create();
  Component* raw = c.get();
  // The owner and the list entry are set before the world hears of the component.
  raw->owner_ = this;
  components_.push_back(std::move(c));
  world_->Register(*raw);
  return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    const TypeInfo& t = c->Type();
    if (t.name == typeName) return c.get();
    for (const TypeInfo* b : t.bases) {
      if (b->name == typeName) return c.get();
    }
  }
  return nullptr;
}

bool GameObject::SendMessage(std::string_view method, const MessageArg& arg) {
  bool any = false;
  // Index loop: a handler may add components to this object.
  for (size_t i = 0; i < components_.size(); ++i) {
    // The raw pointer survives growth of the list, and the size is read anew each round, so a
    // component added by a handler can get the call too.
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (const MethodInfo* m = c->Type().FindMethod(method)) {
      m->call(*c, arg);
      any = true;
    }
  }
  return any;
}

Transform* FindDeepChild(Transform& parent, std::string_view name) {
  // With A before B, A/C/X wins over B/X, as the whole subtree of A is searched first.
  if (Transform* direct = parent.Find(name)) return direct;
  for (Transform* child : parent.children()) {
    if (Transform* found = FindDeepChild(*child, name)) return found;
  }
  return nullptr;
}

GameObject* FindDeepChild(GameObject& parent, std::string_view name) {
  Transform* t = FindDeepChild(parent.transform(), name);
  return t ? t->gameObject() : nullptr;
}

}  // namespace eng
