/*
 * Merges settings from two JSON files and the environment into one text map, and keeps values set
 * by code in a second map that is searched first. The first lookup triggers the load through
 * Loaded; later ones use the maps until Reload fills the merged one again. Every value is held as
 * text, so numbers and lists are parsed at each read. A file that cannot be used costs a warning
 * at most, and the remaining layers still apply.
 */
#include "platform/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/DataFolder.h"
#include "platform/Log.h"

extern char** environ;

namespace eng {

namespace {

constexpr std::string_view kEnvPrefix = "MMA_SETTING_";
constexpr const char* kFileName = "settings.json";

using ValueMap = std::map<std::string, std::string, std::less<>>;

struct State {
  bool loaded = false;
  ValueMap values;     // files and environment, merged
  ValueMap overrides;  // Set by code
};

State& GetState() {
  static State state;
  return state;
}

// Numbers and booleans keep their JSON spelling, so 9000 becomes "9000" and true becomes "true";
// array items are converted by recursion.
std::string ToText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return {};
  if (v.is_array()) {
    std::string joined;
    for (const auto& item : v) {
      if (!joined.empty()) joined += ',';
      joined += ToText(item);
    }
    return joined;
  }
  return v.dump();
}

// A settings file larger or deeper than any real one is refused: it is read whole and walked.
constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr int kMaxDepth = 16;

// The file's bytes; none when it is absent (normal) or refused (with `why`). Only a regular file is
// read, without following a link: a FIFO or /dev/zero in its place would never end.
std::optional<std::string> ReadSettingsFile(const std::filesystem::path& path, std::string& why) {
  // O_NONBLOCK keeps the open itself from waiting on a FIFO with no writer; the type check on the
  // open descriptor then rejects it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // An absent file leaves `why` empty, which is how LoadFile knows to stay silent.
    if (errno != ENOENT) why = errno == ELOOP ? "is a symbolic link" : std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  std::string text;
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = "is not a regular file";
  } else if (static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes) {
    why = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
  } else {
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    // One read may deliver fewer bytes than asked, so the loop goes on from `done` and repeats a
    // call interrupted by a signal.
    while (done < text.size()) {
      const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    // Drops the unfilled tail if the file became shorter after its size was taken.
    text.resize(done);
  }
  ::close(fd);
  if (!why.empty()) return std::nullopt;
  return text;
}

void LoadFile(const std::filesystem::path& path, ValueMap& into) {
  std::string why;
  const std::optional<std::string> text = ReadSettingsFile(path, why);
  if (!text) {
    if (!why.empty()) Log::Warning("Settings: " + path.string() + " " + why + "; skipped, defaults in use");
    return;
  }
  bool tooDeep = false;
  const nlohmann::json::parser_callback_t limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t,
                                                                  nlohmann::json&) {
    // Once set, the flag makes the callback reject all that follows, and it lets the warning below
    // name the cause.
    if (depth > kMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  // The final false turns parse exceptions off; bad JSON comes back as a discarded value instead.
  const nlohmann::json doc = nlohmann::json::parse(*text, limitDepth, false);
  if (tooDeep || doc.is_discarded() || !doc.is_object()) {
    Log::Warning("Settings: " + path.string() + " is not a JSON object" +
                 (tooDeep ? " (nested deeper than " + std::to_string(kMaxDepth) + ")" : std::string()) +
                 "; skipped, defaults in use");
    return;
  }
  // Assignment replaces what an earlier layer stored. A null becomes empty text that still counts
  // as set, so it hides the caller's default.
  for (const auto& [name, value] : doc.items()) into[name] = ToText(value);
}

void LoadEnvironment(ValueMap& into) {
  for (char** env = environ; env && *env; ++env) {
    const std::string_view entry(*env);
    if (!entry.starts_with(kEnvPrefix)) continue;
    const std::size_t eq = entry.find('=');
    // Skips an entry with nothing between the prefix and the "=".
    if (eq == std::string_view::npos || eq == kEnvPrefix.size()) continue;
    // Cut at the first "=", so MMA_SETTING_Link=a=b stores "a=b" under "Link".
    into[std::string(entry.substr(kEnvPrefix.size(), eq - kEnvPrefix.size()))] = std::string(entry.substr(eq + 1));
  }
}

State& Loaded() {
  State& s = GetState();
  if (!s.loaded) Settings::Reload();
  return s;
}

// The pointer leads into one of the maps, so use or copy it before anything changes the settings.
const std::string* Find(std::string_view name) {
  State& s = Loaded();
  if (auto it = s.overrides.find(name); it != s.overrides.end()) return &it->second;
  if (auto it = s.values.find(name); it != s.values.end()) return &it->second;
  return nullptr;
}

}  // namespace

std::string Settings::Get(std::string_view name, std::string_view def) {
  const std::string* v = Find(name);
  return v ? *v : std::string(def);
}

int Settings::GetInt(std::string_view name, int def) {
  const std::string* v = Find(name);
  if (!v) return def;
  int out = 0;
  const char* end = v->data() + v->size();
  const auto [ptr, ec] = std::from_chars(v->data(), end, out);
  // The whole text must be consumed: "12" gives 12, while "12px" stops early and a number too big
  // for int sets an error, so both give `def`.
  return (ec == std::errc() && ptr == end && !v->empty()) ? out : def;
}

std::vector<std::string> Settings::GetList(std::string_view name) {
  std::vector<std::string> items;
  const std::string* v = Find(name);
  if (!v || v->empty()) return items;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = v->find(',', start);
    // At the last item `comma` is npos, and substr cuts the oversized length to the end of the
    // text. "a,,b" gives "a", "" and "b".
    items.push_back(v->substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return items;
}

bool Settings::Has(std::string_view name) { return Find(name) != nullptr; }

void Settings::Set(std::string_view name, std::string_view value) {
  Loaded().overrides[std::string(name)] = std::string(value);
}

void Settings::Clear(std::string_view name) {
  State& s = Loaded();
  // With the override gone, the value from the files or environment shows again.
  if (auto it = s.overrides.find(name); it != s.overrides.end()) s.overrides.erase(it);
}

void Settings::ClearOverrides() { Loaded().overrides.clear(); }

void Settings::Reload() {
  State& s = GetState();
  // Uses GetState rather than Loaded, which would call back into here while the flag is still
  // false.
  s.loaded = true;
  s.values.clear();
  // The loading order is the precedence, since each step overwrites equal names; overrides sit in
  // their own map and are not touched.
  LoadFile(DataFolder::AssetsPath() / kFileName, s.values);
  LoadFile(DataFolder::Path() / kFileName, s.values);
  LoadEnvironment(s.values);
}

}  // namespace eng
