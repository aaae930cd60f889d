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
// Where the authored content lives (assets/); MMA_ASSETS_DIR overrides the built-in path.
const std::filesystem::path& AssetsPath();
void SetAssets(const std::filesystem::path& dir);

}  // namespace eng::DataFolder
