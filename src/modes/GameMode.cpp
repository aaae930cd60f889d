/*
 * Keeps the current mode in one save entry and turns mode strings into the paths of related
 * entries. The path builders all go through ClassOf and give an empty string when it finds no
 * class, so callers must check the mode before using a path.
 */
#include "modes/GameMode.h"

#include <string>

#include "platform/SaveStore.h"

namespace game_mode {

namespace keys = mma::keys;

bool Exists() { return eng::SaveFiles::Exists(kEntry); }
std::string Read() { return eng::SaveFiles::LoadString(kEntry); }
void Write(std::string_view mode) { eng::SaveFiles::Save(kEntry, std::string(mode)); }

bool IsChallenge(std::string_view mode) {
  return mode == kLwChallenge || mode == kMwChallenge || mode == kHwChallenge || mode == kRumbleChallenge;
}

bool IsTournament(std::string_view mode) {
  return mode == kLwTournament || mode == kMwTournament || mode == kHwTournament || mode == kRumbleTournament;
}

// The table entries are static, so the returned pointer stays valid after the call.
const WeightClass* ClassOf(std::string_view mode) {
  static constexpr WeightClass kLw{"Lightweight", "LW", 0}, kMw{"Middleweight", "MW", 1},
      kHw{"Heavyweight", "HW", 2}, kRumble{"Rumble", "Rumble", 3};
  if (mode == kLwChallenge || mode == kLwTournament) return &kLw;
  if (mode == kMwChallenge || mode == kMwTournament) return &kMw;
  if (mode == kHwChallenge || mode == kHwTournament) return &kHw;
  if (mode == kRumbleChallenge || mode == kRumbleTournament) return &kRumble;
  return nullptr;
}

std::string ModeEntry(std::string_view mode, std::string_view tag) {
  const WeightClass* c = ClassOf(mode);
  if (!c) return {};
  // A mode with a class is either a challenge or a tournament, so one test picks the prefix:
  // "MW_Tournament" with "Name" gives "MY_Tournament_Middleweight.txt?tag=Name".
  return keys::Path(
      keys::Named(IsChallenge(mode) ? std::string_view(keys::save::MY_Challange_) : keys::save::MY_Tournament_,
                  c->longWord),
      tag);
}

std::string StageEntry(std::string_view mode) {
  const WeightClass* c = ClassOf(mode);
  if (!c) return {};
  return keys::Path(
      keys::Named(IsChallenge(mode) ? std::string_view(keys::save::Challenge_Stage_) : keys::save::Tournament_Stage_,
                  c->shortWord),
      "Stage");
}

std::string TournamentOpponentEntry(std::string_view mode, int k) {
  const WeightClass* c = ClassOf(mode);
  // Challenges have a class too, hence the second test. "Rumble_Tournament" with 3 ends in
  // "Rumble_Opponents.txt?tag=Name3"; k is not range-checked.
  if (!c || !IsTournament(mode)) return {};
  return keys::Path(keys::Named(keys::save::MY_Tournament_, c->longWord) + "_Opponents", "Name" + std::to_string(k));
}

}  // namespace game_mode
