#pragma once
// The runner's --dump-setup: opens the fight scene for a game mode and a pair of fighters and
// prints every fight number the set-up derived for both fighters.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

struct SetupChoice {
  std::string mode;     // written as the game mode when not empty
  std::string player1;  // the preference "Player1" when not empty
  std::string player2;  // the preference "Player2" when not empty
  std::optional<int>
      stage;  // the mode's stage key (career stage, challenge, tournament or play-off stage, online tier)
  std::uint64_t seed = 1;
};

// Writes the choice into the current stores: the game mode, the two fighters' preferences and
// the mode's stage key.
void WriteSetupChoice(const SetupChoice& choice);

// Runs the set-up on a scratch copy of the current data folder's stores, so the player's stores
// are left as they were (the set-up spends boosts and event markers), and writes the numbers as
// JSON to `out`: each fighter as the set-up left it, and the values its special abilities changed
// once the fight's first frame has run. Returns the exit code: 0, or 2 (message on `err`).
int DumpSetup(const SetupChoice& choice, std::ostream& out, std::ostream& err);

}  // namespace app
