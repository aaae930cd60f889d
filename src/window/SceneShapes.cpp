/*
 * Rebuilds three lists from the world: solids to draw, point lights, and the rigs found this time.
 * Collect makes two passes over the objects. The first draws each rig's body and takes the lights,
 * and the second turns renderers and particle systems into solids, asking RigOf whether an object
 * belongs to a rig that is already drawn. The rig list must therefore be complete before the
 * second pass starts. PaintOf supplies colour and texture throughout, and most solids reach the
 * list through AddCapsule, AddSphere or AddBox.
 */
#include "window/SceneShapes.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/ShapeHint.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/World.h"

namespace eng {

namespace {
// "Hips" or a prefixed bone name such as "mixamorig:Hips".
bool IsBone(std::string_view name, std::string_view bone) {
  if (name == bone) return true;
  // The strict size test keeps the index of the character before the suffix in range. For
  // "mixamorig:Hips" that is 14 - 4 - 1 = 9, the colon; "LeftHand" is no match for "Hand", because
  // a 't' stands there.
  return name.size() > bone.size() && name.ends_with(bone) && name[name.size() - bone.size() - 1] == ':';
}

// Tests all direct children before going deeper, so a near bone wins over one of the same name
// further down. The root itself is never tested, and null means no match.
const Transform* FindBone(const Transform& root, std::string_view bone) {
  for (const Transform* child : root.children()) {
    if (IsBone(child->gameObject()->name, bone)) return child;
  }
  for (const Transform* child : root.children()) {
    if (const Transform* found = FindBone(*child, bone)) return found;
  }
  return nullptr;
}

bool NameHas(std::string_view name, std::string_view word) {
  return std::search(name.begin(), name.end(), word.begin(), word.end(), [](char a, char b) {
           // tolower is undefined for negative values, which a plain char can hold for non-ASCII
           // bytes, hence the casts.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         }) != name.end();
}

const SkinnedMeshRenderer* FirstSkinned(const GameObject& scope) {
  return scope.GetComponentInChildren<SkinnedMeshRenderer>();
}

// Visits the enabled skinned renderers on active objects below `t`, leaving out the skeleton
// (pieces hung on bones, such as beards, are not the body).
template <class F>
void ForEachBodyPiece(const Transform& t, const Transform& skeleton, F&& f) {
  // Returning here cuts off the whole subtree. When the scope is the hips object itself, nothing
  // is visited and the rig keeps its fallback colours.
  if (&t == &skeleton || !t.gameObject()->activeInHierarchy()) return;
  if (const auto* r = t.gameObject()->GetComponent<SkinnedMeshRenderer>(); r && r->enabled()) f(*r);
  for (const Transform* child : t.children()) ForEachBodyPiece(*child, skeleton, f);
}

float MaxAbs(const Vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vec3 Abs(const Vec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Any unit vector at right angles to a unit vector.
Vec3 Perpendicular(const Vec3& d) {
  // The cross product with a nearly parallel vector is close to zero and cannot be normalised, so
  // steep directions use Right instead. For d = (0, 1, 0), crossing with Up would give exactly
  // zero.
  const Vec3 other = std::fabs(d.y) < 0.9f ? Vec3::Up() : Vec3::Right();
  return Cross(d, other).Normalized();
}
}  // namespace

void SceneShapes::Collect(const World& world) {
  shapes_.clear();
  lights_.clear();
  rigs_.clear();
  const auto& objects = world.AllObjects();
  for (const auto& o : objects) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    if (IsBone(o->name, "Hips")) AddRig(*o);
    // The first kMaxLights enabled lights in world order are taken, whatever their distance or
    // brightness.
    if (lights_.size() < kMaxLights) {
      if (const auto* light = o->GetComponent<Light>(); light && light->enabled()) {
        const Color c = light->color;
        const float i = light->intensity;
        lights_.push_back({o->transform().position(), {c.r * i, c.g * i, c.b * i, 1}, light->range});
      }
    }
  }
  for (const auto& o : objects) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    if (const auto* particles = o->GetComponent<ParticleSystem>(); particles && particles->enabled()) {
      if (particles->isPlaying() || particles->isPaused()) AddParticles(*o, particles->time(), particles->duration);
      // An enabled particle system never falls through to the renderer code, so a stopped one
      // draws nothing instead of a box.
      continue;
    }
    const auto* renderer = o->GetComponent<Renderer>();
    if (!renderer || !renderer->enabled()) continue;
    if (const Rig* rig = RigOf(*o)) {
      // Skinned renderers in a rig's scope are dropped here because AddRig has already drawn the
      // body in their place.
      if (!dynamic_cast<const SkinnedMeshRenderer*>(renderer)) AddRigPiece(*o, *renderer, *rig);
      continue;
    }
    AddRenderer(*o, *renderer);
  }
}

// Without a material the result keeps the default colour and `set` stays false, which lets callers
// put in their own fallback. A material with neither colour property nor texture gives the default
// colour with `set` true.
SceneShapes::Paint SceneShapes::PaintOf(const Renderer& renderer) {
  Paint p;
  const Material* m = renderer.sharedMaterial();
  if (!m) return p;
  p.texture = m->mainTexture();
  if (m->HasProperty(m->colorProperty)) {
    p.color = m->color();
  } else if (p.texture) {
    p.color = {1, 1, 1, 1};  // the texture's own colours (or its stand-in) alone
  }
  p.set = true;
  return p;
}

// Walks from the object towards the root, so the nearest enclosing scope wins. The pointer goes
// into rigs_ and is good only until that list changes.
const SceneShapes::Rig* SceneShapes::RigOf(const GameObject& object) const {
  if (rigs_.empty()) return nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (const Rig& r : rigs_) {
      if (r.scope == t->gameObject()) return &r;
    }
  }
  return nullptr;
}

void SceneShapes::AddRigPiece(const GameObject& object, const Renderer& renderer, const Rig& rig) {
  if (object.GetComponent<ShapeHint>() || object.GetComponent<Collider>()) {
    AddRenderer(object, renderer);
    return;
  }
  const Paint paint = PaintOf(renderer);
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    if (t == rig.head) {
      // At scale 1 the cap has radius 0.13 and sits 0.03 above the head's centre, so it reaches
      // 0.16 up where the head sphere reaches 0.12. Below it ends at 0.10, leaving the lower part
      // of the head uncovered.
      AddSphere(rig.headCenter + rig.up * (0.03f * rig.scale), 0.13f * rig.scale, paint.color, paint.texture, &object);
      return;
    }
  }
  AddSphere(object.transform().position(), 0.05f * rig.scale, paint.color, paint.texture, &object);
}

// Draws a whole figure for one hips object: finds the scope that holds its skinned renderers,
// picks three paints, settles each joint from its bone or a standing pose, then joins the joints
// with solids. The scope is also stored in the rig, where RigOf matches against it.
void SceneShapes::AddRig(const GameObject& hipsObject) {
  const Transform& hips = hipsObject.transform();
  const Transform& owner = hips.parent() ? *hips.parent() : hips;

  // The skinned renderers of the body sit beside the skeleton, up to two levels above its root.
  const GameObject* scope = owner.gameObject();
  for (int up = 0; up < 2 && !FirstSkinned(*scope) && scope->transform().parent(); ++up) {
    scope = scope->transform().parent()->gameObject();
  }
  // If the climb found no skinned renderer, go back to the owner, so that the rig does not claim
  // unrelated objects higher up.
  if (!FirstSkinned(*scope)) scope = owner.gameObject();

  Paint skin, gloves, shorts;
  ForEachBodyPiece(scope->transform(), hips, [&](const SkinnedMeshRenderer& r) {
    const std::string& name = r.gameObject()->name;
    Paint* slot = NameHas(name, "glove")                                                      ? &gloves
                  : NameHas(name, "short") || NameHas(name, "pant") || NameHas(name, "trunk") ? &shorts
                                                                                              : &skin;
    // The first piece fills the skin slot and later ones replace it only if named for the body.
    // With "Hair", "Body", "Beard" in that order, hair is taken, body replaces it and beard is
    // ignored.
    if (slot == &skin && skin.set && !NameHas(name, "body")) return;  // the body wins over other pieces
    *slot = PaintOf(r);
  });
  // An untextured default colour is treated as no colour at all. This must come before the two
  // lines below, which copy the skin.
  if (!skin.set || (!skin.texture && skin.color == kDefaultColor)) skin.color = kDefaultSkin, skin.set = true;
  if (!gloves.set) gloves = skin;
  if (!shorts.set) shorts = skin;

  float s = std::fabs(owner.lossyScale().y);
  // A nearly flat owner would shrink every solid to nothing, so it is drawn at full size.
  if (s < 1e-4f) s = 1.0f;
  const Vec3 right = owner.right(), up = owner.up(), forward = owner.forward();
  const GameObject* who = scope;

  auto bone = [&](std::string_view name) -> const Transform* {
    const Transform* b = FindBone(hips, name);
    // The second search covers bones that hang beside the hips instead of below them.
    return b ? b : FindBone(owner, name);
  };
  const Transform* spineBone = bone("Spine");
  const Transform* headBone = bone("Head");
  const Transform* leftHand = bone("LeftHand");
  const Transform* rightHand = bone("RightHand");
  const Transform* leftFoot = bone("LeftFoot");
  const Transform* rightFoot = bone("RightFoot");

  // A bone on top of the one it hangs from counts as missing; hips on the rig's root mean the rig
  // has no pose at all.
  const bool posed = &owner == &hips || Distance(hips.position(), owner.position()) > 0.01f;
  auto placed = [posed](const Transform* b, const Transform* from) {
    return posed && b && from && Distance(b->position(), from->position()) > 0.01f;
  };
  // Each fallback builds on the joint settled before it, so the order matters and a missing bone
  // follows the real ones. With no pose, s = 1 and the owner upright at height 0, the pelvis is at
  // 0.95, the spine at 1.25, the head at 1.80, its centre at 1.90 and the feet at 0.08.
  const Vec3 pelvis = posed ? hips.position() : owner.position() + up * (0.95f * s);
  const Vec3 spine = placed(spineBone, &hips) ? spineBone->position() : pelvis + up * (0.3f * s);
  const Vec3 head = placed(headBone, spineBone ? spineBone : &hips) ? headBone->position() : spine + up * (0.55f * s);
  const Vec3 neck = Lerp(spine, head, 0.8f);
  const Vec3 chestTop = Lerp(spine, head, 0.7f);
  const Vec3 leftShoulder = chestTop - right * (0.19f * s), rightShoulder = chestTop + right * (0.19f * s);
  const Vec3 leftHip = pelvis - right * (0.1f * s), rightHip = pelvis + right * (0.1f * s);
  const Vec3 guard = chestTop + forward * (0.25f * s) + up * (0.05f * s);
  const Vec3 lh = placed(leftHand, &hips) ? leftHand->position() : guard - right * (0.16f * s);
  const Vec3 rh = placed(rightHand, &hips) ? rightHand->position() : guard + right * (0.16f * s);
  const Vec3 lf = placed(leftFoot, &hips) ? leftFoot->position() : leftHip - up * (0.87f * s);
  const Vec3 rf = placed(rightFoot, &hips) ? rightFoot->position() : rightHip - up * (0.87f * s);
  const Vec3 headCenter = head + up * (0.1f * s);
  // headBone may be null; AddRigPiece then finds no head among the parents and draws the small
  // ball.
  rigs_.push_back({scope, headBone, headCenter, up, s});

  AddCapsule(leftHip, rightHip, 0.13f * s, shorts.color, shorts.texture, who);
  AddCapsule(pelvis, spine, 0.14f * s, skin.color, skin.texture, who);
  AddCapsule(spine, neck, 0.16f * s, skin.color, skin.texture, who);
  AddSphere(headCenter, 0.12f * s, skin.color, skin.texture, who);
  AddCapsule(leftShoulder, rightShoulder, 0.08f * s, skin.color, skin.texture, who);
  AddCapsule(leftShoulder, lh, 0.05f * s, skin.color, skin.texture, who);
  AddCapsule(rightShoulder, rh, 0.05f * s, skin.color, skin.texture, who);
  AddSphere(lh, 0.07f * s, gloves.color, gloves.texture, who);
  AddSphere(rh, 0.07f * s, gloves.color, gloves.texture, who);
  const Vec3 footHalf{0.05f * s, 0.04f * s, 0.11f * s};
  const Quat footTurn = owner.rotation();
  for (const auto& [hip, foot] : {std::pair{leftHip, lf}, std::pair{rightHip, rf}}) {
    // The knee is the midpoint pushed slightly forward, so even a straight leg shows a bend.
    const Vec3 knee = Lerp(hip, foot, 0.5f) + forward * (0.04f * s);
    AddCapsule(hip, knee, 0.08f * s, shorts.color, shorts.texture, who);
    AddCapsule(knee, foot, 0.06f * s, skin.color, skin.texture, who);
    AddBox(foot + forward * (0.06f * s), footTurn, footHalf, skin.color, skin.texture, who);
  }
}

void SceneShapes::AddRenderer(const GameObject& object, const Renderer& renderer) {
  const Paint paint = PaintOf(renderer);
  const Transform& t = object.transform();
  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  const Vec3 scale = t.lossyScale();
  if (const auto* hint = object.GetComponent<ShapeHint>(); hint && hint->enabled()) {
    // Scale, then rotate, then move: the hint's centre is given in the object's own space.
    const Vec3 c = position + rotation * Scale(scale, hint->center);
    switch (hint->kind()) {
      case ShapeHint::Kind::Sphere:
        // size.x is a diameter. The largest axis scale is used so the solid stays round: size 1
        // with scale (1, 2, 1) gives radius 1.
        AddSphere(c, std::fabs(hint->size.x) * 0.5f * MaxAbs(scale), paint.color, paint.texture, &object);
        return;
      case ShapeHint::Kind::Capsule: {
        const float r = std::fabs(hint->size.x) * 0.5f * std::max(std::fabs(scale.x), std::fabs(scale.z));
        // size.y is the full height with both caps. Height 2 and radius 0.25 give half = 0.75, and
        // 2 * 0.75 + 2 * 0.25 = 2 again. A height below the diameter gives 0, and AddCapsule then
        // makes a sphere.
        const float half = std::max(0.0f, std::fabs(hint->size.y * scale.y) * 0.5f - r);
        const Vec3 axis = rotation * Vec3::Up() * half;
        AddCapsule(c - axis, c + axis, r, paint.color, paint.texture, &object);
        return;
      }
      case ShapeHint::Kind::Box:
        AddBox(c, rotation, Scale(Abs(scale), Abs(hint->size)) * 0.5f, paint.color, paint.texture, &object);
        return;
    }
  }
  if (const auto* collider = object.GetComponent<Collider>()) {
    const ColliderShape s = collider->WorldShape();
    if (s.kind == ColliderShape::Kind::Box) {
      shapes_.push_back({ShapeMesh::Box,
                         Mat4::FromBasis(s.axis[0] * s.half.x, s.axis[1] * s.half.y, s.axis[2] * s.half.z, s.center),
                         paint.color, paint.texture, &object});
    } else {
      // Every kind other than a box is read as a segment with a radius.
      AddCapsule(s.p0, s.p1, s.radius, paint.color, paint.texture, &object);
    }
    return;
  }
  AddBox(position, rotation, Abs(scale) * 0.5f, paint.color, paint.texture, &object);
}

// Keeps no state between frames: each puff's place follows from `time` alone, so the cloud stands
// still whenever the time does.
void SceneShapes::AddParticles(const GameObject& object, float time, float duration) {
  const Renderer* renderer = object.GetComponent<Renderer>();
  Paint paint = renderer ? PaintOf(*renderer) : Paint{};
  if (!paint.set) paint.color = {1, 1, 1, 0.8f};
  const Transform& t = object.transform();
  const Vec3 origin = t.position();
  const float s = std::max(MaxAbs(t.lossyScale()), 1e-3f);
  // The lower bound also keeps the division by `cycle` below from dividing by zero.
  const float cycle = std::clamp(duration, 0.2f, 1.0f);
  constexpr int kCount = 8;
  for (int i = 0; i < kCount; ++i) {
    // Directions spread on a sphere by the golden angle; each puff rises and spreads over a cycle.
    const float y = 1.0f - (static_cast<float>(i) + 0.5f) * (2.0f / kCount);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    const float a = static_cast<float>(i) * 2.39996f;
    const Vec3 dir{std::cos(a) * ring, y, std::sin(a) * ring};
    // Puffs are an eighth of a cycle apart. With time 0.5, cycle 1 and i = 6 the sum is 1.25,
    // which wraps to 0.25.
    float phase = time / cycle + static_cast<float>(i) / kCount;
    phase -= std::floor(phase);
    // Over a cycle a puff moves out from 0 to 0.4 * s while its radius shrinks to half.
    AddSphere(origin + dir * (0.4f * s * phase), 0.04f * s * (1.0f - 0.5f * phase), paint.color, paint.texture,
              &object);
  }
}

void SceneShapes::AddCapsule(const Vec3& a, const Vec3& b, float radius, const Color& color, const Texture* texture,
                             const GameObject* object) {
  const Vec3 d = b - a;
  const float length = d.Length();
  // Ends this close give no usable direction to divide by.
  if (length <= 1e-4f) {
    AddSphere(a, radius, color, texture, object);
    return;
  }
  const Vec3 y = d / length;
  const Vec3 x = Perpendicular(y);
  // This order of the cross product keeps x, y, z right-handed, so the meshes are not mirrored.
  const Vec3 z = Cross(x, y);
  shapes_.push_back({ShapeMesh::Cylinder, Mat4::FromBasis(x * radius, y * (length * 0.5f), z * radius, (a + b) * 0.5f),
                     color, texture, object});
  // Caps turned outward; the one at `a` is turned half round its z axis, so it is not mirrored.
  shapes_.push_back(
      {ShapeMesh::Hemisphere, Mat4::FromBasis(x * radius, y * radius, z * radius, b), color, texture, object});
  shapes_.push_back(
      {ShapeMesh::Hemisphere, Mat4::FromBasis(x * -radius, y * -radius, z * radius, a), color, texture, object});
}

void SceneShapes::AddSphere(const Vec3& center, float radius, const Color& color, const Texture* texture,
                            const GameObject* object) {
  // The axes stay aligned with the world, so a texture on a sphere does not turn with its object.
  shapes_.push_back({ShapeMesh::Sphere,
                     Mat4::FromBasis(Vec3{radius, 0, 0}, Vec3{0, radius, 0}, Vec3{0, 0, radius}, center), color,
                     texture, object});
}

void SceneShapes::AddBox(const Vec3& center, const Quat& rotation, const Vec3& halfExtents, const Color& color,
                         const Texture* texture, const GameObject* object) {
  shapes_.push_back({ShapeMesh::Box, Mat4::Compose(center, rotation, halfExtents), color, texture, object});
}

}  // namespace eng
