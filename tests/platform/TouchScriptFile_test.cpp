/*
 * Checks that touch scripts are parsed, refused and replayed as their text says. Parse turns text
 * into a list of events sorted by time, or into error lines that carry line numbers, and Read does
 * the same from a file. Load ties a script to a world, whose steps then hand out each event at its
 * frame. The replay tests therefore load a script first, build the scene, step the world and
 * compare what small recording components saw.
 */
#include "platform/TouchScriptFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/InputField.h"
#include "support/TempDir.h"

namespace {

using eng::TouchPhase;
using eng::TouchScriptEvent;
using eng::TouchScriptFile;

TEST(TouchScriptFileTest, ReadsEveryCommandInTimeOrder) {
  TouchScriptFile s;
  std::string error;
  ASSERT_TRUE(TouchScriptFile::Parse(R"(# a round of punches
screen 1280 720
0.5 down 0 900 400
0.6 move 0 950 420   # drag
0.7 up 0
0.2 key Escape tap
1.0 press "Canvas/Punch Btn"
1.5 type NameField "Iron \"Mike\""
)",
                                     s, error))
      << error;
  EXPECT_EQ(s.screenWidth, 1280);
  EXPECT_EQ(s.screenHeight, 720);
  // Six timed commands give seven events, because a key tap becomes a down and an up. The key
  // comes fifth among the timed lines' neighbours in the text but first in time, so it takes
  // places 0 and 1.
  ASSERT_EQ(s.events.size(), 7u);
  EXPECT_EQ(s.events[0].kind, TouchScriptEvent::Kind::Key) << "sorted by time";
  EXPECT_TRUE(s.events[0].down);
  EXPECT_FALSE(s.events[1].down);
  EXPECT_EQ(s.events[2].phase, TouchPhase::Began);
  EXPECT_EQ(s.events[2].line, 3);
  EXPECT_EQ(s.events[4].phase, TouchPhase::Ended);
  EXPECT_EQ(s.events[4].position, (eng::Vec2{950, 420})) << "a bare up lifts where the finger was";
  EXPECT_EQ(s.events[5].target, "Canvas/Punch Btn");
  EXPECT_EQ(s.events[6].text, "Iron \"Mike\"");
}

TEST(TouchScriptFileTest, SwipeMovesEveryFrameAndLiftsAFrameAfterArriving) {
  TouchScriptFile s;
  std::string error;
  // Finger 2 goes from x 100 to x 400 in 0.05 s, which is three frames at 60 per second. Each
  // frame moves it by 100, giving 200, 300 and 400.
  ASSERT_TRUE(TouchScriptFile::Parse("1 swipe 2 100 100 400 100 0.05", s, error)) << error;
  ASSERT_EQ(s.events.size(), 5u);  // down, three moves, up
  EXPECT_EQ(s.events[0].phase, TouchPhase::Began);
  EXPECT_NEAR(s.events[1].position.x, 200, 1e-3);
  EXPECT_EQ(s.events[3].position, (eng::Vec2{400, 100}));
  EXPECT_NEAR(s.events[3].time, 1.05, 1e-9);
  EXPECT_EQ(s.events[4].phase, TouchPhase::Ended);
  // The lift has a later time than the last move, so the game sees the finger at its end point
  // before it goes up.
  EXPECT_GT(s.events[4].time, s.events[3].time);
}

TEST(TouchScriptFileTest, BadLinesAreReportedWithTheirNumbers) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"0.1 dwn 0 1 1", "line 1: unknown command 'dwn'"},
      {"\n-1 down 0 1 1", "line 2: expected a time"},
      {"x down 0 1 1", "line 1: expected a time"},
      {"nan down 0 1 1", "line 1: expected a time"},
      {"0 down 0 1", "line 1: usage: <t> down"},
      {"0 down -1 1 1", "line 1: expected a finger"},
      {"0 down 0 1e9 1", "line 1: expected a position"},
      {"0 move 0 1 1", "line 1: finger 0 is not down"},
      {"0 down 0 1 1\n1 down 0 2 2", "line 2: finger 0 is already down (since line 1)"},
      {"0 up 3", "line 1: finger 3 is not down"},
      {"0 key Esc down", "line 1: unknown key 'Esc'"},
      {"0 key a sideways", "line 1: a key goes down, up or tap"},
      {"0 key a up", "line 1: key A is not down"},
      {"0 swipe 0 1 1 2 2 0", "line 1: a swipe lasts"},
      {"0 press \"Canvas/Open", "line 1: a quoted word is not closed"},
      {"screen 0 720", "line 1: the screen needs"},
      {"0", "line 1: a command must follow"},
      {"0 cancel 1", "line 1: finger 1 is not down"},
      {"0 app sleep", "line 1: app takes pause, resume, focus, unfocus or quit"},
      {"0 app", "line 1: usage: <t> app"},
  };
  for (const auto& [text, expected] : cases) {
    TouchScriptFile s;
    std::string error;
    EXPECT_FALSE(TouchScriptFile::Parse(text, s, error)) << text;
    // Matches the front of the message alone, so the rows can leave out the rest of the wording.
    EXPECT_EQ(error.rfind(expected, 0), 0u) << text << "\n -> " << error;
  }
}

