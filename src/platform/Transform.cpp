/*
 * Keeps each object's local pose in a tree of parents and works out world poses on demand by
 * walking up to the root. No world pose is stored, so a direct write to a local field shows in the
 * next query, at a cost that grows with depth. World-space setters go the other way: they convert
 * through the parent and write only local fields. PoseStamp lets callers skip work for unchanged
 * poses: take one number from NewPosePass, then ask each transform for its stamp with it.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/GameObject.h"

namespace eng {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  // Read before the links change, since both walk the parent chain. World scale isn't carried
  // over: localScale stays, so the object may change size under a scaled parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  // A root counts as having an active parent.
  owner_->RefreshActive(parent_ ? parent_->owner_->activeInHierarchy() : true);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// An empty path gives this transform itself. Among children of the same name the first wins, and
// the search doesn't go back to try the next one if the rest of the path fails under it.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_) {
      if (c->owner_->name == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

namespace {
std::uint64_t gPoseStamps = 0, gPosePasses = 0;
bool SameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }
}  // namespace

std::uint64_t Transform::NewPosePass() { return ++gPosePasses; }

std::uint64_t Transform::PoseStamp(std::uint64_t pass) const {
  PoseSeen& s = seen_;
  if (s.pass == pass) return s.stamp;
  // Parents come first, so a change high up reaches every descendant asked: if the parent's stamp
  // goes from 5 to 9, the child sees 9 against its stored 5 and takes a new one. Stamps start at
  // 1, which leaves 0 to mean no parent.
  const std::uint64_t parentStamp = parent_ ? parent_->PoseStamp(pass) : 0;
  // Compared bit for bit: a pose that reads equal but differs in its bits (-0, NaN) still counts.
  if (s.pass == 0 || s.parent != parent_ || s.parentStamp != parentStamp ||
      !SameBits(&s.position, &localPosition, sizeof(Vec3)) || !SameBits(&s.rotation, &localRotation, sizeof(Quat)) ||
      !SameBits(&s.scale, &localScale, sizeof(Vec3))) {
    s.position = localPosition;
    s.rotation = localRotation;
    s.scale = localScale;
    s.parent = parent_;
    s.parentStamp = parentStamp;
    s.stamp = ++gPoseStamps;
  }
  s.pass = pass;
  return s.stamp;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Vec3 Transform::position() const {
  Vec3 p = localPosition;
  for (const Transform* t = parent_; t; t = t->parent_) p = t->localRotation * Scale(t->localScale, p) + t->localPosition;
  return p;
}

void Transform::SetPosition(const Vec3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  Quat q = localRotation;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation * q;
  return q;
}

void Transform::SetRotation(const Quat& world) {
  localRotation = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world.Normalized();
}

// Multiplies the scales axis by axis and ignores rotations, so it is only approximate when a
// rotated child sits under a non-uniform scale.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale;
  for (const Transform* t = parent_; t; t = t->parent_) s = Scale(s, t->localScale);
  return s;
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vec3& e, bool worldSpace) {
  const Quat r = Quat::Euler(e);
  if (worldSpace) {
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    SetRotation(r * rotation());
  } else {
    localRotation = (localRotation * r).Normalized();
  }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat r = Quat::AngleAxis(degrees, axis);
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  const Vec3 dir = target - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
  if (dir.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(dir, up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  Vec3 p = local;
  for (const Transform* t = this; t; t = t->parent_) p = t->localRotation * Scale(t->localScale, p) + t->localPosition;
  return p;
}

// Undoes TransformPoint from the root down: position, then rotation, then scale. With an unrotated
// root at x = 10 and scale 2, world x = 14 gives (14 - 10) / 2 = 2. An axis scaled to 0 gives 0
// rather than a division by zero.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  const Vec3 local = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 r = localRotation.Inverse() * (local - localPosition);
  auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
  return {r.x * inv(localScale.x), r.y * inv(localScale.y), r.z * inv(localScale.z)};
}

}  // namespace eng
