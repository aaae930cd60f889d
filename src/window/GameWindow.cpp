/*
 * Owns the SDL window, its OpenGL context and the drawing and input helpers that depend on them.
 * Open builds these in order, and Close takes them down again, also after a failed Open. In a
 * frame, UpdateScreen derives scale_, the pixels per canvas unit, which the input view and the
 * widget drawing share; PumpEvents passes SDL events to ImGui and then to the console or the game;
 * Render draws, swaps the buffers and starts new sounds. After a resize UpdateScreen has to run
 * before the other two, which rely on its sizes.
 */
#include "window/GameWindow.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/FullScreenVideo.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "window/Gl.h"
#include "window/WidgetInput.h"

namespace eng {

namespace {
// Debian's fonts-dejavu-core; ImGui's own font where it is missing.
constexpr const char* kUiFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr const char* kConsoleFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                                         "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr float kUiFontPixels = 48.0f;  // baked once, scaled to each text's size

template <size_t N>
const char* FirstExisting(const char* const (&paths)[N]) {
  for (const char* p : paths) {
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return p;
  }
  return nullptr;
}

bool IsConsoleKey(SDL_Keycode key) { return key == SDLK_F1 || key == SDLK_BACKQUOTE; }

bool IsMouseEvent(Uint32 type) {
  return type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION || type == SDL_MOUSEWHEEL;
}
// Text input counts as a key event, so that typing into the console's filter stays out of the
// game.
bool IsKeyEvent(Uint32 type) { return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT; }
}  // namespace

GameWindow::GameWindow() = default;
GameWindow::~GameWindow() { Close(); }

// Blends the width and height ratios on a logarithmic scale: match 0 takes the width, 1 the
// height. For 1600x600 pixels against 800x600 the logarithms are 1 and 0, so match 0.5 gives 2 to
// the power 0.5, about 1.41. Sizes of zero or less give 1, which keeps the logarithms and later
// divisions valid.
float GameWindow::ScaleFor(int pixelWidth, int pixelHeight, float referenceWidth, float referenceHeight, float match) {
  if (pixelWidth <= 0 || pixelHeight <= 0 || referenceWidth <= 0 || referenceHeight <= 0) return 1.0f;
  const float byWidth = std::log2(static_cast<float>(pixelWidth) / referenceWidth);
  const float byHeight = std::log2(static_cast<float>(pixelHeight) / referenceHeight);
  return std::exp2(byWidth + (byHeight - byWidth) * Clamp01(match));
}

// Until window_ is set, a failure has to quit the SDL subsystems itself; afterwards Close undoes
// whatever exists. An already open window gives true at once.
bool GameWindow::Open(const WindowOptions& options, std::string& error) {
  if (window_) return true;
  // Touchscreens come as touches; the mouse events SDL makes up from them are ignored.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  // Without a display SDL falls back to drivers that show nothing; a window nobody sees (and
  // nobody can close) is only wanted when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !std::getenv("SDL_VIDEODRIVER")) {
    error = "no display (set DISPLAY, or run under xvfb-run)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  // The context attributes apply to windows created afterwards, so they come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error = std::string("no window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  rendererName_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!scene_.Init(error)) {
    Close();
    return false;
  }

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  imgui_ = true;
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  // ImGui uses the first font added as its default, so the console font goes in before the widget
  // font, which falls back to that first one.
  if (const char* mono = FirstExisting(kConsoleFonts)) {
    io.Fonts->AddFontFromFileTTF(mono, 15.0f);
  } else {
    io.Fonts->AddFontDefault();
  }
  if (const char* ui = FirstExisting(kUiFonts)) uiFont_ = io.Fonts->AddFontFromFileTTF(ui, kUiFontPixels);
  if (!uiFont_) uiFont_ = io.Fonts->Fonts[0];
  ImGui_ImplSDL2_InitForOpenGL(window_, context_);
  ImGui_ImplOpenGL3_Init("#version 330 core");