TEST(TouchScriptFileTest, ManyBadLinesAreAllReportedUpToALimit) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "0 bad\n";
  TouchScriptFile s;
  std::string error;
  EXPECT_FALSE(TouchScriptFile::Parse(text, s, error));
  EXPECT_NE(error.find("line 20: unknown command"), std::string::npos);
  EXPECT_EQ(error.find("line 21:"), std::string::npos);
  EXPECT_NE(error.find("(more errors)"), std::string::npos);
}

TEST(TouchScriptFileTest, ElevenFingersDownAtOnceAreRefused) {
  std::string text;
  for (int f = 0; f < 11; ++f) text += "0 down " + std::to_string(f) + " 1 1\n";
  TouchScriptFile s;
  std::string error;
  EXPECT_FALSE(TouchScriptFile::Parse(text, s, error));
  EXPECT_EQ(error, "line 11: more than 10 fingers down at once");
}

TEST(TouchScriptFileTest, MissingOrBinaryFilesAreErrors) {
  testsupport::TempDir dir;
  TouchScriptFile s;
  std::string error;
  EXPECT_FALSE(TouchScriptFile::Read((dir.path() / "none.txt").string(), s, error));
  EXPECT_NE(error.find("can't read"), std::string::npos);
  const auto bin = dir.path() / "bin.txt";
  std::ofstream(bin, std::ios::binary) << std::string("0 down 0 1 1\n\0\x01", 16);
  EXPECT_FALSE(TouchScriptFile::Read(bin.string(), s, error));
  EXPECT_EQ(error, "line 2: not a text file");
}

// Scrambled scripts, as a damaged or hostile file would be: never a crash, always a line number.
TEST(TouchScriptFileTest, ScrambledInputIsRejectedCleanly) {
  const char* words[] = {"0",   "0.5",   "-1",   "1e400",  "nan", "down",  "up", "move",   "tap",        "swipe",
                         "key", "press", "type", "screen", "\"",  "\"a b", "#",  "Escape", "9999999999", "3"};
  // A fixed seed gives the same 300 scripts on every run, so a failure can be repeated.
  std::uint32_t seed = 12345;
  // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same everywhere.
  // The assignment's value is what the lambda returns.
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (int line = 0; line < 8; ++line) {
      // `n` is drawn once per line and gives 0 to 7 words, so empty lines occur as well.
      for (int w = 0, n = static_cast<int>(next() % 8); w < n; ++w) {
        // About one word in ten is a single byte of any value. It may be a newline or a zero byte,
        // so a script can have more lines than the eight built here.
        if (next() % 10 == 0) {
          text += static_cast<char>(next() % 256);
        } else {
          text += words[next() % std::size(words)];
        }
        text += ' ';
      }
      text += '\n';
    }
    TouchScriptFile s;
    std::string error;
    // A scrambled script may happen to be valid, for example when its lines are empty or start
    // with a comment mark. For this reason success is allowed, and just the form of an error is
    // checked.
    if (!TouchScriptFile::Parse(text, s, error)) {
      EXPECT_EQ(error.rfind("line ", 0), 0u) << text;
    }
  }
}

// Counts presses and keeps the last text entered, so the replay test can see what the button and
// the input field passed on.
class Clicks : public eng::Component {
  MMA_COMPONENT(Clicks)
  int count = 0;
  std::string name;
  void Hit() { ++count; }
  void Named(std::string n) { name = n; }
};
MMA_REGISTER_COMPONENT(Clicks) { b.Method("Hit", &Clicks::Hit).Method("Named", &Clicks::Named); }

// Records the phases of finger 0 and the keys the game sees, frame by frame.
class Watcher : public eng::Component {
  MMA_COMPONENT(Watcher)
  std::vector<std::string> seen;
  // Builds one text per frame, such as "0Moved 1Began ". A quiet frame adds an empty text, so the
  // position in `seen` matches the frame number less one.
  void Update() override {
    std::string frame;
    for (int i = 0; i < eng::Input::touchCount(); ++i) {
      const eng::Touch& t = eng::Input::GetTouch(i);
      frame += std::to_string(t.fingerId) + eng::TouchPhaseName(t.phase) + " ";
    }
    if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) frame += "Esc ";
    seen.push_back(frame);
  }
};
MMA_REGISTER_COMPONENT(Watcher) {}

