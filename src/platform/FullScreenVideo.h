#pragma once
// The full-screen video layer: one clip at a time over the whole screen on a background colour.
// Pictures are not decoded; the layer reads the clip's length from its container (the movie
// header of an MP4 file) and holds for that long. Headless, a playing clip is only state; the
// window shows a title card with the clip's name for its length.
//
// A source is a data-folder file (an absolute path) or a clip packaged with the game, named as in
// assets/Movies ("Intro.mp4"). A clip whose length cannot be read ends at once, with a warning.
// The clock is the unscaled one, so a paused game does not freeze the clip.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/World.h"

namespace eng {

enum class VideoControlMode { Full, Minimal, CancelOnInput, Hidden };

// The clip's length in seconds from its MP4 movie header; none when the file is missing or is not
// an MP4 container with a readable header.
std::optional<double> Mp4Duration(const std::filesystem::path& file);

class FullScreenVideo : public System {
 public:
  explicit FullScreenVideo(World& world) : world_(world) {}
  // Starts `source` (ending a clip still playing); false when the clip could not be found or read.
  static bool Play(std::string_view source, Color background, VideoControlMode mode);
  static bool Playing();
  // Ends the clip now (the window's quit, tests).
  static void Stop();

  // What is showing, for the window: the source, the background, seconds left.
  struct State {
    bool playing = false;
    bool cancelled = false;  // the last clip was ended by a touch
    std::string source;
    std::string title;  // the clip's file name
    Color background{0, 0, 0, 1};
    VideoControlMode mode = VideoControlMode::Hidden;
    double length = 0, endsAt = 0;
  };
  static const State& Current();

  void BeginFrame() override;
  void OnSceneUnload() override { state_.playing = false; }

 private:
  World& world_;
  State state_;
};

}  // namespace eng
