/*
 * Turns a text script of timed input into a list of events and plays them into a world. Each line
 * is split into words and checked, and appends its events; once all lines are good, the events are
 * sorted by time and checked as a sequence, so a script with a mistake is refused whole. Load
 * hands the list to a player registered with the input system, and each feed sends out the events
 * that are due on the unscaled clock. Errors are gathered with their line numbers, so one run can
 * show several.
 */
#include "platform/TouchScriptFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace eng {

namespace {
constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;
constexpr int kMaxErrors = 20;
constexpr double kSwipeStep = 1.0 / 60.0;  // one move per runner frame
constexpr float kDefaultHold = 0.05f;

using Event = TouchScriptEvent;

// Splits a line into words; double quotes group blanks, \" and \\ escape inside them.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& problem) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    // A # starts a comment only where a word could start: a#b is one word, and a quoted # is plain
    // text.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    // A quote counts only at the start of a word: "a b"c gives the words a b and c, while a"b c"
    // gives a"b and c".
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash before any other character is kept as it stands.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else {
          word += c;
        }
      }
      if (!closed) {
        problem = "a quoted word is not closed";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    // An empty pair of quotes still gives a word, so a type command can enter an empty text.
    words.push_back(std::move(word));
  }
  return true;
}

// The whole word must be a number: 1.5 passes, 1.5s does not. from_chars also accepts inf and nan,
// which isfinite turns away; that leaves NaN free for Up to mark a missing position.
bool ReadNumber(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

// Whole numbers only: 1.0 is refused because characters are left over, and a value too large for
// an int because from_chars reports it.
bool ReadInt(const std::string& word, int& out) {
  const char* end = word.data() + word.size();
  auto [p, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && p == end;
}

// Checks a script in two passes: Line for each line in file order, then Check once over all the
// events. It writes straight into the caller's script and error text, so both must outlive it.
class Parser {
 public:
  Parser(TouchScriptFile& out, std::string& error) : out_(out), error_(error) {}

  void Line(int number, std::string_view text) {
    line_ = number;
    std::string problem;
    if (!SplitWords(text, words_, problem)) return Fail(problem);
    if (words_.empty()) return;
    // The one command without a time, so it has to be recognised before the first word is read as
    // a number.
    if (words_[0] == "screen") return Screen();
    double t = 0;
    if (!ReadNumber(words_[0], t) || t < 0)
      return Fail("expected a time in seconds (0 or more), not '" + words_[0] + "'");
    if (words_.size() < 2) return Fail("a command must follow the time");
    const std::string& cmd = words_[1];
    if (cmd == "down" || cmd == "move") return TouchAt(t, cmd == "down" ? TouchPhase::Began : TouchPhase::Moved);
    if (cmd == "up") return Up(t);
    if (cmd == "cancel") return Cancel(t);
    if (cmd == "tap") return Tap(t);
    if (cmd == "swipe") return Swipe(t);
    if (cmd == "key") return Key(t);
    if (cmd == "press") return Press(t);
    if (cmd == "type") return Type(t);
    if (cmd == "app") return App(t);
    Fail("unknown command '" + cmd + "'");
  }

  bool failed() const { return errors_ > 0; }

  // Checks that every finger lands before it moves or lifts, fills in the position of a bare
  // "up" and keeps the count of fingers down within the limit.
  void Check() {
    // Taps and swipes append events that lie later than the next line's: a tap at 1.0 held for 0.5
    // s, then a down at 1.2, are stored as 1.0, 1.5, 1.2. The sort must be stable, since events
    // with equal times rely on keeping their file order.
    std::stable_sort(out_.events.begin(), out_.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    struct Finger {
      bool down = false;
      Vec2 at;
      int since = 0;
    };
    std::map<int, Finger> fingers;
    // The keys held at this point, each with the line that pressed it, for the error message.
    std::map<KeyCode, int> keysDown;
    int down = 0;
    for (Event& e : out_.events) {
      // Fail reports line_, which in this pass has to follow the event being checked.
      line_ = e.line;
      if (e.kind == Event::Kind::Key) {
        auto it = keysDown.find(e.key);
        if (e.down && it != keysDown.end()) {
          Fail(std::string("key ") + KeyName(e.key) + " is already down (since line " + std::to_string(it->second) +
               ")");
        } else if (!e.down && it == keysDown.end()) {
          Fail(std::string("key ") + KeyName(e.key) + " is not down");
        } else if (e.down) {
          keysDown.emplace(e.key, e.line);
        } else {
          keysDown.erase(it);
        }
        continue;
      }
      if (e.kind != Event::Kind::Touch) continue;
      Finger& f = fingers[e.finger];
      const std::string name = "finger " + std::to_string(e.finger);
      if (e.phase == TouchPhase::Began) {
        if (f.down) {
          Fail(name + " is already down (since line " + std::to_string(f.since) + ")");
          continue;
        }
        // A finger refused here stays up and uncounted, so its later moves and lift are reported
        // too.
        if (down == Input::kMaxTouches) {
          Fail("more than " + std::to_string(Input::kMaxTouches) + " fingers down at once");
          continue;
        }
        f = {true, e.position, e.line};
        ++down;
        continue;
      }
      if (!f.down) {
        Fail(name + " is not down");
        continue;
      }
      // A bare up takes the finger's last position: down at 100 200, move to 150 200, then up
      // lifts at 150 200. This must come before f.at is updated, or the NaN would be stored as the
      // last position.
      if (e.phase == TouchPhase::Ended && std::isnan(e.position.x)) e.position = f.at;
      if (e.phase == TouchPhase::Canceled) e.position = f.at;
      f.at = e.position;
      // A cancel frees the finger just as a lift does, so the same number can go down again later.
      if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
        f.down = false;
        --down;
      }
    }
  }

 private:
  // The first 20 errors are written out, the 21st adds only the closing note, and later ones are
  // just counted. The count goes on because failed() depends on it.
  void Fail(const std::string& what) {
    if (errors_ < kMaxErrors) {
      if (!error_.empty()) error_ += '\n';
      error_ += "line " + std::to_string(line_) + ": " + what;
    } else if (errors_ == kMaxErrors) {
      error_ += "\n(more errors)";
    }
    ++errors_;
  }

  // The limits include the time and the command word, so "2 cancel 1" counts as 3.
  bool Count(size_t lo, size_t hi, const char* usage) {
    if (words_.size() >= lo && words_.size() <= hi) return true;
    Fail(std::string("usage: ") + usage);
    return false;
  }

  bool Finger(const std::string& word, int& finger) {
    if (ReadInt(word, finger) && finger >= 0) return true;
    Fail("expected a finger number (0 or more), not '" + word + "'");
    return false;
  }

  // Below 1e7 a float still holds every whole pixel exactly, so the narrowing doesn't shift such a
  // position.
  bool Coord(const std::string& word, float& out) {
    double v = 0;
    if (ReadNumber(word, v) && std::fabs(v) < 1e7) {
      out = static_cast<float>(v);
      return true;
    }
    Fail("expected a position in pixels, not '" + word + "'");
    return false;
  }

  bool Seconds(const std::string& word, double& out) {
    if (ReadNumber(word, out) && out >= 0) return true;
    Fail("expected a duration in seconds (0 or more), not '" + word + "'");
    return false;
  }

  void Add(double t, int finger, TouchPhase phase, Vec2 at) {
    Event e;
    e.time = t;
    e.line = line_;
    e.kind = Event::Kind::Touch;
    e.finger = finger;
    e.phase = phase;
    e.position = at;
    out_.events.push_back(std::move(e));
  }

  void Screen() {
    int w = 0, h = 0;
    if (!Count(3, 3, "screen <width> <height>")) return;
    // Both numbers are checked before either is stored, so a bad line leaves the size as it was. A
    // later screen line replaces an earlier one.
    if (!ReadInt(words_[1], w) || !ReadInt(words_[2], h) || w < 1 || h < 1) {
      return Fail("the screen needs a width and a height of 1 pixel or more");
    }
    out_.screenWidth = w;
    out_.screenHeight = h;
  }

  void TouchAt(double t, TouchPhase phase) {
    if (!Count(5, 5, phase == TouchPhase::Began ? "<t> down <finger> <x> <y>" : "<t> move <finger> <x> <y>")) return;
    int f = 0;
    Vec2 p;
    if (!Finger(words_[2], f) || !Coord(words_[3], p.x) || !Coord(words_[4], p.y)) return;
    Add(t, f, phase, p);
  }

  void Up(double t) {
    // Three words pass at once and five pass the count; four fail, since a position needs both x
    // and y.
    if (words_.size() != 3 && !Count(5, 5, "<t> up <finger> [<x> <y>]")) return;
    int f = 0;
    if (!Finger(words_[2], f)) return;
    Vec2 p{NAN, NAN};  // where the finger last was, filled in by Check
    if (words_.size() == 5 && (!Coord(words_[3], p.x) || !Coord(words_[4], p.y))) return;
    Add(t, f, TouchPhase::Ended, p);
  }

  void Cancel(double t) {
    if (!Count(3, 3, "<t> cancel <finger>")) return;
    int f = 0;
    if (!Finger(words_[2], f)) return;
    // The position given here is a placeholder: Check overwrites it with the finger's last one.
    Add(t, f, TouchPhase::Canceled, {});
  }

  void Tap(double t) {
    if (!Count(5, 6, "<t> tap <finger> <x> <y> [<hold seconds>]")) return;
    int f = 0;
    Vec2 p;
    double hold = kDefaultHold;
    if (!Finger(words_[2], f) || !Coord(words_[3], p.x) || !Coord(words_[4], p.y)) return;
    if (words_.size() == 6 && !Seconds(words_[5], hold)) return;
    Add(t, f, TouchPhase::Began, p);
    // With a hold of 0 both events have the same time, and only their order here puts the touch
    // before the lift.
    Add(t + hold, f, TouchPhase::Ended, p);
  }

  void Swipe(double t) {
    if (!Count(8, 8, "<t> swipe <finger> <x0> <y0> <x1> <y1> <seconds>")) return;
    int f = 0;
    Vec2 a, b;
    double seconds = 0;
    if (!Finger(words_[2], f) || !Coord(words_[3], a.x) || !Coord(words_[4], a.y) || !Coord(words_[5], b.x) ||
        !Coord(words_[6], b.y) || !Seconds(words_[7], seconds)) {
      return;
    }
    // The upper bound also limits the list: 600 seconds at 60 moves a second make 36000 events.
    if (seconds <= 0 || seconds > 600) return Fail("a swipe lasts more than 0 and at most 600 seconds");
    // A swipe of 0.5 s gets 30 moves. One of 0.005 s rounds to 0, so the minimum of 1 keeps the
    // division below valid and still brings the finger to its end point.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / kSwipeStep)));
    Add(t, f, TouchPhase::Began, a);
    for (int k = 1; k <= steps; ++k) {
      const float s = static_cast<float>(k) / static_cast<float>(steps);
      // Time and position are both worked out from k instead of being added up, so rounding errors
      // don't build up and the last move falls at the full duration with s at exactly 1.
      Add(t + seconds * k / steps, f, TouchPhase::Moved, Lerp(a, b, s));
    }
    // The lift comes a frame after the arrival, so the last move is seen as a move of its own.
    Add(t + seconds + kSwipeStep, f, TouchPhase::Ended, b);
  }

  void Key(double t) {
    if (!Count(4, 4, "<t> key <name> down|up|tap")) return;
    KeyCode key = KeyCode::None;
    if (!ParseKeyCode(words_[2], key)) return Fail("unknown key '" + words_[2] + "'");
    const std::string& how = words_[3];
    if (how != "down" && how != "up" && how != "tap") return Fail("a key goes down, up or tap, not '" + how + "'");
    auto add = [&](bool down) {
      Event e;
      e.time = t;
      e.line = line_;
      e.kind = Event::Kind::Key;
      e.key = key;
      e.down = down;
      out_.events.push_back(std::move(e));
    };
    // A tap passes both tests and adds two events at the same time, the press first; the stable
    // sort in Check keeps them that way.
    if (how != "up") add(true);
    if (how != "down") add(false);
  }

  void Press(double t) {
    if (!Count(3, 3, "<t> press <object name or path>")) return;
    // A quoted empty word gets past the word count, so it is refused here.
    if (words_[2].empty()) return Fail("press needs an object name or path");
    Event e;
    e.time = t;
    e.line = line_;
    e.kind = Event::Kind::Press;
    e.target = words_[2];
    out_.events.push_back(std::move(e));
  }

  void Type(double t) {
    if (!Count(4, 4, "<t> type <object name or path> <text>")) return;
    if (words_[2].empty()) return Fail("type needs an object name or path");
    Event e;
    e.time = t;
    e.line = line_;
    e.kind = Event::Kind::Type;
    e.target = words_[2];
    e.text = words_[3];
    out_.events.push_back(std::move(e));
  }

  void App(double t) {
    if (!Count(3, 3, "<t> app pause|resume|focus|unfocus|quit")) return;
    Event e;
    if (!ParseAppEvent(words_[2], e.app)) return Fail("app takes pause, resume, focus, unfocus or quit, not '" + words_[2] + "'");
    e.time = t;
    e.line = line_;
    e.kind = Event::Kind::App;
    out_.events.push_back(std::move(e));
  }

  TouchScriptFile& out_;
  std::string& error_;
  std::vector<std::string> words_;
  int line_ = 0;
  int errors_ = 0;
};
}  // namespace

// Compares against AppEventName, so each word is spelled in one place. A new event must also be
// added to this list to be accepted in scripts. On a miss, out is left unchanged.
bool ParseAppEvent(std::string_view word, AppEvent& out) {
  for (const AppEvent e : {AppEvent::Pause, AppEvent::Resume, AppEvent::Focus, AppEvent::Unfocus, AppEvent::Quit}) {
    if (word == AppEventName(e)) {
      out = e;
      return true;
    }
  }
  return false;
}

const char* AppEventName(AppEvent e) {
  switch (e) {
    case AppEvent::Pause:
      return "pause";
    case AppEvent::Resume:
      return "resume";
    case AppEvent::Focus:
      return "focus";
    case AppEvent::Unfocus:
      return "unfocus";
    case AppEvent::Quit:
      return "quit";
  }
  return "";
}

void SendAppEvent(World& world, AppEvent e) {
  Log::Info(std::string("Application event: ") + AppEventName(e));
  switch (e) {
    case AppEvent::Pause:
      world.SendApplicationPause(true);
      break;
    case AppEvent::Resume:
      world.SendApplicationPause(false);
      break;
    case AppEvent::Focus:
      world.SendApplicationFocus(true);
      break;
    case AppEvent::Unfocus:
      world.SendApplicationFocus(false);
      break;
    case AppEvent::Quit:
      world.Quit();
      break;
  }
}

// Gives code outside this file the same quoting and comment rules as the scripts. When it returns
// false, words holds those read before the unclosed quote.
bool SplitScriptWords(std::string_view line, std::vector<std::string>& words, std::string& problem) {
  return SplitWords(line, words, problem);
}

// Clears out and error first. On failure out may still hold the events of the good lines, so use
// it only when this returns true.
bool TouchScriptFile::Parse(std::string_view text, TouchScriptFile& out, std::string& error) {
  out = TouchScriptFile{};
  error.clear();
  Parser parser(out, error);
  int number = 0;
  size_t start = 0;
  // The <= lets an empty text, or the end after a final line break, count as one empty line, which
  // adds nothing.
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    ++number;
    if (line.find('\0') != std::string_view::npos) {
      // Parsing stops here, and this message replaces the errors gathered so far.
      error = "line " + std::to_string(number) + ": not a text file";
      return false;
    }
    parser.Line(number, line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // The sequence is checked only when every line was read: a rejected down would otherwise make
  // each later move of that finger an error as well.
  if (!parser.failed()) parser.Check();
  return !parser.failed();
}

bool TouchScriptFile::Read(const std::string& path, TouchScriptFile& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "can't read " + path;
    return false;
  }
  std::string text;
  char buffer[65536];
  // The last block is usually short, which makes read fail although it delivered bytes; gcount
  // keeps that block. The next read delivers nothing and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Tested after each block, so a file that is too large is given up at most 64 KB past the
    // limit instead of being read whole.
    if (text.size() > kMaxFileBytes) {
      error = path + " is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB";
      return false;
    }
  }
  return Parse(text, out, error);
}

