#pragma once
// The developer console's text: every error, assertion, plain line and exception (warnings left
// out) as one bounded text, with its display toggles. A component of the game owns it and feeds it
// the log; a window front end draws it (the active model, see Active()).
// Lengths count 16-bit text units of the UTF-8 text, and cuts never split a character.
#include <mutex>
#include <string>
#include <string_view>

namespace eng {

enum class ConsoleMessageType { Error, Assert, Warning, Log, Exception };

class DebugConsoleModel {
 public:
  static constexpr const char* kTitle = "Quillon Debug Output";

  int borderOffset = 10;
  int MaxMessageLength = 12000;
  int MaxOutputLength = 16000;
  bool visible = true;
  bool AutoScroll = true;
  bool NewLineAdded = false;

  // The message with its type's prefix, then "\n" and the stack trace; warnings add nothing.
  void CaptureLog(std::string_view condition, std::string_view stackTrace, ConsoleMessageType type);
  void AddMessage(std::string_view message);
  // "\n", as at the start.
  void Clear();
  // The "Clear Output" button: nothing at all.
  void ClearOutput();
  std::string messageString() const;
  // Reads the text under the lock without copying it.
  template <class F> void WithText(F&& f) const {
    std::lock_guard lock(mutex_);
    f(messageString_);
  }

  // Cuts a message longer than `limit` to its first `limit` units, back to its last blank when the
  // cut falls inside a word, and appends "..."; a limit of 0 or less keeps it whole.
  static std::string TruncateMessage(std::string_view message, int limit);
  // Drops the oldest text of an output longer than `limit`: as many units as the newest line has,
  // then up to the next line break (which stays).
  static std::string TruncateOutput(std::string_view output, int limit, int newestLineLength);
  // 16-bit text units of a UTF-8 text.
  static int TextLength(std::string_view text);

  // The console a front end draws; none until one is set.
  static DebugConsoleModel* Active();
  static void SetActive(DebugConsoleModel* model);

 private:
  mutable std::mutex mutex_;
  std::string messageString_ = "\n";
};

}  // namespace eng
