#pragma once
// Files in the data folder, by path relative to it ("Movies/Intro.mp4"). Every path is confined to
// the folder: absolute paths, paths that climb out with "..", and paths that lead out through a
// symbolic link are refused (the call fails, with a warning in the log).
//
// Write is whole or nothing: the bytes go to "<name>.part" first and are renamed over the target
// once written and flushed to disk, so a cut-short write never leaves a half file under the real
// name. Write does not create missing folders; CreateDirectories does.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class DataFiles {
 public:
  // The full path of a data-folder path; none when it is refused.
  static std::optional<std::filesystem::path> Resolve(std::string_view relative);
  // The same confinement for any root folder (the zip unpacker uses it for its target).
  static std::optional<std::filesystem::path> ResolveUnder(const std::filesystem::path& root,
                                                           std::string_view relative);

  static bool Exists(std::string_view relative);  // a file or a folder
  static bool IsFile(std::string_view relative);
  static bool IsDirectory(std::string_view relative);
  // Creates the folder and any missing parents; true when it exists afterwards.
  static bool CreateDirectories(std::string_view relative);
  static bool Write(std::string_view relative, std::string_view bytes);
  // The whole file; none when missing, unreadable or refused.
  static std::optional<std::string> Read(std::string_view relative);
  // Deletes a file, or a folder with everything in it; true when nothing is left at the path.
  static bool Delete(std::string_view relative);

  // Writes bytes to any path by way of "<path>.part" and a rename; used by Write and the HTTP
  // client's downloads. False (and no file under `path`) on failure.
  static bool WriteWhole(const std::filesystem::path& path, std::string_view bytes);
};

}  // namespace eng
