#include "fighters/RandomGround.h"

#include "fighters/Tackle.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace mma {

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
