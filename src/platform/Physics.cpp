#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/GameObject.h"
#include "platform/Ragdoll.h"
#include "platform/Rigidbody.h"

namespace eng {

namespace {

bool AabbOverlap(const ColliderShape& a, const ColliderShape& b, float margin) {
  return a.min.x <= b.max.x + margin && b.min.x <= a.max.x + margin && a.min.y <= b.max.y + margin &&
         b.min.y <= a.max.y + margin && a.min.z <= b.max.z + margin && b.min.z <= a.max.z + margin;
}

bool SameShape(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.p0 == b.p0 && a.p1 == b.p1 && a.radius == b.radius && a.center == b.center &&
         a.axis[0] == b.axis[0] && a.axis[1] == b.axis[1] && a.axis[2] == b.axis[2] && a.half == b.half &&
         a.min == b.min && a.max == b.max;
}

bool InMask(int layer, std::uint32_t mask) {
  if (mask == kAllLayers) return true;
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

template <class T>
void EraseValue(std::vector<T*>& v, const T* value) {
  v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
  colliders_.reserve(64);
  ragdolls_.reserve(8);
  entries_.reserve(64);
  candidates_.reserve(64);
  pairs_.reserve(64);
  newPairs_.reserve(64);
  pendingExits_.reserve(16);
  contacts_.reserve(32);
  newContacts_.reserve(32);
  events_.reserve(256);
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return;
  if (ignore) {
    ignore_[layerA] |= 1u << layerB;
    ignore_[layerB] |= 1u << layerA;
  } else {
    ignore_[layerA] &= ~(1u << layerB);
    ignore_[layerB] &= ~(1u << layerA);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const { return Ignored(layerA, layerB); }

bool PhysicsWorld::Ignored(int a, int b) const {
  return a >= 0 && a < 32 && b >= 0 && b < 32 && ((ignore_[a] >> b) & 1u) != 0;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& c) {
  if (c.registration_.id != 0) return;
  c.registration_.id = nextId_++;
  colliders_.push_back(&c);
  ++collidersVersion_;
}

void PhysicsWorld::Unregister(Collider& c) {
  if (c.registration_.id == 0) return;
  EraseValue(colliders_, &c);
  ++collidersVersion_;
  c.registration_.id = 0;
  c.registration_.cached = false;
  DropPairsOf(c, !unloading_);
}

void PhysicsWorld::DropPairsOf(const Collider& c, bool keepExits) {
  auto involves = [&](const Pair& p) { return p.a == &c || p.b == &c; };
  if (keepExits) {
    for (const Pair& p : pairs_) {
      if (involves(p)) pendingExits_.push_back(p);
    }
  } else {
    pendingExits_.erase(std::remove_if(pendingExits_.begin(), pendingExits_.end(), involves), pendingExits_.end());
  }
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), involves), pairs_.end());
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), involves), contacts_.end());
}

void PhysicsWorld::Register(Rigidbody& rb) {
  if (rb.state_.registered) return;
  rb.state_.registered = true;
  bodies_.push_back(&rb);
  ++bodiesVersion_;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  if (!rb.state_.registered) return;
  rb.state_.registered = false;
  EraseValue(bodies_, &rb);
  ++bodiesVersion_;
}

void PhysicsWorld::Register(Ragdoll& r) {
  if (std::find(ragdolls_.begin(), ragdolls_.end(), &r) == ragdolls_.end()) ragdolls_.push_back(&r);
}

void PhysicsWorld::Unregister(Ragdoll& r) { EraseValue(ragdolls_, &r); }

void PhysicsWorld::BeginFrame() { unloading_ = false; }

