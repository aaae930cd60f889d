/*
 * Checks the physics in layers: bare shape geometry first, then bodies, solid contacts, triggers,
 * queries and the pair search. A typical test builds objects through the fixture's helpers,
 * advances the world by fixed steps of 0.02 s and compares positions or contact messages.
 * ContactLog components write those messages into one log shared by all worlds, and TakeLog
 * empties it between steps, so the exact text and order of each step can be compared. The last
 * tests compare kept pairs and shapes with answers worked out afresh after each change.
 */
#include "platform/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/Engine.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"

namespace {

using eng::BoxCollider;
using eng::CapsuleCollider;
using eng::Collider;
using eng::ColliderShape;
using eng::GameObject;
using eng::Quat;
using eng::Rigidbody;
using eng::RigidbodyConstraints;
using eng::SphereCollider;
using eng::Vec3;

// One log for the whole process, whichever world a message comes from. It has to be emptied before
// a measured step, or lines from earlier steps or worlds would be counted too.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Writes every contact message as "Receiver.Kind(Other)".
class ContactLog : public eng::Component {
  MMA_COMPONENT(ContactLog)
  void OnTriggerEnter(Collider& other) override { Add("Enter", other); }
  void OnTriggerStay(Collider& other) override { Add("Stay", other); }
  void OnTriggerExit(Collider& other) override { Add("Exit", other); }
  void OnCollisionEnter(Collider& other) override { Add("Hit", other); }
  // The receiver is named by the object that carries this component, the other side by the object
  // that carries the collider. For a collider on a child object the two can differ: the body's
  // object Fighter logs "Fighter.Hit(Cage)" although its child BodyP1 touched.
  void Add(const char* kind, Collider& other) { Log().push_back(name() + "." + kind + "(" + other.name() + ")"); }
};
MMA_REGISTER_COMPONENT(ContactLog) {}

// Disables another collider the moment it is touched.
class DisableOnEnter : public eng::Component {
  MMA_COMPONENT(DisableOnEnter)
  Collider* victim = nullptr;
  void OnTriggerEnter(Collider&) override {
    // The change happens inside message delivery, while messages of the same step may still be
    // due. With no victim set the component does nothing.
    if (victim) victim->SetEnabled(false);
  }
};
MMA_REGISTER_COMPONENT(DisableOnEnter) {}

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { Log().clear(); }

