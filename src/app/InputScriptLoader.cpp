// Gives the runner its --input option: touch scripts are read and replayed by the input layer.
#include "app/Runner.h"
#include "platform/TouchScriptFile.h"

namespace app {
namespace {
const bool kRegistered = [] {
  SetInputScriptLoader([](eng::World& world, const std::string& path, std::string& error) {
    return eng::TouchScriptFile::Load(world, path, error);
  });
  return true;
}();
}  // namespace
}  // namespace app
