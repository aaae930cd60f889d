#include "platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

#ifndef MMA_ASSETS_DIR
#define MMA_ASSETS_DIR "assets"
#endif

namespace eng::DataFolder {
namespace {
std::filesystem::path DefaultPath() {
  if (const char* env = std::getenv("MMA_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "mma-fight";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "mma-fight";
  return std::filesystem::temp_directory_path() / "mma-fight";
}

std::filesystem::path& Current() {
  static std::filesystem::path path = DefaultPath();
  return path;
}

std::filesystem::path& Assets() {
  static std::filesystem::path path = [] {
    if (const char* env = std::getenv("MMA_ASSETS_DIR"); env && *env) return std::filesystem::path(env);
    return std::filesystem::path(MMA_ASSETS_DIR);
  }();
  return path;
}
}  // namespace

const std::filesystem::path& Path() {
  std::error_code ec;
  std::filesystem::create_directories(Current(), ec);
  return Current();
}

void Set(const std::filesystem::path& dir) { Current() = dir; }
const std::filesystem::path& AssetsPath() { return Assets(); }
void SetAssets(const std::filesystem::path& dir) { Assets() = dir; }

}  // namespace eng::DataFolder
