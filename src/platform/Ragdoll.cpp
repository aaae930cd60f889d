/*
 * Simulates a bone hierarchy as point masses with Verlet steps and turns the points back into
 * local transforms. Begin collects the bones and snapshots their pose relative to the model root;
 * Simulate then moves the blend weight, integrates, pulls toward that snapshot, repairs lengths
 * and contacts, and hands over to WritePose. End puts the saved local pose back. The steps share
 * sim_, whose bone list must hold parents before children, because ComputeDeltas and WritePose
 * read the parent's result of the same pass.
 */
#include "platform/Ragdoll.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace eng {

MMA_REGISTER_COMPONENT(Ragdoll) {
  b.Field("isFreeFall", &Ragdoll::isFreeFall).Field("rotateToPoseForce", &Ragdoll::rotateToPoseForce);
  b.Field("boneRadius", &Ragdoll::boneRadius).Field("damping", &Ragdoll::damping);
  b.Field("friction", &Ragdoll::friction).Field("fallDirection", &Ragdoll::fallDirection);
  b.Field("fallSpeed", &Ragdoll::fallSpeed).Field("bones", &Ragdoll::bones);
}

namespace {

constexpr size_t kMaxBones = 128;
constexpr int kIterations = 8;
// Share of the pose error closed per step at full pose force.
constexpr float kPoseStiffness = 0.4f;

// The shortest turn taking direction a onto direction b.
Quat FromTo(const Vec3& aIn, const Vec3& bIn) {
  const Vec3 a = aIn.Normalized(), b = bIn.Normalized();
  if (a.SqrLength() == 0 || b.SqrLength() == 0) return {};
  const float d = Dot(a, b);
  if (d > 0.999999f) return {};
  // Opposite directions leave both the cross product and 1 + d near zero, so a half turn about a
  // perpendicular axis is built instead; Up is used when a lies along Right.
  if (d < -0.999999f) {
    Vec3 axis = Cross(Vec3::Right(), a);
    if (axis.SqrLength() < 1e-6f) axis = Cross(Vec3::Up(), a);
    return Quat::AngleAxis(180.0f, axis);
  }
  const Vec3 c = Cross(a, b);
  // The cross product and 1 + cosine are the half-angle quaternion before scaling: at 90 degrees
  // both parts have length 1, and normalizing gives 0.707 each.
  return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

int Depth(const Transform* t) {
  int d = 0;
  for (; t; t = t->parent()) ++d;
  return d;
}

bool IsBelow(const Transform* t, const Transform* root) {
  for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) {
    if (p == root) return true;
  }
  return false;
}

}  // namespace

// Room for the most bones a ragdoll takes, so the fall (a knock-out) starts without allocating.
void Ragdoll::Awake() {
  sim_.bones.reserve(kMaxBones);
  sim_.found.reserve(kMaxBones);
  sim_.stack.reserve(2 * kMaxBones);
}

void Ragdoll::OnEnable() {
  gameObject()->world().GetSystem<PhysicsWorld>().Register(*this);
  // A switch made while the component was disabled only stored its target; the fall starts here.
  if (sim_.target > 0 && !sim_.active) Begin(Time::fixedDeltaTime());
}

void Ragdoll::OnDisable() {
  End();
  sim_.target = 0;
  if (auto* physics = gameObject()->world().FindSystem<PhysicsWorld>()) physics->Unregister(*this);
}

// Begin runs only from the inactive state, so a second switch during a fall changes target and
// duration but keeps the original rest pose.
void Ragdoll::SwitchToFreeRagdoll(float blendWeight, float transitionTime) {
  sim_.target = Clamp01(blendWeight);
  sim_.transition = std::max(0.0f, transitionTime);
  if (sim_.target > 0 && !sim_.active && isActiveAndEnabled()) Begin(Time::fixedDeltaTime());
  if (sim_.transition == 0) sim_.blend = sim_.target;
  if (sim_.active && sim_.blend == 0 && sim_.target == 0) End();
}

