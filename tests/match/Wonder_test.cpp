/*
 * Checks how the ring referee wanders: it draws a random free point, walks there, pauses on
 * contact and draws again, with a check every fifteen seconds in case a draw left it in place.
 * RefereeRing supplies the floor, the points and the referee, and Build has to run before its
 * other helpers. Without a collider the referee touches no trigger, so tests report arrivals
 * through ArriveAt and control the timing; with one, the walk runs on real contacts. The last test
 * loads the complete fight scene instead.
 */
#include "match/Wonder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "match/BehaviourSetup.h"
#include "match/BlockAIPath.h"
#include "match/NavMeshHandler.h"
#include "platform/BoxCollider.h"
#include "platform/NavAgent.h"
#include "platform/NavSurface.h"
#include "platform/PrefStore.h"
#include "platform/Rigidbody.h"
#include "platform/SaveStore.h"
#include "platform/SphereCollider.h"
#include "platform/World.h"

namespace {

using namespace mma;
constexpr float kFrame = 1.0f / 60.0f;

// A 6 x 6 ring floor, four path points at its corners and the ring referee in the middle.
class RefereeRing {
 public:
  explicit RefereeRing(std::uint64_t seed = 3) : world(seed) {}

  void Build(bool withCollider) {
    world.CreateObject("Ring")->AddComponent<eng::NavSurface>()->size = {6, 0, 6};
    const eng::Vec3 corners[] = {{2, 0, 2}, {2, 0, -2}, {-2, 0, -2}, {-2, 0, 2}};
    for (int i = 0; i < 4; ++i) {
      eng::GameObject* p = world.CreateObject("Path" + std::to_string(i));
      p->tag = "Path";
      p->transform().localPosition = corners[i];
      auto* box = p->AddComponent<eng::BoxCollider>();
      box->isTrigger = true;
      // Thin but tall, so that contact happens close to the point itself and at the height of the
      // referee's collider.
      box->size = {0.1f, 3, 0.1f};
      points.push_back(p);
    }
    referee = world.CreateObject("Ref_AI");
    // Inactive until its components are complete and aiPaths is filled, because the first draw is
    // made from that list.
    referee->SetActive(false);
    referee->AddComponent<eng::Rigidbody>();
    if (withCollider) {
      // The sphere sits 0.9 above the floor, within the trigger's upper half of 1.5. Approaching
      // along an axis, they touch when the centres are about 0.35 apart: 0.3 of radius plus 0.05
      // of half box.
      auto* body = referee->AddComponent<eng::SphereCollider>();
      body->radius = 0.3f;
      body->center = {0, 0.9f, 0};
    }
    referee->AddComponent<eng::NavAgent>();
    referee->AddComponent<NavMeshHandler>();
    setup = referee->AddComponent<BehaviourSetup>();
    wonder = referee->AddComponent<Wonder>();
    wonder->aiPaths = points;
    referee->SetActive(true);
    Step(kFrame);
  }
  void Step(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Step(kFrame);
  }
  // Arrives at point i as the trigger contact reports it, with the free list given.
  void ArriveAt(int i, std::vector<eng::GameObject*> free) {
    // The current point has to match the trigger, since a contact at another point is ignored.
    // Replacing the free list decides what the following draws can return.
    wonder->currentPath = points[static_cast<size_t>(i)];
    wonder->index = i;
    wonder->availablePaths = std::move(free);
    wonder->OnTriggerEnter(*points[static_cast<size_t>(i)]->GetComponent<eng::BoxCollider>());
  }
  // Seconds until the current point changes, up to the limit (or the limit).
  float SecondsUntilTheNextPoint(float limit) {
    // Compares pointers, so a draw that returns the same point goes unnoticed and the count runs
    // on. The result is exact to about one frame.
    const eng::GameObject* at = wonder->currentPath;
    float t = 0;
    while (t < limit && wonder->currentPath == at) {
      world.Step(kFrame);
      t += kFrame;
    }
    return t;
  }