void PhysicsWorld::OnSceneUnload() {
  // The colliders about to go are unregistered while the scene is destroyed; their pairs go without
  // messages, and queued exits may name objects that are about to be freed.
  unloading_ = true;
  pendingExits_.clear();
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::PhysicsStep() {
  unloading_ = false;
  const float dt = world_.clock.fixedDeltaTime;
  IntegrateBodies(dt);
  IndexBodies();
  for (size_t i = 0; i < ragdolls_.size(); ++i) ragdolls_[i]->Simulate(dt, *this);
  GatherColliders();
  IndexBodyEntries();
  SortSweep();
  ResolveSolids();
  WriteBackBodies();
  FindPairs();
  Deliver();
}

void PhysicsWorld::IntegrateBodies(float dt) {
  const size_t n = bodies_.size();
  steps_.resize(n);
  bodyObjects_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Rigidbody& rb = *bodies_[i];
    auto& st = rb.state_;
    BodyStep& b = steps_[i];
    bodyObjects_[i] = rb.gameObject();
    b.disp = {};
    b.dynamic = !rb.isKinematic;
    b.detect = rb.detectCollisions;
    const float inv = !b.dynamic ? 0.0f : 1.0f / std::max(rb.mass, 1e-6f);
    b.invMass = {rb.IsFrozen(RigidbodyConstraints::FreezePositionX) ? 0.0f : inv,
                 rb.IsFrozen(RigidbodyConstraints::FreezePositionY) ? 0.0f : inv,
                 rb.IsFrozen(RigidbodyConstraints::FreezePositionZ) ? 0.0f : inv};

    Transform& t = rb.transform();
    bool moved = st.hasMovePosition, turned = st.hasMoveRotation;
    // Only a body that may be pushed needs its position; a still kinematic one is not walked up.
    Vec3 p = moved ? st.movePosition : b.dynamic ? t.position() : Vec3{};
    Quat q = turned ? st.moveRotation : Quat{};
    if (b.dynamic) {
      Vec3& v = rb.velocity;
      if (rb.useGravity) v += gravity * dt;
      v += st.acceleration * dt + st.velocityChange;
      if (rb.drag > 0) v *= std::max(0.0f, 1.0f - rb.drag * dt);
      if (rb.IsFrozen(RigidbodyConstraints::FreezePositionX)) v.x = 0;
      if (rb.IsFrozen(RigidbodyConstraints::FreezePositionY)) v.y = 0;
      if (rb.IsFrozen(RigidbodyConstraints::FreezePositionZ)) v.z = 0;
      if (v.SqrLength() > 0) {
        p += v * dt;
        moved = true;
      }
      Vec3& w = rb.angularVelocity;
      w += st.angularAcceleration * dt + st.angularVelocityChange;
      if (rb.angularDrag > 0) w *= std::max(0.0f, 1.0f - rb.angularDrag * dt);
      if (rb.IsFrozen(RigidbodyConstraints::FreezeRotationX)) w.x = 0;
      if (rb.IsFrozen(RigidbodyConstraints::FreezeRotationY)) w.y = 0;
      if (rb.IsFrozen(RigidbodyConstraints::FreezeRotationZ)) w.z = 0;
      const float speed = w.Length();
      if (speed > 1e-9f) {
        if (!turned) q = t.rotation();
        q = (Quat::AngleAxis(speed * dt * kRad2Deg, w) * q).Normalized();
        turned = true;
      }
    }
    st.hasMovePosition = st.hasMoveRotation = false;
    st.acceleration = st.velocityChange = st.angularAcceleration = st.angularVelocityChange = {};
    if (moved) t.SetPosition(p);
    if (turned) t.SetRotation(q);
    b.origin = p;
  }
}

void PhysicsWorld::IndexBodies() {
  if (indexedBodies_ == bodiesVersion_) return;  // the same bodies on the same objects
  indexedBodies_ = bodiesVersion_;
  bodyIndex_.clear();
  for (size_t i = 0; i < bodyObjects_.size(); ++i) bodyIndex_.emplace_back(bodyObjects_[i], static_cast<int>(i));
  std::sort(bodyIndex_.begin(), bodyIndex_.end());
}

// The first registered body on the object (two bodies on one object: the earlier counts).
int PhysicsWorld::BodyIndexOf(const GameObject* o) const {
  auto it = std::lower_bound(bodyIndex_.begin(), bodyIndex_.end(), std::pair<const GameObject*, int>(o, -1));
  return it != bodyIndex_.end() && it->first == o ? it->second : -1;
}

