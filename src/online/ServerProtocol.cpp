/*
 * Plain text functions for talking to the game server, with no state between calls. One group
 * builds the form fields of each request, another cuts replies that hold several JSON arrays in a
 * row, and the last masks private values before a line is logged. Both splitters rely on
 * ScanArrayEnds to find real array ends, and RedactForLog runs the masking helpers one after
 * another on a single copy of the line.
 */
#include "online/ServerProtocol.h"

#include <array>
#include <cctype>

namespace online {

namespace {

constexpr std::string_view kHidden = "[hidden]";

std::string Int(std::int32_t v) { return std::to_string(v); }

// Walks a reply's text, tracking JSON strings and bracket depth, and calls `atClose(i)` for each "]"
// at index i that ends an array at the top (or stands alone at depth 0).
template <class OnClose>
void ScanArrayEnds(std::string_view text, OnClose atClose) {
  // Braces and brackets share one counter. In {"a":[1]} the "]" only brings it from 2 to 1, so
  // that inner array is not reported.
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Brackets inside a string are text and must not change the depth. The character after a
    // backslash is skipped, so an escaped quote does not end the string.
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{': ++depth; break;
      case '}':
        if (depth > 0) --depth;
        break;
      case ']':
        // Held at 0 so that a stray closer cannot push the depth negative and hide the array ends
        // that follow.
        if (depth > 0) --depth;
        if (depth == 0) atClose(i);
        break;
      default: break;
    }
  }
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsMailChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}

void ReplaceAll(std::string& s, std::string_view what) {
  // An empty text matches at every position, and the loop would go on inserting masks without end.
  if (what.empty()) return;
  // The search resumes behind the inserted mask; otherwise a known text such as "hidden" would be
  // found inside it again and again.
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + kHidden.size()))
    s.replace(at, what.size(), kHidden);
}

// `name=value` in a form body (name at the start or after "&"): the value up to the next "&".
void MaskFormField(std::string& s, std::string_view name) {
  const std::string key = std::string(name) + "=";
  for (std::size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + 1)) {
    // The name has to start a field, so "email=" inside "myemail=" is passed over. A space or "?"
    // also counts as a start, for bodies and queries quoted within a log line.
    if (at > 0 && s[at - 1] != '&' && s[at - 1] != ' ' && s[at - 1] != '?') continue;
    const std::size_t begin = at + key.size();
    std::size_t end = s.find_first_of("& ", begin);
    if (end == std::string::npos) end = s.size();
    // "DeviceID=abc&value=ALL" becomes "DeviceID=[hidden]&value=ALL"; an empty value is left as it
    // is.
    if (end > begin) s.replace(begin, end - begin, kHidden);
  }
}

// "name": "value" in JSON: the string's content, escapes included.
void MaskJsonField(std::string& s, std::string_view name) {
  // The quotes belong to the search key, so a longer name that merely ends in this one does not
  // match.
  const std::string key = "\"" + std::string(name) + "\"";
  for (std::size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + 1)) {
    std::size_t i = at + key.size();
    while (i < s.size() && s[i] == ' ') ++i;
    // Without a colon the match is not a field name but, for instance, a value with the same text.
    if (i >= s.size() || s[i] != ':') continue;
    ++i;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i >= s.size() || s[i] != '"') continue;
    const std::size_t begin = i + 1;
    std::size_t end = begin;
    // An escaped quote is part of the value. If the closing quote is missing, as in a shortened
    // line, everything to the end is masked.
    for (bool esc = false; end < s.size(); ++end) {
      if (esc) {
        esc = false;
      } else if (s[end] == '\\') {
        esc = true;
      } else if (s[end] == '"') {
        break;
      }
    }
    s.replace(begin, end - begin, kHidden);
  }
}

void MaskMailAddresses(std::string& s) {
  for (std::size_t at = s.find('@'); at != std::string::npos; at = s.find('@', at + 1)) {
    std::size_t begin = at;
    while (begin > 0 && IsMailChar(s[begin - 1])) --begin;
    std::size_t end = at + 1;
    while (end < s.size() && IsMailChar(s[end])) ++end;
    // Needs at least one mail character on each side, so a lone "@" stays.
    if (begin == at || end == at + 1) continue;
    s.replace(begin, end - begin, kHidden);
    // Puts the position on the mask's last character so that the search continues right after it:
    // for "ab@cd" at the start of the line, at becomes 7 and the next search begins at 8.
    at = begin + kHidden.size() - 1;
  }
}

