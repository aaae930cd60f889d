/*
 * Keeps one cached list of folders that lookups and saves share. persistentDataPaths fills it on
 * first use, GetPersistentFile searches it in order, and SaveData prefers the place where a file
 * already exists before trying the folders from the front. Reset empties the cache, so the next
 * call builds the list again.
 */
#include "shell/StoragePathProbe.h"

#include <algorithm>
#include <fstream>
#include <random>

#include "platform/DataFiles.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {
// An unset optional means "not built yet", which differs from a built but empty list; the empty
// one is kept and not built again.
std::optional<std::vector<fs::path>>& Cached() {
  static std::optional<std::vector<fs::path>> paths;
  return paths;
}

// Relative names stay below the folder they are joined to.
std::optional<fs::path> Below(const fs::path& folder, std::string_view relative) {
  // An empty name would otherwise join to the folder itself.
  if (relative.empty()) return std::nullopt;
  return eng::DataFiles::ResolveUnder(folder, relative);
}
}  // namespace

bool StoragePathProbe::IsDirectoryWritable(const Path& path) {
  std::error_code ec;
  if (!fs::is_directory(path, ec)) return false;
  std::random_device rd;
  // The random number makes a clash with an existing file unlikely, since opening the stream would
  // overwrite it.
  const Path probe = path / ("probe-" + std::to_string(rd()) + ".tmp");
  {
    // The inner block closes the stream before the removal below; Windows can refuse to delete a
    // file that is still open.
    std::ofstream out(probe, std::ios::binary);
    if (!out) return false;
  }
  return fs::remove(probe, ec) && !ec;
}

std::optional<fs::path> StoragePathProbe::GetPersistentDataPath(const std::vector<std::string>& components) {
  Path path = "/";
  for (const std::string& c : components) path /= c;
  std::error_code ec;
  // Only the last level may be missing: for "data" and "app", "/data" must exist already and
  // "/data/app" is made when needed.
  if (!fs::is_directory(path.parent_path(), ec)) return std::nullopt;
  if (!fs::exists(path, ec)) {
    eng::Log::Info("creating directory: " + path.string());
    fs::create_directories(path, ec);
    if (ec) {
      eng::Log::Error(ec.message());
      return std::nullopt;
    }
  }
  if (IsDirectoryWritable(path)) return path;
  eng::Log::Warning("persistent data path not writable: " + path.string());
  return std::nullopt;
}

std::optional<fs::path> StoragePathProbe::persistentDataPathInternal() {
  // Not running on a phone: the platform's own data folder.
  const Path& folder = eng::DataFolder::Path();
  if (folder.empty()) return std::nullopt;
  return folder;
}

std::optional<fs::path> StoragePathProbe::persistentDataPathExternal() { return std::nullopt; }

// The reference points into the cache and is good only until Reset.
const std::vector<fs::path>& StoragePathProbe::persistentDataPaths() {
  auto& cached = Cached();
  if (!cached) {
    std::vector<Path> paths;
    if (auto p = persistentDataPathInternal()) paths.push_back(*p);
    if (auto p = persistentDataPathExternal()) paths.push_back(*p);
    const Path& platform = eng::DataFolder::Path();
    // The platform folder is added only when it isn't listed yet, so a save doesn't try the same
    // folder twice.
    if (!platform.empty() && std::find(paths.begin(), paths.end(), platform) == paths.end()) paths.push_back(platform);
    cached = std::move(paths);
  }
  return *cached;
}

std::optional<fs::path> StoragePathProbe::persistentDataPath() {
  const auto& paths = persistentDataPaths();
  if (paths.empty()) return std::nullopt;
  return paths.front();
}

// Folders are searched in list order, so an earlier one hides the same file in a later one.
std::optional<fs::path> StoragePathProbe::GetPersistentFile(std::string_view relative) {
  for (const Path& folder : persistentDataPaths()) {
    if (FileExists(folder, relative)) return Below(folder, relative);
  }
  return std::nullopt;
}

bool StoragePathProbe::FileExists(const Path& folder, std::string_view relative) {
  const auto path = Below(folder, relative);
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec);
}

bool StoragePathProbe::SaveData(std::string_view relative, std::string_view bytes) {
  // Overwriting in place keeps a second copy from appearing in an earlier folder. If that write
  // fails, the search starts over from index 0.
  if (const auto existing = GetPersistentFile(relative)) {
    if (eng::DataFiles::WriteWhole(*existing, bytes)) return true;
    eng::Log::Warning("couldn't save data to: " + existing->string());
  }
  return SaveData(relative, bytes, 0);
}

// A `first` at or past the end of the list tries nothing and returns false.
bool StoragePathProbe::SaveData(std::string_view relative, std::string_view bytes, std::size_t first) {
  const auto& paths = persistentDataPaths();
  for (std::size_t i = first; i < paths.size(); ++i) {
    const auto path = Below(paths[i], relative);
    if (!path) continue;
    std::error_code ec;
    if (!fs::is_directory(path->parent_path(), ec)) {
      eng::Log::Info("creating directory: " + path->parent_path().string());
      // The error isn't checked here: without the folder the write below fails, and the loop moves
      // on to the next one.
      fs::create_directories(path->parent_path(), ec);
    }
    // Written whole by way of a temporary name, so a failure leaves no partial file behind.
    if (eng::DataFiles::WriteWhole(*path, bytes)) return true;
    eng::Log::Warning("couldn't save data to: " + path->string());
  }
  eng::Log::Warning("couldn't save data to any persistent data path");
  return false;
}

void StoragePathProbe::Reset() { Cached().reset(); }
