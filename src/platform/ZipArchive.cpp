/*
 * Wraps one libzip handle and builds a folder unpacker on top of it. A reader opens the archive,
 * asks for each entry by index and pulls its bytes through ReadChunks, which Read also uses to
 * fill a string. UnpackInto makes its own reader and sends each file from the archive through a
 * chunk callback into a temporary file, then renames it. It stops at the first failure, and the
 * marker written before the first entry then stays behind for WasCutShort to find.
 */
#include "platform/ZipArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/DataFiles.h"
#include "platform/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// Size of the one buffer ReadChunks reuses, so memory use does not grow with the size of an entry.
constexpr std::size_t kChunk = 64 * 1024;

// A failed zip_open leaves no handle to ask, only a code. The text is copied into a string before
// zip_error_fini releases the error it belongs to.
std::string ZipErrorText(int code) {
  zip_error_t err;
  zip_error_init_with_code(&err, code);
  std::string text = zip_error_strerror(&err);
  zip_error_fini(&err);
  return text;
}

// One write may take only part of the bytes: if 40000 of 65536 are taken, the next call starts at
// 40000 with 25536 left. An interrupted call is repeated; a result of 0 counts as failure, since
// retrying it could loop forever.
bool WriteAll(int fd, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

ZipArchive::~ZipArchive() { Close(); }

bool ZipArchive::Open(const fs::path& file) {
  // A reader can be opened again, so the earlier handle is released first.
  Close();
  error_.clear();
  int code = 0;
  zip_ = zip_open(file.c_str(), ZIP_RDONLY, &code);
  if (!zip_) {
    error_ = "cannot open " + file.string() + ": " + ZipErrorText(code);
    Log::Warning("Zip: " + error_);
    return false;
  }
  return true;
}

void ZipArchive::Close() {
  if (zip_) zip_discard(zip_);  // read-only: nothing to write back
  zip_ = nullptr;
}

std::size_t ZipArchive::EntryCount() const {
  if (!zip_) return 0;
  const zip_int64_t n = zip_get_num_entries(zip_, 0);
  // A negative count would turn into a huge size_t, so it becomes 0.
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

ZipEntry ZipArchive::Entry(std::size_t index) const {
  ZipEntry entry;
  entry.index = index;
  if (!zip_) return entry;
  if (const char* name = zip_get_name(zip_, index, ZIP_FL_ENC_GUESS)) entry.name = name;
  zip_stat_t st;
  zip_stat_init(&st);
  // The size stays 0 unless libzip marks it as known.
  if (zip_stat_index(zip_, index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) entry.size = st.size;

  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  const bool folderName = !entry.name.empty() && entry.name.back() == '/';
  entry.kind = folderName ? ZipEntry::Kind::Directory : ZipEntry::Kind::File;
  if (zip_file_get_external_attributes(zip_, index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX) {
    // Archives made on Unix keep the file mode in the upper 16 bits: 0xA1FF0000 gives octal
    // 120777, a symbolic link. This overrules the guess from the trailing slash; a mode without
    // type bits leaves that guess alone.
    const mode_t mode = static_cast<mode_t>(attributes >> 16);
    const mode_t type = mode & S_IFMT;
    if (S_ISLNK(mode)) {
      entry.kind = ZipEntry::Kind::Symlink;
    } else if (S_ISDIR(mode)) {
      entry.kind = ZipEntry::Kind::Directory;
    } else if (type != 0 && !S_ISREG(mode)) {
      entry.kind = ZipEntry::Kind::Other;  // device, pipe, socket
    }
  }
  return entry;
}

// error_ is set for read faults but not when the sink refuses, so a caller whose sink can fail
// must remember that itself, as UnpackInto does.
bool ZipArchive::ReadChunks(std::size_t index, const std::function<bool(std::string_view)>& sink) {
  if (!zip_) return false;
  zip_file_t* file = zip_fopen_index(zip_, index, 0);
  if (!file) {
    error_ = std::string("cannot read entry: ") + zip_strerror(zip_);
    return false;
  }
  std::string buffer(kChunk, '\0');
  bool ok = true;
  while (true) {
    const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
    if (n < 0) {
      error_ = std::string("damaged entry: ") + zip_file_strerror(file);
      ok = false;
      break;
    }
    if (n == 0) break;
    if (!sink(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
      ok = false;
      break;
    }
  }
  // A CRC mismatch shows only at the end of the data, in zip_fread's last call or at close.
  if (zip_fclose(file) != 0 && ok) {
    error_ = "damaged entry";
    ok = false;
  }
  return ok;
}

// After a failure, bytes holds whatever was read before it.
bool ZipArchive::Read(std::size_t index, std::string& bytes) {
  bytes.clear();
  return ReadChunks(index, [&bytes](std::string_view piece) {
    bytes.append(piece);
    return true;
  });
}

// Built from the file name alone, without the archive's folder: "a/data.zip" and "b/data.zip"
// share ".unpacking-data.zip" in one target.
fs::path ZipArchive::MarkerPath(const fs::path& archive, const fs::path& targetDir) {
  return targetDir / (".unpacking-" + archive.filename().string());
}

bool ZipArchive::WasCutShort(const fs::path& archive, const fs::path& targetDir) {
  std::error_code ec;
  return fs::exists(MarkerPath(archive, targetDir), ec);
}

UnpackResult ZipArchive::UnpackInto(const fs::path& archive, const fs::path& targetDir,
                                    const std::function<void(const ZipEntry&)>& onEntry) {
  UnpackResult result;
  // Returns the counts and skipped names gathered so far, and leaves the marker in place.
  const auto fail = [&result](std::string why) {
    result.error = std::move(why);
    Log::Warning("Zip: unpack stopped: " + result.error);
    return result;
  };
  ZipArchive zip;
  if (!zip.Open(archive)) {
    result.error = zip.error();
    return result;
  }
  std::error_code ec;
  fs::create_directories(targetDir, ec);
  const fs::path marker = MarkerPath(archive, targetDir);
  if (!DataFiles::WriteWhole(marker, archive.filename().string())) return fail("cannot write " + marker.string());

  const std::size_t count = zip.EntryCount();
  for (std::size_t i = 0; i < count; ++i) {
    const ZipEntry entry = zip.Entry(i);
    if (onEntry) onEntry(entry);
    if (entry.kind == ZipEntry::Kind::Symlink || entry.kind == ZipEntry::Kind::Other) {
      Log::Warning("Zip: skipped \"" + entry.name + "\" (not a file or folder)");
      result.skipped.push_back(entry.name);
      continue;
    }
    const auto path = DataFiles::ResolveUnder(targetDir, entry.name);
    if (!path) {
      result.skipped.push_back(entry.name);
      continue;
    }
    if (entry.kind == ZipEntry::Kind::Directory) {
      fs::create_directories(*path, ec);
      // Judged by whether the folder is there, not by ec.
      if (!fs::is_directory(*path, ec)) return fail("cannot create folder " + path->string());
      continue;
    }
    // An archive may list a file before its folder, or not list the folder at all.
    if (path->has_parent_path()) fs::create_directories(path->parent_path(), ec);

    // Beside the final name, so the rename stays within one folder.
    const fs::path temp = fs::path(*path) += ".part";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot write " + temp.string() + ": " + std::strerror(errno));
    bool writeFailed = false;
    const bool read = zip.ReadChunks(i, [fd, &writeFailed](std::string_view piece) {
      // Separates a full disk from a damaged archive, as ReadChunks returns false for both.
      writeFailed = !WriteAll(fd, piece);
      return !writeFailed;
    });
    // Flushed before the rename, so after a power cut the name shows the whole file or the old one.
    const bool flushed = read && !writeFailed && ::fdatasync(fd) == 0;
    // A separate statement, so the descriptor is closed even when the flush was skipped or failed.
    const bool closed = ::close(fd) == 0;
    if (!flushed || !closed) {
      ::unlink(temp.c_str());
      const bool archiveFault = !read && !writeFailed;
      return fail(archiveFault ? zip.error() + " in \"" + entry.name + "\"" : "cannot write " + path->string());
    }
    if (std::rename(temp.c_str(), path->c_str()) != 0) {
      // Kept before unlink can change errno.
      const std::string why = std::strerror(errno);
      ::unlink(temp.c_str());
      return fail("cannot write " + path->string() + ": " + why);
    }
    ++result.filesWritten;
  }

  fs::remove(marker, ec);
  // Skipped entries do not clear ok; a marker that is still there does.
  result.ok = !fs::exists(marker, ec);
  if (!result.ok) result.error = "cannot remove " + marker.string();
  return result;
}

}  // namespace eng
