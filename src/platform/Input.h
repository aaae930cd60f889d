#pragma once
// Touches, keys and the screen as the game polls them each frame. Headless, everything arrives by
// injection (tests, the runner's touch scripts, a window front end's mouse); the input system turns
// the injected events into per-frame states at the start of each frame:
//   a touch that went down is Began for one frame, then Moved when its position changed since the
//   last frame or Stationary when not, Ended (or Canceled) in the frame it lifts, and is gone the
//   frame after. Each finger changes between down and up at most once per frame: a tap shorter
//   than a frame is Began in one frame and Ended in the next, so no gesture is lost.
// Keys follow the same rule: GetKeyDown in the frame a key goes down, GetKeyUp in the frame it
// comes up, GetKey while it is held.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Vec2.h"
#include "platform/World.h"

namespace eng {

class Joystick;
class InputSystem;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* TouchPhaseName(TouchPhase phase);

// Positions are screen pixels, x to the right and y upward from the bottom-left corner.
struct Touch {
  int fingerId = -1;
  TouchPhase phase = TouchPhase::Canceled;
  Vec2 position;
  Vec2 deltaPosition;   // movement since the previous frame
  float deltaTime = 0;  // seconds since the previous sample of this touch (0 when it began)
  int tapCount = 0;     // 1 for a fresh touch, 2 for a quick second tap at the same place, ...
};

// clang-format off
enum class KeyCode : std::uint8_t {
  None,
  Backspace, Tab, Return, Escape, Space, Delete, CapsLock,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  UpArrow, DownArrow, RightArrow, LeftArrow, Home, End, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// clang-format on
// The key's name as written in scripts and logs ("Escape", "Alpha1", "A").
const char* KeyName(KeyCode key);
// Reads a key name, case-insensitively; a single letter or digit ("a", "1") and "Back" (the
// phone's back key, which arrives as Escape) are accepted too.
bool ParseKeyCode(std::string_view name, KeyCode& out);

namespace Input {
constexpr int kMaxTouches = 10;

int touchCount();
// The touch at `index` (0 .. touchCount() - 1), in the order the fingers went down. An index out
// of range logs a warning and gives a finger-less Canceled touch.
const Touch& GetTouch(int index);
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool anyKey();
bool anyKeyDown();
// The mouse is the first finger (id 0): button 0 is down while that touch lasts.
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vec2 mousePosition();

// Injection; takes effect at the start of the next frame.
void InjectTouch(int fingerId, TouchPhase phase, Vec2 position);
void PressKey(KeyCode key);
void ReleaseKey(KeyCode key);
// A mouse-like single touch for a window front end: finger 0 goes down, follows and lifts.
void InjectMouse(Vec2 position, bool buttonDown);
}  // namespace Input

namespace Screen {
int width();   // 1920 unless set
int height();  // 1080 unless set
// Sizes below 1 pixel are refused with a warning.
void SetResolution(int width, int height);
}  // namespace Screen

// Something that injects input at the start of every frame, before the frame's states are made
// (the runner's touch-script player).
class InputFeeder {
 public:
  virtual ~InputFeeder() = default;
  virtual void Feed(InputSystem& input) = 0;
};

class InputSystem : public System {
 public:
  explicit InputSystem(World& world);

  void BeginFrame() override;

  World& world() const { return world_; }

  int touchCount() const { return touchCount_; }
  const Touch& GetTouch(int index) const;
  const Touch* FindTouch(int fingerId) const;
  bool GetKey(KeyCode key) const { return keys_[Index(key)].held; }
  bool GetKeyDown(KeyCode key) const { return keys_[Index(key)].down; }
  bool GetKeyUp(KeyCode key) const { return keys_[Index(key)].up; }
  bool anyKey() const;
  bool anyKeyDown() const;
  Vec2 mousePosition() const;

  void InjectTouch(int fingerId, TouchPhase phase, Vec2 position);
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  void InjectMouse(Vec2 position, bool buttonDown);

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  bool SetScreenSize(int width, int height);

  void AddFeeder(std::unique_ptr<InputFeeder> feeder);
  // On-screen joysticks follow the touches right after the frame's touch states are made.
  void AddJoystick(Joystick* joystick);
  void RemoveJoystick(Joystick* joystick);
  const std::vector<Joystick*>& joysticks() const { return joysticks_; }

 private:
  struct RawEvent {
    bool isKey = false;
    bool keyDown = false;
    KeyCode key = KeyCode::None;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
  };
  struct KeyState {
    bool held = false, down = false, up = false;
  };
  struct TouchTrack {
    Vec2 previous;       // position at the previous frame
    double beganAt = 0;  // unscaled time the touch began
  };
  static constexpr int kQueueSize = 256;
  static constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Count);

  static size_t Index(KeyCode key) { return static_cast<size_t>(key) < kKeyCount ? static_cast<size_t>(key) : 0; }
  void Queue(const RawEvent& e);
  int FindSlot(int fingerId) const;
  void ApplyEvents();
  void BeginTouch(int fingerId, Vec2 position);

  World& world_;
  std::array<Touch, Input::kMaxTouches> touches_{};
  std::array<TouchTrack, Input::kMaxTouches> tracks_{};
  int touchCount_ = 0;
  std::array<RawEvent, kQueueSize> queue_{};
  int queued_ = 0;
  std::array<KeyState, kKeyCount> keys_{};
  std::array<bool, kKeyCount> keyChanged_{};
  bool mouseDown_ = false;
  Vec2 mousePosition_;
  double lastTapEnd_ = -1e9;
  Vec2 lastTapPosition_;
  int lastTapCount_ = 0;
  int screenWidth_ = 1920, screenHeight_ = 1080;
  std::vector<std::unique_ptr<InputFeeder>> feeders_;
  std::vector<Joystick*> joysticks_;
};

}  // namespace eng
