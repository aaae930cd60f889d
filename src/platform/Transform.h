#pragma once
// Position, rotation and scale of an object, local to its parent, with world-space helpers.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local pose.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  // Room for `more` children, so parenting them mid-fight allocates nothing.
  void ReserveChildren(int more) { children_.reserve(children_.size() + static_cast<size_t>(more)); }
  int GetSiblingIndex() const;
  // A descendant by path of child names ("Hips/Spine"), direct children only per step.
  Transform* Find(std::string_view path) const;
  Transform* root();

  Vec3 localPosition{};
  Quat localRotation{};
  Vec3 localScale{1, 1, 1};

  Vec3 position() const;
  void SetPosition(const Vec3& world);
  Quat rotation() const;
  void SetRotation(const Quat& world);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(const Vec3& e) { SetRotation(Quat::Euler(e)); }
  Vec3 localEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(const Vec3& e) { localRotation = Quat::Euler(e); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  void Translate(const Vec3& delta, bool worldSpace = false);
  void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& target, const Vec3& up = Vec3::Up());
  void LookAt(const Transform& target, const Vec3& up = Vec3::Up()) { LookAt(target.position(), up); }

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return rotation().Inverse() * world; }

  // A stamp that changes whenever the world pose may have: a write to the local pose (seen by value,
  // so the public fields may be written directly), a new parent, or a change of any parent's. Each
  // transform is looked at once per pass; callers pass a number new for every pass (NewPosePass),
  // and a caller that kept a stamp from an earlier pass may keep what it worked out from the pose.
  std::uint64_t PoseStamp(std::uint64_t pass) const;
  static std::uint64_t NewPosePass();

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // What PoseStamp last saw.
  struct PoseSeen {
    PoseSeen() = default;
    PoseSeen(const PoseSeen&) {}  // a copy looks afresh
    PoseSeen& operator=(const PoseSeen&) {
      pass = 0;
      return *this;
    }
    Vec3 position, scale;
    Quat rotation;
    const Transform* parent = nullptr;
    std::uint64_t parentStamp = 0, stamp = 0, pass = 0;
  };
  mutable PoseSeen seen_;
};

}  // namespace eng
