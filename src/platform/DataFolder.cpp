/*
 * Keeps two process-wide paths, data and assets, and the descriptor that holds the lock on the
 * data folder. Each path gets its default on first use and can be replaced by its setter at run
 * time. Path creates the folder as it is asked for, and Lock relies on that to have something to
 * open.
 */
#include "platform/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#ifndef MMA_ASSETS_DIR
#define MMA_ASSETS_DIR "assets"
#endif

namespace eng::DataFolder {
namespace {
// The first variable that is set and not empty wins; the temporary folder is the last resort.
// MMA_DATA_DIR is taken as it is, the others get a subfolder.
std::filesystem::path DefaultPath() {
  if (const char* env = std::getenv("MMA_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "mma-fight";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "mma-fight";
  return std::filesystem::temp_directory_path() / "mma-fight";
}

// The environment is read once, on the first call; later changes to it have no effect.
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

// Neither creates the folder nor moves a lock: one already held stays on the old folder until Lock
// or Unlock runs.
void Set(const std::filesystem::path& dir) { Current() = dir; }

std::string Refusal(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  if (dir.empty()) return "is empty";
  std::error_code ec;
  // Links are resolved first, so a link that leads into /proc is caught by the loop below.
  const fs::path real = fs::weakly_canonical(fs::absolute(dir, ec), ec);
  if (ec) return "cannot be resolved (" + ec.message() + ")";
  for (const char* system : {"/proc", "/sys", "/dev"}) {
    // /proc/self gives "self" and is refused; /process gives "../process" and passes.
    const fs::path rel = real.lexically_relative(system);
    if (!rel.empty() && *rel.begin() != "..") return std::string("is inside ") + system;
  }
  const fs::file_status st = fs::status(real, ec);
  if (fs::exists(st)) return fs::is_directory(st) ? "" : "is not a folder";
  fs::create_directories(real, ec);
  if (ec) return "cannot be created (" + ec.message() + ")";
  return {};
}

namespace {
int& LockFd() {
  static int fd = -1;
  return fd;
}
}  // namespace

LockResult Lock(std::string& error) {
  // flock ties a lock to the open descriptor, so a second open of the same folder would find our
  // own lock and report Busy. If the attempt below fails, the earlier lock is gone.
  Unlock();
  // The folder itself is locked, so a read-only folder can be locked too and no lock file is left.
  const int fd = ::open(Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return LockResult::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) return LockResult::Busy;
    error = std::strerror(e);
    return LockResult::Failed;
  }
  // The lock lasts as long as this descriptor is open; Unlock releases it by closing.
  LockFd() = fd;
  return LockResult::Taken;
}

void Unlock() {
  if (LockFd() >= 0) ::close(LockFd());
  LockFd() = -1;
}
const std::filesystem::path& AssetsPath() { return Assets(); }
void SetAssets(const std::filesystem::path& dir) { Assets() = dir; }

}  // namespace eng::DataFolder
