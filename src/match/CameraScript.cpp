/*
 * Places the fight camera once per frame, after the fighters have moved. Start jumps to an opening
 * place and keeps base values for the later random variation; LateUpdate then picks one of three
 * modes, with the knock-down view first, the roll second and the normal follow last. The follow
 * recomputes the midpoint, direction and distance that Target() combines, and the knock-down view
 * goes on using the values the last normal frame left there. The rules without state sit in the
 * fight_camera functions.
 */
#include "match/CameraScript.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace mma {

namespace fight_camera {

float FollowDistance(float separation) { return eng::Clamp(separation, kMinDistance, kMaxDistance); }

// Has a lower bound only, so fighters who start 6 apart give 6 here, while FollowDistance would
// cap them at 4.
float OpeningDistance(float separation) { return separation < kOpeningMinDistance ? kOpeningMinDistance : separation; }

bool InsideRing(const eng::Vec3& p) {
  // Height is ignored. Because the test is negated, a NaN coordinate fails every comparison and
  // counts as inside.
  return !(p.x < -kRingBound || p.x > kRingBound || p.z < -kRingBound || p.z > kRingBound);
}

eng::Vec3 TurnAboutVertical(const eng::Vec3& direction, float degrees) {
  return eng::Quat::AngleAxis(degrees, eng::Vec3::Up()) * direction;
}

eng::Vec3 KnockDownViewPosition(const eng::Vec3& camera, const eng::Vec3& head, const eng::Vec3& back) {
  const float drop = camera.y - head.y;
  if (drop <= 0) return camera;
  const float needed = drop / std::tan(kKnockDownMaxPitch * eng::kDeg2Rad);
  const eng::Vec3 level{camera.x - head.x, 0, camera.z - head.z};
  const float have = level.Length();
  // Past this return `have` is less than `needed`, so the value under the root below is positive.
  if (have >= needed) return camera;
  // Back along the ride line, so the fighter still standing beyond the head stays in front.
  eng::Vec3 way = eng::Vec3{back.x, 0, back.z}.Normalized();
  // A ride line without a horizontal part gives no direction, so the camera backs away from the
  // head instead, or along -z when it stands right above the head.
  if (way == eng::Vec3{}) way = have > 1e-4f ? level / have : eng::Vec3{0, 0, -1};
  const float along = eng::Dot(level, way);
  return camera + way * (std::sqrt(along * along - have * have + needed * needed) - along);
}

}  // namespace fight_camera

using namespace fight_camera;

eng::Vec3 CameraScript::Target() const { return MiddlePoint + Offset + dir1.Normalized() * distance; }

void CameraScript::Start() {
  if (!Player1 || !Player2) return;
  const eng::Vec3 p1 = Player1->transform().position();
  const eng::Vec3 p2 = Player2->transform().position();
  dir1 = p1 - p2;
  distance = OpeningDistance(eng::Distance(p1, p2));
  dir1 = TurnAboutVertical(dir1, -CameraAngle);
  MiddlePoint = (p1 + p2) * 0.5f;
  // A smooth-damp of no time is a jump; the follow starts from rest.
  transform().SetPosition(Target());
  // Kept as fixed bases: RandomCamMovementGround adds its variation to these, so repeated calls do
  // not drift away from the authored values.
  StartDistanceCamMid = DistanceCamMid;
  StartGround__Offset = Ground_Offset;
  StartGroundAngle = GroundAngle;
}

