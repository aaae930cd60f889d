/*
 * Stages a search on a timer: a random wait, the found label, then the generator.
 */
#include "online/FakeMultiplayer.h"

#include "online/UploadDBMultiplayer.h"
#include "platform/GameObject.h"
#include "platform/Random.h"

void FakeMultiplayer::Awake() {
  // Drawn before the routine starts, because its first wait reads this value. A draw of 4 s
  // enables the generator after 7 s.
  GetTime = eng::Random::Range(1.0f, 10.0f);
  StartRoutine("DelaySearching", DelaySearching());
}

eng::Routine FakeMultiplayer::DelaySearching() {
  co_await eng::Wait::Seconds(GetTime);
  if (opponentFoundText) opponentFoundText->SetActive(true);
  co_await eng::Wait::Seconds(3.0f);
  if (auto* generator = GetComponent<UploadDBMultiplayer>()) generator->SetEnabled(true);
}

MMA_REGISTER_COMPONENT(FakeMultiplayer) {
  b.Field("opponentFoundText", &FakeMultiplayer::opponentFoundText).Field("GetTime", &FakeMultiplayer::GetTime);
}
