#pragma once
// The ladder period countdown, one per scene: the next end of the day, of the week (Sunday 00:00)
// and of the month, and every frame the time left into the countdown records of both ladder
// screens, by the ladder shown last ("!MP_LEADERBOARD"). The ends follow the ladder clock
// (online/LadderClock.h), in UTC unless useUtcTimeZone is off. When an end passes it is computed
// anew, as at start.
#include <cstdint>

#include "platform/Component.h"

class LeaderboardScript;

class CountdownTimer : public eng::Component {
  MMA_COMPONENT(CountdownTimer)

  LeaderboardScript* LS = nullptr;
  LeaderboardScript* Clash_LS = nullptr;
  bool useUtcTimeZone = true;
  bool includeEndOfDay = true, includeEndOfWeek = true, includeEndOfMonth = true;
  // Seconds since 1970 on the chosen clock.
  std::int64_t nextEndOfDay = 0, nextEndOfWeek = 0, nextEndOfMonth = 0;
  int nextWeekLeft = 0;

  void Start() override;
  void Update() override;

  void UpdateNextEndOfDay();
  void UpdateNextEndOfWeek();
  void UpdateNextEndOfMonth();
  void UpdateCountdown(std::int64_t& end, bool flag);

 private:
  std::int64_t Now() const;
  std::int64_t Today() const;
};