// World pose in one walk up the parents (as Transform::position, rotation and lossyScale, which
// walk once each), finding the nearest body on the way.
void PhysicsWorld::PoseOf(const Transform& t, Vec3& p, Quat& q, Vec3& s, int& body) const {
  p = t.localPosition;
  q = t.localRotation;
  s = t.localScale;
  body = BodyIndexOf(t.gameObject());
  for (const Transform* u = t.parent(); u; u = u->parent()) {
    p = u->localRotation * Scale(u->localScale, p) + u->localPosition;
    q = u->localRotation * q;
    s = Scale(s, u->localScale);
    if (body < 0) body = BodyIndexOf(u->gameObject());
  }
}

// Brings the collider's kept shape up to date; true when it was worked out afresh. A collider whose
// pose stamp, shape inputs and bodies are those of the step it was last worked out in keeps that
// shape: the same inputs give the same bits, so nothing that stands still costs its walk up the
// parents or its shape.
bool PhysicsWorld::Refresh(Collider& c, std::uint64_t pass) {
  auto& r = c.registration_;
  const Transform& t = c.gameObject()->transform();
  const std::uint64_t stamp = t.PoseStamp(pass);
  const Collider::ShapeInputs inputs = c.Inputs();
  if (r.cached && r.poseStamp == stamp && r.bodies == bodiesVersion_ &&
      std::memcmp(&r.inputs, &inputs, sizeof inputs) == 0) {
    return false;
  }
  Vec3 p, sc;
  Quat q;
  PoseOf(t, p, q, sc, r.body);
  r.shape = c.ComputeShape(p, q, sc);
  r.selfEqual = SameShape(r.shape, r.shape);
  r.cached = true;
  r.poseStamp = stamp;
  r.bodies = bodiesVersion_;
  r.inputs = inputs;
  return true;
}

void PhysicsWorld::GatherColliders() {
  const std::uint64_t pass = Transform::NewPosePass();
  anyFresh_ = false;
  const bool sameSets = gatheredColliders_ == collidersVersion_ && gatheredBodies_ == bodiesVersion_;
  if (!sameSets || !KeepEntries(pass)) RebuildEntries(pass);
}

// Last step's entries in place: the same colliders with the same bodies, none joining or leaving
// the step. Only what changed is written; false (entries half done) when one joins or leaves.
bool PhysicsWorld::KeepEntries(std::uint64_t pass) {
  allChanged_ = false;
  entriesReshaped_ = false;
  changed_.resize(entries_.size());
  changedCount_ = 0;
  bool staticsChanged = false;
  size_t i = 0;
  const size_t count = colliders_.size();
  for (size_t k = 0; k < count; ++k) {
    // Colliders and their objects lie apart in memory: fetch a few ahead.
    if (k + 8 < count) __builtin_prefetch(&colliders_[k + 8]->registration_);
    if (k + 4 < count) __builtin_prefetch(&colliders_[k + 4]->gameObject()->transform());
    Collider& c = *colliders_[k];
    const bool fresh = Refresh(c, pass);
    const auto& r = c.registration_;
    const bool takesPart = r.body < 0 || steps_[static_cast<size_t>(r.body)].detect;
    const bool listed = i < entries_.size() && entries_[i].collider == &c;
    if (takesPart != listed) return false;
    if (!takesPart) continue;
    Entry& e = entries_[i];
    const int layer = c.gameObject()->layer;
    const bool dynamic = r.body >= 0 && steps_[static_cast<size_t>(r.body)].dynamic;
    bool changed = e.layer != layer || e.trigger != c.isTrigger || e.dynamic != dynamic || !r.selfEqual;
    if (e.body != r.body || e.trigger != c.isTrigger) {
      changed = true;
      entriesReshaped_ = true;
      staticsChanged |= e.body < 0 || r.body < 0;
      e.body = r.body;
      e.bodyObject = r.body >= 0 && bodyObjects_[r.body] != c.gameObject() ? bodyObjects_[r.body] : nullptr;
    }
    if (fresh || e.translated) {
      if (!SameShape(e.shape, r.shape)) {
        changed = true;
        staticsChanged |= e.body < 0;
      }
      e.shape = r.shape;
      e.applied = {};
      e.translated = false;
      anyFresh_ = true;
    }
    e.layer = layer;
    e.trigger = c.isTrigger;
    e.dynamic = dynamic;
    changed_[i] = changed;
    changedCount_ += changed;
    ++i;
  }
  if (i != entries_.size()) return false;
  if (staticsChanged) RebuildStaticSolids();
  return true;
}