  painter_.SetArtCheck([this](const Sprite* sprite) { return textures_.Get(sprite) != 0; });
  // Made before the line logged below, which it therefore records. PumpEvents and Render use it
  // without a null test, relying on window_ being set.
  console_ = std::make_unique<DebugConsole>();
  if (options.audio) audio_.Open();
  SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
  Log::Info("Window " + std::to_string(pixelWidth_) + "x" + std::to_string(pixelHeight_) + " on " + rendererName_);
  return true;
}

// The steps test what exists, so a half-opened or already closed window is fine here. Textures and
// scene are freed while the OpenGL context still exists, and the ImGui backends shut down before
// the context they use.
void GameWindow::Close() {
  audio_.Close();
  console_.reset();
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    imgui_ = false;
    uiFont_ = nullptr;
  }
  if (context_) {
    textures_.Clear();
    scene_.Shutdown();
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

// Turns the drawable size into canvas units. With 1920x1080 pixels and a 1280x720 reference,
// scale_ is 1.5 and the input system sees 1280x720. The first active, enabled CanvasScaler
// decides; without one the units are pixels.
void GameWindow::UpdateScreen(World& world) {
  if (!window_) return;
  SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
  const CanvasScaler* scaler = nullptr;
  for (const auto& o : world.AllObjects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    if (const auto* s = o->GetComponent<CanvasScaler>(); s && s->enabled()) {
      scaler = s;
      break;
    }
  }
  scale_ = scaler ? ScaleFor(pixelWidth_, pixelHeight_, scaler->referenceResolution.x, scaler->referenceResolution.y,
                             scaler->matchWidthOrHeight)
                  : 1.0f;
  const int w = std::max(1, static_cast<int>(std::lround(pixelWidth_ / scale_)));
  const int h = std::max(1, static_cast<int>(std::lround(pixelHeight_ / scale_)));
  InputSystem& input = world.GetSystem<InputSystem>();
  if (input.screenWidth() != w || input.screenHeight() != h) input.SetScreenSize(w, h);
  input_.SetView(scale_, pixelWidth_, pixelHeight_);
}

// Hands input_ the visible joystick's area and a free spot. The spots are tried in order; when the
// stick or a widget covers all of them, the first is used anyway.
void GameWindow::PlaceGuard(World& world) {
  Rect stick;
  for (const auto& o : world.AllObjects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    if (const auto* j = o->GetComponent<Joystick>(); j && j->enabled() && j->visible) {
      stick = j->area();
      break;
    }
  }
  // A spot where a finger neither throws a punch (the left half, or the bottom of the right) nor
  // presses a widget.
  const InputSystem& input = world.GetSystem<InputSystem>();
  const float w = static_cast<float>(input.screenWidth()), h = static_cast<float>(input.screenHeight());
  const Vec2 spots[] = {{w * 0.45f, h * 0.06f}, {w * 0.4f, h * 0.5f}, {w * 0.3f, h * 0.7f},
                        {w * 0.55f, h * 0.04f}, {w * 0.02f, h * 0.6f}};
  Vec2 free = spots[0];
  WidgetSystem& ws = world.GetSystem<WidgetSystem>();
  for (const Vec2& p : spots) {
    if (!stick.Contains(p) && !ws.HandlerAt(p)) {
      free = p;
      break;
    }
  }
  input_.SetGuardPlaces(stick, free);
}

// False tells the caller that the window is closed or was asked to close; the queue is emptied all
// the same.
bool GameWindow::PumpEvents(World& world) {
  if (!window_) return false;
  InputSystem& input = world.GetSystem<InputSystem>();
  WidgetInput& widgets = world.GetSystem<WidgetInput>();
  PlaceGuard(world);
  const ImGuiIO& io = ImGui::GetIO();
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // ImGui sees the event first, whoever gets it afterwards. Its capture flags, tested below,
    // date from the last NewFrame.
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Releases that follow may go to another window, so held input would stay down without
        // this.
        input_.ReleaseAll(input);
        world.SendApplicationFocus(false);
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        world.SendApplicationFocus(true);
      }
      continue;
    }
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && IsConsoleKey(e.key.keysym.sym)) {
      // Key repeats are ignored, as holding the key would flicker the console. The release is
      // swallowed as well, so the game sees neither half.
      if (e.type == SDL_KEYDOWN && !e.key.repeat) console_->Toggle();
      continue;
    }
    // The backquote that opened the console must not land in the game's text either.
    if (e.type == SDL_TEXTINPUT && e.text.text[0] == '`' && e.text.text[1] == 0) continue;
    if (console_->visible()) {
      if (IsMouseEvent(e.type) && io.WantCaptureMouse) continue;
      if (IsKeyEvent(e.type) && io.WantCaptureKeyboard) continue;
    }
    input_.Handle(e, input, &widgets);
  }
  return open;
}

