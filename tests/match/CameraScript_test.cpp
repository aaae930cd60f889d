/*
 * Checks the fight camera in two layers: first the free functions that compute distances, the ring
 * bound, turns and the knock-down view, then the component that follows two fighters in a small
 * world. In the usual follow, the camera heads for a point behind fighter 1, at a distance taken
 * from the fighters' separation and a height taken from Offset, and looks towards their midpoint.
 * Flags on the component switch to the knock-down, rolling, ground and re-adjusting behaviour. The
 * position is smoothed, so tests that compare it with its target run for seconds first, while look
 * directions and dir1 are checked after a single frame.
 */
#include "match/CameraScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/World.h"

namespace {

using mma::CameraScript;
using namespace mma::fight_camera;

constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(const eng::Vec3& a, const eng::Vec3& b, float tol, const char* what) {
  // The tolerance applies to each axis on its own, so two points may lie up to about 1.7 times tol
  // apart and still pass.
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(CameraScriptRules, DistanceFollowsTheSeparationWithinItsLimits) {
  struct Case {
    float separation, follow, opening;
  };
  // The follow distance is held between 1.650344 and 4, while the opening distance has a lower
  // limit alone: at a separation of 6 the first gives 4 and the second 6. At 1.7 the follow keeps
  // the value and the opening still lifts it to 2.0344005.
  const Case cases[] = {{0.0f, 1.650344f, 2.0344005f},
                        {1.0f, 1.650344f, 2.0344005f},
                        {1.7f, 1.7f, 2.0344005f},
                        {3.0f, 3.0f, 3.0f},
                        {4.0f, 4.0f, 4.0f},
                        {6.0f, 4.0f, 6.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(FollowDistance(c.separation), c.follow) << c.separation;
    EXPECT_FLOAT_EQ(OpeningDistance(c.separation), c.opening) << c.separation;
  }
}

TEST(CameraScriptRules, TheRingBoundCountsItsEdgeAsInside) {
  struct Case {
    eng::Vec3 camera;
    bool inside;
  };
  // The bound is a square, tested on x and z separately: the corner at -4.151, -4.151 counts as
  // inside although it is about 5.87 from the centre. Height plays no part, as the row at 40
  // shows.
  const Case cases[] = {
      {{0, 2, 0}, true},       {{4.151f, 2, 0}, true}, {{4.1511f, 2, 0}, false}, {{-4.151f, 2, -4.151f}, true},
      {{-4.16f, 2, 0}, false}, {{0, 2, 4.2f}, false},  {{0, 2, -5}, false},      {{0, 40, 0}, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(InsideRing(c.camera), c.inside) << c.camera.x << ", " << c.camera.z;
  }
}

TEST(CameraScriptRules, APositiveTurnIsClockwiseSeenFromAbove) {
  // With y up, z forward and x to the right, +90 degrees takes forward to the right. The camera's
  // side views depend on this sign.
  ExpectNear(TurnAboutVertical({0, 0, 1}, 90), {1, 0, 0}, 1e-5f, "forward turns right");
  ExpectNear(TurnAboutVertical({0, 0, -1}, -90), {1, 0, 0}, 1e-5f, "behind turns to the right side");
  ExpectNear(TurnAboutVertical({0, 0, -1}, 0), {0, 0, -1}, 1e-6f, "no turn");
}

// A downed head watched from too close is watched from further back along the ride line, level, at
// the steepest pitch allowed; a camera already far enough, or not above the head, stays where it is.
TEST(CameraScriptRules, TheKnockDownViewPullsBackLevelToItsSteepestPitch) {
  // The camera stands 1.45 above the head (1.55 - 0.1), so this is the horizontal distance at
  // which the look down has exactly the steepest pitch.
  const float back = 1.45f / std::tan(kKnockDownMaxPitch * eng::kDeg2Rad);
  // The camera slides along the ride line and keeps its sideways offset of 1, so the distances
  // form a right triangle: 1 * 1 + aside * aside = back * back.
  const float aside = std::sqrt(back * back - 1);  // from a camera 1 to the side of the head
  struct Case {
    const char* what;
    eng::Vec3 camera, head, rideLine, place;
  };
  // The tilted line shows that the height part of the ride line is dropped and the rest
  // normalised: {0, 0.5, -2} acts as {0, 0, -1}. A zero line falls back to that same direction, so
  // a camera right above the head still has a way to go.
  const Case cases[] = {
      {"far enough", {4, 1.55f, 0}, {0, 0.1f, 0}, {0, 0, -1}, {4, 1.55f, 0}},
      {"too close, on its line", {0, 1.55f, -1}, {0, 0.1f, 0}, {0, 0, -1}, {0, 1.55f, -back}},
      {"too close, beside its line", {1, 1.55f, 0}, {0, 0.1f, 0}, {0, 0, -1}, {1, 1.55f, -aside}},
      {"off the origin", {2, 1.55f, 3}, {2, 0.1f, 2}, {1, 0, 0}, {2 + aside, 1.55f, 3}},
      {"right above, the line tilted", {0, 1.55f, 0}, {0, 0.1f, 0}, {0, 0.5f, -2}, {0, 1.55f, -back}},
      {"right above, no line", {0, 1.55f, 0}, {0, 0.1f, 0}, {}, {0, 1.55f, -back}},
      {"below the head", {0.2f, 0.05f, 0}, {0, 0.1f, 0}, {0, 0, -1}, {0.2f, 0.05f, 0}},
  };
  for (const Case& c : cases) {
    const eng::Vec3 place = KnockDownViewPosition(c.camera, c.head, c.rideLine);
    ExpectNear(place, c.place, 1e-4f, c.what);
    // Looking down makes look.y negative, so the sign is flipped to get a positive pitch; the row
    // below the head gives a negative one and passes easily.
    const eng::Vec3 look = (c.head - place).Normalized();
    EXPECT_LE(std::asin(-look.y) * eng::kRad2Deg, kKnockDownMaxPitch + 1e-3f) << c.what;
  }
}

// Two fighters facing each other along z, the camera with its marker.
class CameraScriptTest : public ::testing::Test {
 protected:
  // No step is taken here, so Start has not run yet and a test can still change the settings that
  // it reads. The heads are children of the fighters and move along whenever Place is called.
  CameraScriptTest() {
    p1 = world.CreateObject("Player1");
    p2 = world.CreateObject("Player2");
    head1 = world.CreateObject("Head", p1);
    head1->transform().localPosition = {0, 1.7f, 0};
    head2 = world.CreateObject("Head", p2);
    head2->transform().localPosition = {0, 1.7f, 0};
    Place(1.0f);
    camObject = world.CreateObject("Main Camera");
    camPos = world.CreateObject("CamPOS");
    cam = camObject->AddComponent<CameraScript>();
    cam->Player1 = p1;
    cam->Player2 = p2;
    cam->HeadPlayer1 = head1;
    cam->HeadPlayer2 = head2;
    cam->CamPOS = camPos;
    cam->AdjustOffset = {0, 1.6f, 0};
    cam->Offset = cam->AdjustOffset;
  }
  // Fighters `separation` apart on the z axis around `centre`, facing each other.
  void Place(float separation, eng::Vec3 centre = {}) {
    p1->transform().SetPosition(centre + eng::Vec3{0, 0, -separation / 2});
    p1->transform().SetEulerAngles({0, 0, 0});
    p2->transform().SetPosition(centre + eng::Vec3{0, 0, separation / 2});
    p2->transform().SetEulerAngles({0, 180, 0});
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to whole frames, so a product just under a whole number, such as 83.99 for
    // 1.4 s, still gives 84 frames.
    for (int f = 0, n = static_cast<int>(seconds * 60 + 0.5f); f < n; ++f) world.Step(kFrame);
  }
  eng::Vec3 Position() const { return camObject->transform().position(); }
  eng::Vec3 Forward() const { return camObject->transform().forward(); }

  eng::World world{5};
  eng::GameObject *p1 = nullptr, *p2 = nullptr, *head1 = nullptr, *head2 = nullptr;
  eng::GameObject *camObject = nullptr, *camPos = nullptr;
  CameraScript* cam = nullptr;
};

TEST_F(CameraScriptTest, TheFirstPlacementKeepsTheOpeningDistance) {
  // Set before the first step, because Start copies these values as the ground view's starting
  // point.
  cam->DistanceCamMid = 2.5f;
  cam->Ground_Offset = {0.1f, 0.2f, 0.3f};
  cam->GroundAngle = 30;
  world.Step(kFrame);  // Start, then the first follow frame
  EXPECT_FLOAT_EQ(cam->StartDistanceCamMid, 2.5f);
  EXPECT_FLOAT_EQ(cam->StartGroundAngle, 30);

  eng::World other(5);
  eng::GameObject* a = other.CreateObject("A");
  eng::GameObject* b = other.CreateObject("B");
  a->transform().SetPosition({0, 0, -0.5f});
  b->transform().SetPosition({0, 0, 0.5f});
  eng::GameObject* o = other.CreateObject("Cam");
  auto* first = o->AddComponent<CameraScript>();
  first->Player1 = a;
  first->Player2 = b;
  first->Offset = {0, 1.5f, 0};
  // Called by hand without a step, so no follow frame runs afterwards and the bare placement can
  // be read. The separation of 1 is below the opening limit, which gives 2.0344005 and not the
  // follow's 1.650344.
  first->Start();
  // dir1 runs from fighter 2 to fighter 1: behind the player.
  EXPECT_FLOAT_EQ(first->distance, 2.0344005f);
  ExpectNear(o->transform().position(), {0, 1.5f, -2.0344005f}, 1e-5f, "at once, no smoothing");
  EXPECT_EQ(first->velocity, eng::Vec3{});
}

TEST_F(CameraScriptTest, DistanceAndTargetOnATableOfFighterPositions) {
  struct Case {
    float separation;
    eng::Vec3 centre;
    float distance;
  };
  // In these rows the settled camera stays within the 4.151 ring bound; the farthest, 6 apart,
  // ends at z = -4. A new row that settles beyond it would get the raised outside offset and miss
  // the 1.6 height expected below.
  const Case cases[] = {
      {1.0f, {0, 0, 0}, 1.650344f}, {6.0f, {0, 0, 0}, 4.0f}, {2.5f, {1, 0, -1}, 2.5f}, {3.2f, {-1.5f, 0, 0.5f}, 3.2f}};
  for (const Case& c : cases) {
    Place(c.separation, c.centre);
    Run(4.0f);  // long enough for the 0.45 s follow to settle
    EXPECT_NEAR(cam->distance, c.distance, 1e-5f) << c.separation;
    ExpectNear(cam->MiddlePoint, c.centre, 1e-5f, "midpoint");
    // Behind the player (fighter 1 faces +z), at the adjust offset's height.
    ExpectNear(Position(), c.centre + eng::Vec3{0, 1.6f, -c.distance}, 2e-3f, "settled on the target");
    ExpectNear(camPos->transform().position(), c.centre + eng::Vec3{0, 1.6f, -c.distance}, 2e-3f, "marker");
  }
}

TEST_F(CameraScriptTest, OutsideTheRingTheCameraClimbsAndLooksLower) {
  struct Case {
    float x;
    bool inside;
  };
  const Case cases[] = {{4.151f, true}, {4.1511f, false}, {0.0f, true}, {-4.3f, false}};
  for (const Case& c : cases) {
    Place(2.0f);
    // The first step runs Start, which places the camera itself; a position set by hand before
    // that would be overwritten.
    world.Step(kFrame);
    camObject->transform().SetPosition({c.x, 2.0f, -2.0f});
    world.Step(kFrame);
    EXPECT_EQ(cam->Inside, c.inside) << c.x;
    // The look is taken from where the camera stood: at the adjust height inside, 2.05 / 1.35 outside.
    const float lookHeight = c.inside ? 1.6f : 2.05f / 1.35f;
    const eng::Vec3 expected = (eng::Vec3{0, lookHeight, 0} - eng::Vec3{c.x, 2.0f, -2.0f}).Normalized();
    ExpectNear(Forward(), expected, 1e-4f, c.inside ? "inside look" : "outside look");
  }
  // Fighters beyond the bound: the camera settles on the raised outside offset.
  Place(2.0f, {6, 0, 0});
  // With the midpoint at x = 6 the target itself lies outside the bound, so the camera cannot
  // drift back in and switch offsets while it settles.
  Run(4.0f);
  EXPECT_FALSE(cam->Inside);
  ExpectNear(Position(), {6, 2.05f, -2.0f}, 2e-3f, "outside offset");
  EXPECT_EQ(cam->Offset, cam->AdjustOffset);  // the field is back to the normal offset after each frame
}

TEST_F(CameraScriptTest, TheSideViewFollowsOnlyThePlayersState) {
  const eng::Vec3 behind{0, 0, -1};
  struct Case {
    bool rotate1, rotate2, ground;
    float angle;
    eng::Vec3 dir;
  };
  // A rotate flag on player 1 turns the view by -110 and replaces the angle setting: with 45 set
  // as well the result is still -110, not -155. The flag on player 2 changes nothing, so that row
  // shows the plain -45. A ground phase overrides both and keeps the view behind.
  const Case cases[] = {
      {false, false, false, 0, behind},
      {false, false, false, 90, {1, 0, 0}},
      {true, false, false, 0, TurnAboutVertical(behind, -110)},
      {true, true, false, 45, TurnAboutVertical(behind, -110)},
      {false, true, false, 45, TurnAboutVertical(behind, -45)},
      {false, false, true, 90, behind},  // in a ground phase the angle setting has no effect
      {true, false, true, 0, behind},
  };
  for (const Case& c : cases) {
    cam->CamRotatePlayer1 = c.rotate1;
    cam->CamRotatePlayer2 = c.rotate2;
    cam->GroundBool = c.ground;
    cam->CameraAngle = c.angle;
    world.Step(kFrame);
    ExpectNear(cam->dir1, c.dir, 1e-5f, "dir1");
  }
}

TEST_F(CameraScriptTest, DuringAKnockDownTheTargetStaysAndTheCameraWatchesTheDownedHead) {
  Place(2.0f);
  // Settles first, so that any later movement can be blamed on the knock-down and not on smoothing
  // still under way.
  Run(3.0f);
  const eng::Vec3 settled = Position();
  cam->KnockDownBool = true;
  cam->Player1WinsBool = false;  // fighter 2 is down
  // The fighters move away on purpose: a target that still followed them would pull the camera off
  // the settled point. The heads are at 1.7, above the camera at 1.6, a case that
  // KnockDownViewPosition leaves in place.
  Place(3.0f, {2, 0, 1});
  Run(2.0f);
  ExpectNear(Position(), settled, 1e-3f, "target frozen");
  ExpectNear(Forward(), (head2->transform().position() - Position()).Normalized(), 1e-3f, "looks at fighter 2");
  // The flag picks the head to watch: false gave head2, true gives head1. One frame is enough, as
  // the look turns at once without smoothing.
  cam->Player1WinsBool = true;
  world.Step(kFrame);
  ExpectNear(Forward(), (head1->transform().position() - Position()).Normalized(), 1e-3f, "looks at fighter 1");
  cam->KnockDownBool = false;
  Run(4.0f);
  // The new midpoint is {2, 0, 1} and the separation 3, which puts the camera at z = 1 - 3 = -2.
  ExpectNear(Position(), eng::Vec3{2, 1.6f, 1 - 3.0f}, 2e-3f, "follows again");
}

TEST_F(CameraScriptTest, TheSlidersForDistanceAndHeightLastOneFrameTheAngleStays) {
  Place(2.0f);
  world.Step(kFrame);
  // The slider values are read straight after the calls, with no step between, because the next
  // frame works distance and Offset out again.
  cam->CameraDistance(1.0f);
  EXPECT_FLOAT_EQ(cam->distance, 3.7f);
  cam->CameraHeightFunc(0.1f);
  EXPECT_EQ(cam->Offset, (eng::Vec3{0, 1.25f, 0}));
  cam->CameraHeightFunc(0.5f);
  EXPECT_EQ(cam->Offset, (eng::Vec3{0, 2.5f, 0}));
  cam->CameraAngleFunc(0.5f);
  EXPECT_FLOAT_EQ(cam->CameraAngle, 90);
  // The frame takes distance from the separation of 2 and Offset from AdjustOffset, which wipes
  // both sliders; CameraAngle is a setting that the follow reads without resetting it.
  world.Step(kFrame);
  EXPECT_FLOAT_EQ(cam->distance, 2.0f);
  EXPECT_EQ(cam->Offset, cam->AdjustOffset);
  EXPECT_FLOAT_EQ(cam->CameraAngle, 90);
}

TEST_F(CameraScriptTest, AfterAGroundPhaseItReadjustsForOneAndAHalfSeconds) {
  Place(2.0f);
  Run(1.0f);
  cam->GroundTONormal_Cam();
  EXPECT_TRUE(cam->AdjustCamBool);
  EXPECT_FLOAT_EQ(cam->CamAdjustingF, 0);
  // Kept from before the step, because the look is worked out from where the camera stood and not
  // from where the frame moves it.
  const eng::Vec3 from = Position();
  world.Step(kFrame);
  // The re-adjusting look point sits at the offset's height over 1.15.
  ExpectNear(Forward(), (eng::Vec3{0, 1.6f / 1.15f, 0} - from).Normalized(), 1e-4f, "adjusting look");
  // With the frame already run this makes 85 frames, about 1.42 s, still short of 1.5; the 0.2 s
  // after it reaches 97 frames, about 1.62 s, by when the flag is off and the clock is back at 0.
  Run(1.4f);
  EXPECT_TRUE(cam->AdjustCamBool);
  Run(0.2f);
  EXPECT_FALSE(cam->AdjustCamBool);
  EXPECT_FLOAT_EQ(cam->CamAdjustingF, 0);
}

TEST_F(CameraScriptTest, TheRollingViewTurnsAboutTheViewAxisInPlace) {
  Place(2.0f);
  Run(2.0f);
  // Position and view axis are noted before the roll starts; the roll must leave both alone and
  // change the z angle alone.
  const eng::Vec3 at = Position();
  const eng::Vec3 looking = Forward();
  cam->RotateCamBool = true;
  Run(0.5f);
  EXPECT_TRUE(cam->doItOnce);
  ExpectNear(Position(), at, 1e-6f, "does not move");
  ExpectNear(Forward(), looking, 1e-3f, "same view axis");
  // DeltaAngle takes the shorter way round, so an angle of 359 counts as 1 degree of roll and not
  // as 359.
  EXPECT_GT(std::fabs(eng::DeltaAngle(camObject->transform().eulerAngles().z, 0)), 1.0f);
}

TEST_F(CameraScriptTest, GroundViewDrawsNeverMoveTheFollow) {
  // Taken as the ground view's start values when the camera starts.
  cam->Ground_Offset = {0, 1, 0};
  cam->DistanceCamMid = 2;
  cam->GroundAngle = 10;
  // Copied so that the second scene can be built from the same starting places.
  const eng::Vec3 from1 = p1->transform().position();
  const eng::Vec3 from2 = p2->transform().position();
  std::vector<eng::Vec3> withDraws;
  // The limits are checked against the starting values 2 and 10 on every one of the 120 frames, so
  // draws that added up from call to call would sooner or later leave them.
  for (int f = 0; f < 120; ++f) {
    world.Step(kFrame);
    withDraws.push_back(Position());
    // The knobs move within their ranges every call.
    cam->RandomCamMovementGround();
    cam->AddExtraMovment();
    EXPECT_LE(std::fabs(cam->RandomOffset.x), 0.3f);
    EXPECT_LE(std::fabs(cam->RandomOffset.y), 0.3f);
    EXPECT_LE(std::fabs(cam->RandomOffset.z), 0.3f);
    EXPECT_LE(std::fabs(cam->DistanceCamMid - 2), 0.3f);
    EXPECT_LE(std::fabs(cam->GroundAngle - 10), 15.0f);
    ExpectNear(cam->Ground_Offset, eng::Vec3{0, 1, 0} + cam->RandomOffset, 1e-6f, "ground offset");
  }

  // The same scene without ground draws, in a world of its own (the current one while it lives).
  eng::World twin(5);
  eng::GameObject* a = twin.CreateObject("Player1");
  eng::GameObject* b = twin.CreateObject("Player2");
  a->transform().SetPosition(from1);
  b->transform().SetPosition(from2);
  b->transform().SetEulerAngles({0, 180, 0});
  eng::GameObject* o = twin.CreateObject("Main Camera");
  // This camera has no heads and no marker object; the follow is expected to come out the same
  // without them.
  auto* plain = o->AddComponent<CameraScript>();
  plain->Player1 = a;
  plain->Player2 = b;
  plain->AdjustOffset = cam->AdjustOffset;
  plain->Offset = cam->AdjustOffset;
  // Compares frame by frame from the first placement on, so a draw that disturbed the smoothing
  // even briefly would show, not just one that changed the end position.
  for (int f = 0; f < 120; ++f) {
    twin.Step(kFrame);
    ExpectNear(o->transform().position(), withDraws[f], 1e-6f, "same follow");
  }
}

TEST_F(CameraScriptTest, ASingleShakeFiresTheShakeRigsTrigger) {
  // A minimal controller: it rests in Still, and the CamShake trigger leads from any state to
  // Shake, so reaching Shake proves that the trigger was set.
  eng::AnimatorController::Add("CameraScriptTest/Shake", eng::Json::parse(R"({
    "parameters": [{"name": "CamShake", "type": "Trigger"}],
    "layers": [{"name": "Base Layer", "entry": "Still", "states": [{"name": "Still"}, {"name": "Shake"}],
                "anyState": [{"to": "Shake", "conditions": [["CamShake", "Trigger"]]}]}]})"));
  auto* rig = world.CreateObject("ShakeRig", camObject)->AddComponent<eng::Animator>();
  rig->SetController("CameraScriptTest/Shake");
  cam->CamShakeAnimator = rig;
  cam->StartSingleShake();
  // The call sets the trigger; the animator acts on it during the step, so the state is read after
  // one.
  world.Step(kFrame);
  EXPECT_TRUE(rig->GetCurrentStateInfo(0).IsName("Shake"));
  cam->CamShakeAnimator = nullptr;
  cam->StartSingleShake();  // no rig: nothing to shake
}

}  // namespace