  // One frame of one fixed step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Step(0.02f);
  }
  // Swapping with an empty vector hands over the lines and clears the log in one go, so each call
  // returns what was logged since the previous call.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> out;
    out.swap(Log());
    return out;
  }

  GameObject* Object(const char* name, const Vec3& pos, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    // This is the local position: with a parent it counts from the parent, without one it is the
    // world position.
    o->transform().localPosition = pos;
    return o;
  }
  SphereCollider* Sphere(GameObject* o, float radius, bool trigger = false) {
    auto* c = o->AddComponent<SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
  CapsuleCollider* Capsule(GameObject* o, float radius, float height, bool trigger = false) {
    auto* c = o->AddComponent<CapsuleCollider>();
    c->radius = radius;
    c->height = height;
    // Lifts the capsule so that the object's origin lies at its lowest point. With height 1.8 the
    // centre is at 0.9, and a fighter standing on the floor has y = 0.
    c->center = {0, height / 2, 0};
    c->isTrigger = trigger;
    return c;
  }
  BoxCollider* Box(GameObject* o, const Vec3& size, bool trigger = false) {
    auto* c = o->AddComponent<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  // Gravity is off unless asked for, so a dynamic body made with the defaults keeps its height and
  // a test can look at one effect alone.
  Rigidbody* Body(GameObject* o, bool kinematic, bool gravity = false) {
    auto* rb = o->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    rb->useGravity = gravity;
    return rb;
  }
  // Positive when the shapes are apart, negative by the depth when they overlap. The normal is
  // required by the call but dropped here.
  float Gap(const Collider& a, const Collider& b) {
    Vec3 n;
    return eng::ShapeSeparation(a.WorldShape(), b.WorldShape(), n);
  }

  eng::World world{3};
  // Must stay declared after world: members are initialised in order of declaration, and this
  // reference is taken from the finished world.
  eng::PhysicsWorld& physics = world.GetSystem<eng::PhysicsWorld>();
};

// ---------------------------------------------------------------- shapes

struct SeparationCase {
  const char* name;
  ColliderShape a, b;
  // The signed distance between the surfaces: 1 means a gap of one unit, -0.5 means the shapes
  // reach half a unit into each other.
  float separation;
  Vec3 normal;  // from a toward b; zero: not checked
};

TEST(ShapeSeparation, MatchesHandWorkedCases) {
  const Quat none{};
  // Two cases worked through. A sphere centre at x = 0.8 in a box of half size 1 is 0.2 from the
  // near face, so with radius 0.5 the separation is -(0.2 + 0.5) = -0.7. The turned wall's half
  // depth of 0.5 lies along x after the 90 degree yaw, so its face is at 0.5 and the capsule's
  // surface at 0.3, a gap of 0.2. Overlapping boxes separate along their shallowest axis: x
  // overlaps by 0.5, y by 1.8.
  const SeparationCase cases[] = {
      {"spheres apart", ColliderShape::Sphere({0, 0, 0}, 1), ColliderShape::Sphere({3, 0, 0}, 1), 1, {1, 0, 0}},
      {"spheres overlapping",
       ColliderShape::Sphere({0, 0, 0}, 1),
       ColliderShape::Sphere({0, 0, 1.5f}, 1),
       -0.5f,
       {0, 0, 1}},
      {"standing capsules side by side",
       ColliderShape::Capsule({0, 0.3f, 0}, {0, 1.7f, 0}, 0.3f),
       ColliderShape::Capsule({0.5f, 0.3f, 0}, {0.5f, 1.7f, 0}, 0.3f),
       -0.1f,
       {1, 0, 0}},
      {"capsule tip over a sphere",
       ColliderShape::Capsule({0, 1, 0}, {0, 2, 0}, 0.5f),
       ColliderShape::Sphere({0, 0, 0}, 0.25f),
       0.25f,
       {0, -1, 0}},
      {"sphere touching a box face",
       ColliderShape::Sphere({2, 0, 0}, 1),
       ColliderShape::Box({0, 0, 0}, none, {1, 1, 1}),
       0,
       {-1, 0, 0}},
      {"sphere centre inside a box",
       ColliderShape::Sphere({0.8f, 0, 0}, 0.5f),
       ColliderShape::Box({0, 0, 0}, none, {1, 1, 1}),
       -0.7f,
       {-1, 0, 0}},
      {"capsule against a turned wall",
       ColliderShape::Capsule({0, 0.3f, 0}, {0, 1.7f, 0}, 0.3f),
       ColliderShape::Box({1, 1, 0}, Quat::Euler(0, 90, 0), {2, 1, 0.5f}),
       0.2f,
       {1, 0, 0}},
      {"capsule lying on a box",
       ColliderShape::Capsule({-1, 1.2f, 0}, {1, 1.2f, 0}, 0.3f),
       ColliderShape::Box({0, 0, 0}, none, {2, 1, 2}),
       -0.1f,
       {0, -1, 0}},
      {"boxes apart",
       ColliderShape::Box({0, 0, 0}, none, {1, 1, 1}),
       ColliderShape::Box({0, 3, 0}, none, {1, 1, 1}),
       1,
       {0, 1, 0}},
      {"boxes overlapping",
       ColliderShape::Box({0, 0, 0}, none, {1, 1, 1}),
       ColliderShape::Box({1.5f, 0.2f, 0}, none, {1, 1, 1}),
       -0.5f,
       {1, 0, 0}},
  };
  for (const SeparationCase& c : cases) {
    Vec3 n;
    const float s = eng::ShapeSeparation(c.a, c.b, n);
    EXPECT_NEAR(s, c.separation, 1e-3f) << c.name;
    EXPECT_NEAR(n.x, c.normal.x, 1e-3f) << c.name;
    EXPECT_NEAR(n.y, c.normal.y, 1e-3f) << c.name;
    EXPECT_NEAR(n.z, c.normal.z, 1e-3f) << c.name;
    // A sphere just touching a box face has separation 0, where rounding could decide the overlap
    // either way, so such cases are left out of the yes or no test.
    if (std::fabs(s) > 1e-4f) {
      EXPECT_EQ(eng::ShapesOverlap(c.a, c.b), s < 0) << c.name;
      EXPECT_EQ(eng::ShapesOverlap(c.b, c.a), s < 0) << c.name;
    }
    // Swapping the shapes gives the same distance and the opposite normal.
    Vec3 back;
    EXPECT_NEAR(eng::ShapeSeparation(c.b, c.a, back), s, 1e-3f) << c.name;
    EXPECT_NEAR(Dot(back, n), -1.0f, 1e-3f) << c.name;
  }
}

// The capsule-box distance against sampling the segment densely.
TEST(ShapeSeparation, CapsuleAgainstBoxAgreesWithSampling) {
  // A fixed seed gives the same cases on each run of one build, so the case number in a failure
  // can be looked at again.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-2, 2), ext(0.2f, 1), rad(0.1f, 0.5f), ang(0, 360);
  for (int n = 0; n < 300; ++n) {
    const Quat rot = Quat::Euler(ang(rng), ang(rng), ang(rng));
    const ColliderShape box =
        ColliderShape::Box({pos(rng) * 0.5f, pos(rng) * 0.5f, 0}, rot, {ext(rng), ext(rng), ext(rng)});
    const ColliderShape cap =
        ColliderShape::Capsule({pos(rng), pos(rng), pos(rng)}, {pos(rng), pos(rng), pos(rng)}, rad(rng));
    // Undoing the box's rotation brings the samples into its own frame, where it is aligned with
    // the axes and the nearest point is a plain clamp on each axis.
    const Quat inv = rot.Inverse();
    float closest = 1e30f, deepest = -1e30f;
    // The segment's ends lie in a cube of side 4, so it is at most about 6.93 long and the samples
    // at most about 1.7 mm apart. That keeps the sampling error within the 3 mm tolerance used
    // below.
    for (int i = 0; i <= 4000; ++i) {
      const Vec3 local = inv * (eng::Lerp(cap.p0, cap.p1, i / 4000.0f) - box.center);
      // For a point inside the box the clamp changes nothing, so q equals local and the distance
      // is exactly 0.
      const Vec3 q{eng::Clamp(local.x, -box.half.x, box.half.x), eng::Clamp(local.y, -box.half.y, box.half.y),
                   eng::Clamp(local.z, -box.half.z, box.half.z)};
      closest = std::min(closest, (local - q).Length());
      // The smallest of the three face distances is how far a point lies under the nearest face,
      // negative when it is outside. The largest such value along the segment is the depth of its
      // deepest sample.
      deepest = std::max(deepest, std::min({box.half.x - std::fabs(local.x), box.half.y - std::fabs(local.y),
                                            box.half.z - std::fabs(local.z)}));
    }
    // If no sample is inside the box, the gap is the closest distance less the radius. Otherwise
    // the capsule has to come out by the depth and its radius: a depth of 0.2 with radius 0.3
    // gives -0.5.
    const float expected = closest > 0 ? closest - cap.radius : -(deepest + cap.radius);
    Vec3 normal;
    const float s = eng::ShapeSeparation(cap, box, normal);
    ASSERT_NEAR(s, expected, 3e-3f) << "case " << n;
    // Within the tolerance the sign of the separation may differ from the overlap test through
    // rounding alone.
    if (std::fabs(s) > 3e-3f) {
      ASSERT_EQ(eng::ShapesOverlap(cap, box), s < 0) << "case " << n;
    }
    if (s > 3e-3f) {
      // Moving the capsule along the normal by the gap makes them touch.
      ColliderShape moved = cap;
      moved.Translate(normal * s);
      Vec3 unused;
      ASSERT_NEAR(eng::ShapeSeparation(moved, box, unused), 0.0f, 3e-3f) << "case " << n;
    }
  }
}

TEST(RaycastShape, HitsTheNearSurfaceAndMissesFromInside) {
  struct Case {
    const char* name;
    ColliderShape shape;
    Vec3 origin, dir;
    bool hit;
    float distance;
    Vec3 normal;
  };
  // Each ray may travel 10 units, so the box at z = 40, whose near face is at 39, must be missed.
  // For the capsule cap the tip is at 2 + 0.5 = 2.5, and a ray coming down from 5 meets it after
  // 2.5. A ray that starts inside a shape counts as a miss.
  const Case cases[] = {
      {"sphere ahead", ColliderShape::Sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, true, 4, {0, 0, -1}},
      {"sphere beside the ray", ColliderShape::Sphere({2, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, false, 0, {}},
      {"from inside a sphere", ColliderShape::Sphere({0, 0, 0}, 1), {0, 0, 0}, {0, 0, 1}, false, 0, {}},
      {"capsule side",
       ColliderShape::Capsule({3, 0, 0}, {3, 2, 0}, 0.5f),
       {0, 1, 0},
       {1, 0, 0},
       true,
       2.5f,
       {-1, 0, 0}},
      {"capsule cap from above",
       ColliderShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
       {0, 5, 0},
       {0, -1, 0},
       true,
       2.5f,
       {0, 1, 0}},
      {"box face", ColliderShape::Box({0, 0, 4}, Quat{}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, true, 3, {0, 0, -1}},
      {"box beyond reach", ColliderShape::Box({0, 0, 40}, Quat{}, {1, 1, 1}), {0, 0, 0}, {0, 0, 1}, false, 0, {}},
  };
  for (const Case& c : cases) {
    float t = 0;
    Vec3 n;
    ASSERT_EQ(eng::RaycastShape(c.shape, c.origin, c.dir, 10.0f, t, n), c.hit) << c.name;
    // After a miss the distance and normal carry no expectation, so they are not compared.
    if (!c.hit) continue;
    EXPECT_NEAR(t, c.distance, 1e-3f) << c.name;
    EXPECT_NEAR(Dot(n, c.normal), 1.0f, 1e-3f) << c.name;
  }
}

TEST_F(PhysicsTest, CollidersFollowTheirParentChain) {
  GameObject* root = Object("Fighter", {2, 0, 0});
  root->transform().localRotation = Quat::Euler(0, 90, 0);
  GameObject* arm = Object("Arm", {0, 1.5f, 0}, root);
  GameObject* hand = Object("Hand", {0, 0, 0.5f}, arm);  // half a unit ahead of the arm
  // The hand's own scale acts on its collider but not on its own position: the offset of 0.5 from
  // the arm stays, while the sphere's centre offset becomes 0.2 and its radius 0.2.
  hand->transform().localScale = {2, 2, 2};
  SphereCollider* c = Sphere(hand, 0.1f);
  c->center = {0, 0, 0.1f};
  const ColliderShape s = c->WorldShape();
  // Yawed 90 degrees, ahead is +X: 2 + 0.5 + 0.1 * 2.
  EXPECT_NEAR(s.p0.x, 2.7f, 1e-5f);
  EXPECT_NEAR(s.p0.y, 1.5f, 1e-5f);
  EXPECT_NEAR(s.p0.z, 0.0f, 1e-5f);
  EXPECT_NEAR(s.radius, 0.2f, 1e-6f);

  // There is no body on the hand, the arm or the root yet. Once the root gets one, the collider
  // finds it through two levels of parents.
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  Rigidbody* rb = Body(root, true);
  EXPECT_EQ(c->attachedRigidbody(), rb) << "the nearest body up the chain";
  // A disabled body no longer counts as attached, so the lookup has to notice the switch as well
  // as the body's presence.
  rb->SetEnabled(false);
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
}

// ---------------------------------------------------------------- bodies

TEST_F(PhysicsTest, GravitySettlesBodiesOnTheFloor) {
  GameObject* ball = Object("Ball", {0, 3, 0});
  Sphere(ball, 0.25f);
  Rigidbody* rb = Body(ball, false, true);
  GameObject* crate = Object("Crate", {2, 1, 0});
  crate->transform().localRotation = Quat::Euler(0, 0, 45);
  Box(crate, {0.5f, 0.5f, 0.5f});
  Body(crate, false, true);
  GameObject* bare = Object("Bare", {4, 2, 0});  // no collider: its origin rests on the floor
  Body(bare, false, true);

  Step(25);
  // After 25 steps, half a second, free fall covers about 1.23 units. The bound asks for just
  // 0.98, so it holds however the step integrates gravity.
  EXPECT_LT(ball->transform().position().y, 3.0f - 0.5f * 9.81f * 0.4f * 0.5f) << "it falls";
  // Two seconds in all. The ball needs about 0.75 s to drop the 2.75 units to its resting height,
  // which leaves time to settle.
  Step(75);
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 1e-3f);
  // The loose tolerance leaves room for one step of gravity, 9.81 * 0.02 = 0.196, that may still
  // stand in the velocity of a resting body.
  EXPECT_NEAR(rb->velocity.y, 0.0f, 0.25f);
  // A box turned 45 degrees rests on its edge: its centre half a diagonal up.
  EXPECT_NEAR(crate->transform().position().y, 0.25f * std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(bare->transform().position().y, 0.0f, 1e-3f);

  physics.floorEnabled = false;
  // In 0.2 s the ball drops about 0.2 units from its rest at 0.25, which takes it below 0.1 if
  // nothing holds it.
  Step(10);
  EXPECT_LT(ball->transform().position().y, 0.1f) << "without the floor it falls on";
}

TEST_F(PhysicsTest, ConstraintsFreezeAxes) {
  struct Case {
    RigidbodyConstraints constraints;
    Vec3 velocity, angularVelocity;
    Vec3 expectMove;  // which axes move (1) after a second
    bool turns;
  };
  const Case cases[] = {
      {RigidbodyConstraints::None, {1, 0, 1}, {0, 0, 0}, {1, 1, 1}, false},  // y: it falls
      {RigidbodyConstraints::FreezePositionY, {1, 0, 1}, {0, 0, 0}, {1, 0, 1}, false},
      {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
       {1, 0, 1},
       {0, 0, 0},
       {0, 1, 0},
       false},
      {RigidbodyConstraints::FreezePosition, {1, 0, 1}, {0, 0, 0}, {0, 0, 0}, false},
      {RigidbodyConstraints::FreezeAll, {0, 0, 0}, {0, 3, 0}, {0, 0, 0}, false},
      {RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ,
       {0, 0, 0},
       {0, 3, 0},
       {0, 1, 0},
       true},
  };
  int i = 0;
  for (const Case& c : cases) {
    // The bodies have no colliders and stand 10 apart. From a height of 5 they fall less than one
    // unit during the steps below, so the floor never stops the y motion that is being measured.
    GameObject* o = Object("Body", {static_cast<float>(i++) * 10, 5, 0});
    Rigidbody* rb = Body(o, false, true);
    rb->constraints = c.constraints;
    rb->velocity = c.velocity;
    rb->angularVelocity = c.angularVelocity;
  }
  // The loop below pairs bodies[k] with cases[k], so the search has to return the bodies in the
  // order they were created.
  const auto bodies = world.FindObjectsOfType<Rigidbody>();
  std::vector<Vec3> start;
  for (Rigidbody* rb : bodies) start.push_back(rb->transform().position());
  // 20 steps are 0.4 s: a free axis with speed 1 moves about 0.4, far above the 1e-4 threshold.
  Step(20);
  for (size_t k = 0; k < bodies.size(); ++k) {
    const Vec3 d = bodies[k]->transform().position() - start[k];
    EXPECT_EQ(std::fabs(d.x) > 1e-4f, cases[k].expectMove.x > 0) << "case " << k;
    EXPECT_EQ(std::fabs(d.y) > 1e-4f, cases[k].expectMove.y > 0) << "case " << k;
    EXPECT_EQ(std::fabs(d.z) > 1e-4f, cases[k].expectMove.z > 0) << "case " << k;
    // Two cases are given a spin about y. FreezeAll must stop it, while freezing x and z alone
    // must let it through.
    EXPECT_EQ(eng::Angle(bodies[k]->transform().rotation(), Quat{}) > 1.0f, cases[k].turns) << "case " << k;
  }
}

TEST_F(PhysicsTest, ForcesAndDragChangeVelocity) {
  Rigidbody* rb = Body(Object("Body", {0, 1, 0}), false, false);
  // A mass other than 1 tells the force modes apart: the impulse is divided, 4 / 2 = 2, while
  // VelocityChange ignores the mass and stays 1.
  rb->mass = 2;
  rb->AddForce({4, 0, 0}, eng::ForceMode::Impulse);         // +2 m/s
  rb->AddForce({0, 0, 1}, eng::ForceMode::VelocityChange);  // +1 m/s
  rb->AddForce({0, 100, 0});                                // 50 m/s² for one step: +1 m/s
  Step();
  EXPECT_NEAR(rb->velocity.x, 2.0f, 1e-5f);
  EXPECT_NEAR(rb->velocity.y, 1.0f, 1e-5f);
  EXPECT_NEAR(rb->velocity.z, 1.0f, 1e-5f);
  // No force is added before this step, so a force or impulse that was not cleared would show as
  // further speed.
  Step();
  EXPECT_NEAR(rb->velocity.x, 2.0f, 1e-5f) << "forces last one step";
  rb->drag = 5;  // loses 10 % per 0.02 s step
  Step();
  EXPECT_NEAR(rb->velocity.x, 1.8f, 1e-4f);
}

TEST_F(PhysicsTest, MovePositionLandsAtTheNextStepAndAddsUpBetweenSteps) {
  GameObject* o = Object("Mover", {0, 0, 0});
  Rigidbody* rb = Body(o, true);
  // Two frames of root motion before one physics step: neither delta is lost.
  rb->MovePosition(rb->position() + Vec3{0.1f, 0, 0});
  // This adds up because the body's position() already gives the pending target, 0.1, while the
  // transform still reads 0. Building on the transform instead would lose the first delta.
  rb->MovePosition(rb->position() + Vec3{0.1f, 0, 0});
  EXPECT_EQ(o->transform().position().x, 0.0f) << "nothing moves before the step";
  EXPECT_NEAR(rb->position().x, 0.2f, 1e-6f);
  rb->MoveRotation(Quat::Euler(0, 30, 0));
  // Runs the physics alone, without a whole world frame, so exactly one step separates the checks.
  physics.PhysicsStep();
  EXPECT_NEAR(o->transform().position().x, 0.2f, 1e-6f);
  EXPECT_NEAR(o->transform().eulerAngles().y, 30.0f, 1e-3f);
  physics.PhysicsStep();
  EXPECT_NEAR(o->transform().position().x, 0.2f, 1e-6f) << "a move applies once";
}

// ---------------------------------------------------------------- solid contacts

TEST_F(PhysicsTest, SolidCapsulesPushEachOtherApartByMass) {
  GameObject* a = Object("A", {0, 0, 0});
  GameObject* b = Object("B", {0.4f, 0, 0});
  CapsuleCollider* ca = Capsule(a, 0.3f, 1.8f);
  CapsuleCollider* cb = Capsule(b, 0.3f, 1.8f);
  Rigidbody* ra = Body(a, false, true);
  Rigidbody* rbB = Body(b, false, true);
  // The centres are 0.4 apart and the radii add up to 0.6, an overlap of 0.2. Shared by masses 3
  // and 1, the heavy one moves 0.2 * 1/4 = 0.05 to -0.05 and the light one 0.15 to 0.55.
  ra->mass = 3;  // moves a quarter of the way
  // Frozen rotation keeps the capsules upright, so the push stays sideways and the expected
  // positions hold along x.
  ra->constraints = rbB->constraints = RigidbodyConstraints::FreezeRotation;
  Step();
  EXPECT_GT(Gap(*ca, *cb), -2e-3f);
  EXPECT_NEAR(a->transform().position().x, -0.05f, 2e-3f);
  EXPECT_NEAR(b->transform().position().x, 0.55f, 2e-3f);

  // A fighter walking into the other pushes it along; they never sink into each other.
  rbB->velocity = {};
  for (int i = 0; i < 50; ++i) {
    // Written anew before each step, since contact takes speed away. The y part is kept so that
    // the loop does not overwrite what gravity and the floor do.
    ra->velocity = {1.5f, ra->velocity.y, 0};
    Step();
    // One step at 1.5 covers 0.03 units, so the bound allows about one step's advance into the
    // other capsule but no build-up over the 50 steps.
    ASSERT_GT(Gap(*ca, *cb), -0.035f) << "step " << i;
  }
  EXPECT_GT(b->transform().position().x, 1.0f);
  EXPECT_NEAR(a->transform().position().y, 0.0f, 1e-3f) << "both stay on the floor";
}

TEST_F(PhysicsTest, KinematicAndStaticCollidersAreNotPushed) {
  GameObject* wall = Object("Wall", {2, 1, 0});
  // No Rigidbody is added, which makes the wall static. Its near face is at 2 - 0.1 = 1.9.
  Box(wall, {0.2f, 2, 4});
  GameObject* post = Object("Post", {0, 0, 3});
  Capsule(post, 0.3f, 2);
  Body(post, true);
  GameObject* runner = Object("Runner", {0, 0, 0});
  CapsuleCollider* c = Capsule(runner, 0.3f, 1.8f);
  Rigidbody* rb = Body(runner, false, true);
  rb->constraints = RigidbodyConstraints::FreezeRotation;

  // Unhindered, 60 steps of 0.06 would carry the runner to 3.6, well past the wall.
  for (int i = 0; i < 60; ++i) {
    rb->velocity.x = 3;  // straight at the wall, 6 cm a step
    Step();
  }
  EXPECT_NEAR(runner->transform().position().x, 2 - 0.1f - 0.3f, 0.01f) << "the wall stops it";
  EXPECT_NEAR(wall->transform().position().x, 2.0f, 0) << "static";
  // The loop sets the speed back to 3 before each step, so a value near 0 afterwards comes from
  // the contact in the last step.
  EXPECT_NEAR(rb->velocity.x, 0.0f, 1e-3f) << "the closing speed is gone";

  // Pushed by a kinematic post, the runner gives way and the post keeps its path.
  runner->transform().SetPosition({0, 0, 2.6f});
  Step();
  EXPECT_NEAR(post->transform().position().z, 3.0f, 0);
  EXPECT_GT(Gap(*c, *post->GetComponent<CapsuleCollider>()), -2e-3f);
}

TEST_F(PhysicsTest, CollisionEnterReachesBothSidesOnceWhenContactBegins) {
  GameObject* cage = Object("Cage", {0, 0.5f, 0});
  Box(cage, {4, 1, 4});
  cage->AddComponent<ContactLog>();
  GameObject* fighter = Object("Fighter", {0, 3, 0});
  fighter->AddComponent<ContactLog>();
  // The sphere's lowest point falls on the fighter's origin, so when it rests on the cage, whose
  // top is at y = 1, the fighter itself is at y = 1.
  GameObject* body = Object("BodyP1", {0, 0.5f, 0}, fighter);
  Sphere(body, 0.5f);
  body->AddComponent<ContactLog>();
  Body(fighter, false, true);

  Step(100);  // falls, lands on the cage and rests there
  // One line per receiver though the contact lasts for many steps. The collider sits on BodyP1 and
  // the body on Fighter, so both hear of it; the cage has no body and gets one line.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Cage.Hit(BodyP1)", "BodyP1.Hit(Cage)", "Fighter.Hit(Cage)"}));
  EXPECT_NEAR(fighter->transform().position().y, 1.0f, 2e-3f);
  EXPECT_TRUE(physics.IsTouching(*cage->GetComponent<Collider>(), *body->GetComponent<Collider>()));
}

// ---------------------------------------------------------------- triggers

TEST_F(PhysicsTest, TriggerEnterStayExitFollowTheMoves) {
  GameObject* zone = Object("Zone", {0, 1, 0});
  Box(zone, {2, 2, 2}, true);
  zone->AddComponent<ContactLog>();
  GameObject* hand = Object("Hand", {-3, 1, 0});
  Sphere(hand, 0.1f);
  Body(hand, true);
  hand->AddComponent<ContactLog>();

  // The zone ends at x = -1 and 1 and the hand has radius 0.1, so they overlap while x lies
  // between -1.1 and 1.1. Thus -1.05 enters, 1.2 exits, the second 1.2 is silent and 0.9 enters
  // again.
  const float xs[] = {-2.0f, -1.05f, -0.5f, 0.5f, 1.2f, 1.2f, 0.9f};
  std::vector<std::vector<std::string>> seen;
  for (float x : xs) {
    // Writes the transform directly rather than through MovePosition; the step must pick up the
    // new place all the same.
    hand->transform().localPosition.x = x;
    Step();
    seen.push_back(TakeLog());
  }
  using L = std::vector<std::string>;
  EXPECT_EQ(seen[0], L{});
  EXPECT_EQ(seen[1], (L{"Zone.Enter(Hand)", "Hand.Enter(Zone)"})) << "just inside the face";
  EXPECT_EQ(seen[2], (L{"Zone.Stay(Hand)", "Hand.Stay(Zone)"}));
  EXPECT_EQ(seen[3], (L{"Zone.Stay(Hand)", "Hand.Stay(Zone)"}));
  EXPECT_EQ(seen[4], (L{"Zone.Exit(Hand)", "Hand.Exit(Zone)"}));
  EXPECT_EQ(seen[5], L{});
  EXPECT_EQ(seen[6], (L{"Zone.Enter(Hand)", "Hand.Enter(Zone)"}));
}

TEST_F(PhysicsTest, TriggersNeedATriggerAndABody) {
  struct Side {
    bool trigger;
    int body;  // 0 none, 1 kinematic, 2 dynamic
  };
  struct Case {
    const char* name;
    Side a, b;
    bool triggers;
  };
  // The rule behind the table: at least one side is a trigger and at least one side has a body,
  // kinematic or not. Two solids never give trigger messages, whatever bodies they have.
  const Case cases[] = {
      {"static trigger, static solid", {true, 0}, {false, 0}, false},
      {"static trigger, static trigger", {true, 0}, {true, 0}, false},
      {"static trigger, kinematic solid", {true, 0}, {false, 1}, true},
      {"kinematic trigger, static solid", {true, 1}, {false, 0}, true},
      {"static trigger, dynamic solid", {true, 0}, {false, 2}, true},
      {"kinematic trigger, kinematic trigger", {true, 1}, {true, 1}, true},
      {"dynamic solid, static solid", {false, 2}, {false, 0}, false},
      {"kinematic solid, kinematic solid", {false, 1}, {false, 1}, false},
  };
  for (const Case& c : cases) {
    // A world for each case, so no pair or collider from the case before can add messages.
    eng::World w{1};
    auto& ph = w.GetSystem<eng::PhysicsWorld>();
    ph.gravity = {};
    auto make = [&](const char* name, const Side& s, float x) {
      GameObject* o = w.CreateObject(name);
      o->transform().localPosition = {x, 2, 0};
      // The spheres keep their default radius, which has to be over 0.45 for the centres, 0.9
      // apart, to overlap.
      auto* col = o->AddComponent<SphereCollider>();
      col->isTrigger = s.trigger;
      if (s.body) {
        auto* rb = o->AddComponent<Rigidbody>();
        rb->isKinematic = s.body == 1;
        rb->useGravity = false;
      }
      o->AddComponent<ContactLog>();
    };
    make("A", c.a, 0);
    make("B", c.b, 0.9f);
    Log().clear();
    w.Step(0.02f);
    bool any = false;
    // Counts trigger entries alone: a dynamic solid against a static one may log a Hit, which says
    // nothing about triggers.
    for (const std::string& line : Log()) any = any || line.find(".Enter(") != std::string::npos;
    EXPECT_EQ(any, c.triggers) << c.name;
  }
}

TEST_F(PhysicsTest, MessagesReachTheColliderAndTheBodyObjects) {
  GameObject* p1 = Object("Player1", {0, 0, 0});
  // Neither player has a solid collider, so each body rests on the floor by its origin at y = 0
  // and the hand and spine stay at the heights given.
  Body(p1, false, true)->constraints = RigidbodyConstraints::FreezeRotation;
  p1->AddComponent<ContactLog>();
  GameObject* hand = Object("RightHand", {0, 1.5f, 0.7f}, p1);
  Sphere(hand, 0.1f, true);
  hand->AddComponent<ContactLog>();

  GameObject* p2 = Object("Player2", {0, 0, 1.2f});
  Body(p2, false, true)->constraints = RigidbodyConstraints::FreezeRotation;
  p2->AddComponent<ContactLog>();
  GameObject* spine = Object("Spine1", {0, 1.4f, 0}, p2);
  // The hand and spine centres are 0.5 apart in z and 0.1 in y, about 0.51, which is inside the
  // 0.6 their radii add up to.
  Sphere(spine, 0.5f, true);
  spine->AddComponent<ContactLog>();
  // A collider on the body's own object gets its message once, not twice.
  GameObject* p3 = Object("Referee", {0, 1.5f, 5});
  Sphere(p3, 0.3f);
  Body(p3, true);
  p3->AddComponent<ContactLog>();

  Step();
  // On each side the collider's object comes first, then the object of its body; the side whose
  // collider was created first leads.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"RightHand.Enter(Spine1)", "Player1.Enter(Spine1)",
                                                 "Spine1.Enter(RightHand)", "Player2.Enter(RightHand)"}));
  // The same hand touching the referee: a body on the collider's own object.
  hand->transform().SetPosition({0, 1.5f, 5});
  Step();
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"RightHand.Exit(Spine1)", "Player1.Exit(Spine1)", "Spine1.Exit(RightHand)",
                                      "Player2.Exit(RightHand)", "RightHand.Enter(Referee)", "Player1.Enter(Referee)",
                                      "Referee.Enter(RightHand)"}));
}

