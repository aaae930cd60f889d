#pragma once
// Shows the ground-fight button at random moments: every Interval seconds one draw, which shows the
// button with a chance of (RandomRangePercentage - 1) / 99. It never hides the button.
#include "platform/Component.h"

namespace mma {

// Whether the button shows for a draw r (1000..99999) at a percentage: percentage > r / 1000.
bool RandomGroundShows(float percentage, int draw);

class RandomGround : public eng::Component {
  MMA_COMPONENT(RandomGround)

  float RandomTimer = 0;            // seconds since the last draw
  float Interval = 0;               // seconds between draws
  float RandomRangePercentage = 0;  // percent
  eng::GameObject* GroundBtnGO = nullptr;

  void Update() override;
};

}  // namespace mma