  eng::World world;
  std::vector<eng::GameObject*> points;
  eng::GameObject* referee = nullptr;
  BehaviourSetup* setup = nullptr;
  Wonder* wonder = nullptr;
};

// Uses the default seed of 3. The pause test builds its own rings instead, because it needs
// several seeds.
class WonderTest : public ::testing::Test, public RefereeRing {};

TEST_F(WonderTest, StartsWithEveryPointFreeAndARandomOneToWalkTo) {
  Build(false);
  EXPECT_EQ(wonder->availablePaths, points);
  ASSERT_GE(wonder->index, 0);
  ASSERT_LT(wonder->index, 4);
  EXPECT_EQ(wonder->currentPath, points[static_cast<size_t>(wonder->index)]);
  EXPECT_EQ(wonder->lastRandomNumber, wonder->index);
  EXPECT_FALSE(referee->GetComponent<eng::Rigidbody>()->useGravity);
  EXPECT_TRUE(setup->isWondering);
  // Wandering sends the agent to the point.
  const eng::Vec3 d =
      referee->GetComponent<eng::NavAgent>()->destination() - wonder->currentPath->transform().position();
  // Only the distance across the floor counts; a difference in height between the agent's
  // destination and the point is ignored.
  EXPECT_LT(std::hypot(d.x, d.z), 1e-3f);
}

TEST(WonderRules, ArrivingPausesFiveToSevenSecondsBeforeLeaving) {
  // Pauses rounded to whole seconds over twelve seeds. At least two different values must turn up,
  // which a fixed pause could not produce.
  std::set<int> pauses;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    RefereeRing ring(seed);
    ring.Build(false);
    ring.ArriveAt(0, {ring.points[1], ring.points[2]});
    const float t = ring.SecondsUntilTheNextPoint(20);
    EXPECT_GE(t, 5.0f - 1e-3f) << seed;
    // Two frames of slack cover the stepping, for example 7.03 s for a pause of 7 s, which still
    // rounds to 7.
    EXPECT_LE(t, 7.0f + 2 * kFrame) << seed;
    pauses.insert(static_cast<int>(std::lround(t)));
    EXPECT_NE(ring.wonder->currentPath, ring.points[0]);
  }
  EXPECT_GE(pauses.size(), 2u);
  for (const int p : pauses) EXPECT_TRUE(p >= 5 && p <= 7) << p;
}

TEST_F(WonderTest, DrawingTheSamePointLeavesAgainFifteenSecondsAfterArrival) {
  Build(false);
  ArriveAt(0, {points[0]});  // the pause can only draw the same point
  // Eight seconds is past the longest pause, so the draw has already been made and has returned
  // point 0 again. Only the check at 15 s can move the referee now.
  Step(8);
  EXPECT_EQ(wonder->currentPath, points[0]);
  EXPECT_EQ(wonder->index, wonder->lastRandomNumber);
  wonder->availablePaths = {points[2]};
  const float t = SecondsUntilTheNextPoint(10);
  // 8 s have passed already, so the change is expected after about 7 more.
  EXPECT_NEAR(8 + t, 15.0f, 2 * kFrame);
  EXPECT_EQ(wonder->currentPath, points[2]);
}

TEST_F(WonderTest, KeepsRetryingEveryFifteenSecondsWhileTheDrawsKeepItInPlace) {
  Build(false);
  ArriveAt(1, {points[1]});
  Step(20);  // the pause and the first stuck check both drew the same point
  EXPECT_EQ(wonder->currentPath, points[1]);
  // Draws up to now could return nothing but point 1. With the list changed at 20 s, the next
  // check, due at 30 s, is the first that can lead away.
  wonder->availablePaths = {points[3]};
  const float t = SecondsUntilTheNextPoint(15);
  EXPECT_NEAR(20 + t, 30.0f, 2 * kFrame);
  EXPECT_EQ(wonder->currentPath, points[3]);
}

TEST_F(WonderTest, ANewArrivalReplacesTheTimersOfTheLastOne) {
  Build(false);
  ArriveAt(0, {points[1]});
  Step(6.0f);
  // 6 s later, with the same index: the first arrival's 15 s check would pass its guard at 15 s.
  ArriveAt(0, {points[2]});
  const float t = SecondsUntilTheNextPoint(10);
  // The clock starts at the first arrival, so a pause of 5 to 7 s from the second one, at 6 s,
  // ends between 11 and 13 s.
  EXPECT_GE(6 + t, 11.0f - 1e-3f);  // 5 to 7 s after the second arrival
  EXPECT_LE(6 + t, 13.0f + 2 * kFrame);
  wonder->availablePaths = {points[3]};
  const eng::GameObject* at = wonder->currentPath;
  // Runs on to 15.5 s after the first arrival; if the point changed at 12 s, that is 3.5 s more. A
  // timer left over from that arrival would fire within this time and draw point 3, the only free
  // one.
  Step(15.5f - (6 + t));
  EXPECT_EQ(wonder->currentPath, at);
}

