#pragma once
// The storage-path probe: looks for writable folders to keep files in. On a phone it walks fixed
// candidate paths of the device's storage; this platform has none of them, so its only candidate
// is the data folder the platform gives (never a guess like /mnt/sdcard, which could create
// folders outside it). The list is built on first use and kept for the life of the app.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class StoragePathProbe {
 public:
  using Path = std::filesystem::path;

  // False when the folder is missing; otherwise true when a scratch file can be made and removed.
  static bool IsDirectoryWritable(const Path& path);
  // "/" + the components joined by "/": made when its parent exists, given when writable.
  static std::optional<Path> GetPersistentDataPath(const std::vector<std::string>& components);
  static std::optional<Path> persistentDataPathInternal();
  static std::optional<Path> persistentDataPathExternal();
  static const std::vector<Path>& persistentDataPaths();
  static std::optional<Path> persistentDataPath();
  // The first listed folder that holds the file; none for an empty path.
  static std::optional<Path> GetPersistentFile(std::string_view relative);
  static bool FileExists(const Path& folder, std::string_view relative);
  // Writes where the file already is, else into the first listed folder (from `first` on) that
  // takes it; false with "couldn't save data to any persistent data path" when none does.
  static bool SaveData(std::string_view relative, std::string_view bytes);
  static bool SaveData(std::string_view relative, std::string_view bytes, std::size_t first);

  // Tests point the data folder elsewhere: forget the cached list.
  static void Reset();
};