void Ragdoll::CollectBones(std::vector<Transform*>& out) {
  Transform* root = &gameObject()->transform();
  if (!bones.empty()) {
    for (GameObject* o : bones) {
      if (o && !o->destroyed() && IsBelow(&o->transform(), root) &&
          std::find(out.begin(), out.end(), &o->transform()) == out.end()) {
        out.push_back(&o->transform());
      }
    }
    // Parents before children, so poses are written top down: a stable insertion sort by depth,
    // in place (a few dozen bones).
    for (size_t i = 1; i < out.size(); ++i) {
      Transform* t = out[i];
      const int depth = Depth(t);
      size_t j = i;
      for (; j > 0 && Depth(out[j - 1]) > depth; --j) out[j] = out[j - 1];
      out[j] = t;
    }
  } else {
    std::vector<Transform*>& stack = sim_.stack;
    // Children go on the stack in reverse so the first child is popped first, which yields parents
    // before children without sorting.
    stack.assign(root->children().rbegin(), root->children().rend());
    while (!stack.empty() && out.size() < kMaxBones) {
      Transform* t = stack.back();
      stack.pop_back();
      if (!t->gameObject()->components().empty()) continue;
      out.push_back(t);
      for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
    }
  }
  // Listed bones are cut after the sort, so the deepest ones are dropped first.
  if (out.size() > kMaxBones) out.resize(kMaxBones);
}

void Ragdoll::Begin(float dt) {
  std::vector<Transform*>& found = sim_.found;
  found.clear();
  CollectBones(found);
  sim_.bones.clear();
  sim_.bones.resize(found.size());
  const Transform& root = transform();
  const Vec3 rootPos = root.position();
  const Quat rootRot = root.rotation();
  const Quat toRoot = rootRot.Inverse();
  float minY = 1e30f, maxY = -1e30f;
  for (size_t i = 0; i < found.size(); ++i) {
    Bone& b = sim_.bones[i];
    b.t = found[i];
    b.restLocalPosition = b.t->localPosition;
    b.restLocalRotation = b.t->localRotation;
    const Vec3 w = b.t->position();
    // Held in the root's frame so the pose targets follow the root when it moves or turns.
    b.rest = toRoot * (w - rootPos);
    b.restRot = (toRoot * b.t->rotation()).Normalized();
    b.parentScale = b.t->parent() ? b.t->parent()->lossyScale() : Vec3::One();
    b.p = b.prev = w;
    // Climbs past transforms that are not bones to the nearest one that is; searching indices
    // below i is enough because parents come first.
    for (const Transform* up = b.t->parent(); up && up != &root && b.parent < 0; up = up->parent()) {
      for (size_t k = 0; k < i; ++k) {
        if (sim_.bones[k].t == up) {
          b.parent = static_cast<int>(k);
          break;
        }
      }
    }
    if (b.parent >= 0) {
      Bone& parent = sim_.bones[b.parent];
      b.length = (b.rest - parent.rest).Length();
      // Only the first two children steer a bone's rotation; further ones are still joined to it
      // by length.
      if (parent.child0 < 0) {
        parent.child0 = static_cast<int>(i);
      } else if (parent.child1 < 0) {
        parent.child1 = static_cast<int>(i);
      }
    }
    minY = std::min(minY, w.y);
    maxY = std::max(maxY, w.y);
  }
  // A knocked-out body does not balance: it starts tipping, the top fastest.
  const Vec3 push = rootRot * fallDirection.Normalized() * fallSpeed;
  const float span = maxY - minY;
  for (Bone& b : sim_.bones) {
    if (InverseMass(b) == 0 || span < 1e-4f) continue;
    // Speed is stored as p minus prev, so the push is given by setting prev back. With fallSpeed 1
    // and dt 0.02, a bone halfway up gets prev 0.01 behind, which is 0.5 units per second.
    b.prev = b.p - push * ((b.p.y - minY) / span * dt);
  }
  sim_.active = true;
  ComputeDeltas(rootRot);
}