// The order decides what covers what: the scene goes to the back buffer first, and the widgets go
// to ImGui's background list, under the console's windows.
void GameWindow::Render(World& world, PngImage* capture) {
  if (!window_) return;
  SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
  WidgetInput& widgets = world.GetSystem<WidgetInput>();
  widgets.PlaceScrollContent();
  scene_.Draw(world, textures_, pixelWidth_, pixelHeight_);

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  WidgetPainter::State state;
  if (input_.pointerDown()) state.pressed = world.GetSystem<WidgetSystem>().HandlerAt(input_.pointer());
  state.focused = widgets.focused();
  painter_.Collect(world, state);
  ui_.Draw(painter_.draws(), *ImGui::GetBackgroundDrawList(), *uiFont_, textures_, scale_,
           static_cast<float>(pixelHeight_) / scale_, world.clock.unscaledTime);
  // The card uses the foreground list, so it lies over the console although the console is drawn
  // after it.
  DrawVideoCard();
  console_->Draw(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_));
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // The back buffer's content is undefined after the swap, so the capture comes first.
  if (capture) ReadPixels(*capture);
  SDL_GL_SwapWindow(window_);
  audio_.Update(world);
}

// A full-screen clip covers everything; its pictures are not decoded, so a title card stands in.
void GameWindow::DrawVideoCard() {
  const FullScreenVideo::State& video = FullScreenVideo::Current();
  if (!video.playing) return;
  ImDrawList& list = *ImGui::GetForegroundDrawList();
  const ImVec2 size(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_));
  const Color& bg = video.background;
  list.AddRectFilled(ImVec2(0, 0), size, ImGui::GetColorU32(ImVec4(bg.r, bg.g, bg.b, bg.a)));
  const float fontSize = 28.0f * scale_;
  const ImVec2 text = uiFont_->CalcTextSizeA(fontSize, size.x, 0.0f, video.title.c_str());
  // Half the space left over goes before the title: 400 pixels wide in a window of 1280, it starts
  // at 440.
  list.AddText(uiFont_, fontSize, ImVec2((size.x - text.x) / 2, (size.y - text.y) / 2), IM_COL32(235, 235, 235, 255),
               video.title.c_str());
  if (video.mode == VideoControlMode::CancelOnInput) {
    const char* hint = "touch to skip";
    const float hintSize = 16.0f * scale_;
    const ImVec2 h = uiFont_->CalcTextSizeA(hintSize, size.x, 0.0f, hint);
    list.AddText(uiFont_, hintSize, ImVec2((size.x - h.x) / 2, size.y * 0.8f), IM_COL32(160, 160, 160, 255), hint);
  }
}

void GameWindow::ReadPixels(PngImage& out) const {
  out.width = pixelWidth_;
  out.height = pixelHeight_;
  out.pixels.assign(static_cast<size_t>(pixelWidth_) * pixelHeight_ * 4, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  std::vector<std::uint8_t> rows(out.pixels.size());
  glReadPixels(0, 0, pixelWidth_, pixelHeight_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // OpenGL counts rows from the bottom; pictures from the top.
  const size_t stride = static_cast<size_t>(pixelWidth_) * 4;
  for (int y = 0; y < pixelHeight_; ++y) {
    // With a height of 720, picture row 0 comes from OpenGL row 719.
    std::copy_n(&rows[static_cast<size_t>(pixelHeight_ - 1 - y) * stride], stride, &out.pixels[y * stride]);
  }
  // Blending can leave other alpha values in the back buffer; 255 keeps the picture opaque. Index
  // 3 is the first pixel's alpha byte.
  for (size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
}

}  // namespace eng
