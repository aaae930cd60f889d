#pragma once
// The start movie of "MovieScene": the packaged "Intro.mp4", skippable by a touch, then the
// tutorial on the first run or the main menu once the tutorial has been entered.
#include <string>

#include "platform/Component.h"

class PlayMovie : public eng::Component {
  MMA_COMPONENT(PlayMovie)

  void Start() override;
  // Loads the named scene; the movie scene is replaced once it has loaded.
  void StartLoading(const std::string& sceneName);
  // Called when the content archive has been unpacked; the scene change does not wait for it.
  void StartNextScene() {}

 private:
  eng::Routine StartMovie();
  eng::Routine LoadNext(std::string sceneName);
};