void Ragdoll::End() {
  if (!sim_.active) return;
  for (const Bone& b : sim_.bones) {
    b.t->localPosition = b.restLocalPosition;
    b.t->localRotation = b.restLocalRotation;
  }
  sim_.active = false;
  sim_.blend = 0;
}

// Finds each bone's turn from the rest pose by where its children have moved. One child fixes only
// a direction, so twist stays unknown; a second child off that line fixes the full rotation. A
// leaf has no child to look at and takes its parent's turn.
void Ragdoll::ComputeDeltas(const Quat& rootRot) {
  auto& bs = sim_.bones;
  for (Bone& b : bs) {
    if (b.child0 < 0) {
      b.delta = b.parent >= 0 ? bs[b.parent].delta : Quat{};
      continue;
    }
    const Vec3 restA = rootRot * (bs[b.child0].rest - b.rest), curA = bs[b.child0].p - b.p;
    b.delta = FromTo(restA, curA);
    if (b.child1 < 0) continue;
    const Vec3 restB = rootRot * (bs[b.child1].rest - b.rest), curB = bs[b.child1].p - b.p;
    if (Cross(restA, restB).SqrLength() > 1e-8f && Cross(curA, curB).SqrLength() > 1e-8f) {
      b.delta = (Quat::LookRotation(curA, curB) * Quat::LookRotation(restA, restB).Inverse()).Normalized();
    }
  }
}

void Ragdoll::Simulate(float dt, const PhysicsWorld& physics) {
  if (!sim_.active) return;
  if (sim_.blend != sim_.target) {
    // With a transition of 0.5 s and dt 0.02 the weight moves 0.04 per step, going from 0 to 1 in
    // 25 steps.
    sim_.blend = sim_.transition > 0 ? MoveTowardsF(sim_.blend, sim_.target, dt / sim_.transition) : sim_.target;
  }
  if (sim_.blend == 0 && sim_.target == 0) {
    End();
    return;
  }
  auto& bs = sim_.bones;
  const Transform& root = transform();
  const Vec3 rootPos = root.position();
  const Quat rootRot = root.rotation();

  // Verlet step; root bones held by the pose stay on it.
  const Vec3 g = physics.gravity * (dt * dt);
  const float keep = 1.0f - Clamp01(damping);
  for (Bone& b : bs) {
    if (InverseMass(b) == 0) {
      b.p = b.prev = rootPos + rootRot * b.rest;
      continue;
    }
    const Vec3 v = (b.p - b.prev) * keep;
    b.prev = b.p;
    b.p += v + g;
  }

  // Pose pull: each bone's child goes back toward its rest offset in the frame of the bone's parent.
  ComputeDeltas(rootRot);
  const float pull = Clamp01(rotateToPoseForce) * kPoseStiffness;
  if (pull > 0) {
    for (Bone& b : bs) {
      if (b.parent < 0) continue;
      Bone& k = bs[b.parent];
      // The rest offset is turned by the bone above k, so a swung limb is straightened relative to
      // the body part it hangs on and not to the world; a root k has nothing above and uses its
      // own turn.
      const Quat& frame = k.parent >= 0 ? bs[k.parent].delta : k.delta;
      const Vec3 target = k.p + frame * (rootRot * (b.rest - k.rest));
      const float wb = InverseMass(b), wk = InverseMass(k);
      if (wb + wk == 0) continue;
      const Vec3 c = (target - b.p) * pull;
      // The correction is shared by inverse mass: two free bones move half each, while a held k
      // leaves all of it to b.
      b.p += c * (wb / (wb + wk));
      k.p -= c * (wk / (wb + wk));
    }
  }

  // Bone lengths, the floor and static colliders.
  const float r = std::max(0.0f, boneRadius);
  const float floorY = physics.floorHeight + r;
  const auto& statics = physics.staticSolidShapes();
  // Fixing one joint disturbs its neighbours, so the passes repeat. Contacts come after lengths in
  // each pass, so the final positions favour staying out of solids over exact lengths.
  for (int iter = 0; iter < kIterations; ++iter) {
    for (Bone& b : bs) {
      if (b.parent < 0) continue;
      Bone& k = bs[b.parent];
      const float wb = InverseMass(b), wk = InverseMass(k);
      if (wb + wk == 0) continue;
      const Vec3 d = b.p - k.p;
      const float len = d.Length();
      if (len < 1e-6f) continue;
      // For rest length 0.5, current length 0.6 and two free bones, each end moves 0.05 toward the
      // other.
      const Vec3 corr = d * ((len - b.length) / len / (wb + wk));
      b.p -= corr * wb;
      k.p += corr * wk;
    }
    for (Bone& b : bs) {
      if (InverseMass(b) == 0) continue;
      if (physics.floorEnabled && b.p.y < floorY) b.p.y = floorY;
      for (const ColliderShape& s : statics) {
        if (b.p.x + r < s.min.x || b.p.x - r > s.max.x || b.p.y + r < s.min.y || b.p.y - r > s.max.y ||
            b.p.z + r < s.min.z || b.p.z - r > s.max.z) {
          continue;
        }
        Vec3 n;
        const float sep = ShapeSeparation(ColliderShape::Sphere(b.p, r), s, n);
        if (sep < 0) b.p += n * sep;
      }
    }
  }
  // Resting on the floor: no bounce, and sliding dies out.
  if (physics.floorEnabled) {
    const float grip = Clamp01(friction);
    for (Bone& b : bs) {
      if (InverseMass(b) == 0 || b.p.y > floorY + 1e-4f) continue;
      // A bone clamped from 0.2 to a floorY of 0.12 would otherwise carry 0.08 of downward motion
      // into the next step.
      if (b.prev.y > b.p.y) b.prev.y = b.p.y;
      b.prev.x += (b.p.x - b.prev.x) * grip;
      b.prev.z += (b.p.z - b.prev.z) * grip;
    }
  }

  // The points have moved since the first call, and WritePose needs turns that match them.
  ComputeDeltas(rootRot);
  WritePose(rootPos, rootRot);
}

