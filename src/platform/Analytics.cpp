/*
 * Appends analytics events as JSON lines to a local file. LogEvent first asks for the player's
 * consent, then builds the line, rotates the file if the line would not fit, and writes. The file
 * is opened anew for each event, so no handle or buffer lives between calls.
 */
#include "platform/Analytics.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"

namespace eng {

namespace {

constexpr std::size_t kMaxValueBytes = 128;

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// Cuts by bytes and may split a UTF-8 character; the replace handler in LogEvent deals with the
// broken rest.
std::string Cut(std::string_view text) { return std::string(text.substr(0, std::min(text.size(), kMaxValueBytes))); }

}  // namespace

void Analytics::CheckAndFixDependencies(const std::function<void(Dependencies)>& done) {
  if (done) done(Dependencies::Available);
}

const char* Analytics::Name(Dependencies status) { return status == Dependencies::Available ? "Available" : "Missing"; }

bool Analytics::CollectionEnabled() { return Prefs::GetInt(kCollectionKey) == 1; }

void Analytics::SetCollectionEnabled(bool on) { Prefs::SetInt(kCollectionKey, on ? 1 : 0); }

bool Analytics::LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
  if (!CollectionEnabled()) return false;
  nlohmann::json line = {{"t", UtcNow()}, {"event", Cut(name)}};
  // Shares one object with the fixed fields, so a parameter called "t" or "event" would overwrite
  // them.
  line[Cut(parameter)] = Cut(value);
  // Replace invalid UTF-8 so a stray byte never loses the line.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  const std::filesystem::path file = DataFolder::Path() / kFileName;
  // Settings below 1024 are raised to 1024.
  const auto maxBytes = static_cast<std::uintmax_t>(std::max(1024, Settings::GetInt("AnalyticsMaxBytes", 262144)));
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // A missing file sets ec and skips the rotation; the append below creates it. With a limit of
  // 1024, a file of 1000 bytes and a line of 60 rotate, as 1060 is too much.
  if (!ec && size + text.size() > maxBytes) {
    std::filesystem::rename(file, DataFolder::Path() / kOldFileName, ec);
    if (ec) {
      Log::Warning("Analytics: cannot rotate " + file.string() + ": " + ec.message());
      // The event is dropped here, since appending it would take the file past its limit.
      return false;
    }
  }
  std::ofstream out(file, std::ios::app | std::ios::binary);
  out << text;
  // Flushed before the test, because a failed write may show only when the buffer is emptied.
  out.flush();
  if (!out) {
    Log::Warning("Analytics: cannot write " + file.string());
    return false;
  }
  return true;
}

}  // namespace eng
