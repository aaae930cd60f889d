#include "modes/GameMode.h"

#include "platform/SaveStore.h"

namespace game_mode {

bool Exists() { return eng::SaveFiles::Exists(kEntry); }
std::string Read() { return eng::SaveFiles::LoadString(kEntry); }
void Write(std::string_view mode) { eng::SaveFiles::Save(kEntry, std::string(mode)); }

bool IsChallenge(std::string_view mode) {
  return mode == kLwChallenge || mode == kMwChallenge || mode == kHwChallenge || mode == kRumbleChallenge;
}

bool IsTournament(std::string_view mode) {
  return mode == kLwTournament || mode == kMwTournament || mode == kHwTournament || mode == kRumbleTournament;
}

}  // namespace game_mode
