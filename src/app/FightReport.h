#pragma once
// The compact report of a whole fight for the runner: the opening, each round's clock and score,
// knock-downs and counts, clinches, ground phases, the ending and the results board. It listens to
// the log and passes on the lines that tell the fight's story (the rest stays in game.log); the
// counts of a knock-down are folded into one line.
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/Log.h"

namespace app {

class FightReport {
 public:
  explicit FightReport(std::ostream& out);
  ~FightReport();
  FightReport(const FightReport&) = delete;
  FightReport& operator=(const FightReport&) = delete;

  // Writes a line of the runner's own, stamped with the game time like the log's.
  void Line(double time, std::string_view text);
  // Ends a pending line of counts.
  void Flush();

  // Whether a log line belongs in the report; counts ("Count 3") are taken and folded.
  static bool Tells(std::string_view text);

 private:
  void OnLog(const eng::LogLine& line);

  std::ostream& out_;
  int listener_ = 0;
  std::string counts_;  // "Count 1 2 3" while a count runs
  double countsTime_ = 0;
};

}  // namespace app
