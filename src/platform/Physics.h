#pragma once
// The physics world: rigid bodies, colliders and their contacts, stepped once per fixed step after
// every FixedUpdate (World's PhysicsStep hook).
//
// One step, in order:
//  1. bodies: pending MovePosition/MoveRotation; non-kinematic bodies get gravity, forces, drag and
//     their velocity, less the frozen axes, and move;
//  2. ragdolls that drive their bones simulate (Ragdoll.h);
//  3. colliders take their world pose from their objects (whole parent chain);
//  4. solid colliders are pushed apart: non-kinematic bodies move by inverse mass; static colliders
//     (no body) and kinematic bodies do not move; bodies rest on the floor plane;
//  5. trigger pairs and solid contacts are found and delivered (rules below).
//
// Trigger rule: a pair counts when at least one side is a trigger and at least one side has a rigid
// body (kinematic counts). Colliders of one body never meet each other. A body with
// detectCollisions off takes part in neither. Layers set to ignore each other never meet.
// OnTriggerEnter on the first step of contact, OnTriggerStay on each later step, OnTriggerExit on the
// first step without it, or on the next step after a collider of the pair was disabled, deactivated
// or destroyed. OnCollisionEnter when two solid colliders start touching and at least one of them has
// a non-kinematic body. Each message goes to the components of the collider's object and, when the
// body sits on another object, to that object's components too, with the other side's collider, as
// long as the receiving object is active (disabled components receive them as well, so they can
// re-enable themselves). Order within a step: exits of removed colliders in the order they left,
// then every pair by the registration order of its colliders, then the collision enters.
// A scene unload drops the pairs of the unloaded colliders without messages.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Collider.h"
#include "platform/World.h"

namespace eng {

class Rigidbody;
class Ragdoll;

constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vec3 point{};
  Vec3 normal{};
  float distance = 0;
};