void PhysicsWorld::RebuildEntries(std::uint64_t pass) {
  entries_.clear();
  entries_.reserve(colliders_.size());
  for (Collider* c : colliders_) {
    Refresh(*c, pass);
    const auto& r = c->registration_;
    const int body = r.body;
    if (body >= 0 && !steps_[static_cast<size_t>(body)].detect) continue;
    Entry e;
    e.collider = c;
    e.body = body;
    e.id = r.id;
    e.layer = c->gameObject()->layer;
    e.trigger = c->isTrigger;
    e.dynamic = body >= 0 && steps_[static_cast<size_t>(body)].dynamic;
    e.translated = false;
    e.bodyObject = body >= 0 && bodyObjects_[body] != c->gameObject() ? bodyObjects_[body] : nullptr;
    e.applied = {};
    e.shape = r.shape;
    entries_.push_back(e);
  }
  RebuildStaticSolids();
  gatheredColliders_ = collidersVersion_;
  gatheredBodies_ = bodiesVersion_;
  anyFresh_ = true;
  allChanged_ = true;
  entriesReshaped_ = true;
  changed_.assign(entries_.size(), 1);
  changedCount_ = entries_.size();
}

void PhysicsWorld::RebuildStaticSolids() {
  staticSolids_.clear();
  for (const Entry& e : entries_) {
    if (e.body < 0 && !e.trigger) staticSolids_.push_back(e.shape);
  }
}

void PhysicsWorld::IndexBodyEntries() {
  if (!entriesReshaped_) return;  // the same entries on the same bodies, triggers as they were
  // Counting sort of the solid entries by body, each body's in entry order.
  bodyFirst_.assign(steps_.size() + 1, 0);
  for (const Entry& e : entries_) {
    if (e.body >= 0 && !e.trigger) ++bodyFirst_[e.body + 1];
  }
  for (size_t b = 1; b < bodyFirst_.size(); ++b) bodyFirst_[b] += bodyFirst_[b - 1];
  bodyEntries_.resize(bodyFirst_.back());
  // Shifted by one, bodyFirst_[b + 1] is the fill cursor of body b and ends at its range's end.
  for (size_t b = bodyFirst_.size() - 1; b > 0; --b) bodyFirst_[b] = bodyFirst_[b - 1];
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    const Entry& e = entries_[i];
    if (e.body >= 0 && !e.trigger) bodyEntries_[bodyFirst_[e.body + 1]++] = i;
  }
}

void PhysicsWorld::SortSweep() {
  // The same colliders as last step keep last step's order as it stands; otherwise it is carried
  // over by id (entries are in id order), less those that left, then the new ones.
  const bool same = entryIds_.size() == entries_.size() &&
                    std::equal(entries_.begin(), entries_.end(), entryIds_.begin(),
                               [](const Entry& e, std::uint32_t id) { return e.id == id; });
  sameList_ = same;
  // Nothing changed since the last sort: the order and the packed bounds stand as they are.
  if (same && sweepKept_ && !anyFresh_) return;
  if (!same) {
    sweepIds_.clear();
    for (int i : sweep_) sweepIds_.push_back(entryIds_[static_cast<size_t>(i)]);
    sweep_.clear();
    swept_.assign(entries_.size(), 0);
    auto byId = [](const Entry& e, std::uint32_t id) { return e.id < id; };
    for (std::uint32_t id : sweepIds_) {
      auto it = std::lower_bound(entries_.begin(), entries_.end(), id, byId);
      if (it == entries_.end() || it->id != id) continue;
      const int i = static_cast<int>(it - entries_.begin());
      sweep_.push_back(i);
      swept_[static_cast<size_t>(i)] = 1;
    }
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
      if (!swept_[static_cast<size_t>(i)]) sweep_.push_back(i);
    }
    entryIds_.clear();
    for (const Entry& e : entries_) entryIds_.push_back(e.id);
  }
  ResortSweep();
  sweepKept_ = true;
}

