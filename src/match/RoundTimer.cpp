#include "match/RoundTimer.h"

#include <cmath>
#include <cstdio>

#include "fighters/AICombat.h"
#include "fighters/GameKeys.h"
#include "match/Sounds.h"
#include "match/StartScript.h"
#include "match/WinningByPoints.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace save = mma::keys::save;

namespace mma {

namespace {

constexpr float kLaterRoundSpeed = 3.8f;
constexpr float kLaterRoundSpeedOnline = 3.2f;
constexpr float kMinuteWrap = 0.49f;         // below this the displayed minute is over
constexpr float kShortSecondsBelow = 9.49f;  // from here the text is rewritten every frame
constexpr float kLastSeconds = 10.0f;        // the last displayed seconds run in real time
constexpr float kClinchFloor = 0.05f;

}  // namespace

float ClinchSlowDownFactor(float timer) {
  const float factor = (timer - kMinuteWrap) * 0.125f;
  // A clinch starting right on the wrap would give exactly 0 and freeze the clock.
  return factor > 0 ? factor : kClinchFloor;
}

const char* FormatRoundClock(int minutes, float timer, char* out, int size) {
  long seconds = std::isfinite(timer) ? std::lround(timer) : 0;
  if (seconds < 0) seconds = 0;
  // Just after the minute wraps the seconds counter stands at 60 and rounds to it: that is the
  // whole minute above, as a clock reads it.
  if (seconds >= 60) {
    minutes += static_cast<int>(seconds / 60);
    seconds %= 60;
  }
  std::snprintf(out, static_cast<size_t>(size), "%d:%02ld", minutes, seconds);
  return out;
}

MMA_REGISTER_COMPONENT(RoundTimer) {
  b.Field("RoundTimerText", &RoundTimer::RoundTimerText)
      .Field("RoundsText", &RoundTimer::RoundsText)
      .Field("GameLogicGO", &RoundTimer::GameLogicGO)
      .Field("SpeedTime", &RoundTimer::SpeedTime)
      .Field("timer", &RoundTimer::timer)
      .Field("TimeInt", &RoundTimer::TimeInt)
      .Field("RoundsInt1", &RoundTimer::RoundsInt1)
      .Field("SoundsGO", &RoundTimer::SoundsGO)
      .Field("aiscript", &RoundTimer::aiscript)
      .Field("multiplayer", &RoundTimer::multiplayer);
  b.Method("ResetTimer", &RoundTimer::ResetTimer).Method("SlowDownClinch", &RoundTimer::SlowDownClinch);
}

void RoundTimer::Start() {
  RoundsInt1 = 1;
  ShowClock("3:00");
  slowdownspeed = 1;
  multiplayer = eng::SaveFiles::LoadString(save::GameModeName) == "Multiplayer";
}

void RoundTimer::ShowClock(const char* text) const {
  if (RoundTimerText) RoundTimerText->text = text;
}

void RoundTimer::Update() {
  const float dt = eng::Time::deltaTime();
  runSeconds_ += dt;
  timer -= dt * SpeedTime * slowdownspeed;

  if (timer < kShortSecondsBelow) {
    ShowClock(FormatRoundClock(TimeInt, timer, clockText_, sizeof clockText_));
    if (TimeInt <= 0 && aiscript) aiscript->NotCloseToTheEndOfTheRound = true;
  } else {
    if (aiscript) aiscript->NotCloseToTheEndOfTheRound = false;
    const int whole = static_cast<int>(timer);
    if (whole != oldtime) {
      ShowClock(FormatRoundClock(TimeInt, timer, clockText_, sizeof clockText_));
      oldtime = whole;
    }
  }

  if (timer < kMinuteWrap) {
    timer = 60;
    --TimeInt;
  } else if (TimeInt == 0 && timer < kLastSeconds && !PlaySoundOnce) {
    PlaySoundOnce = true;
    SpeedTime = 1;
    Sounds* sounds = SoundsGO ? SoundsGO->GetComponent<Sounds>() : nullptr;
    if (sounds && !(sounds->comSource && sounds->comSource->isPlaying())) sounds->TenSecondsComFunc();
  }

  // The round ends once the last minute has run out. A frame long enough to jump over the last ten
  // seconds (the options panel's round-ending button at a low frame rate) never starts them; such a
  // round ends as well instead of counting minutes below zero for ever.
  if (TimeInt < 0) EndOfRound();
}

void RoundTimer::EndOfRound() {
  slowdownspeed = 1;
  ++RoundsInt1;
  char line[96];
  std::snprintf(line, sizeof line, "Round %d over: three displayed minutes in %.2f s", RoundsInt1 - 1, runSeconds_);
  eng::Log::Info(line);
  runSeconds_ = 0;
  eng::GameObject* logic = GameLogicGO ? GameLogicGO : gameObject();
  if (RoundsInt1 > LastRound()) {
    WinningByPoints* decision = logic->GetComponent<WinningByPoints>();
    if (!decision) decision = GetComponent<WinningByPoints>();
    if (decision) decision->WinPoints();
    return;
  }
  if (RoundsText) {
    std::snprintf(line, sizeof line, "%d", RoundsInt1);
    RoundsText->text = line;
  }
  if (auto* director = logic->GetComponent<StartScript>()) director->NextRound();
  timer = 0;
  TimeInt = 3;
  ShowClock("3:00");
  PlaySoundOnce = false;
  SpeedTime = multiplayer ? kLaterRoundSpeedOnline : kLaterRoundSpeed;
  SetEnabled(false);
}

void RoundTimer::ResetTimer() {
  timer = 0;
  TimeInt = 3;
}

void RoundTimer::SlowDownClinch() {
  if (timer <= kShortSecondsBelow && TimeInt == 0) slowdownspeed = ClinchSlowDownFactor(timer);
}

}  // namespace mma