void CameraScript::LateUpdate() {
  if (!Player1 || !Player2) return;
  eng::Transform& cam = transform();
  const float dt = eng::Time::deltaTime();

  // Tested before the roll, so a knock-down wins when both flags are set.
  if (KnockDownBool) {
    // The target stays where the last normal frame left it. With the player's own fighter down right
    // in front of the camera that place looks nearly straight down at the floor, so the camera stands
    // back to the pitch bound at once (a cut, as the turn to the head is) and aims there after.
    const eng::GameObject* head = Player1WinsBool ? HeadPlayer1 : HeadPlayer2;
    // Without a head to watch, the camera still glides to its last target but keeps its present
    // view direction.
    if (!head) {
      cam.SetPosition(eng::SmoothDamp(cam.position(), Target(), velocity, kFollowTime, dt));
      return;
    }
    const eng::Vec3 h = head->transform().position();
    const eng::Vec3 target = KnockDownViewPosition(Target(), h, dir1);
    // The pitch rule is applied to the target and again to the smoothed place, since a point on
    // the way to a good target can still be too steep.
    cam.SetPosition(KnockDownViewPosition(eng::SmoothDamp(cam.position(), target, velocity, kFollowTime, dt), h, dir1));
    cam.LookAt(h);
    return;
  }
  Offset = AdjustOffset;

  if (RotateCamBool) {
    doItOnce = true;
    const eng::Vec3 angles = cam.eulerAngles();
    // The target moves with the camera, so it keeps rolling about its view axis.
    cam.SetEulerAngles(eng::SmoothDamp(angles, angles + eng::Vec3{0, 0, -180}, velocity, 5.0f, dt));
    return;
  }

  const eng::Vec3 p1 = Player1->transform().position();
  const eng::Vec3 p2 = Player2->transform().position();
  MiddlePoint = (p1 + p2) * 0.5f;
  // Behind fighter 1, opposite to where it faces. A ground phase uses this line unturned;
  // otherwise the angle setting turns it, or the fixed side angle while CamRotatePlayer1 is set.
  dir1 = -Player1->transform().forward();
  distance = FollowDistance(eng::Distance(p1, p2));
  if (!GroundBool) dir1 = TurnAboutVertical(dir1, CamRotatePlayer1 ? -kSideViewAngle : -CameraAngle);

  // Judged from where the camera stands before this frame's move, so the change of height starts
  // one frame after the bound is crossed.
  Inside = InsideRing(cam.position());
  float lookFactor = 1.0f;
  if (Inside) {
    Offset = AdjustOffset;
  } else {
    // Outside, the camera rides 2.05 above the midpoint but looks at 2.05 / 1.35, about 1.52 above
    // it, and so tilts slightly down.
    Offset = kOutsideOffset;
    lookFactor = kOutsideLookFactor;
  }

  if (!AdjustCamBool) {
    cam.LookAt(MiddlePoint + eng::Vec3{0, Offset.y / lookFactor, 0});
    cam.SetPosition(eng::SmoothDamp(cam.position(), Target(), velocity, kFollowTime, dt));
  }
  if (AdjustCamBool) {
    cam.LookAt(MiddlePoint + eng::Vec3{0, Offset.y / kAdjustLookFactor, 0});
    cam.SetPosition(eng::SmoothDamp(cam.position(), Target(), velocity, kAdjustFollowTime, dt));
    CamAdjustingF += dt;
    // The timer sums frame times, so the quicker 0.3 s follow ends on the first frame beyond 1.5
    // s.
    if (CamAdjustingF > kAdjustSeconds) {
      AdjustCamBool = false;
      CamAdjustingF = 0;
    }
  }

  // Back to the ring offset before the marker moves: CamPOS follows the place for inside the ring
  // even while the camera is outside, and a knock-down starting next frame finds this offset too.
  Offset = AdjustOffset;
  if (CamPOS) {
    eng::Transform& marker = CamPOS->transform();
    marker.SetPosition(eng::SmoothDamp(marker.position(), Target(), velocity2, kAdjustFollowTime, dt));
  }
}

void CameraScript::CameraAngleFunc(float anglevalue) {
  // Maps 0..1 to 0..180 degrees; 0.21 becomes 37.8.
  CameraAngle = anglevalue * 180.0f;
  eng::Log::Info("Camera angle " + std::to_string(anglevalue));
}

void CameraScript::CameraDistance(float anglevalue) {
  distance = 2.0f * anglevalue + 1.7f;
  eng::Log::Info("Camera distance " + std::to_string(anglevalue));
}

void CameraScript::CameraHeightFunc(float heightValue) {
  // The floor of 1.25 takes over for slider values below 0.25; 0.5 gives 2.5.
  Offset = {0, std::max(5.0f * heightValue, 1.25f), 0};
  eng::Log::Info("Camera height " + std::to_string(heightValue));
}

