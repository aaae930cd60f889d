/*
 * Formats a log line on the stack and passes it on while logging is enabled. Switched off, Line
 * returns before formatting, though callers still evaluate their arguments.
 */
#include "fighters/FightLog.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "platform/Log.h"

namespace mma::FightLog {
namespace {
bool gEnabled = true;
}

void SetEnabled(bool on) { gEnabled = on; }
bool Enabled() { return gEnabled; }

void Line(const char* format, ...) {
  if (!gEnabled) return;
  char buf[256];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  if (n < 0) return;
  // vsnprintf returns the untruncated length: 300 becomes 255 here, leaving out the terminator.
  const size_t len = static_cast<size_t>(n) < sizeof buf ? static_cast<size_t>(n) : sizeof buf - 1;
  eng::Log::Info(std::string_view(buf, len));
}

}  // namespace mma::FightLog
