/*
 * Runs each download as a routine that waits for its request, checks the result and sets a version
 * mark in the preferences as its last step. The picture is held in memory, tested and written
 * here, while the video goes straight to its file. An early exit leaves the marks as they were.
 */
#include "online/Movie_Picutre_Downloader.h"

#include "fighters/GameKeys.h"
#include "online/RewardServer.h"
#include "platform/DataFiles.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PngImage.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"
#include "platform/World.h"

namespace {
constexpr std::size_t kMaxPictureBytes = 8u << 20;
constexpr std::size_t kMaxVideoBytes = 64u << 20;

// A setting that is absent, 0 or negative gives the built-in cap, so the limit can be moved but
// not switched off.
std::size_t Cap(std::string_view name, std::size_t fallback) {
  const int v = eng::Settings::GetInt(name, 0);
  return v > 0 ? static_cast<std::size_t>(v) : fallback;
}
}  // namespace

void Movie_Picutre_Downloader::Start() { gameObject()->world().DontDestroyOnLoad(gameObject()); }

// The address is taken by value because the routine runs on after the caller's string may be gone.
eng::Routine Movie_Picutre_Downloader::DownloadPicture(std::string address, int version) {
  if (!online::RewardMediaAllowed(address)) co_return;
  picture_ = eng::Http::Download(address);
  co_await eng::Wait::Until([this] { return picture_->done; });
  if (!picture_->ok()) {
    eng::Log::Warning("promotion picture download failed: " + picture_->error);
    co_return;
  }
  if (picture_->text.size() > Cap("ContentMaxPictureBytes", kMaxPictureBytes)) {
    eng::Log::Warning("promotion picture refused: over the size cap");
    co_return;
  }
  // The decoded image serves only as a test; the file gets the downloaded bytes unchanged.
  eng::PngImage image;
  std::string error;
  if (!image.Decode(picture_->text, error)) {
    eng::Log::Warning("promotion picture refused: " + error);
    co_return;
  }
  if (!eng::DataFiles::Write(kPictureFile, picture_->text)) co_return;  // logged
  // The version is both the end of the key and the value: version 3 stores 3 under the key ending
  // in "3".
  eng::Prefs::SetInt(mma::keys::pref::Picture_Created_With_ServerVersion + std::to_string(version), version);
}

eng::Routine Movie_Picutre_Downloader::DownloadVideoNOW(std::string address, int version) {
  if (!online::RewardMediaAllowed(address)) co_return;
  video_ = eng::Http::DownloadToFile(address, kVideoFile, Cap("ContentMaxVideoBytes", kMaxVideoBytes));
  co_await eng::Wait::Until([this] { return video_->done; });
  if (!video_->ok()) {
    eng::Log::Warning("promotion video download failed: " + video_->error);
    co_return;
  }
  eng::Prefs::SetInt(mma::keys::pref::Video_Created_With_ServerVersion + std::to_string(version), version);
}

void Movie_Picutre_Downloader::Start_Download_WithDelay_Picture(const std::string& address, int version) {
  StartRoutine(DownloadPicture(address, version));
}

void Movie_Picutre_Downloader::Start_Download_WithDelay_Video(const std::string& address, int version) {
  StartRoutine(DownloadVideoNOW(address, version));
}

MMA_REGISTER_COMPONENT(Movie_Picutre_Downloader) {}