// Insertion sort: things move little between steps, so it is close to one pass.
void PhysicsWorld::ResortSweep() {
  for (size_t k = 1; k < sweep_.size(); ++k) {
    const int v = sweep_[k];
    const float key = entries_[static_cast<size_t>(v)].shape.min.x;
    size_t m = k;
    for (; m > 0 && entries_[static_cast<size_t>(sweep_[m - 1])].shape.min.x > key; --m) sweep_[m] = sweep_[m - 1];
    sweep_[m] = v;
  }
  boxes_.resize(sweep_.size());
  maxWidth_ = 0;
  for (size_t k = 0; k < sweep_.size(); ++k) {
    const ColliderShape& sh = entries_[static_cast<size_t>(sweep_[k])].shape;
    boxes_[k] = {{sh.min.x, sh.min.y, sh.min.z}, {sh.max.x, sh.max.y, sh.max.z}, sweep_[k]};
    maxWidth_ = std::max(maxWidth_, sh.max.x - sh.min.x);
  }
}

// Every pair of entries whose bounds, grown by margin, overlap; visit(i, j) with i < j.
template <class F>
void PhysicsWorld::Sweep(float margin, F&& visit) const {
  const size_t n = boxes_.size();
  for (size_t k = 0; k < n; ++k) {
    const SweepBox& a = boxes_[k];
    const float reach = a.max[0] + margin;
    for (size_t m = k + 1; m < n; ++m) {
      const SweepBox& b = boxes_[m];
      if (b.min[0] > reach) break;
      if (b.min[1] > a.max[1] + margin || a.min[1] > b.max[1] + margin || b.min[2] > a.max[2] + margin ||
          a.min[2] > b.max[2] + margin) {
        continue;
      }
      if (a.entry < b.entry) {
        visit(a.entry, b.entry);
      } else {
        visit(b.entry, a.entry);
      }
    }
  }
}

void PhysicsWorld::Sync(Entry& e) {
  if (e.body < 0) return;
  const Vec3& disp = steps_[e.body].disp;
  if (disp == e.applied) return;
  e.shape.Translate(disp - e.applied);
  e.applied = disp;
  e.translated = true;
  sweepKept_ = false;
}

void PhysicsWorld::ResolveSolids() {
  bool anyDynamic = false;
  for (const BodyStep& b : steps_) anyDynamic = anyDynamic || b.dynamic;
  if (!anyDynamic) return;

  // Pairs that may touch during the iterations; bodies move little within a step. Solved in entry
  // order, as the broadphase finds them in any.
  candidates_.clear();
  const float margin = contactOffset + 0.05f;
  Sweep(margin, [&](int i, int j) {
    const Entry& a = entries_[i];
    const Entry& b = entries_[j];
    if (a.trigger || b.trigger || a.body == b.body) return;
    if (!Dynamic(a) && !Dynamic(b)) return;
    if (Ignored(a.layer, b.layer) || !AabbOverlap(a.shape, b.shape, margin)) return;
    candidates_.push_back({i, j});
  });
  std::sort(candidates_.begin(), candidates_.end(),
            [](const Candidate& x, const Candidate& y) { return x.i != y.i ? x.i < y.i : x.j < y.j; });

  for (int iter = 0; iter < std::max(1, solverIterations); ++iter) {
    RestOnFloor();
    for (const Candidate& c : candidates_) {
      Entry& a = entries_[c.i];
      Entry& b = entries_[c.j];
      Sync(a);
      Sync(b);
      Vec3 normal;
      const float s = ShapeSeparation(a.shape, b.shape, normal);
      if (s < 0) Push(a.body, b.body, normal, -s);
    }
  }
  RestOnFloor();
}

void PhysicsWorld::RestOnFloor() {
  if (!floorEnabled) return;
  for (size_t bi = 0; bi < steps_.size(); ++bi) {
    BodyStep& b = steps_[bi];
    if (!b.dynamic || b.invMass.y == 0) continue;
    float lowest = 1e30f;
    for (int k = bodyFirst_[bi]; k < bodyFirst_[bi + 1]; ++k) {
      Entry& e = entries_[bodyEntries_[k]];
      Sync(e);
      lowest = std::min(lowest, e.shape.LowestY());
    }
    if (lowest == 1e30f) lowest = b.origin.y + b.disp.y;  // no solid shape: the object's origin rests
    if (lowest >= floorHeight) continue;
    b.disp.y += floorHeight - lowest;
    Vec3& v = bodies_[bi]->velocity;
    if (v.y < 0) v.y = 0;
  }
}

