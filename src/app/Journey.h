#pragma once
// Journeys: a player's walk through the menus, headless, one step per line. A step runs once the
// one before it is done; '#' starts a comment, blank lines are skipped, a word with blanks goes in
// double quotes (\" and \\ inside):
//   press <object name or path>           presses a button as a tap would; nothing pressable stops the run
//   type <object name or path> <text>     types into an input field and ends the edit
//   slide <object name or path> <value>   moves a slider or scroll bar to the value (0 to 1 for a bar)
//   wait <scene> [<seconds>]              runs until that scene is active (limit 10 s of game time)
//   run <seconds>                         runs the frames for that long
//   show <object path> [<seconds>]        runs until that object is shown (limit 10 s of game time)
//   touch <x> <y> [<x2> <y2>] [<seconds>] a finger lands at x, y (screen pixels from the lower left),
//                                         moves to x2, y2, stays there for the seconds and lifts:
//                                         a tap, a swipe or a joystick push
//   fight [<board button>] [<seconds>]    the autoplayer plays the fight scene until a results-board
//                                         button (that one, when named) leaves the fight (limit 1200 s)
//   fight <button> retry <button> [<s>]   the same; when the board shows the second button instead
//                                         (a lost fight's rematch), it is pressed and the next fight
//                                         played, until the first one leaves (one limit for all)
//   print text|pref|save|object <path or key>   prints a text widget, a preference, a save entry or
//                                         whether an object is "active", "inactive" or "(none)"
//   set pref|save <key or entry> <value>  stores a value (whole numbers as int, 1.5 as float, else text)
//   expect text|pref|save|object|scene <path or key> <value>   ("expect scene <name>" takes no value)
//   app pause|resume|focus|unfocus|quit   an application event; quit ends the walk there (the run
//                                         ends as the system's quit would)
// The run prints each scene change, press and value. Exit code 0 when every step passed; 1 when a
// press found nothing, a limit passed or an expectation failed (with the line); 2 for a bad script.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class World;
}

namespace app {

struct JourneyStep {
  enum class Kind { Press, Type, Slide, Wait, Show, Run, Touch, Fight, Print, Set, Expect, App };
  Kind kind = Kind::Press;
  int line = 0;
  std::string what;    // print, set, expect: "text", "pref", "save", "scene"
  std::string target;  // object path, key, entry, scene or board button
  std::string value;   // set, expect: the value; fight: the retry button
  double seconds = 0;
  float x = 0, y = 0, x2 = 0, y2 = 0;  // touch
};

struct Journey {
  std::vector<JourneyStep> steps;

  // False with one "line N: ..." per bad line in `error`.
  static bool Parse(std::string_view text, Journey& out, std::string& error);
  static bool Read(const std::string& path, Journey& out, std::string& error);
};

// Opens `startScene` in `world` and walks the journey; returns the exit code (0 or 1).
int RunJourney(eng::World& world, const Journey& journey, const std::string& startScene, std::ostream& out);

}  // namespace app
