/*
 * Finds the device identifier by trying its sources in order: the setting, the stored file, an
 * identifier that could not be saved earlier in this run, and last a new random one. A new
 * identifier is written at once, so later calls read it back from the file.
 */
#include "platform/DeviceId.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <string_view>

#include "platform/DataFiles.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "platform/Sha256.h"

namespace eng {

namespace {

constexpr std::size_t kMaxLength = 128;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// isgraph turns down blanks and control characters inside the identifier; Trim has already removed
// those at the ends, such as a final line break.
bool Usable(std::string_view id) {
  return !id.empty() && id.size() <= kMaxLength &&
         std::all_of(id.begin(), id.end(), [](char c) { return std::isgraph(static_cast<unsigned char>(c)); });
}

std::string MakeId() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device source;
  std::string id;
  // The mask keeps the low four bits, a value from 0 to 15 that picks one digit.
  for (int i = 0; i < 16; ++i) id += kHex[source() & 15u];
  return id;
}

}  // namespace

std::string DeviceId::Get() {
  if (std::string forced = Settings::Get("DeviceIdOverride"); !forced.empty()) return forced;
  if (const auto stored = DataFiles::Read(kFileName)) {
    const std::string_view id = Trim(*stored);
    if (Usable(id)) return std::string(id);
    Log::Warning("DeviceId: the stored identifier is unreadable; making a new one");
  }
  // When the file cannot be written the identifier still holds for the rest of the run.
  static std::string unsavedFolder, unsavedId;
  // The folder is compared too, so switching to another data folder does not carry the unsaved
  // identifier along.
  if (!unsavedId.empty() && unsavedFolder == DataFolder::Path().string()) return unsavedId;
  std::string id = MakeId();
  if (!DataFiles::Write(kFileName, id)) {
    Log::Warning("DeviceId: cannot keep the identifier in the data folder");
    unsavedFolder = DataFolder::Path().string();
    unsavedId = id;
  }
  return id;
}

std::string DeviceId::SupportCode(std::string_view deviceId) {
  // The prefix and the length of 8 are part of the code that the server derives as well; changing
  // either breaks the match.
  return Sha256Hex(std::string("support:") + std::string(deviceId)).substr(0, 8);
}

}  // namespace eng
