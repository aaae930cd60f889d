/*
 * Reads a script of one step per row and walks a game world through it frame by frame, printing
 * what happens. Journey::Parse splits the text, hands each row's words to ParseStep and collects
 * the errors; it touches no world. RunJourney passes the steps to a Walker, whose Do carries out
 * one step and returns false to stop the walk. Time passes through Walker::Frame alone, so a step
 * that wants the game to react has to call it. Limits count unscaled game time, not real time.
 */
#include "app/Journey.h"

#include <charconv>
#include <chrono>
#include <climits>
#include <fstream>
#include <ostream>
#include <sstream>
#include <thread>

#include "app/AutoPlayer.h"
#include "match/Ending.h"
#include "match/WinBoard.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/Input.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/TouchScriptFile.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace app {
namespace {

// Frame paces itself in real time by the same length, written there as 16667 microseconds, so
// change the two together.
constexpr float kFrame = 1.0f / 60.0f;
// The default limit of wait and show, and also the longest hold of a touch, whose error text
// spells out the 10.
constexpr double kWaitLimit = 10;
constexpr double kFightLimit = 1200;
constexpr const char* kFightScene = "MMA_GameScene";

// Accepts the text only if all of it is a number: from_chars stops at the first character that
// doesn't fit, so "1.5s" leaves p short of end and fails.
bool Number(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

bool WholeNumber(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Parses one step; an empty result means a blank line.
std::string ParseStep(const std::vector<std::string>& w, JourneyStep& s) {
  using Kind = JourneyStep::Kind;
  const std::string& verb = w[0];
  const size_t n = w.size();
  auto isStore = [](const std::string& what) {
    return what == "text" || what == "pref" || what == "save" || what == "object";
  };
  if (verb == "press") {
    if (n != 2) return "press takes one object";
    s.kind = Kind::Press;
    s.target = w[1];
  } else if (verb == "type") {
    if (n != 3) return "type takes an object and a text";
    s.kind = Kind::Type;
    s.target = w[1];
    s.value = w[2];
  } else if (verb == "slide") {
    // The slider's value travels in the step's seconds field; its range isn't checked here.
    if (n != 3 || !Number(w[2], s.seconds)) return "slide takes an object and a number";
    s.kind = Kind::Slide;
    s.target = w[1];
  } else if (verb == "wait" || verb == "show") {
    // wait <scene> [limit], show <object> [limit]
    const bool wait = verb == "wait";
    if (n < 2 || n > 3)
      return wait ? "wait takes a scene and an optional limit" : "show takes an object and an optional limit";
    s.kind = wait ? Kind::Wait : Kind::Show;
    s.target = w[1];
    s.seconds = kWaitLimit;
    if (n == 3 && (!Number(w[2], s.seconds) || s.seconds <= 0)) return "the limit must be a positive number";
  } else if (verb == "run") {
    if (n != 2 || !Number(w[1], s.seconds) || s.seconds < 0) return "run takes a number of seconds";
    s.kind = Kind::Run;
  } else if (verb == "touch") {
    // x y, x y seconds, x y x2 y2, x y x2 y2 seconds
    if (n != 3 && n != 4 && n != 5 && n != 6) return "touch takes x y, an optional x2 y2 and optional seconds";
    double v[5] = {0, 0, 0, 0, 0};
    for (size_t i = 1; i < n; ++i) {
      if (!Number(w[i], v[i - 1])) return "touch takes numbers";
    }
    s.kind = Kind::Touch;
    s.x = static_cast<float>(v[0]);
    s.y = static_cast<float>(v[1]);
    const bool moves = n >= 5;
    s.x2 = moves ? static_cast<float>(v[2]) : s.x;
    s.y2 = moves ? static_cast<float>(v[3]) : s.y;
    // The verb counts as a word. "touch 10 20 1.5" has four, so the third number is the hold; with
    // five the touch moves without a hold; "touch 10 20 300 20 2" has six and holds 2 s at 300,
    // 20.
    s.seconds = n == 4 ? v[2] : n == 6 ? v[4] : 0;
    if (s.seconds < 0 || s.seconds > kWaitLimit) return "the seconds of a touch must be 0 to 10";
  } else if (verb == "fight") {
    s.kind = Kind::Fight;
    s.seconds = kFightLimit;
    // "fight <button> retry <other button> [limit]": the other button replays the fight, until the
    // first one leaves it.
    if (n >= 4 && w[2] == "retry") {
      if (n > 5 || (n == 5 && (!Number(w[4], s.seconds) || s.seconds <= 0))) {
        return "fight <button> retry <button> takes an optional limit";
      }
      s.target = w[1];
      s.value = w[3];
      return "";
    }
    if (n > 3) return "fight takes an optional board button and an optional limit";
    for (size_t i = 1; i < n; ++i) {
      double limit = 0;
      // A number is taken as the limit before a name is considered. "fight Continue 600" sets
      // both, "fight 600" leaves the target empty, and "fight 600 Continue" is refused because a
      // button has to come first.
      if (Number(w[i], limit)) {
        if (limit <= 0) return "the limit must be a positive number";
        s.seconds = limit;
      } else if (s.target.empty() && i == 1) {
        s.target = w[i];
      } else {
        return "fight takes an optional board button and an optional limit";
      }
    }
  } else if (verb == "print") {
    if (n != 3 || !isStore(w[1])) return "print takes text, pref, save or object and a path or key";
    s.kind = Kind::Print;
    s.what = w[1];
    s.target = w[2];
  } else if (verb == "set") {
    if (n != 4 || (w[1] != "pref" && w[1] != "save")) return "set takes pref or save, a key and a value";
    s.kind = Kind::Set;
    s.what = w[1];
    s.target = w[2];
    s.value = w[3];
  } else if (verb == "expect") {
    s.kind = Kind::Expect;
    if (n == 3 && w[1] == "scene") {
      s.what = "scene";
      s.target = w[2];
    } else if (n == 4 && isStore(w[1])) {
      s.what = w[1];
      s.target = w[2];
      s.value = w[3];
    } else {
      return "expect takes text, pref, save or object with a path or key and a value, or scene and a name";
    }
  } else if (verb == "app") {
    eng::AppEvent e;
    if (n != 2 || !eng::ParseAppEvent(w[1], e)) return "app takes pause, resume, focus, unfocus or quit";
    s.kind = Kind::App;
    s.value = w[1];
  } else {
    return "unknown step '" + verb + "'";
  }
  return "";
}

// A preference as text, whatever its stored type; "(none)" when missing.
std::string PrefText(const std::string& key) {
  if (!eng::Prefs::HasKey(key)) return "(none)";
  // The type is found by asking with a default that stands out: when the default comes back, the
  // next type is tried. An int equal to INT_MIN therefore falls through to the float.
  static const std::string kNoText = "\x01";
  if (std::string s = eng::Prefs::GetString(key, kNoText); s != kNoText) return s;
  if (int i = eng::Prefs::GetInt(key, INT_MIN); i != INT_MIN) return std::to_string(i);
  // The stream prints six significant digits: a float 1.0 gives "1" and 1234567 gives
  // "1.23457e+06", and an expect step has to spell it that way.
  std::ostringstream f;
  f << eng::Prefs::GetFloat(key);
  return f.str();
}

std::string SaveText(const std::string& entry) {
  return eng::SaveFiles::Exists(entry) ? eng::SaveFiles::LoadString(entry) : "(none)";
}

// A text widget's text; false when there is no active one.
bool WidgetText(eng::World& world, const std::string& path, std::string& out) {
  eng::GameObject* o = world.Find(path);
  const auto* text = o ? o->GetComponent<eng::Text>() : nullptr;
  if (!text) return false;
  out = text->text;
  return true;
}

// "active", "inactive" or "(none)": whether an object by that name or path exists and shows.
std::string ObjectText(eng::World& world, const std::string& path) {
  if (world.Find(path)) return "active";
  // Find gave nothing, so look for an object that exists but is hidden. A bare name matches at any
  // depth; "Canvas/Menu/Play" needs a parentless "Canvas" whose transform finds "Menu/Play".
  const size_t slash = path.find('/');
  for (const auto& o : world.AllObjects()) {
    if (o->destroyed()) continue;
    if (slash == std::string::npos ? o->name == path
                                   : !o->transform().parent() && o->name == path.substr(0, slash) &&
                                         o->transform().Find(path.substr(slash + 1))) {
      return "inactive";
    }
  }
  return "(none)";
}

// Walks one journey in one world. It keeps references to the world and the stream, so both must
// outlive it; loads_ is the scene-load count last reported.
class Walker {
 public:
  Walker(eng::World& world, std::ostream& out) : world_(world), out_(out) {}

  int Walk(const Journey& journey, const std::string& startScene) {
    if (!world_.LoadSceneNow(startScene)) return Fail(0, "the scene '" + startScene + "' can't be opened");
    // Taken right after the opening load, so that Frame doesn't report the first scene twice.
    loads_ = world_.sceneLoads();
    out_ << "scene " << world_.ActiveSceneName() << '\n';
    Frame();
    for (const JourneyStep& s : journey.steps) {
      if (!Do(s)) return 1;
      // A quit ends the walk as a success: the remaining steps are dropped and the exit code is 0.
      if (world_.quitRequested) break;
    }
    out_ << "journey done\n";
    return 0;
  }

 private:
  void Frame() {
    // As in the scene runner: while a request is out, game time runs no faster than the clock.
    const auto frameEnd = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
    world_.Step(kFrame);
    if (eng::Http::PendingCount() > 0) std::this_thread::sleep_until(frameEnd);
    // Compares load counts, not names, so a reload of the same scene is reported too.
    if (world_.sceneLoads() != loads_) {
      loads_ = world_.sceneLoads();
      out_ << "scene " << world_.ActiveSceneName() << '\n';
    }
  }

  int Fail(int line, const std::string& why) {
    out_ << "journey stopped: " << (line > 0 ? "line " + std::to_string(line) + ": " : "") << why << '\n';
    return 1;
  }

  bool Do(const JourneyStep& s) {
    using Kind = JourneyStep::Kind;
    switch (s.kind) {
      case Kind::Press:
        out_ << "press " << s.target << '\n';
        if (!eng::Widgets::Press(world_, s.target)) return !Fail(s.line, "nothing pressable at " + s.target);
        Frame();
        return true;
      case Kind::Type:
        out_ << "type " << s.target << " \"" << s.value << "\"\n";
        if (!eng::Widgets::EnterText(world_, s.target, s.value)) return !Fail(s.line, "no input field at " + s.target);
        Frame();
        return true;
      case Kind::Slide:
        out_ << "slide " << s.target << " " << s.seconds << '\n';
        if (!eng::Widgets::Slide(world_, s.target, static_cast<float>(s.seconds))) {
          return !Fail(s.line, "no slider or scroll bar at " + s.target);
        }
        Frame();
        return true;
      case Kind::Wait: {
        // Unscaled time keeps the limit running while the game slows or stops its time scale. The
        // scene is tested before the clock, so one that is already active passes at once.
        const double until = world_.clock.unscaledTime + s.seconds;
        while (world_.ActiveSceneName() != s.target) {
          if (world_.clock.unscaledTime >= until) {
            return !Fail(s.line, "no scene " + s.target + " within " + Seconds(s.seconds) + " (still in " +
                                     world_.ActiveSceneName() + ")");
          }
          Frame();
        }
        Frame();  // the new scene's components start
        return true;
      }
      case Kind::Show: {
        const double until = world_.clock.unscaledTime + s.seconds;
        while (!world_.Find(s.target)) {
          if (world_.clock.unscaledTime >= until)
            return !Fail(s.line, "no " + s.target + " shown within " + Seconds(s.seconds));
          Frame();
        }
        out_ << "shown " << s.target << '\n';
        return true;
      }
      case Kind::Run: {
        const double until = world_.clock.unscaledTime + s.seconds;
        while (world_.clock.unscaledTime < until) Frame();
        return true;
      }
      case Kind::Touch:
        Touch(s);
        return true;
      case Kind::Fight:
        return PlayFight(s);
      case Kind::Print:
        return Print(s);
      case Kind::Set:
        Set(s);
        return true;
      case Kind::Expect:
        return Expect(s);
      case Kind::App: {
        eng::AppEvent e = eng::AppEvent::Pause;
        eng::ParseAppEvent(s.value, e);
        out_ << "app " << s.value << '\n';
        eng::SendAppEvent(world_, e);
        // After a quit request no further frame runs; Walk sees the flag and stops.
        if (!world_.quitRequested) Frame();
        return true;
      }
    }
    return true;
  }

  // What is injected now reaches the game at the next frame.
  void Touch(const JourneyStep& s) {
    using eng::TouchPhase;
    constexpr int kFinger = 7;
    const eng::Vec2 from{s.x, s.y}, to{s.x2, s.y2};
    out_ << "touch " << from.x << ' ' << from.y << " to " << to.x << ' ' << to.y << '\n';
    eng::Input::InjectTouch(kFinger, TouchPhase::Began, from);
    Frame();
    // A tap without a hold skips this and takes two frames, one for Began and one for Ended; a
    // swipe takes a third.
    if (from.x != to.x || from.y != to.y) {
      eng::Input::InjectTouch(kFinger, TouchPhase::Moved, to);
      Frame();
    }
    const double until = world_.clock.unscaledTime + s.seconds;
    while (world_.clock.unscaledTime < until) Frame();
    eng::Input::InjectTouch(kFinger, TouchPhase::Ended, to);
    Frame();
  }

  static std::string Seconds(double s) {
    std::ostringstream o;
    o << s << " s";
    return o.str();
  }

  // A missing preference, save entry or object reads as "(none)", which a script can expect; a
  // missing text widget stops the walk instead.
  bool Value(const JourneyStep& s, std::string& out) {
    if (s.what == "pref") {
      out = PrefText(s.target);
    } else if (s.what == "save") {
      out = SaveText(s.target);
    } else if (s.what == "object") {
      out = ObjectText(world_, s.target);
    } else if (!WidgetText(world_, s.target, out)) {
      return !Fail(s.line, "no text widget at " + s.target);
    }
    return true;
  }

  bool Print(const JourneyStep& s) {
    std::string v;
    if (!Value(s, v)) return false;
    out_ << s.what << ' ' << s.target << " = " << v << '\n';
    return true;
  }

  void Set(const JourneyStep& s) {
    int whole = 0;
    double real = 0;
    // Tries int, then float, then text: "5" is an int, "1.5" and "5.0" are floats, "3000000000"
    // overflows an int and becomes a float, and "5 kg" stays text.
    const bool isWhole = WholeNumber(s.value, whole);
    const bool isReal = !isWhole && Number(s.value, real);
    if (s.what == "pref") {
      if (isWhole) {
        eng::Prefs::SetInt(s.target, whole);
      } else if (isReal) {
        eng::Prefs::SetFloat(s.target, static_cast<float>(real));
      } else {
        eng::Prefs::SetString(s.target, s.value);
      }
    } else if (isWhole) {
      eng::SaveFiles::Save(s.target, whole);
    } else if (isReal) {
      eng::SaveFiles::Save(s.target, static_cast<float>(real));
    } else {
      eng::SaveFiles::Save(s.target, s.value);
    }
    out_ << "set " << s.what << ' ' << s.target << " = " << s.value << '\n';
  }

  bool Expect(const JourneyStep& s) {
    std::string v;
    std::string wanted = s.value;
    if (s.what == "scene") {
      v = world_.ActiveSceneName();
      wanted = s.target;
    } else if (!Value(s, v)) {
      return false;
    }
    // Compares text, not numbers: after "set pref Volume 0.50" the float reads back as "0.5", so
    // expecting "0.50" fails.
    if (v != wanted) return !Fail(s.line, "expected " + s.what + ' ' + s.target + " = " + wanted + ", got " + v);
    out_ << "ok " << s.what << ' ' << s.target << " = " << v << '\n';
    return true;
  }

  // The results board's named button, once the board shows it.
  eng::GameObject* BoardButton(const std::string& name) {
    // Any link of this chain may be missing during the fight, so each call looks it up afresh and
    // gives null until board and button are active.
    eng::GameObject* controller = world_.Find("Controller");
    const auto* ending = controller ? controller->GetComponent<mma::Ending>() : nullptr;
    const auto* board = ending && ending->WinboardGO ? ending->WinboardGO->GetComponent<mma::WinBoard>() : nullptr;
    if (!board || !board->gameObject()->activeInHierarchy()) return nullptr;
    for (eng::GameObject* b : board->winboardButtons) {
      if (b && b->name == name && b->activeInHierarchy()) return b;
    }
    return nullptr;
  }

  // Lets an AutoPlayer fight until a scene load ends the fight. With a named button it checks the
  // board before each frame and presses that button, or the retry button if the first isn't
  // showing. Without one, it presses nothing itself and waits for the load.
  bool PlayFight(const JourneyStep& s) {
    if (world_.ActiveSceneName() != kFightScene) return !Fail(s.line, "no fight to play in " + world_.ActiveSceneName());
    out_ << "fight" << (s.target.empty() ? "" : " until " + s.target) << '\n';
    eng::GameObject* holder = world_.CreateObject("JourneyAutoPlayer");
    holder->AddComponent<AutoPlayer>();
    // Has to outlast scene loads, or a rematch would have no autoplayer; both ways out below
    // destroy it.
    world_.DontDestroyOnLoad(holder);
    // Set once outside the loop, so rematches share one limit.
    const double until = world_.clock.unscaledTime + s.seconds;
    for (int fights = 1;; ++fights) {
      const long atStart = world_.sceneLoads();
      bool pressed = false, retried = false;
      // The load count shows that the fight was left or restarted; the scene name alone would miss
      // a rematch, which loads the same scene again.
      while (world_.sceneLoads() == atStart) {
        if (world_.clock.unscaledTime >= until) {
          world_.Destroy(holder);
          return !Fail(s.line, "the fight was not left within " + Seconds(s.seconds));
        }
        if (!s.target.empty() && !pressed) {
          eng::GameObject* b = BoardButton(s.target);
          if (!b && !s.value.empty() && (b = BoardButton(s.value))) retried = true;
          if (b) {
            out_ << "press " << b->name << '\n';
            // A press that fails leaves pressed false, so the next frame tries again, and clears
            // retried so that it can't pass for a rematch.
            pressed = eng::Widgets::Press(world_, b->name);
            retried = retried && pressed;
          }
        }
        Frame();
      }
      // Another fight follows only a successful retry press that led back to the fight scene.
      if (!retried || world_.ActiveSceneName() != kFightScene) break;
      out_ << "fight " << fights + 1 << '\n';
    }
    world_.Destroy(holder);
    Frame();
    return true;
  }

  eng::World& world_;
  std::ostream& out_;
  long loads_ = 0;
};

}  // namespace

// Goes on after a bad row so that one pass reports several mistakes. Steps from good rows stay in
// out even when the result is false.
bool Journey::Parse(std::string_view text, Journey& out, std::string& error) {
  out.steps.clear();
  error.clear();
  int line = 0, bad = 0;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view row = text.substr(at, end - at);
    at = end + 1;
    ++line;
    std::vector<std::string> words;
    std::string why;
    if (eng::SplitScriptWords(row, words, why) && !words.empty()) {
      JourneyStep step;
      step.line = line;
      why = ParseStep(words, step);
      if (why.empty()) out.steps.push_back(std::move(step));
    }
    // Messages stop after 20 bad rows, but the count goes on and the result stays false.
    if (!why.empty() && ++bad <= 20) error += "line " + std::to_string(line) + ": " + why + "\n";
    if (end == text.size()) break;
  }
  return bad == 0;
}

bool Journey::Read(const std::string& path, Journey& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  // On this failure out keeps its old steps. An empty file is no failure: it parses to no steps.
  if (!in) {
    error = "can't read " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), out, error);
}

int RunJourney(eng::World& world, const Journey& journey, const std::string& startScene, std::ostream& out) {
  return Walker(world, out).Walk(journey, startScene);
}

}  // namespace app