bool TouchScriptFile::Load(World& world, const std::string& path, std::string& error) {
  TouchScriptFile script;
  // Nothing in the world is touched until the script has been read and checked in full.
  if (!Read(path, script, error)) return false;
  InputSystem& input = world.GetSystem<InputSystem>();
  // A script without a screen line leaves the current screen size alone.
  if (script.screenWidth > 0) input.SetScreenSize(script.screenWidth, script.screenHeight);
  Log::Info("Input script " + path + ": " + std::to_string(script.events.size()) + " events");
  // The events are moved into the player, so their number has to be logged before this.
  input.AddFeeder(std::make_unique<TouchScriptPlayer>(world, std::move(script.events)));
  return true;
}

// ---------------------------------------------------------------- the player

TouchScriptPlayer::TouchScriptPlayer(World& world, std::vector<TouchScriptEvent> events)
    : world_(world), events_(std::move(events)) {}

// Sends every event that is due, in list order, so a slow frame catches up on several at once. It
// relies on events_ being sorted by time, since it stops at the first one still to come.
void TouchScriptPlayer::Feed(InputSystem& input) {
  // The small margin absorbs rounding in the summed clock: an event at 0.05 still goes out when
  // the clock reads 0.0499999, not a frame later.
  const double now = world_.clock.unscaledTime + 1e-6;
  while (next_ < events_.size() && events_[next_].time <= now) {
    const TouchScriptEvent& e = events_[next_++];
    switch (e.kind) {
      case TouchScriptEvent::Kind::Touch:
        input.InjectTouch(e.finger, e.phase, e.position);
        break;
      case TouchScriptEvent::Kind::Key:
        if (e.down) {
          input.PressKey(e.key);
        } else {
          input.ReleaseKey(e.key);
        }
        break;
      case TouchScriptEvent::Kind::Press:
        // The target is looked up only now, so it may be an object that appeared after the script
        // was loaded. A miss is logged with its line and the script goes on.
        if (Widgets::Press(world_, e.target)) {
          Log::Info("Input script: pressed " + e.target);
        } else {
          Log::Warning("Input script line " + std::to_string(e.line) + ": no active, interactable button " + e.target +
                       " to press");
        }
        break;
      case TouchScriptEvent::Kind::Type:
        if (!Widgets::EnterText(world_, e.target, e.text)) {
          Log::Warning("Input script line " + std::to_string(e.line) + ": no active, interactable input field " +
                       e.target);
        }
        break;
      case TouchScriptEvent::Kind::App:
        SendAppEvent(world_, e.app);
        break;
    }
  }
}

}  // namespace eng
