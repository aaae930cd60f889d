#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 context, Dear ImGui for the interface text and the
// debug console, and SDL audio where there is a device. Each frame it passes the window's events
// to the current world's input, then draws the 3D view (SceneRenderer), the widget tree
// (WidgetPainter, UiRenderer) and the console.
// The game's screen is the window scaled by the first canvas scaler found (its reference
// resolution matched by width or height as it says), one unit per pixel without one: the
// engine's Screen size is the window's size in those units, so layouts, touches and cameras agree
// with what is drawn.
#include <memory>
#include <string>

#include "window/AudioOut.h"
#include "window/DebugConsole.h"
#include "platform/PngImage.h"
#include "window/SceneRenderer.h"
#include "window/TextureCache.h"
#include "window/UiRenderer.h"
#include "window/WidgetPainter.h"
#include "window/WindowInput.h"

struct SDL_Window;
struct ImFont;

namespace eng {

class World;

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool vsync = true;
  bool audio = true;
  std::string title = "MMA Fight";
};

class GameWindow {
 public:
  GameWindow();
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // False with the reason when there is no display or no OpenGL 3.3.
  bool Open(const WindowOptions& options, std::string& error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  // Passes pending events to the world's input; false once the player has closed the window.
  bool PumpEvents(World& world);
  // Sets the world's screen size from the window; call before stepping the world.
  void UpdateScreen(World& world);
  // Draws the world and shows the frame; with `capture`, the frame's pixels are kept there too.
  void Render(World& world, PngImage* capture = nullptr);

  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  // Window pixels per screen unit.
  float scale() const { return scale_; }
  const std::string& rendererName() const { return rendererName_; }
  DebugConsole& console() { return *console_; }
  const AudioOut& audio() const { return audio_; }

  // The scale for a window of that size under a canvas scaler (1 without one).
  static float ScaleFor(int pixelWidth, int pixelHeight, float referenceWidth, float referenceHeight, float match);

 private:
  void ReadPixels(PngImage& out) const;
  void DrawVideoCard();
  // Where the right button's and Left Shift's guard fingers go on this frame's screen.
  void PlaceGuard(World& world);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool imgui_ = false;
  ImFont* uiFont_ = nullptr;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  float scale_ = 1;
  std::string rendererName_;
  std::unique_ptr<DebugConsole> console_;
  SceneRenderer scene_;
  TextureCache textures_;
  WidgetPainter painter_;
  UiRenderer ui_;
  WindowInput input_;
  AudioOut audio_;
};

}  // namespace eng
