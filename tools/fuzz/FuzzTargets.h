#pragma once
// Entry points for mutation fuzzing of everything the game reads from outside: touch scripts,
// templates and scenes, settings, zip archives and JSON records. Each takes arbitrary bytes and
// must return without crashing, hanging or tripping a sanitizer. fuzz_main.cpp wraps one of them
// as a libFuzzer target; the saved corpus under tests/fuzz/<target>/ replays them as ordinary tests.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "online/ServerReplies.h"
#include "platform/DataFolder.h"
#include "platform/JsonRecords.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/TouchScriptFile.h"
#include "platform/World.h"
#include "platform/ZipArchive.h"

namespace fuzz {

namespace detail {
// One scratch folder per process, for targets that read from files.
inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "mma-fuzz-XXXXXX").string();
    return std::filesystem::path(mkdtemp(pattern.data()));
  }();
  return dir;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
}  // namespace detail

inline int TouchScript(const std::uint8_t* data, std::size_t size) {
  eng::TouchScriptFile script;
  std::string error;
  eng::TouchScriptFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), script, error);
  return 0;
}

// The bytes as a template file, loaded and instantiated the way the game does it; then as a scene.
inline int Template(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path assets = detail::Scratch() / "assets";
  std::filesystem::create_directories(assets / "Fuzz");
  std::filesystem::create_directories(assets / "Scenes");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  detail::WriteFile(assets / "Fuzz" / "Input.json", bytes);
  detail::WriteFile(assets / "Scenes" / "FuzzScene.json", bytes);
  const std::filesystem::path previous = eng::DataFolder::AssetsPath();
  eng::DataFolder::SetAssets(assets);
  eng::Resources::ClearCache();
  {
    eng::World world(1);
    if (const eng::Template* tpl = eng::Resources::Load("Fuzz/Input")) world.Instantiate(*tpl);
    if (eng::World::SceneExists("FuzzScene")) world.LoadSceneNow("FuzzScene");
  }
  eng::Resources::ClearCache();
  eng::DataFolder::SetAssets(previous);
  return 0;
}

inline int Settings(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = detail::Scratch() / "settings";
  std::filesystem::create_directories(folder);
  detail::WriteFile(folder / "settings.json", std::string_view(reinterpret_cast<const char*>(data), size));
  const std::filesystem::path previous = eng::DataFolder::Path();
  eng::DataFolder::Set(folder);
  eng::Settings::Reload();
  eng::Settings::Get("GameServerUrl");
  eng::Settings::GetInt("HttpTimeoutSeconds");
  eng::Settings::GetList("AchievementIds");
  eng::DataFolder::Set(previous);
  eng::Settings::Reload();
  return 0;
}

inline int Zip(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path archive = detail::Scratch() / "input.zip";
  const std::filesystem::path target = detail::Scratch() / "unpacked";
  std::error_code ec;
  std::filesystem::remove_all(target, ec);
  std::filesystem::create_directories(target);
  detail::WriteFile(archive, std::string_view(reinterpret_cast<const char*>(data), size));
  eng::ZipArchive::UnpackInto(archive, target);
  std::filesystem::remove_all(target, ec);
  return 0;
}

inline int JsonRecords(const std::uint8_t* data, std::size_t size) {
  eng::JsonRecords::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

// The bytes as a successful reply, through every reader of the game server's replies.
inline int ServerReplies(const std::uint8_t* data, std::size_t size) {
  online::ServerReply reply;
  reply.arrived = true;
  reply.failed = false;
  reply.status = 200;
  reply.text.assign(reinterpret_cast<const char*>(data), size);
  online::ReadProgressCopy(reply);
  online::ReadDeveloper(reply);
  online::ReadVersion(reply);
  online::ReadLogin(reply);
  online::ReadRegistration(reply);
  online::ReadProfileEdit(reply);
  online::ReadRewards(reply);
  online::ReadClashRewards(reply);
  online::ReadLadderRewards(reply);
  online::ReadOnlineLadder(reply);
  online::ReadOnlineAllTimeLadder(reply);
  online::ReadClashLadder(online::LadderKind::Clash, reply);
  online::ReadClashLadder(online::LadderKind::ClashAllTime, reply);
  online::ReadClashMenu(reply);
  online::ReadRandomName(reply);
  online::ReadAffiliate(reply);
  return 0;
}

}  // namespace fuzz
