/*
 * Start plays the stored intro if the file exists and downloads it otherwise. Either way the chain
 * ends in withoutVideo, which enables the next components, so a failed download or playback does
 * not hold up the start.
 */
#include "shell/DL_Video.h"

#include "platform/DataFiles.h"
#include "platform/DataFolder.h"
#include "platform/FullScreenVideo.h"
#include "platform/Log.h"
#include "shell/ContentServer.h"
#include "shell/PlayMovie.h"
#include "shell/ZipTest.h"

namespace {
// 64 shifted left by 20 is 67,108,864 bytes, used when ContentMaxVideoBytes is not a positive
// number.
constexpr std::size_t kMaxVideoBytes = 64u << 20;

std::string StoredVideo() { return (eng::DataFolder::Path() / DL_Video::kVideoPath).string(); }
}  // namespace

void DL_Video::Start() {
  if (eng::DataFiles::IsFile(kVideoPath)) {
    eng::Log::Info(StoredVideo());
    StartRoutine("PlayIntro", PlayIntro());
  } else {
    eng::Log::Info("Start2");
    StartRoutine("DownloadVideo", DownloadVideo());
  }
}

void DL_Video::withoutVideo() {
  if (auto* movie = GetComponent<PlayMovie>()) movie->SetEnabled(true);
  if (auto* zip = GetComponent<ZipTest>()) zip->SetEnabled(true);
}

eng::Routine DL_Video::DownloadVideo() {
  const std::string url = content::Address("Korvath2Intro/Intro.mp4");
  // A refused address or a folder that cannot be made skips the download and falls through to the
  // check at the end.
  if (!url.empty() && eng::DataFiles::CreateDirectories("Movies")) {
    // Written under a temporary name and renamed only once the whole reply has arrived.
    www = eng::Http::DownloadToFile(url, kVideoPath, content::Cap("ContentMaxVideoBytes", kMaxVideoBytes));
    co_await eng::Wait::Until([this] { return www->done; });
    if (www->ok()) {
      if (eng::DataFiles::IsFile(kVideoPath)) {
        StartRoutine("PlayIntro", PlayIntro());
        Once = true;
      } else {
        withoutVideo();
      }
    } else {
      eng::Log::Warning("intro video download failed: " + www->error);
    }
  }
  co_await eng::Wait::Seconds(0.05f);
  // Once means PlayIntro was already started above; without this return the file check below would
  // start it a second time.
  if (Once) co_return;
  if (eng::DataFiles::IsFile(kVideoPath)) {
    StartRoutine("PlayIntro", PlayIntro());
  } else {
    withoutVideo();
  }
}

eng::Routine DL_Video::PlayIntro() {
  // The stored intro is not skippable.
  if (eng::FullScreenVideo::Play(StoredVideo(), eng::Color(0, 0, 0, 1), eng::VideoControlMode::Hidden))
    co_await eng::Wait::Until([] { return !eng::FullScreenVideo::Playing(); });
  // Reached at once when Play returns false, since the wait for the video's end is then skipped.
  co_await eng::Wait::Seconds(0.05f);
  withoutVideo();
}

MMA_REGISTER_COMPONENT(DL_Video) {
  b.Field("Once", &DL_Video::Once);
  b.Method("withoutVideo", &DL_Video::withoutVideo);
}