// Moves the two bodies apart along the normal (from a to b) by inverse mass, per axis so that
// frozen axes are held; the closing speed along the normal is taken out.
void PhysicsWorld::Push(int ia, int ib, const Vec3& n, float depth) {
  const Vec3 wa = ia >= 0 ? steps_[ia].invMass : Vec3{};
  const Vec3 wb = ib >= 0 ? steps_[ib].invMass : Vec3{};
  const Vec3 d = n * depth;
  const float da[3] = {d.x, d.y, d.z};
  const float wav[3] = {wa.x, wa.y, wa.z}, wbv[3] = {wb.x, wb.y, wb.z};
  float moveA[3] = {0, 0, 0}, moveB[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    const float total = wav[k] + wbv[k];
    if (total <= 0) continue;
    moveA[k] = -da[k] * wav[k] / total;
    moveB[k] = da[k] * wbv[k] / total;
  }
  Vec3 va, vb;
  Rigidbody* ra = ia >= 0 && steps_[ia].dynamic ? bodies_[ia] : nullptr;
  Rigidbody* rb = ib >= 0 && steps_[ib].dynamic ? bodies_[ib] : nullptr;
  if (ra) {
    steps_[ia].disp += Vec3{moveA[0], moveA[1], moveA[2]};
    va = ra->velocity;
  }
  if (rb) {
    steps_[ib].disp += Vec3{moveB[0], moveB[1], moveB[2]};
    vb = rb->velocity;
  }
  const float vn = Dot(vb - va, n);
  if (vn >= 0) return;
  const Vec3 j = n * vn;
  const float jv[3] = {j.x, j.y, j.z};
  float dva[3] = {0, 0, 0}, dvb[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    const float total = wav[k] + wbv[k];
    if (total <= 0) continue;
    dva[k] = jv[k] * wav[k] / total;
    dvb[k] = -jv[k] * wbv[k] / total;
  }
  if (ra) ra->velocity += Vec3{dva[0], dva[1], dva[2]};
  if (rb) rb->velocity += Vec3{dvb[0], dvb[1], dvb[2]};
}

void PhysicsWorld::WriteBackBodies() {
  bool pushed = false;
  for (size_t i = 0; i < steps_.size(); ++i) {
    const BodyStep& b = steps_[i];
    if (b.disp == Vec3{}) continue;
    pushed = true;
    bodies_[i]->transform().SetPosition(b.origin + b.disp);
  }
  // With no push left and no shape moved by one, every entry stands where it was gathered.
  if (!pushed && sweepKept_) return;
  for (Entry& e : entries_) Sync(e);
}

PhysicsWorld::Pair PhysicsWorld::MakePair(const Entry& a, const Entry& b) const {
  return {(static_cast<std::uint64_t>(a.id) << 32) | b.id, a.collider, b.collider, a.bodyObject, b.bodyObject};
}


int PhysicsWorld::EntryOfId(std::uint32_t id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, std::uint32_t v) { return e.id < v; });
  return it != entries_.end() && it->id == id ? static_cast<int>(it - entries_.begin()) : -1;
}

// Which entries differ from last step in anything the pair search reads (the gather marked those
// whose own state changed; a shape the solver moved counts too); the count of them. All of them when
// the colliders, the layer rules or the contact offset changed.
size_t PhysicsWorld::MarkChanged() {
  const size_t n = entries_.size();
  const bool all = allChanged_ || !sameList_ || prevIgnore_ != ignore_ || prevContactOffset_ != contactOffset;
  prevIgnore_ = ignore_;
  prevContactOffset_ = contactOffset;
  if (all) {
    changed_.assign(n, 1);
    return n;
  }
  if (!sweepKept_) {  // some shape was moved by its body's push
    for (size_t i = 0; i < n; ++i) {
      if (entries_[i].translated && !changed_[i]) {
        changed_[i] = 1;
        ++changedCount_;
      }
    }
  }
  return changedCount_;
}

