/*
 * Turns raw touch, mouse and key events into state that stays fixed for a frame. Events are queued
 * as they come in; BeginFrame then drops finished touches, lets the feeders add events, applies
 * the queue and updates the joysticks, in that order. A finger or key goes down or up at most once
 * per frame and its later events wait, so even a very quick tap is seen both beginning and ending.
 * The Input and Screen functions forward to the current world's system and return idle values when
 * there is no world.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/Joystick.h"
#include "platform/Log.h"

namespace eng {

namespace {
// Indexed by the KeyCode value, so the order must match the enum; the assertion below checks the
// count but not the order.
constexpr const char* kKeyNames[] = {
    "None",    "Backspace", "Tab",     "Return",    "Escape",     "Space",      "Delete",      "CapsLock",
    "Alpha0",  "Alpha1",    "Alpha2",  "Alpha3",    "Alpha4",     "Alpha5",     "Alpha6",      "Alpha7",
    "Alpha8",  "Alpha9",    "A",       "B",         "C",          "D",          "E",           "F",
    "G",       "H",         "I",       "J",         "K",          "L",          "M",           "N",
    "O",       "P",         "Q",       "R",         "S",          "T",          "U",           "V",
    "W",       "X",         "Y",       "Z",         "LeftShift",  "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt",  "UpArrow", "DownArrow", "RightArrow", "LeftArrow",  "Home",        "End",
    "PageUp",  "PageDown",  "F1",      "F2",        "F3",         "F4",         "F5",          "F6",
    "F7",      "F8",        "F9",      "F10",       "F11",        "F12"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(KeyCode::Count), "one name per key");

// A second tap counts toward tapCount when it begins this soon after a short first one, this close.
constexpr double kTapInterval = 0.3;

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

InputSystem* Current() { return World::HasCurrent() ? &World::Current().GetSystem<InputSystem>() : nullptr; }

// Lives as long as the program because GetTouch hands it out by reference.
const Touch kNoTouch{};
}  // namespace

const char* TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  return "?";
}

const char* KeyName(KeyCode key) {
  const auto i = static_cast<size_t>(key);
  return i < std::size(kKeyNames) ? kKeyNames[i] : "None";
}

// Takes a single letter or digit, "Back", or a name from the table, in any case. Single characters
// are found by offset, so "c" is KeyCode::A + 2, which needs the letters and the digits to be
// consecutive in the enum. On failure out is left as it was.
bool ParseKeyCode(std::string_view name, KeyCode& out) {
  if (name.size() == 1) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (c >= 'A' && c <= 'Z') {
      out = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
      return true;
    }
    if (c >= '0' && c <= '9') {
      out = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
      return true;
    }
  }
  if (SameText(name, "Back")) {
    out = KeyCode::Escape;
    return true;
  }
  // Starts at 1, so "None" is not accepted as a key.
  for (size_t i = 1; i < std::size(kKeyNames); ++i) {
    if (SameText(name, kKeyNames[i])) {
      out = static_cast<KeyCode>(i);
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- the system

InputSystem::InputSystem(World& world) : world_(world) {}

const Touch& InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount_) {
    Log::Warning("Input.GetTouch: index " + std::to_string(index) + " is out of range (" + std::to_string(touchCount_) +
                 " touches)");
    return kNoTouch;
  }
  return touches_[index];
}

// The pointer leads into the touch array, which BeginFrame compacts, so it must not be kept past
// the frame.
const Touch* InputSystem::FindTouch(int fingerId) const {
  const int slot = FindSlot(fingerId);
  return slot < 0 ? nullptr : &touches_[slot];
}

int InputSystem::FindSlot(int fingerId) const {
  for (int i = 0; i < touchCount_; ++i) {
    if (touches_[i].fingerId == fingerId) return i;
  }
  return -1;
}

// Skips the first entry, which belongs to None.
bool InputSystem::anyKey() const {
  return std::any_of(keys_.begin() + 1, keys_.end(), [](const KeyState& k) { return k.held; });
}

bool InputSystem::anyKeyDown() const {
  return std::any_of(keys_.begin() + 1, keys_.end(), [](const KeyState& k) { return k.down; });
}

// Finger 0 doubles as the mouse; while it is not down, the last position given to InjectMouse
// counts.
Vec2 InputSystem::mousePosition() const {
  const Touch* t = FindTouch(0);
  return t ? t->position : mousePosition_;
}

// Searches back for this finger's latest event and merges only into a move. Began at 10, Moved to
// 20, Moved to 30 is stored as Began at 10, Moved to 30; a Began or Ended stops the search, so
// moves do not cross it.
void InputSystem::Queue(const RawEvent& e) {
  if (!e.isKey && (e.phase == TouchPhase::Moved || e.phase == TouchPhase::Stationary)) {
    // Moves between two frames collapse into the latest position.
    for (int i = queued_ - 1; i >= 0; --i) {
      RawEvent& q = queue_[i];
      if (q.isKey || q.finger != e.finger) continue;
      if (q.phase == TouchPhase::Moved || q.phase == TouchPhase::Stationary) {
        q.position = e.position;
        return;
      }
      break;
    }
  }
  if (queued_ == kQueueSize) {
    Log::Warning("Input: too many events before the next frame; one is dropped");
    return;
  }
  queue_[queued_++] = e;
}

void InputSystem::InjectTouch(int fingerId, TouchPhase phase, Vec2 position) {
  RawEvent e;
  e.finger = fingerId;
  e.phase = phase;
  e.position = position;
  Queue(e);
}

void InputSystem::PressKey(KeyCode key) {
  // Neither is a real key, and Count would index past the key table.
  if (key == KeyCode::None || key == KeyCode::Count) return;
  RawEvent e;
  e.isKey = true;
  e.keyDown = true;
  e.key = key;
  Queue(e);
}

void InputSystem::ReleaseKey(KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  RawEvent e;
  e.isKey = true;
  e.keyDown = false;
  e.key = key;
  Queue(e);
}

// Translates the button into finger 0 by comparing it with the previous call: down, down, up gives
// Began, Moved, Ended. With the button up throughout, just the hover position changes.
void InputSystem::InjectMouse(Vec2 position, bool buttonDown) {
  mousePosition_ = position;
  if (buttonDown) {
    InjectTouch(0, mouseDown_ ? TouchPhase::Moved : TouchPhase::Began, position);
  } else if (mouseDown_) {
    InjectTouch(0, TouchPhase::Ended, position);
  }
  mouseDown_ = buttonDown;
}

bool InputSystem::SetScreenSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Warning("Screen: refused size " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  screenWidth_ = width;
  screenHeight_ = height;
  return true;
}

void InputSystem::AddFeeder(std::unique_ptr<InputFeeder> feeder) {
  if (feeder) feeders_.push_back(std::move(feeder));
}

// The pointer is not owned, so a joystick must be removed before it is destroyed. Adding it twice
// would track it twice per frame.
void InputSystem::AddJoystick(Joystick* joystick) {
  if (std::find(joysticks_.begin(), joysticks_.end(), joystick) == joysticks_.end()) joysticks_.push_back(joystick);
}

void InputSystem::RemoveJoystick(Joystick* joystick) { std::erase(joysticks_, joystick); }

void InputSystem::BeginTouch(int fingerId, Vec2 position) {
  // A refused finger gets no slot, so its later moves and its end are ignored as well.
  if (touchCount_ == Input::kMaxTouches) {
    Log::Warning("Input: more than " + std::to_string(Input::kMaxTouches) + " touches; finger " +
                 std::to_string(fingerId) + " is ignored");
    return;
  }
  const double now = world_.clock.unscaledTime;
  Touch& t = touches_[touchCount_];
  t = Touch{};
  t.fingerId = fingerId;
  t.phase = TouchPhase::Began;
  t.position = position;
  // A twentieth of the screen height, 54 pixels at 1080, but at least 1.
  const float near = std::max(1.0f, static_cast<float>(screenHeight_) / 20.0f);
  // Measured from the end of the last tap to this start. A touch 0.2 s later and 30 pixels away at
  // height 1080 counts as the second tap; one after 0.4 s starts again at 1. The tiny extra allows
  // for rounding.
  const bool again = now - lastTapEnd_ <= kTapInterval + 1e-9 && Distance(position, lastTapPosition_) <= near;
  t.tapCount = again ? lastTapCount_ + 1 : 1;
  tracks_[touchCount_] = {position, now};
  ++touchCount_;
}

// Applies the queue in order, then works out phases and movement. If a key's press, release and
// press arrive together, the first press counts now, the release next frame and the second press
// the frame after. Likewise a finger's move queued right behind its Began waits one frame, so
// Began reports the place where it started.
void InputSystem::ApplyEvents() {
  // Fingers and keys that already changed between down and up this frame; their later events wait.
  std::array<int, kQueueSize> waitingFingers{};
  int waitingCount = 0;
  auto waiting = [&](int finger) {
    for (int i = 0; i < waitingCount; ++i) {
      if (waitingFingers[i] == finger) return true;
    }
    return false;
  };
  std::array<bool, Input::kMaxTouches> changed{};
  keyChanged_.fill(false);

  int kept = 0;
  for (int i = 0; i < queued_; ++i) {
    const RawEvent e = queue_[i];
    bool defer = false;
    if (e.isKey) {
      KeyState& k = keys_[Index(e.key)];
      if (keyChanged_[Index(e.key)]) {
        defer = true;
      } else if (e.keyDown && !k.held) {
        // A repeated press of a held key falls through without effect, so down is reported once
        // per press.
        k.held = k.down = true;
        keyChanged_[Index(e.key)] = true;
      } else if (!e.keyDown && k.held) {
        k.held = false;
        k.up = true;
        keyChanged_[Index(e.key)] = true;
      }
    } else if (waiting(e.finger)) {
      defer = true;
    } else {
      const int slot = FindSlot(e.finger);
      if (slot >= 0 && changed[slot]) {
        defer = true;
      } else if (e.phase == TouchPhase::Began) {
        if (slot >= 0) {
          touches_[slot].position = e.position;  // already down: a move
        } else {
          // BeginTouch may refuse the finger, so the count tells whether a slot was added.
          const int before = touchCount_;
          BeginTouch(e.finger, e.position);
          if (touchCount_ > before) changed[touchCount_ - 1] = true;
        }
      } else if (slot >= 0) {
        Touch& t = touches_[slot];
        t.position = e.position;
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
          t.phase = e.phase;
          changed[slot] = true;
        }
      }
    }
    if (defer) {
      if (!e.isKey && !waiting(e.finger)) waitingFingers[waitingCount++] = e.finger;
      // Waiting events move to the front in their old order. kept is at most i, so no unread event
      // is overwritten.
      queue_[kept++] = e;
    }
  }
  queued_ = kept;

  const double now = world_.clock.unscaledTime;
  const float dt = world_.clock.unscaledDeltaTime;
  for (int i = 0; i < touchCount_; ++i) {
    Touch& t = touches_[i];
    TouchTrack& track = tracks_[i];
    if (t.phase == TouchPhase::Began && changed[i]) {
      t.deltaPosition = {};
      t.deltaTime = 0;
    } else {
      // Touches that neither began nor ended get their phase from the position alone, so last
      // frame's Began turns into Stationary or Moved even without a new event.
      if (!changed[i]) t.phase = t.position == track.previous ? TouchPhase::Stationary : TouchPhase::Moved;
      t.deltaPosition = t.position - track.previous;
      t.deltaTime = dt;
    }
    track.previous = t.position;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      const bool tap = t.phase == TouchPhase::Ended && now - track.beganAt <= kTapInterval + 1e-9;
      // A long or cancelled touch sets a time far in the past, so the next touch starts at 1.
      // These values are shared by all fingers, so taps of different fingers can add up.
      lastTapEnd_ = tap ? now : -1e9;
      lastTapPosition_ = t.position;
      lastTapCount_ = tap ? t.tapCount : 0;
    }
  }
}

void InputSystem::BeginFrame() {
  // Touches that ended last frame are gone now.
  int kept = 0;
  for (int i = 0; i < touchCount_; ++i) {
    // An ended touch stays readable for the whole frame in which it ended and goes here. Touches
    // and tracks move together because they share an index.
    if (touches_[i].phase == TouchPhase::Ended || touches_[i].phase == TouchPhase::Canceled) continue;
    touches_[kept] = touches_[i];
    tracks_[kept] = tracks_[i];
    ++kept;
  }
  touchCount_ = kept;
  for (KeyState& k : keys_) k.down = k.up = false;

  // Loops by index, so a feeder that adds another one during Feed does not break the loop.
  for (size_t i = 0; i < feeders_.size(); ++i) feeders_[i]->Feed(*this);
  ApplyEvents();
  for (size_t i = 0; i < joysticks_.size(); ++i) joysticks_[i]->Track(*this);
}

// ---------------------------------------------------------------- the static interface

namespace Input {
int touchCount() {
  const InputSystem* s = Current();
  return s ? s->touchCount() : 0;
}
const Touch& GetTouch(int index) {
  const InputSystem* s = Current();
  return s ? s->GetTouch(index) : kNoTouch;
}
bool GetKey(KeyCode key) {
  const InputSystem* s = Current();
  return s && s->GetKey(key);
}
bool GetKeyDown(KeyCode key) {
  const InputSystem* s = Current();
  return s && s->GetKeyDown(key);
}
bool GetKeyUp(KeyCode key) {
  const InputSystem* s = Current();
  return s && s->GetKeyUp(key);
}
bool anyKey() {
  const InputSystem* s = Current();
  return s && s->anyKey();
}
bool anyKeyDown() {
  const InputSystem* s = Current();
  return s && s->anyKeyDown();
}
// Only button 0 exists here, as finger 0. The phase is checked because a released touch stays
// listed for the rest of its frame.
bool GetMouseButton(int button) {
  const InputSystem* s = Current();
  if (!s || button != 0) return false;
  const Touch* t = s->FindTouch(0);
  return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}
bool GetMouseButtonDown(int button) {
  const InputSystem* s = Current();
  if (!s || button != 0) return false;
  const Touch* t = s->FindTouch(0);
  return t && t->phase == TouchPhase::Began;
}
bool GetMouseButtonUp(int button) {
  const InputSystem* s = Current();
  if (!s || button != 0) return false;
  const Touch* t = s->FindTouch(0);
  return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}
Vec2 mousePosition() {
  const InputSystem* s = Current();
  return s ? s->mousePosition() : Vec2{};
}
// Takes effect at the next BeginFrame, not at once.
void InjectTouch(int fingerId, TouchPhase phase, Vec2 position) {
  if (InputSystem* s = Current()) s->InjectTouch(fingerId, phase, position);
}
void PressKey(KeyCode key) {
  if (InputSystem* s = Current()) s->PressKey(key);
}
void ReleaseKey(KeyCode key) {
  if (InputSystem* s = Current()) s->ReleaseKey(key);
}
void InjectMouse(Vec2 position, bool buttonDown) {
  if (InputSystem* s = Current()) s->InjectMouse(position, buttonDown);
}
}  // namespace Input

namespace Screen {
// Without a world the screen counts as 1920 by 1080.
int width() {
  const InputSystem* s = Current();
  return s ? s->screenWidth() : 1920;
}
int height() {
  const InputSystem* s = Current();
  return s ? s->screenHeight() : 1080;
}
void SetResolution(int width, int height) {
  if (InputSystem* s = Current()) s->SetScreenSize(width, height);
}
}  // namespace Screen

}  // namespace eng
