/*
 * Sorts a backup by its first token: the versioned layout goes to backup::CheckBackup, anything
 * else is split by Tokens and checked string by string. The checks run in the order GameProgress,
 * Fighters, Others and stop at the first error, whose text is the result. One token vector serves
 * all three strings in turn.
 */
#include "online/wire/BackupShape.h"

#include <vector>

#include "online/BackupFormat.h"
#include "online/wire/AccountRules.h"

namespace online::wire {

namespace {

// The tokens of a string, or an error when it is out of bounds.
std::string Tokens(std::string_view name, std::string_view s, std::vector<std::string_view>& out) {
  if (s.size() > kMaxBackupBytes) return std::string(name) + " is too long";
  if (!IsCleanText(s)) return std::string(name) + " holds control characters or broken UTF-8";
  // A closing "/" adds no empty token, but a doubled one does: "a/b/" gives a and b, "a//b" gives
  // a, an empty token and b.
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t end = s.find('/', start);
    if (end == std::string_view::npos) end = s.size();
    out.push_back(s.substr(start, end - start));
    // Tested inside the loop, so a string of mere slashes cannot grow the vector far past the
    // limit.
    if (out.size() > kMaxBackupTokens) return std::string(name) + " has too many tokens";
    start = end + 1;
  }
  return {};
}

bool IsWholeNumber(std::string_view s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  // Bounds the digits, with the sign already removed; a lone "-" is empty by now and fails.
  if (s.empty() || s.size() > 10) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string CheckBackupShape(std::string_view gameProgress, std::string_view fighters, std::string_view others) {
  // The versioned layout the game writes is checked by the game's own reader, whole.
  if (gameProgress.substr(0, backup::kVersionToken.size() + 1) == std::string(backup::kVersionToken) + "/") {
    if (!IsCleanText(gameProgress) || !IsCleanText(fighters) || !IsCleanText(others))
      return "a backup string holds control characters or broken UTF-8";
    return backup::CheckBackup(gameProgress, fighters, others);
  }
  std::vector<std::string_view> tokens;
  if (std::string e = Tokens("GameProgress", gameProgress, tokens); !e.empty()) return e;
  // GameProgress may not be empty. That is tested first because back() needs at least one
  // character.
  if (tokens.empty() || tokens.front() != "_SKINS" || gameProgress.back() != '/')
    return "GameProgress does not start with the skins list";

  // Tokens appends to the vector, so it has to be emptied before each further string.
  tokens.clear();
  if (std::string e = Tokens("Fighters", fighters, tokens); !e.empty()) return e;
  // The last record's style list may lack its closing "/", so only the opening marker is checked.
  if (!tokens.empty() && tokens.front() != "_FIGHTER") return "Fighters does not start with a fighter record";

  tokens.clear();
  if (std::string e = Tokens("Others", others, tokens); !e.empty()) return e;
  if (!others.empty() && others.back() != '/') return "Others does not end with a separator";
  // An even count also makes tokens[i + 1] below a valid index. An empty Others passes with no
  // pairs.
  if (tokens.size() % 2 != 0) return "Others is not made of key/level pairs";
  for (std::size_t i = 0; i < tokens.size(); i += 2) {
    if (tokens[i].find(".txt?tag=") == std::string_view::npos) return "Others has a key that names no move";
    if (!IsWholeNumber(tokens[i + 1])) return "Others has a level that is not a whole number";
  }
  return {};
}

}  // namespace online::wire