void PhysicsWorld::FindPairs() {
  newPairs_.clear();
  newContacts_.clear();
  if (!sweepKept_) ResortSweep();  // the solver moved bodies
  const float margin = std::max(contactOffset, 0.0f);
  const auto visit = [&](int i, int j) {
    const Entry& a = entries_[i];
    const Entry& b = entries_[j];
    if (a.body == b.body || Ignored(a.layer, b.layer)) return;  // same body, or both static
    Vec3 normal;
    if (a.trigger || b.trigger) {
      if (!AabbOverlap(a.shape, b.shape, 0.0f) || !ShapesOverlap(a.shape, b.shape)) return;
      newPairs_.push_back(MakePair(a, b));
    } else {
      if (!Dynamic(a) && !Dynamic(b)) return;
      if (!AabbOverlap(a.shape, b.shape, contactOffset)) return;
      if (ShapeSeparation(a.shape, b.shape, normal) >= contactOffset) return;
      newContacts_.push_back(MakePair(a, b));
    }
  };
  if (MarkChanged() == entries_.size()) {
    Sweep(margin, visit);
  } else {
    // Pairs of two unchanged entries keep last step's verdict; the others are searched from the
    // changed side: forward in the sweep, and back as far as the widest bounds reach.
    auto unchanged = [&](const Pair& p) {
      const int a = EntryOfId(static_cast<std::uint32_t>(p.key >> 32));
      const int b = EntryOfId(static_cast<std::uint32_t>(p.key & 0xFFFFFFFFu));
      return a >= 0 && b >= 0 && !changed_[static_cast<size_t>(a)] && !changed_[static_cast<size_t>(b)];
    };
    for (const Pair& p : pairs_) {
      if (unchanged(p)) newPairs_.push_back(p);
    }
    for (const Pair& p : contacts_) {
      if (unchanged(p)) newContacts_.push_back(p);
    }
    const auto overlapYZ = [margin](const SweepBox& a, const SweepBox& b) {
      return !(b.min[1] > a.max[1] + margin || a.min[1] > b.max[1] + margin || b.min[2] > a.max[2] + margin ||
               a.min[2] > b.max[2] + margin);
    };
    const size_t n = boxes_.size();
    for (size_t k = 0; k < n; ++k) {
      const SweepBox& a = boxes_[k];
      if (!changed_[static_cast<size_t>(a.entry)]) continue;
      for (size_t m = k + 1; m < n && boxes_[m].min[0] <= a.max[0] + margin; ++m) {
        const SweepBox& b = boxes_[m];
        if (overlapYZ(a, b)) visit(std::min(a.entry, b.entry), std::max(a.entry, b.entry));
      }
      for (size_t m = k; m-- > 0 && boxes_[m].min[0] >= a.min[0] - maxWidth_ - margin;) {
        const SweepBox& b = boxes_[m];
        // A changed one before this finds the pair in its own forward search.
        if (changed_[static_cast<size_t>(b.entry)] || b.max[0] + margin < a.min[0] || !overlapYZ(a, b)) continue;
        visit(std::min(a.entry, b.entry), std::max(a.entry, b.entry));
      }
    }
  }
  // Delivery merges them with last step's lists by key (registration order of both sides).
  auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
  std::sort(newPairs_.begin(), newPairs_.end(), byKey);
  std::sort(newContacts_.begin(), newContacts_.end(), byKey);
}

void PhysicsWorld::AddEvents(Event::Kind kind, const Pair& p) {
  events_.push_back({kind, p.a->gameObject(), p.b});
  if (p.aBody) events_.push_back({kind, p.aBody, p.b});
  events_.push_back({kind, p.b->gameObject(), p.a});
  if (p.bBody) events_.push_back({kind, p.bBody, p.a});
}

