#pragma once
// A ragdoll on a model root ("Base(Clone)"): when switched to free ragdoll, the bones below it become
// point masses joined at their rest lengths, falling under the physics world's gravity onto its floor
// (and against static solid colliders), damped, while a pose force pulls each bone back toward the
// pose it had when the ragdoll took over. The shown pose blends from that pose (weight 0) to the
// simulated one (weight 1) over the transition time.
//
// While drivesBones() is true the ragdoll writes the bones' local poses every physics step and the
// animator must leave them alone. When the weight is back at 0, or the component is disabled, the
// bones get their pose from before the fall back and the animator takes over again.
//
// Bones: the objects listed in `bones`, or, when the list is empty, every descendant reached through
// objects that carry no components (rig bones are plain objects; collider, mesh and effect objects
// that hang on them are not bones and simply follow their bone).
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

class PhysicsWorld;
class Transform;

class Ragdoll : public Component {
  MMA_COMPONENT(Ragdoll)
  bool isFreeFall = false;         // off: the root bones stay where the pose holds them ("standing")
  float rotateToPoseForce = 1.0f;  // pull toward the pose, 0 limp to 1 stiff
  float boneRadius = 0.12f;        // how far a bone's centre stays off the floor
  float damping = 0.03f;           // share of the bones' speed lost per physics step
  float friction = 0.7f;           // share of sliding on the floor stopped per physics step
  Vec3 fallDirection{0, 0, -1};    // local to this object: the way the body tips when it goes free
  float fallSpeed = 1.0f;          // speed of that push at the top of the body, units per second
  std::vector<GameObject*> bones;  // empty: found below this object (see above)

  // Blends toward `blendWeight` (1 fully physical, 0 fully animated) over `transitionTime` seconds;
  // 0 s switches at once. Going above 0 from the animated pose starts the fall.
  void SwitchToFreeRagdoll(float blendWeight, float transitionTime);
  float blendWeight() const { return sim_.blend; }
  float targetBlendWeight() const { return sim_.target; }
  // True while the ragdoll owns the bones' poses; the animator skips them then.
  bool drivesBones() const { return sim_.active; }
  size_t boneCount() const { return sim_.bones.size(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Run by the physics world every fixed step.
  void Simulate(float dt, const PhysicsWorld& physics);

 private:
  struct Bone {
    Transform* t = nullptr;
    int parent = -1;  // index of the nearest bone above, -1 for a root bone
    int child0 = -1, child1 = -1;
    Vec3 restLocalPosition{};
    Quat restLocalRotation{};
    Vec3 rest{};     // position in the model root's frame at the start
    Quat restRot{};  // rotation in the model root's frame at the start
    Vec3 parentScale{1, 1, 1};
    float length = 0;  // rest distance to the parent bone
    Vec3 p{}, prev{};  // simulated position now and one step ago (world)
    Quat delta{};      // turn from the rest pose, this step
    Vec3 outPosition{};
    Quat outRotation{};
  };
  // Simulation state; a copy made by Instantiate starts animated.
  struct Sim {
    Sim() = default;
    Sim(const Sim&) {}
    Sim& operator=(const Sim&) = delete;
    bool active = false;
    float blend = 0, target = 0, transition = 0;
    std::vector<Bone> bones;
    std::vector<Transform*> found, stack;  // scratch of the bone search
  };

  void Begin(float dt);
  void End();
  void CollectBones(std::vector<Transform*>& out);
  void ComputeDeltas(const Quat& rootRot);
  void WritePose(const Vec3& rootPos, const Quat& rootRot);
  float InverseMass(const Bone& b) const { return !isFreeFall && b.parent < 0 ? 0.0f : 1.0f; }

  Sim sim_;
};

}  // namespace eng
