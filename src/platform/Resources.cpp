/*
 * Turns resource paths into parsed JSON documents and templates, and keeps the good ones in one
 * process-wide cache. Load and LoadJson look in the cache, then check the path, then take the
 * document a worker has read ahead or read the file in place. Workers only read and parse; their
 * warnings travel back with the result and are logged by the thread that takes it. Returned
 * pointers and references lead into the cache, so ClearCache makes them dangle.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <fstream>
#include <future>
#include <map>
#include <utility>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/SafeName.h"

namespace eng {

// Without a string "name" in the data, the last part of the path serves: "Fighters/Name" gives
// "Name".
std::string Template::name() const {
  if (data_.contains("name") && data_["name"].is_string()) return data_["name"].get<std::string>();
  const auto slash = path_.find_last_of('/');
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

namespace Resources {
namespace {
// A document read on a worker thread, with the warning to log when it is taken.
struct Read {
  bool ok = false;
  Json data;
  std::string warning;
};

struct Cache {
  // Held by pointer so that a Template keeps its address; the lists in `folders` point at these
  // same objects.
  std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
  std::map<std::string, std::unique_ptr<Template>, std::less<>> derived;
  std::map<std::string, Json, std::less<>> json;
  std::map<std::string, std::vector<const Template*>, std::less<>> folders;
  // Documents and templates being read on a worker thread; only the main thread touches the maps.
  std::map<std::string, std::future<Read>, std::less<>> reading;
  std::map<std::string, std::future<Read>, std::less<>> readingTemplates;
};
Cache& C() {
  static Cache c;
  return c;
}

// Resource paths are folder/name: each part must be a safe name, so no path climbs out of assets/.
bool SafePath(std::string_view path) {
  // An absolute path joined to the assets folder would replace it, so a leading slash is turned
  // down first.
  if (path.empty() || path.front() == '/') return false;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    if (!IsSafeName(path.substr(0, slash)) || path.substr(0, slash).empty()) return false;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return true;
}

bool Refuse(std::string_view path) {
  if (SafePath(path)) return false;
  Log::Warning("Refused resource name: " + std::string(path.substr(0, path.find('\0'))));
  return true;
}

// Content nested deeper than this is refused whole: everything that walks it recurses per level.
constexpr int kMaxJsonDepth = 256;

bool ReadFile(const std::filesystem::path& file, std::string& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;  // a folder or FIFO would throw or block
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const auto size = in.tellg();
  if (size < 0) return false;
  // An empty file reads successfully as empty text; ParseJson is what then reports it as
  // malformed.
  out.resize(static_cast<size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(out.data(), size));
}

// Any trouble is put in `warning` rather than logged, so a worker thread may read too.
bool ReadJsonFile(const std::filesystem::path& file, Json& out, std::string& warning) {
  std::string text;
  return ReadFile(file, text) && ParseJson(text, file.string(), out, warning);
}

bool ReadJsonFile(const std::filesystem::path& file, Json& out) {
  std::string warning;
  const bool read = ReadJsonFile(file, out, warning);
  if (!warning.empty()) Log::Warning(warning);
  return read;
}

// The document read ahead for `path` when there is one (its warning told now), else read in place.
bool TakeOrRead(std::map<std::string, std::future<Read>, std::less<>>& reading, std::string_view path, Json& data) {
  if (auto it = reading.find(path); it != reading.end()) {
    // Waits if the worker is still reading. A future gives its result once, so the entry is erased
    // and a later call reads the file anew.
    Read done = it->second.get();
    reading.erase(it);
    if (!done.warning.empty()) Log::Warning(done.warning);
    data = std::move(done.data);
    return done.ok;
  }
  return ReadJsonFile(FullPath(path), data);
}

}  // namespace

bool ParseJson(std::string_view text, const std::string& where, Json& out, std::string& warning) {
  bool tooDeep = false;
  const Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t, Json&) {
    // The outermost value has depth 0. Once one value lies too deep, each later callback returns
    // false too, so the rest is dropped instead of built.
    if (depth > kMaxJsonDepth) tooDeep = true;
    return !tooDeep;
  };
  try {
    out = Json::parse(text, limitDepth, true, true);
  } catch (const Json::exception& e) {
    warning = "Malformed content " + where + ": " + e.what();
    out = Json();
    return false;
  }
  // Dropped values raise no exception, so the flag has to be tested here; `out` is emptied so that
  // a cut-down document cannot pass for a whole one.
  if (tooDeep) {
    warning = "Malformed content " + where + ": nested deeper than " + std::to_string(kMaxJsonDepth);
    out = Json();
    return false;
  }
  return true;
}

bool ReadText(std::string_view path, std::string_view extension, std::string& text, std::string& warning) {
  if (!SafePath(path)) {
    warning = "Refused resource name: " + std::string(path.substr(0, path.find('\0')));
    return false;
  }
  return ReadFile(FullPath(path, extension), text);
}

// Does no checking, so the functions here test the path first. The extension is appended, not
// swapped: "Rigs/Fighter" becomes Rigs/Fighter.json under assets.
std::filesystem::path FullPath(std::string_view path, std::string_view extension) {
  return DataFolder::AssetsPath() / (std::string(path) + std::string(extension));
}

bool Exists(std::string_view path) {
  if (!SafePath(path)) return false;
  std::error_code ec;  // an unreadable folder counts as absent, never as a throw
  // A template made by Add counts as existing even with no file on disk.
  return C().templates.count(path) != 0 || std::filesystem::exists(FullPath(path), ec);
}

const Template* Load(std::string_view path) {
  Cache& c = C();
  if (auto it = c.templates.find(path); it != c.templates.end()) return it->second.get();
  if (Refuse(path)) return nullptr;
  Json data;
  const bool read = TakeOrRead(c.readingTemplates, path, data);
  // Valid JSON that is not an object, such as an array, also ends here. Failures are not cached,
  // so the next Load tries the disk again.
  if (!read || !data.is_object()) {
    Log::Warning("Missing template: " + std::string(path));
    return nullptr;
  }
  auto tpl = std::make_unique<Template>(std::string(path), std::move(data));
  const Template* raw = tpl.get();
  c.templates.emplace(std::string(path), std::move(tpl));
  return raw;
}

std::vector<const Template*> LoadAll(std::string_view folder) {
  Cache& c = C();
  if (auto it = c.folders.find(folder); it != c.folders.end()) return it->second;
  if (Refuse(folder)) return {};
  std::vector<std::string> names;
  std::error_code ec;
  const auto dir = DataFolder::AssetsPath() / std::string(folder);
  // With `ec`, a folder that cannot be opened gives an empty loop rather than a throw, and the
  // empty list is cached below.
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified; sorting makes the result the same on each run.
  std::sort(names.begin(), names.end());
  std::vector<const Template*> out;
  for (const auto& n : names) {
    if (const Template* t = Load(std::string(folder) + "/" + n)) out.push_back(t);
  }
  c.folders.emplace(std::string(folder), out);
  return out;
}

static std::future<Read> ReadAhead(std::string_view path) {
  // The full path is built before the worker starts, so the worker does not depend on the caller's
  // string_view staying alive.
  return std::async(std::launch::async, [file = FullPath(path)] {
    Read read;
    read.ok = ReadJsonFile(file, read.data, read.warning);
    return read;
  });
}

void Prefetch(std::string_view path) {
  Cache& c = C();
  // A bad path is passed over silently here; the LoadJson that follows logs the refusal.
  if (c.json.count(path) != 0 || c.reading.count(path) != 0 || !SafePath(path)) return;
  c.reading.emplace(std::string(path), ReadAhead(path));
}

void PrefetchTemplate(std::string_view path, std::uintmax_t minBytes) {
  Cache& c = C();
  if (c.templates.count(path) != 0 || c.readingTemplates.count(path) != 0 || !SafePath(path)) return;
  if (minBytes > 0 && SmallerThan(path, minBytes)) return;
  c.readingTemplates.emplace(std::string(path), ReadAhead(path));
}

bool SmallerThan(std::string_view path, std::uintmax_t bytes, std::string_view extension) {
  if (!SafePath(path)) return true;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(FullPath(path, extension), ec);
  // `ec` is tested first because a failed file_size returns the largest value, which would make a
  // missing file look big.
  return ec || size < bytes;
}

// Stays true after the worker has finished, until Load takes the result or ClearCache drops it.
bool BeingRead(std::string_view path) { return C().readingTemplates.count(path) != 0; }

// Only `key` decides the lookup; `path` is just the label given to the new template, so a second
// call with the same key and another path gets the first one.
const Template* Derived(const std::string& key, std::string_view path, const std::function<Json()>& make) {
  Cache& c = C();
  if (auto it = c.derived.find(key); it != c.derived.end()) return it->second.get();
  auto tpl = std::make_unique<Template>(std::string(path), make());
  return c.derived.emplace(key, std::move(tpl)).first->second.get();
}

const Json& LoadJson(std::string_view path) {
  // Shared answer for each failure, so the returned reference is valid even when nothing was
  // loaded.
  static const Json kNull;
  Cache& c = C();
  if (auto it = c.json.find(path); it != c.json.end()) return it->second;
  if (Refuse(path)) return kNull;
  Json data;
  const bool read = TakeOrRead(c.reading, path, data);
  if (!read) {
    Log::Warning("Missing content: " + std::string(path));
    return kNull;
  }
  return c.json.emplace(std::string(path), std::move(data)).first->second;
}

void ClearCache() {
  // Waiting first means no worker is still reading a file when the cache is empty and the caller
  // goes on to change assets.
  for (auto& [path, reading] : C().reading) reading.wait();
  for (auto& [path, reading] : C().readingTemplates) reading.wait();
  C().reading.clear();
  C().readingTemplates.clear();
  C().templates.clear();
  C().derived.clear();
  C().json.clear();
  C().folders.clear();
}

const Template* Add(std::string path, Json data) {
  auto tpl = std::make_unique<Template>(path, std::move(data));
  const Template* raw = tpl.get();
  // Replacing an entry destroys the earlier template, so pointers to it from previous loads
  // dangle.
  C().templates[path] = std::move(tpl);
  // Derived templates may be built from the replaced one, and folder lists may hold its pointer;
  // both are made again on demand.
  C().derived.clear();
  C().folders.clear();
  return raw;
}
}  // namespace Resources

void from_json(const Json& j, const Template*& tpl) {
  // The type test must come first, since get_ref throws on anything but a string.
  tpl = j.is_string() && !j.get_ref<const std::string&>().empty() ? Resources::Load(j.get<std::string>()) : nullptr;
}

}  // namespace eng
