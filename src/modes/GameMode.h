#pragma once
// The game mode: one string under "Current_GameMode.txt?tag=Name", written by the scene switcher
// before a mode screen or a fight and read again by every scene that depends on it.
#include <string>
#include <string_view>

#include "fighters/GameKeys.h"

namespace game_mode {

inline constexpr const char* kFile = mma::keys::FileOf<mma::keys::save::Current_GameMode>;
inline constexpr const char* kEntry = mma::keys::Entry<mma::keys::save::Current_GameMode, "Name">;

inline constexpr const char* kCareer = "Career";
inline constexpr const char* kQuickFight = "QuickFight";
inline constexpr const char* kQuickBrawl = "QuickBrawl";
inline constexpr const char* kTraining = "Training";
inline constexpr const char* kMultiplayer = "Multiplayer";
inline constexpr const char* kCyberLeague = "CyberLeague";
inline constexpr const char* kCyberLeaguePlayOffs = "CyberLeague_PlayOffs";
inline constexpr const char* kLwChallenge = "LW_Challenge";
inline constexpr const char* kMwChallenge = "MW_Challenge";
inline constexpr const char* kHwChallenge = "HW_Challenge";
inline constexpr const char* kRumbleChallenge = "Rumble_Challenge";
inline constexpr const char* kLwTournament = "LW_Tournament";
inline constexpr const char* kMwTournament = "MW_Tournament";
inline constexpr const char* kHwTournament = "HW_Tournament";
inline constexpr const char* kRumbleTournament = "Rumble_Tournament";

bool Exists();
// The stored mode; "" when none is stored.
std::string Read();
void Write(std::string_view mode);

bool IsChallenge(std::string_view mode);
bool IsTournament(std::string_view mode);

// The weight class of a challenge or tournament mode: the long word of its fighter entries, the
// short word of its stage entry and the index of its tab icon.
struct WeightClass {
  const char* longWord;   // "Lightweight", "Middleweight", "Heavyweight", "Rumble"
  const char* shortWord;  // "LW", "MW", "HW", "Rumble"
  int tab;
};
// nullptr for the modes without a class.
const WeightClass* ClassOf(std::string_view mode);

// "MY_Challange_" or "MY_Tournament_" + the long word + ".txt?tag=" + tag; "" for other modes.
std::string ModeEntry(std::string_view mode, std::string_view tag);
// "Challenge_Stage_" or "Tournament_Stage_" + the short word + ".txt?tag=Stage"; "" for other modes.
std::string StageEntry(std::string_view mode);
// The k-th drawn opponent of a tournament (k from 1): "MY_Tournament_" + W + "_Opponents.txt?tag=Name" + k.
std::string TournamentOpponentEntry(std::string_view mode, int k);

}  // namespace game_mode
