#pragma once
// The zip reader on libzip: open a file, then read it entry by entry (name, size, kind, bytes).
//
// UnpackInto writes an archive into a folder:
// - Entry names that are absolute, that climb out of the folder ("../x", "a/../../x") or that lead
//   out through a link are skipped, as are link entries and other special files; they are listed
//   in the result and logged. Nothing is ever written outside the folder.
// - Each file is written whole: its bytes go to "<name>.part", are flushed to disk, and the file is
//   renamed to its name once complete. A file under its real name is therefore always complete
//   (the new one or the old one).
// - Completion marker: before the first entry the unpacker writes ".unpacking-<archive name>" into
//   the folder and deletes it only after the last entry. A marker found later (WasCutShort) means
//   an unpack of that archive was cut short by a crash, a kill or an error: the files it shows are
//   complete, but some may be missing or from an older archive. Unpacking the same archive again
//   writes every entry again (reusing any leftover "<name>.part") and clears the marker.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

typedef struct zip zip_t;

namespace eng {

struct ZipEntry {
  enum class Kind { File, Directory, Symlink, Other };
  std::size_t index = 0;
  std::string name;        // as stored, "/" separated; folders end with "/"
  std::uint64_t size = 0;  // bytes once unpacked
  Kind kind = Kind::File;
};

struct UnpackResult {
  bool ok = false;  // every entry handled and the marker cleared
  std::size_t filesWritten = 0;
  std::vector<std::string> skipped;  // entry names refused
  std::string error;                 // why it stopped, when not ok
};

class ZipArchive {
 public:
  ZipArchive() = default;
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // False (with error() and a warning in the log) when the file is missing or not a zip archive.
  bool Open(const std::filesystem::path& file);
  void Close();
  bool isOpen() const { return zip_ != nullptr; }
  const std::string& error() const { return error_; }

  std::size_t EntryCount() const;
  ZipEntry Entry(std::size_t index) const;
  // Streams the entry's bytes to `sink` in pieces; false on a damaged entry or when `sink` returns
  // false. A read error is the archive's fault, so error() tells it.
  bool ReadChunks(std::size_t index, const std::function<bool(std::string_view)>& sink);
  bool Read(std::size_t index, std::string& bytes);

  // `onEntry` is called with every entry before it is handled (progress, logging).
  static UnpackResult UnpackInto(const std::filesystem::path& archive, const std::filesystem::path& targetDir,
                                 const std::function<void(const ZipEntry&)>& onEntry = {});
  // True when an unpack of this archive into this folder began and did not finish.
  static bool WasCutShort(const std::filesystem::path& archive, const std::filesystem::path& targetDir);
  static std::filesystem::path MarkerPath(const std::filesystem::path& archive, const std::filesystem::path& targetDir);

 private:
  zip_t* zip_ = nullptr;
  std::string error_;
};

}  // namespace eng
