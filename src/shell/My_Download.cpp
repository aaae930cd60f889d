/*
 * Downloads the picture sequences one file at a time. Start records the bar's full width, empties
 * the bar and starts the Test routine, which moves through the folders with FolderCounter and
 * through the numbers with DownloadingInt. A failed request serves as the end mark of a folder, so
 * the file counts only scale the bar.
 */
#include "shell/My_Download.h"

#include "platform/DataFiles.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "shell/ContentServer.h"

namespace {
// 8 << 20 is 8,388,608 bytes, handed to content::Cap together with the setting's name.
constexpr std::size_t kMaxPictureBytes = 8u << 20;
}  // namespace

void My_Download::Start() {
  // Read the width before SetBarWidth(0) clears it, since PerImageWidth divides this full width
  // into steps.
  StartRectSizeX = rt ? rt->sizeDelta.x : 0.0f;
  FolderCounter = 0;
  PerImageWidth();
  SetBarWidth(0);
  StartDownload();
}

void My_Download::StartDownload() {
  // Two loops at once would share the counters and www_, so a call while Test runs does nothing.
  if (!IsRoutineRunning("Test")) StartRoutine("Test", Test());
}

void My_Download::SetBarWidth(float width) {
  if (rt) rt->sizeDelta.x = width;
}

void My_Download::PerImageWidth() {
  const auto i = static_cast<std::size_t>(FolderCounter);
  // A width of 300 and 60 files give a step of 5. A missing or zero count keeps the previous step,
  // which also avoids dividing by zero.
  if (i < SubfolderFileCount.size() && SubfolderFileCount[i] > 0)
    intervalldownloadbar = StartRectSizeX / static_cast<float>(SubfolderFileCount[i]);
}

eng::Routine My_Download::Test() {
  while (static_cast<std::size_t>(FolderCounter) < SubFolderOnServer.size()) {
    const std::string& folder = SubFolderOnServer[static_cast<std::size_t>(FolderCounter)];
    const std::string file = folder + "/Seq" + std::to_string(DownloadingInt) + ".jpg";
    GeneratedURL = content::Address(ProjectFolderString + "/" + file);
    if (GeneratedURL.empty()) co_return;  // refused address, logged
    eng::Log::Info("DL: " + GeneratedURL);
    if (!eng::DataFiles::IsDirectory(folder)) {
      // Nowhere to put it: the sequence stops here.
      eng::Log::Warning("image sequence: no folder \"" + folder + "\" in the data folder");
      co_return;
    }
    www_ = eng::Http::DownloadToFile(GeneratedURL, file, content::Cap("ContentMaxPictureBytes", kMaxPictureBytes));
    // The routine resumes only when the request is done, so one picture is in flight at a time.
    co_await eng::Wait::Until([this] { return www_->done; });
    if (!www_->ok()) {
      eng::Log::Info("Next Folder");
      // The numbering restarts at 0 for the next folder, and the step is recomputed after
      // FolderCounter has moved.
      DownloadingInt = 0;
      ++FolderCounter;
      PerImageWidth();
      continue;
    }
    SetBarWidth(intervalldownloadbar * static_cast<float>(DownloadingInt));
    eng::Log::Info(www_->file);
    ++DownloadingInt;
  }
  // Reached only once the folder list is used up; the early exits above leave the text as it was.
  if (ProgressText) ProgressText->text = "DONE";
}

MMA_REGISTER_COMPONENT(My_Download) {
  b.Field("ProjectFolderString", &My_Download::ProjectFolderString)
      .Field("SubFolderOnServer", &My_Download::SubFolderOnServer)
      .Field("SubfolderFileCount", &My_Download::SubfolderFileCount)
      .Field("ProgressDownloadBar", &My_Download::ProgressDownloadBar)
      .Field("ProgressText", &My_Download::ProgressText)
      .Field("rt", &My_Download::rt)
      .Field("DownloadingInt", &My_Download::DownloadingInt)
      .Field("FolderCounter", &My_Download::FolderCounter);
  b.Method("StartDownload", &My_Download::StartDownload);
}