TEST(TouchScriptFileTest, ReplaysTouchesKeysAndPressesAtTheirFrames) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "fight.txt";
  std::ofstream(file) << "screen 1000 500\n"
                         "0 down 0 800 300\n"
                         "0.02 move 0 820 300\n"
                         "0.04 up 0\n"
                         "0.03 down 1 100 100\n"
                         "0.05 key Back tap\n"
                         "0.05 press Canvas/Btn\n"
                         "0.05 type Field Rocky\n"
                         "0.1 press Canvas/Missing\n";
  eng::World world;
  std::string error;
  // The script loads before any of its target objects exist. Targets are looked up when their
  // event is due, so a wrong path gives a warning then and not a load error.
  ASSERT_TRUE(TouchScriptFile::Load(world, file.string(), error)) << error;
  EXPECT_EQ(eng::Screen::width(), 1000);

  eng::GameObject* canvas = world.CreateObject("Canvas");
  eng::GameObject* btn = world.CreateObject("Btn", canvas);
  auto* clicks = btn->AddComponent<Clicks>();
  btn->AddComponent<eng::Button>()->onClick.AddListener([clicks] { clicks->Hit(); });
  eng::GameObject* field = world.CreateObject("Field");
  auto* named = field->AddComponent<Clicks>();
  field->AddComponent<eng::InputField>()->onEndEdit.AddListener([named](std::string t) { named->Named(t); });
  auto* watcher = world.CreateObject("Watcher")->AddComponent<Watcher>();

  std::vector<std::string> warnings;
  const int id = eng::Log::AddListener([&](const eng::LogLine& l) {
    if (l.level == eng::LogLevel::Warning) warnings.push_back(l.text);
  });
  // Eight frames reach about 0.133 s, past the last event at 0.1 s. Finger 1 has no up command, so
  // it stays Stationary to the end.
  for (int f = 0; f < 8; ++f) world.Step(1.0f / 60.0f);
  eng::Log::RemoveListener(id);

  // Frame k (1-based) runs at k/60 s: 0.02 s falls in frame 2, 0.03 in 2, 0.04 in 3, 0.05 in 3.
  const std::vector<std::string> expected = {"0Began ",      "0Moved 1Began ", "0Ended 1Stationary Esc ",
                                             "1Stationary ", "1Stationary ",   "1Stationary ",
                                             "1Stationary ", "1Stationary "};
  EXPECT_EQ(watcher->seen, expected);
  EXPECT_EQ(clicks->count, 1);
  EXPECT_EQ(named->name, "Rocky");
  // One warning in all also shows that the press and the typed text on the lines before found
  // their targets.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "Input script line 9: no active, interactable button Canvas/Missing to press");
}

// Application events reach every component at their frame; quit asks the run to end.
class AppEvents : public eng::Component {
  MMA_COMPONENT(AppEvents)
 public:
  // One text for all events keeps their order, which separate flags would lose.
  std::string seen;
  void OnApplicationPause(bool paused) override { seen += paused ? "pause " : "resume "; }
  void OnApplicationFocus(bool focused) override { seen += focused ? "focus " : "unfocus "; }
  void OnApplicationQuit() override { seen += "quit "; }
};
MMA_REGISTER_COMPONENT(AppEvents) {}

TEST(TouchScriptFileTest, SendsApplicationEvents) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "app.txt";
  // Pairs of events share one time, so the test also checks that equal times keep the order of the
  // script: pause before resume, unfocus before focus.
  std::ofstream(file) << "0.02 app pause\n0.02 app resume\n0.05 app unfocus\n0.05 app focus\n0.1 app quit\n";
  eng::World world;
  std::string error;
  ASSERT_TRUE(TouchScriptFile::Load(world, file.string(), error)) << error;
  auto* app = world.CreateObject("App")->AddComponent<AppEvents>();
  // Two frames reach 0.033 s, past the events at 0.02 s but short of those at 0.05 s, which frame
  // 3 delivers.
  for (int f = 0; f < 2; ++f) world.Step(1.0f / 60.0f);
  EXPECT_EQ(app->seen, "pause resume ");
  for (int f = 0; f < 2; ++f) world.Step(1.0f / 60.0f);
  EXPECT_EQ(app->seen, "pause resume unfocus focus ");
  EXPECT_FALSE(world.quitRequested);
  // The quit at 0.1 s falls in frame 6, and these four steps run to frame 8. The command sets
  // quitRequested and sends no event to the component.
  for (int f = 0; f < 4; ++f) world.Step(1.0f / 60.0f);
  EXPECT_TRUE(world.quitRequested);
  EXPECT_EQ(app->seen, "pause resume unfocus focus ") << "the run's owner sends the quit as it stops";
}

}  // namespace