TEST_F(PhysicsTest, ExitFollowsDisablingDeactivatingAndDestroying) {
  GameObject* zone = Object("Zone", {0, 1, 0});
  Box(zone, {2, 2, 2}, true);
  zone->AddComponent<ContactLog>();
  auto make = [&](const char* name) {
    GameObject* o = Object(name, {0, 1, 0});
    Sphere(o, 0.2f);
    Body(o, true);
    o->AddComponent<ContactLog>();
    return o;
  };
  GameObject* a = make("A");
  GameObject* b = make("B");
  GameObject* c = make("C");
  Step();
  // Three pairs with two sides each. A, B and C also lie inside one another, but as kinematic
  // solids they form no pairs among themselves.
  EXPECT_EQ(TakeLog().size(), 6u);
  EXPECT_EQ(physics.triggerPairCount(), 3u);

  a->GetComponent<Collider>()->SetEnabled(false);  // the object stays active: it hears the exit
  b->SetActive(false);                             // inactive: only the zone hears it
  // Destruction waits for the end of the frame, so this coming step still counts C as inside and
  // gives both sides a Stay.
  world.Destroy(c);                                // gone at the end of this frame
  Step();
  EXPECT_EQ(TakeLog(),
            (std::vector<std::string>{"Zone.Exit(A)", "A.Exit(Zone)", "Zone.Exit(B)", "Zone.Stay(C)", "C.Stay(Zone)"}));
  Step();
  // C no longer exists to hear its own exit, so the zone gets the single line.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Zone.Exit(C)"}));
  EXPECT_EQ(physics.triggerPairCount(), 0u);

  // Back again: a fresh enter.
  a->GetComponent<Collider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Zone.Enter(A)", "A.Enter(Zone)"}));
}