// Varies the ground view by up to 0.3 on each offset axis and on the middle distance, and by up to
// 15 degrees on the angle (300 / 20).
void CameraScript::RandomCamMovementGround() {
  const int a = eng::Random::Range(-300, 300);
  const int b = eng::Random::Range(-300, 300);
  const int c = eng::Random::Range(-300, 300);
  const int d = eng::Random::Range(-300, 300);
  const int e = eng::Random::Range(-300, 300);
  RandomOffset = eng::Vec3{static_cast<float>(a), static_cast<float>(c), static_cast<float>(b)} / 1000.0f;
  Ground_Offset = StartGround__Offset + RandomOffset;
  DistanceCamMid = StartDistanceCamMid + static_cast<float>(d) / 1000.0f;
  GroundAngle = StartGroundAngle + static_cast<float>(e) / 20.0f;
}

void CameraScript::AddExtraMovment() {}

void CameraScript::GroundTONormal_Cam() {
  // Starting from zero gives a repeated call the full re-settling time again.
  CamAdjustingF = 0;
  AdjustCamBool = true;
}

void CameraScript::StartSingleShake() {
  if (CamShakeAnimator) CamShakeAnimator->SetTrigger("CamShake");
}

MMA_REGISTER_COMPONENT(CameraScript) {
  b.Field("Player1", &CameraScript::Player1)
      .Field("Player2", &CameraScript::Player2)
      .Field("Offset", &CameraScript::Offset)
      .Field("distance", &CameraScript::distance)
      .Field("CameraAngle", &CameraScript::CameraAngle)
      .Field("HeadPlayer1", &CameraScript::HeadPlayer1)
      .Field("HeadPlayer2", &CameraScript::HeadPlayer2)
      .Field("CamPOS", &CameraScript::CamPOS)
      .Field("AdjustOffset", &CameraScript::AdjustOffset)
      .Field("Player1WinsBool", &CameraScript::Player1WinsBool)
      .Field("KnockDownBool", &CameraScript::KnockDownBool)
      .Field("velocity", &CameraScript::velocity)
      .Field("velocity2", &CameraScript::velocity2)
      .Field("MiddlePoint", &CameraScript::MiddlePoint)
      .Field("GroundBool", &CameraScript::GroundBool)
      .Field("Player1TopBool", &CameraScript::Player1TopBool)
      .Field("MiddelPointsOnce", &CameraScript::MiddelPointsOnce)
      .Field("RotateCamBool", &CameraScript::RotateCamBool)
      .Field("dir1", &CameraScript::dir1)
      .Field("doItOnce", &CameraScript::doItOnce)
      .Field("CamRotatePlayer1", &CameraScript::CamRotatePlayer1)
      .Field("CamRotatePlayer2", &CameraScript::CamRotatePlayer2)
      .Field("DistanceCamMid", &CameraScript::DistanceCamMid)
      .Field("Ground_Offset", &CameraScript::Ground_Offset)
      .Field("GroundAngle", &CameraScript::GroundAngle)
      .Field("StartDistanceCamMid", &CameraScript::StartDistanceCamMid)
      .Field("StartGround__Offset", &CameraScript::StartGround__Offset)
      .Field("StartGroundAngle", &CameraScript::StartGroundAngle)
      .Field("Armbar_Cam_Bool", &CameraScript::Armbar_Cam_Bool)
      .Field("Guitine_Cam_Bool", &CameraScript::Guitine_Cam_Bool)
      .Field("Knee_Bar_Cam_Bool", &CameraScript::Knee_Bar_Cam_Bool)
      .Field("RandomOffset", &CameraScript::RandomOffset)
      .Field("AdjustCamBool", &CameraScript::AdjustCamBool)
      .Field("CamAdjustingF", &CameraScript::CamAdjustingF)
      .Field("CamShakeAnimator", &CameraScript::CamShakeAnimator)
      .Field("Inside", &CameraScript::Inside);
  b.Method("CameraAngleFunc", &CameraScript::CameraAngleFunc)
      .Method("CameraDistance", &CameraScript::CameraDistance)
      .Method("CameraHeightFunc", &CameraScript::CameraHeightFunc)
      .Method("RandomCamMovementGround", &CameraScript::RandomCamMovementGround)
      .Method("AddExtraMovment", &CameraScript::AddExtraMovment)
      .Method("GroundTONormal_Cam", &CameraScript::GroundTONormal_Cam)
      .Method("StartSingleShake", &CameraScript::StartSingleShake);
}

}  // namespace mma
