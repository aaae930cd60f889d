#pragma once
// Touch scripts: timed input for the runner (--input FILE) and for tests. One event per line,
// times in seconds since the run began (the unscaled game clock, the one --seconds counts, so a
// paused game still gets its input), '#' starts a comment, blank lines are skipped:
//   screen <width> <height>                      screen size in pixels (no time)
//   <t> down <finger> <x> <y>                    a finger lands
//   <t> move <finger> <x> <y>                    it moves
//   <t> up <finger> [<x> <y>]                    it lifts (where it last was, unless told)
//   <t> cancel <finger>                          the system takes it away (no click)
//   <t> tap <finger> <x> <y> [<hold>]            down, then up after hold seconds (0.05)
//   <t> swipe <finger> <x0> <y0> <x1> <y1> <s>   down, a straight move over s seconds (a step per
//                                                1/60 s), up a frame after it arrives
//   <t> key <name> down|up|tap                   a key ("Escape" or "Back", "Space", "a", "1")
//   <t> press <object name or path>              presses a button as Widgets::Press does
//   <t> type <object name or path> <text>        types into an input field and ends the edit
//   <t> app pause|resume|focus|unfocus|quit      an application event as the platform sends it;
//                                                quit ends the run as the system's quit would
// Positions are screen pixels from the bottom-left corner. A word with blanks goes in double
// quotes ("Canvas/Start Button"; \" and \\ inside). Events at the same time keep their order;
// each runs at the start of the first frame at or after its time. A finger must be down before it
// moves or lifts and up before it lands again, and at most 10 are down at once.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Input.h"

namespace eng {

// The application events a script can send: pause and resume, focus gained and lost, quit.
enum class AppEvent { Pause, Resume, Focus, Unfocus, Quit };
// False for a word that names none of them.
bool ParseAppEvent(std::string_view word, AppEvent& out);
const char* AppEventName(AppEvent e);
// Sends it to every component of the world; quit asks the run to end (World::Quit), whose owner
// sends the quit callbacks once as it stops.
void SendAppEvent(World& world, AppEvent e);

struct TouchScriptEvent {
  enum class Kind { Touch, Key, Press, Type, App };
  double time = 0;
  int line = 0;
  Kind kind = Kind::Touch;
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  KeyCode key = KeyCode::None;
  bool down = false;
  std::string target;  // press, type
  std::string text;    // type
  AppEvent app = AppEvent::Pause;
};

// Splits one script line into words as the formats above do (quotes, escapes, '#' comments);
// false with the problem on an unclosed quote. Journeys (src/app) share it.
bool SplitScriptWords(std::string_view line, std::vector<std::string>& words, std::string& problem);

class TouchScriptFile {
 public:
  std::vector<TouchScriptEvent> events;   // in time order
  int screenWidth = 0, screenHeight = 0;  // 0: the script leaves the screen as it is

  // False with one "line N: ..." per bad line (the first 20) in `error`.
  static bool Parse(std::string_view text, TouchScriptFile& out, std::string& error);
  static bool Read(const std::string& path, TouchScriptFile& out, std::string& error);
  // Reads a script and makes the world's input replay it from the next frame on.
  static bool Load(World& world, const std::string& path, std::string& error);
};

// Injects a script's events when their time comes.
class TouchScriptPlayer : public InputFeeder {
 public:
  TouchScriptPlayer(World& world, std::vector<TouchScriptEvent> events);
  void Feed(InputSystem& input) override;
  bool finished() const { return next_ >= events_.size(); }

 private:
  World& world_;
  std::vector<TouchScriptEvent> events_;
  size_t next_ = 0;
};

}  // namespace eng