// Blends in world space, then converts to local with the parent's pose from this same pass, so
// bones must be visited top down.
void Ragdoll::WritePose(const Vec3& rootPos, const Quat& rootRot) {
  auto& bs = sim_.bones;
  const float w = sim_.blend;
  const Transform* root = &transform();
  for (Bone& b : bs) {
    const Vec3 animPos = rootPos + rootRot * b.rest;
    const Quat animRot = rootRot * b.restRot;
    const Quat simRot = (b.delta * animRot).Normalized();
    b.outPosition = w >= 1 ? b.p : Lerp(animPos, b.p, w);
    b.outRotation = w >= 1 ? simRot : Slerp(animRot, simRot, w);

    const Transform* up = b.t->parent();
    Vec3 parentPos;
    Quat parentRot;
    if (b.parent >= 0 && bs[b.parent].t == up) {
      parentPos = bs[b.parent].outPosition;
      parentRot = bs[b.parent].outRotation;
    } else if (up == root) {
      parentPos = rootPos;
      parentRot = rootRot;
    } else if (up) {
      parentPos = up->position();
      parentRot = up->rotation();
    }
    const Quat inv = parentRot.Inverse();
    const Vec3 local = inv * (b.outPosition - parentPos);
    // Dividing by a parent scale of 0 would give no finite position, so that axis becomes 0.
    auto div = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    b.t->localPosition = {div(local.x, b.parentScale.x), div(local.y, b.parentScale.y), div(local.z, b.parentScale.z)};
    b.t->localRotation = (inv * b.outRotation).Normalized();
  }
}

}  // namespace eng