TEST_F(WonderTest, WithNoFreePointItRetriesEveryFiveToSevenSeconds) {
  Build(false);
  ArriveAt(0, {});
  // Longer than the longest first pause, so one draw from the empty list has happened and has left
  // the current point as it was.
  Step(7.2f);
  EXPECT_EQ(wonder->currentPath, points[0]);
  wonder->availablePaths = {points[1]};
  const float t = SecondsUntilTheNextPoint(10);
  // Two pauses of at most 7 s each give the limit of 14 s, which separates the retry from the
  // later check.
  EXPECT_LE(7.2f + t, 14.0f + 2 * kFrame);  // the retry, before the 15 s check
  EXPECT_EQ(wonder->currentPath, points[1]);
}

TEST_F(WonderTest, AContactAtAnotherPointChangesNothing) {
  Build(false);
  ArriveAt(0, {points[1]});
  wonder->OnTriggerEnter(*points[2]->GetComponent<eng::BoxCollider>());
  wonder->currentPath = points[0];
  // Longer than the longest pause after the first arrival, so its draw has been made by now.
  Step(7.5f);
  EXPECT_EQ(wonder->currentPath, points[1]);  // only the first arrival's pause ran
}

TEST_F(WonderTest, WalksFromPointToPointAndPausesAtEach) {
  Build(true);
  struct Arrival {
    const eng::GameObject* point;
    float time;
  };
  std::vector<Arrival> arrivals;
  const eng::GameObject* target = wonder->currentPath;
  float t = 0;
  eng::Vec3 last = referee->transform().position();
  std::vector<float> pauses;
  float stoodSince = -1;
  while (t < 60) {
    world.Step(kFrame);
    t += kFrame;
    const eng::Vec3 p = referee->transform().position();
    const eng::Vec3 d = target->transform().position() - p;
    // Being within 0.05 of the target lasts for many frames, so an arrival is recorded only if the
    // previous record is for a different point.
    if (std::hypot(d.x, d.z) < 0.05f && (arrivals.empty() || arrivals.back().point != target)) {
      arrivals.push_back({target, t});
    }
    const bool moved = std::hypot(p.x - last.x, p.z - last.z) > 1e-4f;
    // A pause is recorded when movement resumes. One still running when the 60 s end is left out,
    // so a cut-off pause cannot fail the minimum below.
    if (moved && stoodSince >= 0) {
      pauses.push_back(t - stoodSince);
      stoodSince = -1;
    } else if (!moved && stoodSince < 0) {
      stoodSince = t;
    }
    last = p;
    // Updated after the measurement, so each frame is compared with the point that was the target
    // before that step.
    target = wonder->currentPath;
  }
  ASSERT_GE(arrivals.size(), 3u);
  std::set<const eng::GameObject*> visited;
  for (const Arrival& a : arrivals) visited.insert(a.point);
  EXPECT_GE(visited.size(), 2u);
  ASSERT_FALSE(pauses.empty());
  // The pause counts from the contact with the point's trigger, a little before it stands still.
  for (const float p : pauses) EXPECT_GE(p, 4.5f);
}

}  // namespace

namespace {

// The ring referee of the fight scene: it walks during the round unless the settings hide it.
TEST(WonderInTheFightScene, TheRingRefereeWalksUnlessTheSettingsHideIt) {
  for (const int setting : {2, 1}) {
    SCOPED_TRACE(setting);
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "QuickFight");
    eng::Prefs::SetString("Map", "SmallArena");
    eng::Prefs::SetInt("Options_RefSettings", setting);
    eng::Prefs::SetInt("OptionsFirstTime", 1);
    eng::World world(5);
    ASSERT_TRUE(world.LoadSceneNow("MMA_GameScene"));
    eng::GameObject* ref = nullptr;
    // Searches all objects rather than by path, so that a referee switched off while the scene
    // loads is found as well.
    for (const auto& o : world.AllObjects()) {
      if (o->name == "Ref_AI" && o->GetComponent<Wonder>()) ref = o.get();
    }
    ASSERT_NE(ref, nullptr);
    float walked = 0;
    eng::Vec3 last = ref->transform().position();
    // 40 s at 60 frames a second. The path is summed frame by frame, because a referee that
    // returns to its start would show no net distance.
    for (int f = 0; f < 40 * 60; ++f) {
      world.Step(kFrame);
      const eng::Vec3 p = ref->transform().position();
      walked += std::hypot(p.x - last.x, p.z - last.z);
      last = p;
    }
    if (setting == 2) {
      EXPECT_TRUE(ref->activeInHierarchy());
      EXPECT_GT(walked, 3.0f);
      // Always inside the ropes.
      EXPECT_LT(std::fabs(last.x), 3.5f);
      EXPECT_LT(std::fabs(last.z), 3.5f);
    } else {
      EXPECT_FALSE(ref->activeInHierarchy());
      EXPECT_FLOAT_EQ(walked, 0);
    }
  }
}

}  // namespace
