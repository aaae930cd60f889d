#pragma once
// The first stage of the start-up chain in "MovieScene": plays the intro video stored in the data
// folder, downloading it once from the content server when it is missing, then enables the start
// movie and the content download on the same object.
#include "platform/Component.h"
#include "platform/Http.h"

class DL_Video : public eng::Component {
  MMA_COMPONENT(DL_Video)

  eng::HttpRequest www;
  bool Once = false;

  void Start() override;
  void withoutVideo();

  static constexpr const char* kVideoPath = "Movies/Intro.mp4";

 private:
  eng::Routine DownloadVideo();
  eng::Routine PlayIntro();
};
