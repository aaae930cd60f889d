#pragma once
// One whole fight headless, the runner's default job: readies the stores for the chosen mode and
// fighters, opens "MMA_GameScene", lets the autoplayer (or a touch script) play the player's side
// and runs the frames until the results board has been left or shown long enough.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/DumpSetup.h"

namespace eng {
class World;
}

namespace app {

struct FightChoice {
  SetupChoice setup{"QuickFight", "Dummy_LW", "Tutorial_Player", std::nullopt, 1};  // an even pair
  bool autoplayer = true;    // off when a touch script plays the player's side
  float skill = 0.5f;        // the autoplayer's, 0 to 1
  double maxSeconds = 3600;  // of game time; a fight that runs longer is cut off
};

struct FightOutcome {
  bool ended = false;       // the fight reached its end (a knock-out, a submission, the decision)
  bool boardShown = false;  // the results board was shown
  int winner = 0;           // 1 or 2 once ended
  std::string ending;       // "knock-out", "technical knock-out", "submission", "decision", ...
  int rounds = 0;           // the round the fight ended in
  int knockDowns[2] = {0, 0};
  std::string board;       // the board's figures, as the report prints them
  double gameSeconds = 0;  // unscaled game time run
  long frames = 0;
  std::string error;  // why the fight could not start: a missing scene or fighter
};

// The fight's state in one line: both fighters' places, facing, life, stamina and meters, and the
// clock, with a hash of those numbers' bits to compare runs at a glance.
std::string StateDigest(eng::World& world);

// Plays the fight in `world` (made with the seed; a touch script, if any, already loaded). The
// report goes to `report`; with `digest`, a state digest is written there every second of game time.
FightOutcome PlayFight(eng::World& world, const FightChoice& choice, std::ostream& report, std::ostream* digest);

}  // namespace app
