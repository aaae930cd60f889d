#pragma once
// The game mode: one string under "Current_GameMode.txt?tag=Name", written by the scene switcher
// before a mode screen or a fight and read again by every scene that depends on it.
#include <string>
#include <string_view>

namespace game_mode {

inline constexpr const char* kFile = "Current_GameMode.txt";
inline constexpr const char* kEntry = "Current_GameMode.txt?tag=Name";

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

}  // namespace game_mode
