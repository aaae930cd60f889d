#pragma once
// A video inside the scene (a promotion panel's player), from a local file. Pictures are not
// decoded: like the full-screen layer it reads the clip's length from its MP4 header and plays
// for that long on the unscaled clock.
#include <string>

#include "platform/Component.h"

namespace eng {

class VideoPlayer : public Component {
  MMA_COMPONENT(VideoPlayer)

  std::string url;  // a local file
  bool isPlaying = false;
  double length = 0;
  double time = 0;

  // Starts `url` from the beginning; false (not playing) when its length cannot be read.
  bool Play();
  void Stop();
  void Update() override;
};

}  // namespace eng