TEST_F(PhysicsTest, TriggerCountResetsByDeactivatingTheZone) {
  // The ring-centre count: deactivate, zero, reactivate; fighters still inside enter afresh.
  GameObject* zone = Object("MidPosition", {0, 1, 0});
  Box(zone, {3, 2, 3}, true);
  zone->AddComponent<ContactLog>();
  GameObject* f = Object("Player1", {0.5f, 0, 0});
  Capsule(f, 0.3f, 1.8f);
  Body(f, false, true);
  Step();
  // Player1 carries no ContactLog, so each event gives the one line from the zone.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"MidPosition.Enter(Player1)"}));
  // The zone gets no Exit for the player still inside, so anything it counts has to be reset by
  // whoever deactivates it.
  zone->SetActive(false);
  Step(3);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{}) << "the inactive zone hears nothing";
  zone->SetActive(true);
  Step();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"MidPosition.Enter(Player1)"}));
}

TEST_F(PhysicsTest, HandlersMayDisableCollidersWhileMessagesAreDelivered) {
  GameObject* zone = Object("Zone", {0, 1, 0});
  Box(zone, {2, 2, 2}, true);
  zone->AddComponent<ContactLog>();
  GameObject* hand = Object("Hand", {0, 1, 0});
  Collider* handCollider = Sphere(hand, 0.2f);
  Body(hand, true);
  // Both Enter lines of the pair must still arrive, though the collider is switched off while they
  // are being delivered.
  hand->AddComponent<DisableOnEnter>()->victim = handCollider;  // a limb disarmed by its own hit
  hand->AddComponent<ContactLog>();
  Step();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Zone.Enter(Hand)", "Hand.Enter(Zone)"}));
  Step();
  // The hand's object is still active, so it hears the exit along with the zone, one step after
  // its collider was switched off.
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Zone.Exit(Hand)", "Hand.Exit(Zone)"}));
  Step();
  EXPECT_EQ(TakeLog(), std::vector<std::string>{});
}

