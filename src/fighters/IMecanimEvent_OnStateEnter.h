#pragma once
// What a component next to a fighter's animator implements to hear the entry of marked states.
#include <string_view>

namespace mma {

class IMecanimEvent_OnStateEnter {
 public:
  virtual ~IMecanimEvent_OnStateEnter() = default;
  virtual void Animator_OnStateEnter(std::string_view stateName, bool resetDistance) = 0;
};

}  // namespace mma
