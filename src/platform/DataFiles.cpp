/*
 * Turns relative names into full paths and does the file work on them. The calls that take a
 * relative name go through Resolve, which applies ResolveUnder to the current data folder, and
 * they fail without touching the disk when it gives none. ResolveUnder checks twice, first on the
 * text of the path and then on the real location with links followed. WriteWhole takes a full path
 * and does no such check, so its caller must have settled the path.
 */
#include "platform/DataFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Compares whole path components: for the root /d, /d/a gives "a" and passes, /data gives
// "../data" and fails. The root itself gives "." and fails too, so no call can delete or overwrite
// it.
bool IsInside(const fs::path& canonicalRoot, const fs::path& canonicalPath) {
  const fs::path rel = canonicalPath.lexically_relative(canonicalRoot);
  return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

std::optional<fs::path> Refuse(std::string_view relative, const char* why) {
  Log::Warning("DataFiles: refused path \"" + std::string(relative) + "\" (" + why + ")");
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> DataFiles::ResolveUnder(const fs::path& root, std::string_view relative) {
  if (relative.empty()) return Refuse(relative, "empty");
  // System calls end a path at the first NUL, so the path opened would be shorter than the one
  // checked.
  if (relative.find('\0') != std::string_view::npos) return Refuse(relative, "NUL character");
  const fs::path rel(relative);
  if (rel.has_root_path()) return Refuse(relative, "absolute");
  // Normalizing moves any climb that is left to the front, so looking at the first component is
  // enough: "a/../b" becomes "b", "a/../../b" becomes "../b" and is refused.
  const fs::path norm = rel.lexically_normal();
  if (norm.empty() || norm == "." || *norm.begin() == "..") return Refuse(relative, "outside the folder");

  // Lexically inside; now make sure no existing link along the way leads out.
  std::error_code ec;
  // The weak form resolves the part that exists and keeps the rest, so a file that is yet to be
  // created can be checked as well.
  const fs::path canonicalRoot = fs::weakly_canonical(root, ec);
  if (ec) return Refuse(relative, "folder not found");
  fs::path full = root / norm;
  const fs::path canonicalFull = fs::weakly_canonical(full, ec);
  if (ec || !IsInside(canonicalRoot, canonicalFull)) return Refuse(relative, "leads outside through a link");
  // The path is returned with its links unresolved, so Delete removes a link and not what it
  // points to.
  return full;
}

std::optional<fs::path> DataFiles::Resolve(std::string_view relative) {
  return ResolveUnder(DataFolder::Path(), relative);
}

bool DataFiles::Exists(std::string_view relative) {
  const auto path = Resolve(relative);
  std::error_code ec;
  return path && fs::exists(*path, ec);
}

bool DataFiles::IsFile(std::string_view relative) {
  const auto path = Resolve(relative);
  std::error_code ec;
  return path && fs::is_regular_file(*path, ec);
}

bool DataFiles::IsDirectory(std::string_view relative) {
  const auto path = Resolve(relative);
  std::error_code ec;
  return path && fs::is_directory(*path, ec);
}

bool DataFiles::CreateDirectories(std::string_view relative) {
  const auto path = Resolve(relative);
  if (!path) return false;
  std::error_code ec;
  fs::create_directories(*path, ec);
  // The folder's presence decides, not the return value above, which is also false when the folder
  // was already there.
  if (fs::is_directory(*path, ec)) return true;
  Log::Warning("DataFiles: cannot create folder " + path->string());
  return false;
}

bool DataFiles::WriteWhole(const fs::path& path, std::string_view bytes) {
  // The suffix keeps the temporary file in the target's own folder, so the rename stays on one
  // file system and replaces the target in one step.
  const fs::path temp = fs::path(path) += ".part";
  // O_NOFOLLOW: a link planted under the temporary name must not redirect the write.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Warning("DataFiles: cannot write " + path.string() + ": " + std::strerror(errno));
    return false;
  }
  bool ok = true;
  // write may take only part of the bytes, so the loop goes on from `done`; an interrupted call is
  // repeated, and a result of 0 counts as failure. Empty input skips the loop and gives an empty
  // file.
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  // close can overwrite errno, so the error of a failed write or fsync is kept for the message.
  const int savedErrno = errno;
  // close stands first in the condition so that the descriptor is released even after a failed
  // write.
  ok = (::close(fd) == 0) && ok;
  if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
  Log::Warning("DataFiles: cannot write " + path.string() + ": " + std::strerror(ok ? errno : savedErrno));
  ::unlink(temp.c_str());
  return false;
}

bool DataFiles::Write(std::string_view relative, std::string_view bytes) {
  const auto path = Resolve(relative);
  return path && WriteWhole(*path, bytes);
}

std::optional<std::string> DataFiles::Read(std::string_view relative) {
  const auto path = Resolve(relative);
  if (!path) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(*path, ec)) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool DataFiles::Delete(std::string_view relative) {
  const auto path = Resolve(relative);
  if (!path) return false;
  std::error_code ec;
  fs::remove_all(*path, ec);
  // symlink_status looks at the link itself, so a dangling link still counts as something left.
  return !fs::exists(fs::symlink_status(*path, ec));
}

}  // namespace eng