class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(World& world);

  // Settings.
  Vec3 gravity{0, -9.81f, 0};
  bool floorEnabled = true;  // a floor plane under everything
  float floorHeight = 0.0f;
  float contactOffset = 0.01f;  // solids closer than this count as touching
  int solverIterations = 4;

  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Queries against the colliders where their objects stand now, in registration order.
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask = kAllLayers,
                                       bool includeTriggers = true) const;
  // The same into a caller's vector (cleared first), for per-frame use without allocation.
  size_t OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                       std::uint32_t layerMask = kAllLayers, bool includeTriggers = true) const;
  // The nearest collider along a ray (direction need not be unit); colliders around the origin are missed.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = 1e30f,
               std::uint32_t layerMask = kAllLayers, bool includeTriggers = true) const;

  // Contacts as of the last step: a trigger pair or touching solids.
  bool IsTouching(const Collider& a, const Collider& b) const;
  size_t triggerPairCount() const { return pairs_.size(); }
  size_t colliderCount() const { return colliders_.size(); }
  // Solid colliders without a body, as of the last step (ragdolls rest against them).
  const std::vector<ColliderShape>& staticSolidShapes() const { return staticSolids_; }

  // Components join and leave in OnEnable / OnDisable.
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Rigidbody& rb);
  void Unregister(Rigidbody& rb);
  void Register(Ragdoll& r);
  void Unregister(Ragdoll& r);

  void BeginFrame() override;
  void PhysicsStep() override;
  void OnSceneUnload() override;

 private:
  struct Entry {  // a collider taking part in this step; what a step that keeps it reads comes first
    Collider* collider;
    int body;  // index into bodies_, -1 static
    std::uint32_t id;
    int layer;
    bool trigger;
    bool dynamic;     // its body is not kinematic
    bool translated;  // its shape was moved by its body's push this step
    GameObject* bodyObject;  // the body's object when it is not the collider's own
    Vec3 applied;  // share of its body's push already applied to the shape
    ColliderShape shape;
  };
  struct BodyStep {
    Vec3 origin;   // world position after integration (bodies that may be pushed)
    Vec3 disp;     // push from contacts this step
    Vec3 invMass;  // per axis; 0 for kinematic bodies and frozen axes
    bool dynamic;
    bool detect;   // detectCollisions
  };
  struct Pair {
    std::uint64_t key;  // ids of both colliders, the earlier registered first
    Collider* a;
    Collider* b;
    GameObject* aBody;
    GameObject* bBody;
  };
  struct Candidate {
    int i, j;
  };
  struct Event {
    enum class Kind : std::uint8_t { Enter, Stay, Exit, Collision };
    Kind kind;
    GameObject* target;
    Collider* other;
  };

  void IntegrateBodies(float dt);
  void IndexBodies();
  void PoseOf(const Transform& t, Vec3& position, Quat& rotation, Vec3& scale, int& body) const;
  void SortSweep();
  void ResortSweep();
  bool Dynamic(const Entry& e) const { return e.dynamic; }
  template <class F>
  void Sweep(float margin, F&& visit) const;
  void IndexBodyEntries();
  void GatherColliders();
  bool Refresh(Collider& c, std::uint64_t pass);
  bool KeepEntries(std::uint64_t pass);
  void RebuildEntries(std::uint64_t pass);
  void RebuildStaticSolids();
  void ResolveSolids();
  void RestOnFloor();
  void Push(int bodyA, int bodyB, const Vec3& normal, float depth);
  void Sync(Entry& e);
  void WriteBackBodies();
  void FindPairs();
  void Deliver();
  void AddEvents(Event::Kind kind, const Pair& p);
  static void Dispatch(const Event& e);
  int BodyIndexOf(const GameObject* o) const;
  bool Ignored(int layerA, int layerB) const;
  Pair MakePair(const Entry& a, const Entry& b) const;
  void DropPairsOf(const Collider& c, bool keepExits);

  World& world_;
  std::vector<Collider*> colliders_;  // registration order
  std::vector<Rigidbody*> bodies_;
  std::vector<Ragdoll*> ragdolls_;
  std::uint32_t nextId_ = 1;
  std::uint64_t bodiesVersion_ = 1;  // bumped when a body joins or leaves: colliders look their body up again
  std::uint64_t indexedBodies_ = 0;  // the bodiesVersion_ bodyIndex_ was made for
  std::uint64_t collidersVersion_ = 1;  // bumped when a collider joins or leaves
  // The versions entries_ were gathered for: with both the same, last step's entries stand in place
  // and only those that changed are written.
  std::uint64_t gatheredColliders_ = 0, gatheredBodies_ = 0;
  bool unloading_ = false;
  std::array<std::uint32_t, 32> ignore_{};

  // Per-step buffers, kept between steps so a running game allocates nothing.
  std::vector<GameObject*> bodyObjects_;
  std::vector<BodyStep> steps_;
  std::vector<Entry> entries_;
  std::vector<Candidate> candidates_;
  std::vector<ColliderShape> staticSolids_;
  std::vector<Pair> pairs_, newPairs_, pendingExits_;
  std::vector<Pair> contacts_, newContacts_;
  std::vector<Event> events_;
  // Bodies by object (sorted by address) for the nearest-body lookup up a collider's parents.
  std::vector<std::pair<const GameObject*, int>> bodyIndex_;
  // Broadphase: entry indices sorted by the low x of their bounds (sweep and prune). The order of
  // the last step is kept, so the sort has little to do.
  struct SweepBox {  // an entry's bounds in sweep order, packed for the sweep's inner loop
    float min[3], max[3];
    int entry;
  };
  std::vector<int> sweep_;
  std::vector<SweepBox> boxes_;
  std::vector<std::uint32_t> entryIds_;  // last step's entries by registration id
  std::vector<std::uint32_t> sweepIds_;  // scratch: last step's sweep order by id
  std::vector<std::uint8_t> swept_;      // scratch: per entry, placed from last step's order
  bool sameList_ = false;                // this step's entries are last step's colliders
  bool anyFresh_ = false;                // some entry's shape was written this step
  bool allChanged_ = true;               // the entries were gathered anew: every one counts as changed
  bool entriesReshaped_ = true;          // an entry changed body or trigger: the per-body lists are stale
  bool sweepKept_ = false;               // boxes_ hold the kept shapes of the unchanged entries as they are
  float maxWidth_ = 0;                   // widest bounds on x this step
  // Per entry, whether it differs from last step in anything the pair search reads: two entries
  // that are both unchanged keep last step's verdict, so colliders that stand still cost nothing in
  // the search.
  std::vector<std::uint8_t> changed_;
  size_t changedCount_ = 0;
  std::array<std::uint32_t, 32> prevIgnore_{};
  float prevContactOffset_ = -1;
  size_t MarkChanged();
  int EntryOfId(std::uint32_t id) const;
  // The solid entries of each body: bodyEntries_[bodyFirst_[b] .. bodyFirst_[b + 1]).
  std::vector<int> bodyFirst_, bodyEntries_;
};

// The current world's physics.
namespace Physics {
std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask = kAllLayers,
                                     bool includeTriggers = true);
bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = 1e30f,
             std::uint32_t layerMask = kAllLayers, bool includeTriggers = true);
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
}  // namespace Physics

}  // namespace eng
