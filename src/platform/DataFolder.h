#pragma once
// The folder that holds the player's data: stores, log, downloads.
// Default: $XDG_DATA_HOME/mma-fight (or ~/.local/share/mma-fight); the environment variable
// MMA_DATA_DIR or the runner's --data-dir option override it.
#include <filesystem>
#include <string>

namespace eng::DataFolder {

// The current data folder, created on first use.
const std::filesystem::path& Path();
// Points the game at another data folder (tests use a fresh temporary one).
void Set(const std::filesystem::path& dir);
// Why `dir` cannot be a data folder (empty, a file, a device, inside /proc, /sys or /dev, or not
// creatable); empty when it can. A missing folder is created.
std::string Refusal(const std::filesystem::path& dir);
// One writer per data folder: an exclusive lock on the current folder, held until Unlock or the
// process ends. Busy when another process holds it; Failed (with `error`) when it cannot be taken.
enum class LockResult { Taken, Busy, Failed };
LockResult Lock(std::string& error);
void Unlock();
// Where the authored content lives (assets/); MMA_ASSETS_DIR overrides the built-in path.
const std::filesystem::path& AssetsPath();
void SetAssets(const std::filesystem::path& dir);

}  // namespace eng::DataFolder