TEST_F(PhysicsTest, DisabledComponentsStillHearContacts) {
  GameObject* zone = Object("Zone", {0, 1, 0});
  Box(zone, {2, 2, 2}, true);
  // SetEnabled(false) switches off the component, not its object. Contact messages still go to it,
  // unlike those to an inactive object.
  zone->AddComponent<ContactLog>()->SetEnabled(false);
  GameObject* hand = Object("Hand", {0, 1, 0});
  Sphere(hand, 0.2f);
  Body(hand, true);
  Step();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Zone.Enter(Hand)"}));
}

TEST_F(PhysicsTest, IgnoredLayersAndBodiesWithoutCollisionsNeverMeet) {
  GameObject* zone = Object("Zone", {0, 1, 0});
  Box(zone, {2, 2, 2}, true);
  zone->layer = 11;
  zone->AddComponent<ContactLog>();
  GameObject* hand = Object("Hand", {0, 1, 0});
  hand->layer = 9;
  Sphere(hand, 0.2f);
  Rigidbody* rb = Body(hand, true);
  // Set with one order of layers and read back with the other: the rule holds for the pair
  // whichever layer is named first.
  eng::Physics::IgnoreLayerCollision(9, 11);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(11, 9));
  Step();
  EXPECT_EQ(TakeLog(), std::vector<std::string>{});

  // The layer rule is lifted in the same step that detectCollisions goes off, so the silence that
  // follows is due to the body's switch alone.
  eng::Physics::IgnoreLayerCollision(9, 11, false);
  rb->detectCollisions = false;
  Step();
  EXPECT_EQ(TakeLog(), std::vector<std::string>{});
  rb->detectCollisions = true;
  Step();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Zone.Enter(Hand)"}));

  // Solids on ignored layers pass through each other.
  GameObject* a = Object("A", {0, 0, 5});
  GameObject* b = Object("B", {0.2f, 0, 5});
  a->layer = 3;
  b->layer = 4;
  Collider* ca = Capsule(a, 0.3f, 1.8f);
  Collider* cb = Capsule(b, 0.3f, 1.8f);
  Body(a, false, true);
  Body(b, false, true);
  physics.IgnoreLayerCollision(3, 4);
  Step();
  // The capsules start 0.4 deep in each other. Had they met, one step would have pushed them close
  // to a gap of 0; staying below -0.3 shows that they did not.
  EXPECT_LT(Gap(*ca, *cb), -0.3f);
}

