#pragma once
// On a fighter's animated model: handlers of animation events in the knock-out and celebration
// clips. Rotation_TO_Fix sets the body's tilt and height in the knock-out poses that need it;
// RipOffShirt tears the shirt off in a celebration. "The fighter" is the object above (or at) this
// one that carries the LookAtScript, else this object.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace mma {

// The pose of a knock-out clip: Euler x and z in degrees and, when set, the height.
struct KnockOutPose {
  float eulerX = 0;
  float eulerZ = 0;
  std::optional<float> height;
};
// The pose for a clip name; none for a clip that needs no fix.
std::optional<KnockOutPose> KnockOutPoseFor(std::string_view clip);

class FixRotationOnKeyFrame : public eng::Component {
  MMA_COMPONENT(FixRotationOnKeyFrame)

  eng::GameObject* T_Shirt = nullptr;  // the ripped shirt, found when it is torn off
  eng::GameObject* ScreamSoundGO = nullptr;

  void Rotation_TO_Fix(const std::string& AnimationString);
  void RipOffShirt();

 private:
  eng::GameObject* Fighter() const;
};

}  // namespace mma
