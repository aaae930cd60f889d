#pragma once
// A bounded structural check of the three backup strings (GameProgress, Fighters, Others): slash-
// separated tokens, clean text, the opening markers in place, the move levels in key/level pairs.
// It does not restore anything; it keeps text that no restore could read out of the server's store.
// Copies in the versioned layout (online/BackupFormat.h) are read whole by the game's reader.
#include <cstddef>
#include <string>
#include <string_view>

namespace online::wire {

inline constexpr std::size_t kMaxBackupBytes = 256 * 1024;  // per string
inline constexpr std::size_t kMaxBackupTokens = 20000;      // per string

// Empty when the three strings pass; else why the first one failing does not.
std::string CheckBackupShape(std::string_view gameProgress, std::string_view fighters, std::string_view others);

}  // namespace online::wire
