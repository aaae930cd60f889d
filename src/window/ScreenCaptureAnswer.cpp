/*
 * Serves a pending capture request by rendering the world once more and cutting the key colour out
 * of the result. Take supplies the path, the cameras are altered only for that one render and
 * restored before any file work, and Answer closes each taken request with success or failure.
 */
#include "window/ScreenCaptureAnswer.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/ScreenCapture.h"
#include "platform/World.h"
#include "window/GameWindow.h"
#include "platform/PngImage.h"

namespace eng {

namespace {
// Pure magenta, which no fighter wears; a little tolerance for the display's rounding.
constexpr Color kKey{1, 0, 1, 1};
constexpr int kTolerance = 6;
}  // namespace

void KeyOutBackground(PngImage& shot) {
  for (size_t i = 0; i + 3 < shot.pixels.size(); i += 4) {
    std::uint8_t* p = &shot.pixels[i];
    // With the tolerance of 6, (250, 3, 255) is cut out, while (248, 0, 255) stays because its red
    // is 7 away.
    if (std::abs(p[0] - 255) <= kTolerance && p[1] <= kTolerance && std::abs(p[2] - 255) <= kTolerance) {
      p[0] = p[1] = p[2] = p[3] = 0;
    }
  }
}

void AnswerScreenCapture(GameWindow& window, World& world) {
  std::string path;
  if (!ScreenCapture::Take(path)) return;
  struct Kept {
    Camera* camera;
    Color background;
    bool postEffects, colorCorrection;
  };
  std::vector<Kept> kept;
  for (Camera* c : Camera::allCameras()) {
    kept.push_back({c, c->backgroundColor, c->postEffects, c->colorCorrection});
    c->backgroundColor = kKey;
    // Either effect could move the background off the key colour, and the cut-out would then miss
    // it.
    c->postEffects = false;
    c->colorCorrection = false;
  }
  PngImage shot;
  window.Render(world, &shot);
  for (const Kept& k : kept) {
    k.camera->backgroundColor = k.background;
    k.camera->postEffects = k.postEffects;
    k.camera->colorCorrection = k.colorCorrection;
  }
  KeyOutBackground(shot);
  const std::filesystem::path target(path);
  // Being in the target's own folder, the side file can be renamed without crossing file systems.
  const std::filesystem::path side = target.string() + ".part";
  std::string error;
  bool ok = shot.Write(side, error);
  if (ok) {
    std::error_code ec;
    std::filesystem::rename(side, target, ec);
    if (ec) {
      ok = false;
      error = ec.message();
      // The message is taken before this call, which overwrites ec.
      std::filesystem::remove(side, ec);
    }
  }
  if (ok) {
    Log::Info("Icon written: " + path);
  } else {
    Log::Error("Icon not written: " + path + ": " + error);
  }
  ScreenCapture::Answer(ok);
}

}  // namespace eng