// Hand, spine and capsule all find the body on the fighter. A shared body rules out both trigger
// messages and pushes, or a fighter would be driven apart by its own limbs.
TEST_F(PhysicsTest, CollidersOfOneBodyIgnoreEachOther) {
  GameObject* f = Object("Fighter", {0, 0, 0});
  Body(f, false, true);
  Capsule(f, 0.3f, 1.8f);
  GameObject* hand = Object("Hand", {0, 1, 0}, f);  // inside its own body capsule
  Sphere(hand, 0.1f, true);
  hand->AddComponent<ContactLog>();
  GameObject* spine = Object("Spine", {0, 1, 0}, f);
  Sphere(spine, 0.2f);
  Step(3);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{});
  EXPECT_NEAR(f->transform().position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(spine->transform().localPosition.y, 1.0f, 0) << "not pushed out of its own capsule";
}

TEST_F(PhysicsTest, SceneUnloadDropsPairsWithoutTouchingFreedObjects) {
  eng::World::RegisterScene("PhysicsTestEmpty", [](eng::World&) {});
  GameObject* zone = Object("Zone", {0, 1, 0});
  Collider* z = Box(zone, {2, 2, 2}, true);
  GameObject* hand = Object("Hand", {0, 1, 0});
  Collider* c = Sphere(hand, 0.2f);
  Body(hand, true);
  Step();
  EXPECT_EQ(physics.triggerPairCount(), 1u);
  c->SetEnabled(false);  // exits are queued for the next step...
  z->SetEnabled(false);
  // From here on zone, hand, z and c point at freed objects and must not be used. The queued exits
  // must be dropped with them, so the checks below read just the counts.
  ASSERT_TRUE(world.LoadSceneNow("PhysicsTestEmpty"));  // ...but the objects are freed first
  Step(2);
  EXPECT_EQ(physics.triggerPairCount(), 0u);
  EXPECT_EQ(physics.colliderCount(), 0u);
}

TEST_F(PhysicsTest, ClonesRegisterAsNewColliders) {
  GameObject* zone = Object("Zone", {0, 1, 0});
  Box(zone, {2, 2, 2}, true);
  zone->AddComponent<ContactLog>();
  GameObject* hand = Object("Hand", {0, 1, 0});
  Sphere(hand, 0.2f);
  Body(hand, true);
  Step();
  // Throws away the first enter, so that the next step shows Stay for the original beside Enter
  // for the copy.
  TakeLog();
  GameObject* copy = world.Instantiate(*hand);
  // Counted before any step has run: the clone's collider is registered as soon as it is created,
  // giving zone, hand and copy.
  EXPECT_EQ(physics.colliderCount(), 3u);
  Step();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Zone.Stay(Hand)", "Zone.Enter(Hand(Clone))"}));
  // Were the body shared, moving one object or changing its settings would act on the other.
  EXPECT_NE(copy->GetComponent<Rigidbody>(), hand->GetComponent<Rigidbody>());
}

// ---------------------------------------------------------------- queries

