#pragma once
// The round clock on the fight scene's "Controller" object. A round shows three minutes counted
// down faster than real time (SpeedTime displayed seconds per real second); the last 10 displayed
// seconds run in real time, and a clinch in those seconds slows the clock so the rest of the round
// lasts 8 s. When the displayed time is up the clock ends the round through the match director, or,
// after the last round (12, or 6 online), hands over to the decision on points. The clock is
// disabled whenever the fight is frozen; the next bell enables it again.
#include "platform/Component.h"

namespace eng {
class Text;
}

namespace mma {

class AICombat;

// The clock speed factor of a clinch that starts with `timer` displayed seconds left in the last
// minute. Never 0: a factor of 0 would stop the clock for good.
float ClinchSlowDownFactor(float timer);
// The clock text for the displayed minutes and seconds, rounded to whole seconds: "2:45", "2:09";
// a counter that rounds to 60 reads as the next minute ("3:00"). Writes into `out` (at least 16
// characters) and returns it.
const char* FormatRoundClock(int minutes, float timer, char* out, int size);

class RoundTimer : public eng::Component {
  MMA_COMPONENT(RoundTimer)

  eng::Text* RoundTimerText = nullptr;
  eng::Text* RoundsText = nullptr;
  eng::GameObject* GameLogicGO = nullptr;  // carries the match director
  float SpeedTime = 0;                     // displayed seconds per real second
  float timer = 0;                         // seconds left in the current displayed minute
  int TimeInt = 3;                         // displayed minutes; -1 once the round is over
  int RoundsInt1 = 1;                      // the current round, from 1
  eng::GameObject* SoundsGO = nullptr;

 private:
  bool PlaySoundOnce = false;  // the last 10 displayed seconds have begun

 public:
  AICombat* aiscript = nullptr;
  bool multiplayer = false;

 private:
  int oldtime = 0;
  float slowdownspeed = 1;

 public:
  void Start() override;
  void Update() override;

  void ResetTimer();
  void SlowDownClinch();

  // The last round of the fight: 12, or 6 online.
  int LastRound() const { return multiplayer ? 6 : 12; }
  float slowDownFactor() const { return slowdownspeed; }
  bool lastSecondsRunning() const { return PlaySoundOnce; }

 private:
  void EndOfRound();
  void ShowClock(const char* text) const;

  char clockText_[16] = {};
  float runSeconds_ = 0;  // game time the clock has run in this round, for the log
};

}  // namespace mma
