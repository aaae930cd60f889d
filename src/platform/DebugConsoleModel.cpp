/*
 * Builds the console text and keeps it within its bounds. CaptureLog formats a log entry and hands
 * it to AddMessage, which shortens it, appends it and then trims the whole text from the front.
 * Both cuts measure with SequenceOf, so lengths and offsets agree. The mutex guards the text, and
 * the static helpers work on their arguments alone and need no lock.
 */
#include "platform/DebugConsoleModel.h"

#include <algorithm>
#include <atomic>

namespace eng {

namespace {

// A plain pointer without ownership: a model must be taken out with SetActive before it is
// destroyed.
std::atomic<DebugConsoleModel*> gActive{nullptr};

// Bytes of the UTF-8 sequence that starts with `lead` and the 16-bit units it makes.
void SequenceOf(unsigned char lead, size_t& bytes, int& units) {
  if (lead < 0x80) {
    bytes = 1, units = 1;
  } else if ((lead & 0xE0) == 0xC0) {
    bytes = 2, units = 1;
  } else if ((lead & 0xF0) == 0xE0) {
    bytes = 3, units = 1;
  } else if ((lead & 0xF8) == 0xF0) {
    // Characters beyond the 16-bit range take a surrogate pair, hence two units.
    bytes = 4, units = 2;
  } else {
    bytes = 1, units = 1;  // a stray byte counts as one
  }
}

// The byte offset after the first `units` units, never inside a character (a character that
// would straddle the limit is left out).
size_t OffsetOfUnits(std::string_view text, int units) {
  size_t at = 0;
  int counted = 0;
  while (at < text.size()) {
    size_t bytes = 0;
    int n = 0;
    SequenceOf(static_cast<unsigned char>(text[at]), bytes, n);
    // With a limit of 1, a four-byte character counts 2 units and is left out, giving offset 0.
    if (counted + n > units) break;
    counted += n;
    // A sequence cut short at the end of the text must not carry the offset past it.
    at += std::min(bytes, text.size() - at);
  }
  return at;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

int DebugConsoleModel::TextLength(std::string_view text) {
  int units = 0;
  for (size_t at = 0; at < text.size();) {
    size_t bytes = 0;
    int n = 0;
    SequenceOf(static_cast<unsigned char>(text[at]), bytes, n);
    units += n;
    at += std::min(bytes, text.size() - at);
  }
  return units;
}

// "hello world" with limit 8 is cut to "hello wo", goes back to the blank and gives "hello...".
// With limit 5 the cut falls on the blank itself, so "hello" is kept as it is. Text without a
// blank is cut at the limit. The dots come on top of the limit, so the result can be up to three
// units longer.
std::string DebugConsoleModel::TruncateMessage(std::string_view message, int limit) {
  if (limit <= 0 || TextLength(message) <= limit) return std::string(message);
  const size_t cut = OffsetOfUnits(message, limit);
  std::string_view kept = message.substr(0, cut);
  if (cut < message.size() && !IsBlank(message[cut])) {
    size_t lastBlank = std::string_view::npos;
    for (size_t i = kept.size(); i-- > 0;) {
      if (IsBlank(kept[i])) {
        lastBlank = i;
        break;
      }
    }
    if (lastBlank != std::string_view::npos) kept = kept.substr(0, lastBlank);
  }
  std::string out(kept);
  out += "...";
  return out;
}

std::string DebugConsoleModel::TruncateOutput(std::string_view output, int limit, int newestLineLength) {
  if (limit <= 0 || TextLength(output) <= limit) return std::string(output);
  // If the text fitted before the newest line was appended, dropping that many units makes it fit
  // again. For "\nab\ncd\n" with limit 5 and a newest line of 3 units, "\nab" goes and "\ncd\n"
  // stays.
  std::string_view rest = output.substr(OffsetOfUnits(output, std::max(0, newestLineLength)));
  const size_t lineBreak = rest.find('\n');
  // Without a line break there is no whole line left to keep.
  if (lineBreak == std::string_view::npos) return std::string();
  return std::string(rest.substr(lineBreak));
}

void DebugConsoleModel::CaptureLog(std::string_view condition, std::string_view stackTrace, ConsoleMessageType type) {
  const char* prefix = nullptr;
  switch (type) {
    case ConsoleMessageType::Error:
      prefix = "<color=red>Error: </color>";
      break;
    case ConsoleMessageType::Assert:
      prefix = "<color=red>Assert: </color>";
      break;
    case ConsoleMessageType::Log:
      prefix = "<color=#58FA58>Output: </color>";
      break;
    case ConsoleMessageType::Exception:
      prefix = "<color=red>Exception: </color>";
      break;
    case ConsoleMessageType::Warning:
      return;
  }
  // The prefix counts toward MaxMessageLength, and the stack trace comes last, so it is the first
  // to be cut.
  std::string message(prefix);
  message.append(condition);
  message += '\n';
  message.append(stackTrace);
  AddMessage(message);
}

void DebugConsoleModel::AddMessage(std::string_view message) {
  // The message is shortened before the lock is taken, which keeps the locked part short.
  std::string line = TruncateMessage(message, MaxMessageLength);
  line += '\n';
  std::lock_guard lock(mutex_);
  messageString_ += line;
  // The length passed includes the line break added above, as the text grew by that much.
  messageString_ = TruncateOutput(messageString_, MaxOutputLength, TextLength(line));
  NewLineAdded = true;
}

void DebugConsoleModel::Clear() {
  std::lock_guard lock(mutex_);
  messageString_ = "\n";
}

void DebugConsoleModel::ClearOutput() {
  std::lock_guard lock(mutex_);
  messageString_.clear();
}

// Returns a copy, since a reference would be read after the lock is released.
std::string DebugConsoleModel::messageString() const {
  std::lock_guard lock(mutex_);
  return messageString_;
}

DebugConsoleModel* DebugConsoleModel::Active() { return gActive.load(); }
void DebugConsoleModel::SetActive(DebugConsoleModel* model) { gActive.store(model); }

}  // namespace eng