void PhysicsWorld::Deliver() {
  events_.clear();
  for (const Pair& p : pendingExits_) AddEvents(Event::Kind::Exit, p);
  pendingExits_.clear();

  // Both lists are sorted by key: a merge tells ended, new and lasting pairs apart.
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < newPairs_.size()) {
    if (j == newPairs_.size() || (i < pairs_.size() && pairs_[i].key < newPairs_[j].key)) {
      AddEvents(Event::Kind::Exit, pairs_[i++]);
    } else if (i == pairs_.size() || newPairs_[j].key < pairs_[i].key) {
      AddEvents(Event::Kind::Enter, newPairs_[j++]);
    } else {
      AddEvents(Event::Kind::Stay, newPairs_[j++]);
      ++i;
    }
  }
  i = 0;
  for (const Pair& c : newContacts_) {
    while (i < contacts_.size() && contacts_[i].key < c.key) ++i;
    if (i == contacts_.size() || contacts_[i].key != c.key) AddEvents(Event::Kind::Collision, c);
  }
  pairs_.swap(newPairs_);
  contacts_.swap(newContacts_);

  // Handlers may enable, disable or add colliders; those changes land in the lists for the next step.
  for (size_t k = 0; k < events_.size(); ++k) Dispatch(events_[k]);
}

void PhysicsWorld::Dispatch(const Event& e) {
  GameObject* o = e.target;
  // Index loop: a handler may add components. Disabled components receive contacts too.
  for (size_t k = 0; k < o->components().size(); ++k) {
    if (o->destroyed() || !o->activeInHierarchy()) return;
    Component* c = o->components()[k].get();
    if (c->destroyed()) continue;
    switch (e.kind) {
      case Event::Kind::Enter:
        c->OnTriggerEnter(*e.other);
        break;
      case Event::Kind::Stay:
        c->OnTriggerStay(*e.other);
        break;
      case Event::Kind::Exit:
        c->OnTriggerExit(*e.other);
        break;
      case Event::Kind::Collision:
        c->OnCollisionEnter(*e.other);
        break;
    }
  }
}

// ---------------------------------------------------------------- queries

size_t PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                                   std::uint32_t layerMask, bool includeTriggers) const {
  results.clear();
  const ColliderShape probe = ColliderShape::Sphere(center, radius);
  for (Collider* c : colliders_) {
    if ((!includeTriggers && c->isTrigger) || !InMask(c->gameObject()->layer, layerMask)) continue;
    const ColliderShape s = c->WorldShape();
    if (AabbOverlap(probe, s, 0.0f) && ShapesOverlap(probe, s)) results.push_back(c);
  }
  return results.size();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                                   bool includeTriggers) const {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, out, layerMask, includeTriggers);
  return out;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, bool includeTriggers) const {
  const Vec3 dir = direction.Normalized();
  if (dir.SqrLength() == 0) return false;
  bool any = false;
  float best = maxDistance;
  for (Collider* c : colliders_) {
    if ((!includeTriggers && c->isTrigger) || !InMask(c->gameObject()->layer, layerMask)) continue;
    float t;
    Vec3 normal;
    if (!RaycastShape(c->WorldShape(), origin, dir, best, t, normal)) continue;
    any = true;
    best = t;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.point = origin + dir * t;
    hit.normal = normal;
    hit.distance = t;
  }
  return any;
}

bool PhysicsWorld::IsTouching(const Collider& a, const Collider& b) const {
  auto match = [&](const Pair& p) { return (p.a == &a && p.b == &b) || (p.a == &b && p.b == &a); };
  return std::any_of(pairs_.begin(), pairs_.end(), match) || std::any_of(contacts_.begin(), contacts_.end(), match);
}

// ---------------------------------------------------------------- the current world

namespace Physics {
std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask, bool includeTriggers) {
  return World::Current().GetSystem<PhysicsWorld>().OverlapSphere(center, radius, layerMask, includeTriggers);
}
bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
             bool includeTriggers) {
  return World::Current().GetSystem<PhysicsWorld>().Raycast(origin, direction, hit, maxDistance, layerMask,
                                                            includeTriggers);
}
void IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  World::Current().GetSystem<PhysicsWorld>().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool GetIgnoreLayerCollision(int layerA, int layerB) {
  return World::Current().GetSystem<PhysicsWorld>().GetIgnoreLayerCollision(layerA, layerB);
}
}  // namespace Physics

}  // namespace eng
