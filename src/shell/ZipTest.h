#pragma once
// The content download of "MovieScene": fetches "Korvath2Files.zip" from the content server once,
// unpacks it into the data folder and marks the content done ("DownloadContent2"), with a busy bar
// on the download panel meanwhile. Tried again at every launch until one complete unpacking.
//
// Guards: the archive is refused whole (nothing unpacked, content not done) when it is over the
// download cap, has more entries or more unpacked bytes than the settings ContentMaxEntries and
// ContentMaxUnpackedBytes allow, or names one of the data folder's own files (stores, settings,
// log), or, when the setting ContentArchiveSha256 is set, has another SHA-256. Entries that
// would leave the data folder are skipped by the unpacker, which also leaves the content not done.
#include <cstdint>
#include <filesystem>

#include "fighters/GameKeys.h"
#include "platform/Component.h"
#include "platform/Http.h"

namespace eng {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace eng

class ZipTest : public eng::Component {
  MMA_COMPONENT(ZipTest)

  eng::GameObject* DownloadPanelGO = nullptr;
  eng::HttpRequest www;
  eng::RectTransform* rt = nullptr;
  eng::Image* ProgressDownloadBar = nullptr;
  eng::Text* ProgressText = nullptr;
  float StartRectSizeX = 0;
  float intervalldownloadbar = 0;
  float TimerF = 0;
  float RandomTimeF = 0;
  float TimeM = 0;
  bool StopBarBool = false;
  int SyncCounter = 0;

  static constexpr const char* kArchiveName = "Korvath2Files.zip";
  static constexpr const char* kDoneKey = mma::keys::pref::DownloadContent2;

  void Start() override;
  void Update() override;

  // Unpacks the archive file into the data folder; true when the content is now done.
  bool Unpack(const std::filesystem::path& archive);

 private:
  eng::Routine Start2();
  void SetBarWidth(float width);
  float BarWidth() const;
};
