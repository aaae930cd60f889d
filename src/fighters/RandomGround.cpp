/*
 * Adds up frame time and, once it passes the interval, makes one draw that may activate the button
 * object; the timer restarts from zero whether or not the draw succeeds.
 */
#include "fighters/RandomGround.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace mma {

// At percentage 50 a draw of 49999 passes (50 > 49.999) and 50000 does not.
bool RandomGroundShows(float percentage, int draw) { return percentage > static_cast<float>(draw) / 1000.0f; }

MMA_REGISTER_COMPONENT(RandomGround) {
  b.Field("RandomTimer", &RandomGround::RandomTimer)
      .Field("Interval", &RandomGround::Interval)
      .Field("RandomRangePercentage", &RandomGround::RandomRangePercentage)
      .Field("GroundBtnGO", &RandomGround::GroundBtnGO);
}

void RandomGround::Update() {
  RandomTimer += eng::Time::deltaTime();
  if (RandomTimer <= Interval) return;
  const int draw = eng::Random::Range(1000, 100000);
  if (RandomGroundShows(RandomRangePercentage, draw) && GroundBtnGO) GroundBtnGO->SetActive(true);
  RandomTimer = 0;
}

}  // namespace mma
