/*
 * Passes a component's requests on: name and transform come from the owning object, while
 * enabling, timed routines and delayed calls go to that object's world. Call alone stays local and
 * looks the operation up in the component's own type. Apart from the two enabled-state methods,
 * whatever goes through owner_ uses it unchecked, so the component must be attached to an object
 * first.
 */
#include "platform/Component.h"

#include "platform/Log.h"
#include "platform/World.h"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // While the object is inactive or awoken_ is unset, only the flag changes and the world is not
  // told.
  if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
  if (on) {
    owner_->world().EnableComponent(*this);
  } else {
    owner_->world().DisableComponent(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) { return owner_->world().StartRoutine(*this, {}, std::move(routine)); }
RoutineHandle Component::StartRoutine(std::string_view name, Routine routine) {
  return owner_->world().StartRoutine(*this, name, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) { owner_->world().StopRoutine(handle); }
void Component::StopRoutine(std::string_view name) {
  // StopAllRoutines makes this same world call with an empty name, so an empty name must not get
  // through here.
  if (!name.empty()) owner_->world().StopRoutines(*this, name);
}
void Component::StopAllRoutines() { owner_->world().StopRoutines(*this, {}); }
bool Component::IsRoutineRunning(std::string_view name) const { return owner_->world().IsRoutineRunning(*this, name); }

void Component::Invoke(std::string_view method, float delay) { owner_->world().Invoke(*this, method, delay, 0.0f); }
// Invoke sends a rate of 0, so a rate of 0 here makes exactly the same request as a single call.
void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
  owner_->world().Invoke(*this, method, delay, rate);
}
void Component::CancelInvoke(std::string_view method) {
  // An empty name is what the overload without arguments sends, so it is stopped here.
  if (!method.empty()) owner_->world().CancelInvoke(*this, method);
}
void Component::CancelInvoke() { owner_->world().CancelInvoke(*this, {}); }
bool Component::IsInvoking(std::string_view method) const { return owner_->world().IsInvoking(*this, method); }

bool Component::Call(std::string_view method, const MessageArg& arg) {
  const MethodInfo* m = Type().FindMethod(method);
  if (!m) return false;
  m->call(*this, arg);
  return true;
}

}  // namespace eng
