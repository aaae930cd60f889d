#pragma once
// Downloads a promotion's medium into the data folder ("Reward.png", "Video.mp4") and marks the
// version whose medium is now on the device. Its object outlives scene changes.
//
// Only a complete download is kept (written under a temporary name first), and a picture only
// when it decodes: a failed one leaves the old file and the marker as they were.
#include <string>

#include "platform/Component.h"
#include "platform/Http.h"

class Movie_Picutre_Downloader : public eng::Component {
  MMA_COMPONENT(Movie_Picutre_Downloader)

  static constexpr const char* kPictureFile = "Reward.png";
  static constexpr const char* kVideoFile = "Video.mp4";

  void Start() override;
  eng::Routine DownloadPicture(std::string address, int version);
  eng::Routine DownloadVideoNOW(std::string address, int version);
  void Start_Download_WithDelay_Picture(const std::string& address, int version);
  void Start_Download_WithDelay_Video(const std::string& address, int version);

 private:
  eng::HttpRequest picture_;
  eng::HttpRequest video_;
};
