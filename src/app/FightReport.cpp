/*
 * Turns the engine's log into a short story of the fight. The constructor registers a listener
 * that passes log lines to OnLog, which marks errors, gathers counts in a pending line and lets
 * through what Tells accepts. Whatever is written goes through Line, which first writes the
 * pending counts, so the report keeps the order of events.
 */
#include "app/FightReport.h"

#include <array>
#include <cstdio>
#include <ostream>

namespace app {
namespace {

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The story of the fight, by the first words of its log lines.
constexpr std::array<std::string_view, 13> kPrefixes = {
    "Opening:",      "First start:",   "Bell:",           "Round end:",
    "Scorecard:",    "Decision:",      "Contest:",        "Opponent starts a clinch",
    "Ending: start", "Ending: replay", "Ending: verdict", "Ending: results board",
    "Autoplayer"};

// ... and by what they say of a fighter.
constexpr std::array<std::string_view, 11> kParts = {" is down (knock-down",
                                                     " gets up",
                                                     "Fight resumes",
                                                     " is counted out",
                                                     " knocked out",
                                                     " knock-out by",
                                                     " loses, the fight ends",
                                                     " enters the critical state",
                                                     " finished on the ground",
                                                     "Referee ends the count",
                                                     " over: three displayed minutes"};

// The time is padded to nine characters to keep the texts aligned: 12.5 becomes "[   12.500] ".
void Stamp(std::ostream& out, double time, std::string_view text) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%9.3f] ", time);
  out << stamp << text << '\n';
}

}  // namespace

FightReport::FightReport(std::ostream& out) : out_(out) {
  listener_ = eng::Log::AddListener([this](const eng::LogLine& line) { OnLog(line); });
}

// A count still pending would be lost without the flush. The listener holds this object's address,
// so it must be removed before the object goes.
FightReport::~FightReport() {
  Flush();
  eng::Log::RemoveListener(listener_);
}

bool FightReport::Tells(std::string_view text) {
  if (StartsWith(text, "Ground (")) return !Has(text, "): strike");  // phases, not every blow
  for (std::string_view p : kPrefixes) {
    if (StartsWith(text, p)) return true;
  }
  for (std::string_view p : kParts) {
    if (Has(text, p)) return true;
  }
  return false;
}

void FightReport::Line(double time, std::string_view text) {
  Flush();
  Stamp(out_, time, text);
}

void FightReport::Flush() {
  if (counts_.empty()) return;
  // The folded line carries the time of its first count, not the time it is written.
  Stamp(out_, countsTime_, counts_);
  counts_.clear();
}

void FightReport::OnLog(const eng::LogLine& line) {
  const std::string_view text = line.text;
  if (line.level == eng::LogLevel::Error) {
    Line(line.time, "error: " + line.text);
    return;
  }
  if (StartsWith(text, "Count ")) {
    if (counts_.empty()) {
      counts_ = "Count";
      countsTime_ = line.time;
    }
    // Cutting at 5 keeps the space before the number, so "Count 1" and "Count 2" join into "Count
    // 1 2".
    counts_ += text.substr(5);
    return;
  }
  if (Tells(text)) Line(line.time, text);
}

}  // namespace app