void MaskHexRuns(std::string& s) {
  constexpr std::size_t kMinRun = 16;
  for (std::size_t i = 0; i < s.size();) {
    if (!IsHex(s[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < s.size() && IsHex(s[end])) ++end;
    // Plain decimal digits count as hex too, so a 16-digit number is hidden while one of 15 digits
    // stays readable.
    if (end - i >= kMinRun) {
      s.replace(i, end - i, kHidden);
      i += kHidden.size();
    } else {
      i = end;
    }
  }
}

}  // namespace

std::string EndpointPath(std::string_view name) { return "/boxing/" + std::string(name) + ".php"; }

// IsMarker wants the marker to be the entire reply, HasMarker finds it anywhere; a trailing line
// break defeats the first but not the second.
bool IsMarker(std::string_view reply, std::string_view marker) { return reply == marker; }
bool HasMarker(std::string_view reply, std::string_view marker) { return reply.find(marker) != std::string_view::npos; }

// The device travels as "DeviceID" here and in UploadForm, and as "boxing_device_id" in the other
// forms that carry it. RedactForLog masks by these names, so a form that introduces a new one
// needs it added there.
FormFields GetForm(std::string_view device) { return {{"DeviceID", std::string(device)}, {"value", "ALL"}}; }

FormFields UploadForm(std::string_view device, std::string_view gameProgress, std::string_view fighters,
                      std::string_view others) {
  return {{"DeviceID", std::string(device)},
          {"GameProgress", std::string(gameProgress)},
          {"Fighters", std::string(fighters)},
          {"Others", std::string(others)}};
}

FormFields DeveloperForm(std::string_view device) { return {{"boxing_device_id", std::string(device)}}; }
FormFields AffiliateForm(std::string_view device) { return DeveloperForm(device); }

FormFields VersionForm(std::string_view device) {
  return {{"boxing_device_id", std::string(device)}, {"type", "game_version"}};
}

FormFields LoginForm(std::string_view device) { return {{"boxing_device_id", std::string(device)}, {"login", "login"}}; }

FormFields RegistrationForm(std::string_view device, std::string_view username, std::string_view email) {
  return {{"boxing_device_id", std::string(device)},
          {"username", std::string(username)},
          {"email", std::string(email)},
          {"registration", "registration"}};
}

FormFields UpdateUserForm(std::string_view device, ProfileEdit edit, std::string_view value) {
  // Indexed by the numeric value of ProfileEdit, so the order here has to match the enum, and an
  // added enumerator needs an entry of its own.
  static constexpr std::array<const char*, 3> kNames = {"username", "email", "fighter_name"};
  return {{"boxing_device_id", std::string(device)}, {kNames[static_cast<std::size_t>(edit)], std::string(value)}};
}

FormFields RewardsForm(std::string_view device, std::string_view ladder) {
  return {{"boxing_device_id", std::string(device)}, {"ladder", std::string(ladder)}};
}

FormFields ClaimForm(std::string_view device, std::span<const std::int32_t> rewardIds) {
  return {{"boxing_device_id", std::string(device)}, {"reward_ids", RewardIds(rewardIds)}};
}

FormFields LadderForm(std::string_view username, std::string_view ladder) {
  return {{"username", std::string(username)}, {"ladder", std::string(ladder)}};
}

FormFields AllTimeLadderForm(std::string_view username) { return {{"username", std::string(username)}}; }

FormFields ClashAccountForm(std::int32_t userId, std::string_view device) {
  return {{"mpb_user_id", Int(userId)}, {"boxing_device_id", std::string(device)}};
}

FormFields FightForm(std::int32_t userId, int fightStatus, int mxp, std::string_view device) {
  return {{"mpb_user_id", Int(userId)},
          {"fight_status", Int(fightStatus)},
          {"mxp", Int(mxp)},
          {"boxing_device_id", std::string(device)}};
}

FormFields BeltFightForm(std::int32_t userId, std::string_view device) {
  return {{"mpb_user_id", Int(userId)}, {"belt_fight", "1"}, {"boxing_device_id", std::string(device)}};
}

FormFields ClashFightForm(std::int32_t userId, bool won, std::string_view category, std::string_view device) {
  return {{"mpb_user_id", Int(userId)},
          {"fight_status", won ? "1" : "0"},
          {"category", std::string(category)},
          {"boxing_device_id", std::string(device)}};
}

std::string RewardIds(std::span<const std::int32_t> ids) {
  std::string out;
  // Each id is followed by a comma, the last one included: 4 and 7 give "4,7,", and no ids give an
  // empty string.
  for (const std::int32_t id : ids) out += Int(id) + ",";
  return out;
}

std::vector<std::string> SplitClosingBracket(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  ScanArrayEnds(text, [&](std::size_t close) {
    pieces.emplace_back(text.substr(start, close + 1 - start));
    start = close + 1;
  });
  // The remainder always becomes a last piece with "]" added, even when nothing is left. "[1][2]"
  // therefore gives "[1]", "[2]" and "]", one piece more than there are arrays.
  pieces.push_back(std::string(text.substr(start)) + "]");
  return pieces;
}

std::vector<std::string> SplitBracketPair(std::string_view text) {
  // Cut points: the "]" of each "][" between two arrays; a piece runs from after one cut's "[" to
  // before the next cut's "]".
  std::vector<std::string_view> raw;
  std::size_t start = 0;
  ScanArrayEnds(text, [&](std::size_t close) {
    // Only a "]" directly followed by "[" is a cut; with a space between them the arrays stay in
    // one piece.
    if (close + 1 < text.size() && text[close + 1] == '[') {
      raw.push_back(text.substr(start, close - start));
      start = close + 2;
    }
  });
  // "[1][2][3]" is now held as "[1", "2" and "3]"; the loop at the end puts back the brackets the
  // cuts removed.
  raw.push_back(text.substr(start));
  std::vector<std::string_view> kept;
  // An empty array between two others leaves an empty piece and disappears: "[1][][2]" gives "[1]"
  // and "[2]".
  for (const std::string_view p : raw)
    if (!p.empty()) kept.push_back(p);
  std::vector<std::string> pieces;
  // Nothing was cut, so the text goes back unchanged, whether it is an array or not. An empty text
  // has no kept piece and gives an empty result.
  if (kept.size() == 1 && raw.size() == 1) {
    pieces.emplace_back(kept.front());
    return pieces;
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const bool first = i == 0;
    const bool last = i + 1 == kept.size();
    std::string piece(kept[i]);
    if (first) {
      piece += "]";
    } else if (last) {
      piece.insert(0, "[");
    } else {
      piece = "[" + piece + "]";
    }
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "::1") return true;
  // The prefix alone is not enough, since a host name may begin with "127." too; the loop below
  // accepts digits and dots only.
  if (!host.starts_with("127.")) return false;
  // A dotted IPv4 literal: four parts of 1 to 3 digits.
  int parts = 0;
  std::size_t digits = 0;
  for (const char c : host) {
    if (c == '.') {
      if (digits == 0) return false;
      ++parts;
      digits = 0;
    } else if (c >= '0' && c <= '9' && digits < 3) {
      ++digits;
    } else {
      return false;
    }
  }
  // The last part has no dot after it and is checked here: "127.0.1" fails with two dots,
  // "127.0.0." with no digits at the end.
  return parts == 3 && digits > 0;
}

std::string RedactForLog(std::string_view line, std::span<const std::string> known) {
  std::string s(line);
  // Known values go first, while they are still whole. If the hex pass ran earlier it could
  // replace part of one, and the rest would no longer be found.
  for (const std::string& secret : known) ReplaceAll(s, secret);
  // Each name is masked in both shapes, because a line may quote a form body or a JSON text.
  for (const std::string_view name : {"DeviceID", "boxing_device_id", "email", "GameProgress", "Fighters", "Others"}) {
    MaskFormField(s, name);
    MaskJsonField(s, name);
  }
  // The last two passes go by shape alone and catch mail addresses and long hex runs outside the
  // named fields.
  MaskMailAddresses(s);
  MaskHexRuns(s);
  return s;
}

}  // namespace online
