#pragma once
// A trigger cube over one of the referee's path points: `blocked` while something stands in it.
// The four corner cubes also refresh the referee's free points 0.1 s after each entry and exit.
// The referee's own colliders do not block its paths.
#include <string_view>

#include "platform/Component.h"

namespace eng {
class Collider;
}

namespace mma {

class Wonder;

// The corner cubes by name: "Cube 0 (1)", "Cube (1) (2)", "Cube (2) (3)", "Cube (3) 0".
bool IsCornerCube(std::string_view name);

class BlockAIPath : public eng::Component {
  MMA_COMPONENT(BlockAIPath)

  Wonder* refAI_WonderS = nullptr;
  bool blocked = false;

  void OnEnable() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  eng::Routine ResetBlocked(float seconds);

 private:
  bool IsReferee(const eng::Collider& other) const;
  void Contact(const eng::Collider& other, bool entered);
};

}  // namespace mma
