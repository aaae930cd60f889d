/*
 * Logs the data folder's parent, then its "files" subfolder and the folder itself, each of these
 * two followed by whether it is writable, and last the probe's own choice.
 */
#include "shell/CheckDataPath.h"

#include <filesystem>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "shell/StoragePathProbe.h"

namespace {
const char* Flag(bool b) { return b ? "True" : "False"; }
}  // namespace

void CheckDataPath::Start() {
  const auto& data = eng::DataFolder::Path();
  eng::Log::Info(data.parent_path().string());
  const auto own = data / "files";
  eng::Log::Info(own.string());
  eng::Log::Info(Flag(StoragePathProbe::IsDirectoryWritable(own)));
  eng::Log::Info(data.string());
  eng::Log::Info(Flag(StoragePathProbe::IsDirectoryWritable(data)));
  const auto first = StoragePathProbe::persistentDataPath();
  eng::Log::Info(first ? first->string() : std::string("(none)"));
  // The probe may find no folder, and first must not be dereferenced then.
  if (!first) return;
  // With ec passed in, a file system error does not throw out of Start.
  std::error_code ec;
  if (!std::filesystem::exists(*first / "MY FOLDER", ec)) std::filesystem::create_directories(*first / "MY FOLDER", ec);
}

MMA_REGISTER_COMPONENT(CheckDataPath) {}