TEST_F(PhysicsTest, OverlapSphereFindsCollidersByLayerAndKind) {
  GameObject* near = Object("Near", {1, 0, 0});
  Sphere(near, 0.5f);
  GameObject* edge = Object("Edge", {0, 0, 2.5f});
  // Its near face is at 2.5 - 0.5 = 2, the radius of the query, so shapes that just touch count as
  // found.
  Box(edge, {1, 1, 1});  // its face exactly on the probe
  GameObject* far = Object("Far", {5, 0, 0});
  Sphere(far, 0.5f);
  GameObject* zone = Object("Zone", {-1, 0, 0});
  Sphere(zone, 0.5f, true);
  GameObject* other = Object("OtherLayer", {0, 1.2f, 0});
  other->layer = 5;
  Capsule(other, 0.2f, 1);

  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->name());
    return out;
  };
  using L = std::vector<std::string>;
  // Results are expected in the order the objects were created, not by distance. Triggers are
  // included unless the last argument turns them off.
  EXPECT_EQ(names(eng::Physics::OverlapSphere({0, 0, 0}, 2)), (L{"Near", "Edge", "Zone", "OtherLayer"}));
  EXPECT_EQ(names(physics.OverlapSphere({0, 0, 0}, 2, 1u << 5)), (L{"OtherLayer"}));
  EXPECT_EQ(names(physics.OverlapSphere({0, 0, 0}, 2, eng::kAllLayers, false)), (L{"Near", "Edge", "OtherLayer"}));
  // Queries see where objects stand now, not at the last step.
  far->transform().localPosition = {1.5f, 0, 0};
  std::vector<Collider*> out;
  // This overload fills the caller's vector and returns the number found.
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1.0f, out), 3u);
  EXPECT_EQ(names(out), (L{"Near", "Far", "Zone"}));
}

TEST_F(PhysicsTest, RaycastReturnsTheNearestCollider) {
  // The farther object is created first, so returning the first hit rather than the nearest would
  // fail.
  GameObject* a = Object("Far", {0, 1, 6});
  Box(a, {1, 1, 1});
  GameObject* b = Object("Near", {0, 1, 3});
  Sphere(b, 0.5f);
  Rigidbody* rb = Body(b, true);
  eng::RaycastHit hit;
  // The direction has length 2, yet the distance below is 2.5 in world units, from z = 0 to the
  // sphere's surface at 3 - 0.5. The length of the direction must therefore not scale the result.
  ASSERT_TRUE(eng::Physics::Raycast({0, 1, 0}, {0, 0, 2}, hit));
  EXPECT_EQ(hit.collider, b->GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 2.5f, 1e-4f);
  // The limit of 2 ends the ray short of the surface at 2.5.
  EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, 1}, hit, 2.0f));
  EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, -1}, hit));
}

}  // namespace

