// Gives the runner its --input option: touch scripts are read and replayed by the input layer.
#include <filesystem>

#include "app/Runner.h"
#include "platform/TouchScriptFile.h"

namespace app {
namespace {
const bool kRegistered = [] {
  SetInputScriptLoader([](eng::World& world, const std::string& path, std::string& error) {
    // A folder would read as an empty script and a FIFO would block the run before its first frame.
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
      error = "not a regular file";
      return false;
    }
    return eng::TouchScriptFile::Load(world, path, error);
  });
  return true;
}();
}  // namespace
}  // namespace app
