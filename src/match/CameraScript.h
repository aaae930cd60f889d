#pragma once
// The main fight camera. It rides a line through the fighters' midpoint, behind the player's
// fighter, turned by the camera-angle setting, at a distance that follows their separation; it
// climbs when it leaves the ring, re-settles for 1.5 s after a ground phase, swings to the side
// during the player's critical or rage state, watches the downed fighter's head during a knock-down
// (from far enough back to see the other fighter too) and rolls about its view axis for the knock-out ending. Other components steer it through its
// flags only; it clears none of them but its own re-adjustment flag.
#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Animator;
}

namespace mma {

// The camera's rules as plain functions, so tests can put cases to them.
namespace fight_camera {
inline constexpr float kOpeningMinDistance = 2.0344005f;
inline constexpr float kMinDistance = 1.650344f;
inline constexpr float kMaxDistance = 4.0f;
inline constexpr float kRingBound = 4.151f;
inline constexpr float kSideViewAngle = 110.0f;
inline constexpr eng::Vec3 kOutsideOffset{0, 2.05f, 0};
inline constexpr float kOutsideLookFactor = 1.35f;
inline constexpr float kAdjustLookFactor = 1.15f;
inline constexpr float kFollowTime = 0.45f;
inline constexpr float kAdjustFollowTime = 0.3f;
inline constexpr float kAdjustSeconds = 1.5f;
// The steepest look down at a downed fighter's head; steeper, the frame holds little but the floor.
inline constexpr float kKnockDownMaxPitch = 20.0f;

// The follow distance for a separation of the fighters.
float FollowDistance(float separation);
// The distance of the first placement, which never comes closer than the opening minimum.
float OpeningDistance(float separation);
// Whether a camera position is inside the ring bound (the bound itself counts as inside).
bool InsideRing(const eng::Vec3& cameraPosition);
// Turns a direction about the vertical; a positive angle turns clockwise seen from above.
eng::Vec3 TurnAboutVertical(const eng::Vec3& direction, float degrees);
// The camera place for watching a downed fighter's `head`: `camera` itself, or, where it would look
// down more steeply than kKnockDownMaxPitch, the place pulled back level along `back` (the ride
// line, away from the fighters) until it does not.
eng::Vec3 KnockDownViewPosition(const eng::Vec3& camera, const eng::Vec3& head, const eng::Vec3& back);
}  // namespace fight_camera

class CameraScript : public eng::Component {
  MMA_COMPONENT(CameraScript)

  eng::GameObject* Player1 = nullptr;
  eng::GameObject* Player2 = nullptr;
  eng::Vec3 Offset{};
  float distance = 0;
  float CameraAngle = 0;  // degrees; the fight settings' slider writes 0 to 180
  eng::GameObject* HeadPlayer1 = nullptr;
  eng::GameObject* HeadPlayer2 = nullptr;
  eng::GameObject* CamPOS = nullptr;
  eng::Vec3 AdjustOffset{};
  bool Player1WinsBool = false;  // knock-down view: watch fighter 1's head when set
  bool KnockDownBool = false;
  eng::Vec3 velocity{};
  eng::Vec3 velocity2{};
  eng::Vec3 MiddlePoint{};
  bool GroundBool = false;
  bool Player1TopBool = false;
  bool MiddelPointsOnce = false;
  bool RotateCamBool = false;
  eng::Vec3 dir1{};
  bool doItOnce = false;
  bool CamRotatePlayer1 = false;
  bool CamRotatePlayer2 = false;  // kept for the opponent's states; it does not turn the view
  float DistanceCamMid = 0;
  eng::Vec3 Ground_Offset{};
  float GroundAngle = 0;
  float StartDistanceCamMid = 0;
  eng::Vec3 StartGround__Offset{};
  float StartGroundAngle = 0;
  bool Armbar_Cam_Bool = false;
  bool Guitine_Cam_Bool = false;
  bool Knee_Bar_Cam_Bool = false;
  eng::Vec3 RandomOffset{};
  bool AdjustCamBool = false;
  float CamAdjustingF = 0;
  eng::Animator* CamShakeAnimator = nullptr;
  bool Inside = false;

  void Start() override;
  void LateUpdate() override;

  // Settings sliders (0..1).
  void CameraAngleFunc(float anglevalue);
  void CameraDistance(float anglevalue);
  void CameraHeightFunc(float heightValue);
  void RandomCamMovementGround();
  void AddExtraMovment();
  void GroundTONormal_Cam();
  void StartSingleShake();

 private:
  eng::Vec3 Target() const;
};

}  // namespace mma