namespace {

// The broadphase must find what testing every pair finds: a random field of shapes, some moving
// each step across others, then standing still while single colliders change kind, layer, place,
// body or whether their body collides at all, checked pair by pair against the trigger rule, with
// one enter and one exit per side of each pair that began or ended, and the static solids (what
// ragdolls rest on) as they stand.
TEST_F(PhysicsTest, BroadphaseFindsEveryPairThatTestingAllPairsFinds) {
  physics.gravity = {};
  physics.floorEnabled = false;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> at(-4.0f, 4.0f), size(0.1f, 0.6f);
  std::vector<Collider*> cs;
  std::vector<GameObject*> movers;
  // Shape goes by 3, trigger by 4 and body by 5. These share no factor, so each mix of shape,
  // trigger and body turns up within the first 60 objects.
  for (int k = 0; k < 150; ++k) {
    GameObject* o = Object("C", {at(rng), at(rng) * 0.25f + 1.0f, at(rng)});
    o->name = "C" + std::to_string(k);
    Collider* c = nullptr;
    switch (k % 3) {
      case 0: c = Sphere(o, size(rng), k % 4 == 0); break;
      case 1: c = Capsule(o, size(rng) * 0.5f, size(rng) * 3.0f, k % 4 == 0); break;
      default: c = Box(o, {size(rng), size(rng) * 2.0f, size(rng)}, k % 4 == 0); break;
    }
    if (k % 5 == 1) {
      // All bodies are kinematic, so nothing is pushed and no two solids come into contact. The
      // trigger rule alone decides what IsTouching should say.
      Body(o, true);
      movers.push_back(o);
    }
    o->AddComponent<ContactLog>();
    cs.push_back(c);
  }
  // Whether each pair touched after the previous step, at i * count + j with i below j. It holds
  // char because the loop takes a reference to an element, which vector<bool> cannot give as a
  // plain reference.
  std::vector<char> before(cs.size() * cs.size(), 0);
  // A collider without a body takes part; one with a body does so while the body detects
  // collisions.
  auto takesPart = [](const Collider& c) {
    const Rigidbody* rb = c.attachedRigidbody();
    return !rb || rb->detectCollisions;
  };
  for (int step = 0; step < 22; ++step) {
    if (step < 10) {
      for (size_t m = 0; m < movers.size(); ++m) {
        // Neighbouring movers go opposite ways, which makes pairs begin and end in the same step.
        movers[m]->transform().localPosition.x += (m % 2 ? 0.35f : -0.35f);  // a long way each step
      }
    }
    // Collider 4 is a static trigger at first. It becomes a static solid here and turns back at
    // step 21, so it must join the list of solids and leave it again.
    if (step == 12) cs[4]->isTrigger = !cs[4]->isTrigger;  // the rest stands still from here
    if (step == 13) {
      // The layer and the rule change together here; step 16 then changes a layer on its own, with
      // the rule already in force.
      cs[8]->gameObject()->layer = 3;
      physics.IgnoreLayerCollision(0, 3);
    }
    if (step == 14) cs[9]->gameObject()->transform().localPosition.z += 0.4f;
    if (step == 15) movers[0]->transform().localPosition.x += 0.5f;
    // IsTouching still answers for step 15, so this picks a collider of layer 0 that has a pair
    // now. Moving it to layer 3 must end its pairs with layer 0 though nothing has moved.
    if (step == 16) {  // the layer alone, under rules already set, of one in a pair
      auto touching = std::find_if(cs.begin(), cs.end(), [&](Collider* a) {
        return a->gameObject()->layer == 0 &&
               std::any_of(cs.begin(), cs.end(), [&](Collider* b) { return physics.IsTouching(*a, *b); });
      });
      ASSERT_NE(touching, cs.end());
      (*touching)->gameObject()->layer = 3;
    }
    // Off for one step and on for the next, without any movement: the pairs must end and then
    // begin again.
    if (step == 17) movers[1]->GetComponent<Rigidbody>()->detectCollisions = false;
    if (step == 18) movers[1]->GetComponent<Rigidbody>()->detectCollisions = true;
    // A static one taken along by a body, where it stands.
    if (step == 19) cs[3]->gameObject()->transform().SetParent(&movers[2]->transform(), true);
    if (step == 20) cs[9]->isTrigger = true;  // a static solid leaves the solids
    if (step == 21) cs[4]->isTrigger = !cs[4]->isTrigger;
    Step();
    std::vector<eng::ColliderShape> solids;
    for (const Collider* c : cs) {
      if (!c->attachedRigidbody() && !c->isTrigger) solids.push_back(c->WorldShape());
    }
    const std::vector<eng::ColliderShape>& kept = physics.staticSolidShapes();
    // The lists are compared index by index, so the kept solids must hold the right shapes in the
    // order of creation, also after one has left or joined.
    ASSERT_EQ(kept.size(), solids.size()) << "step " << step;
    for (size_t i = 0; i < solids.size(); ++i) {
      EXPECT_TRUE(kept[i].min == solids[i].min && kept[i].max == solids[i].max) << "step " << step << ", solid " << i;
    }
    int began = 0, ended = 0;
    for (size_t i = 0; i < cs.size(); ++i) {
      for (size_t j = i + 1; j < cs.size(); ++j) {
        const Collider& a = *cs[i];
        const Collider& b = *cs[j];
        const bool trigger = a.isTrigger || b.isTrigger;
        const bool body = a.attachedRigidbody() || b.attachedRigidbody();
        const bool meet = !physics.GetIgnoreLayerCollision(a.gameObject()->layer, b.gameObject()->layer);
        // The expected answer, worked out from scratch for each pair and each step. It uses
        // current layers, bodies and shapes, so a pair the search failed to refresh shows up here.
        const bool now = trigger && body && meet && takesPart(a) && takesPart(b) &&
                         eng::ShapesOverlap(a.WorldShape(), b.WorldShape());
        ASSERT_EQ(physics.IsTouching(a, b), now) << "step " << step << ": " << a.name() << ", " << b.name();
        char& was = before[i * cs.size() + j];
        // Changes are counted against the step before, so a pair that stays in contact adds to
        // neither number.
        began += now && !was;
        ended += was && !now;
        was = now;
      }
    }
    int enters = 0, exits = 0;
    for (const std::string& line : TakeLog()) {
      enters += line.find(".Enter(") != std::string::npos;
      exits += line.find(".Exit(") != std::string::npos;
    }
    // A pair has two sides, and an object that holds its own collider, body and log adds one line
    // for its side.
    EXPECT_EQ(enters, 2 * began) << "step " << step;
    EXPECT_EQ(exits, 2 * ended) << "step " << step;
  }
}

// Two solids resting within the contact offset, neither pushed: only the pair search sees a body
// turn dynamic or kinematic there, and it must, though neither shape moved.
TEST_F(PhysicsTest, AStillBodyTurningDynamicOrKinematicStartsOrEndsItsContact) {
  struct Case {
    const char* name;
    bool kinematicAtFirst;
  };
  // Both directions are run, since beginning a contact and ending one are separate changes.
  for (const Case& c : {Case{"kinematic turned dynamic", true}, Case{"dynamic turned kinematic", false}}) {
    SCOPED_TRACE(c.name);
    eng::World local(5);
    eng::PhysicsWorld& phys = local.GetSystem<eng::PhysicsWorld>();
    phys.gravity = {};
    phys.floorEnabled = false;
    GameObject* wall = local.CreateObject("Wall");
    wall->transform().localPosition = {0, 1, 0};
    auto* still = wall->AddComponent<SphereCollider>();
    still->radius = 0.5f;
    GameObject* ball = local.CreateObject("Ball");
    ball->transform().localPosition = {1.005f, 1, 0};  // 5 mm apart: touching, not overlapping
    auto* moving = ball->AddComponent<SphereCollider>();
    moving->radius = 0.5f;
    Rigidbody* rb = ball->AddComponent<Rigidbody>();
    rb->isKinematic = c.kinematicAtFirst;
    rb->useGravity = false;
    // A few steps without change let the pair settle into what is kept before the body changes
    // kind.
    for (int i = 0; i < 3; ++i) local.Step(0.02f);
    ASSERT_EQ(phys.IsTouching(*still, *moving), !c.kinematicAtFirst);
    // The one change between the checks. No transform or shape is written, so a search that looks
    // again just at moved colliders would keep the old answer.
    rb->isKinematic = !c.kinematicAtFirst;
    local.Step(0.02f);
    EXPECT_EQ(phys.IsTouching(*still, *moving), c.kinematicAtFirst);
    // Compared exactly: even a tiny push to part the spheres would show.
    EXPECT_EQ(ball->transform().localPosition, Vec3(1.005f, 1, 0)) << "nothing was pushed";
  }
}

// Colliders that stand still keep the shape worked out in an earlier step; every kind of change
// that moves or reshapes one must still be seen, however it was written.
TEST_F(PhysicsTest, KeptShapesFollowEveryChangeOfPoseShapeAndBody) {
  struct Case {
    const char* name;
    bool bodyAtFirst;
    // Runs between two steps on objects that have stood still. Some cases write fields directly,
    // without a call that could announce the change, so the step has to find it by itself.
    std::function<void(GameObject& top, GameObject& arm, SphereCollider& ball)> change;
    bool touchingAfter;
  };
  const Case cases[] = {
      {"the arm moved by a field write", true, [](GameObject&, GameObject& arm, SphereCollider&) {
         arm.transform().localPosition.x += 3.0f;
       }, false},
      {"the top scaled", true, [](GameObject& top, GameObject&, SphereCollider&) {
         // The ball's offset shrinks to 0.01 and its radius to 0.03, so its right edge falls back
         // from x = 0.4 to 0.04, clear of the zone.
         top.transform().localScale = {0.1f, 0.1f, 0.1f};
       }, false},
      {"the top turned", true, [](GameObject& top, GameObject&, SphereCollider&) {
         // Half a turn about z puts the ball at x = -0.1, so its right edge drops from 0.4 to 0.2.
         // Two levels of the chain are involved: the top turns, the arm's shape moves.
         top.transform().localRotation = Quat::Euler({0, 0, 180});
       }, false},
      {"the arm given another parent", true, [](GameObject&, GameObject& arm, SphereCollider&) {
         GameObject* far = arm.world().CreateObject("Far");
         far->transform().localPosition = {0, 0, 9};
         // With false the arm keeps its local position instead of its place in the world, so it
         // jumps to {0.1, 0, 9}.
         arm.transform().SetParent(&far->transform(), false);
       }, false},
      {"the ball's centre moved", true, [](GameObject&, GameObject&, SphereCollider& ball) {
         ball.center = {0, 0, 3};
       }, false},
      {"the ball shrunk", true, [](GameObject&, GameObject&, SphereCollider& ball) { ball.radius = 0.05f; }, false},
      {"the body switched off", true, [](GameObject&, GameObject& arm, SphereCollider&) {
         // The shapes still overlap; the contact ends because neither side has a body any more.
         arm.GetComponent<Rigidbody>()->SetEnabled(false);
       }, false},
      {"a body added", false, [this](GameObject&, GameObject& arm, SphereCollider&) { Body(&arm, true); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::World local(5);
    eng::PhysicsWorld& phys = local.GetSystem<eng::PhysicsWorld>();
    phys.gravity = {};
    GameObject* zone = local.CreateObject("Zone");
    zone->transform().localPosition = {0.8f, 1, 0};
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    GameObject* top = local.CreateObject("Top");
    top->transform().localPosition = {0, 1, 0};
    GameObject* arm = local.CreateObject("Arm", top);
    arm->transform().localPosition = {0.1f, 0, 0};
    auto* ball = arm->AddComponent<SphereCollider>();
    // The ball spans x from -0.2 to 0.4. The zone's box keeps its default size and has to reach
    // into that span for the first check to hold.
    ball->radius = 0.3f;
    if (c.bodyAtFirst) arm->AddComponent<Rigidbody>()->isKinematic = true;
    for (int i = 0; i < 3; ++i) local.Step(0.02f);  // standing still: the shapes are kept
    // Without a body the overlap alone makes no trigger pair, so the case that adds one starts out
    // not touching.
    ASSERT_EQ(phys.IsTouching(*box, *ball), c.bodyAtFirst);
    c.change(*top, *arm, *ball);
    local.Step(0.02f);
    EXPECT_EQ(phys.IsTouching(*box, *ball), c.touchingAfter);
    // Works out the same answer from the shapes and the body instead of the kept pairs. If this
    // fails, the table's expectation is wrong; if just the check above fails, the step missed the
    // change.
    EXPECT_EQ(eng::ShapesOverlap(box->WorldShape(), ball->WorldShape()) && ball->attachedRigidbody(),
              c.touchingAfter)
        << "the case itself";
  }
}

}  // namespace
