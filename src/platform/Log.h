#pragma once
// The game's log: plain, warning and error lines stamped with game time, to the console,
// to a file in the data folder and to any listener (the runner's JSON writer, the debug console).
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  double time = 0.0;  // game time in seconds when the line was written
  LogLevel level = LogLevel::Info;
  std::string text;
};

const char* LogLevelName(LogLevel level);

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Game time used to stamp lines; the world sets it every frame.
void SetClock(double gameTime);
// Console echo on or off (tests keep it off unless MMA_LOG_CONSOLE is set).
void SetConsole(bool on);
// Opens (appends) the log file; empty path closes it.
void SetFile(const std::string& path);

using Listener = std::function<void(const LogLine&)>;
int AddListener(Listener listener);
void RemoveListener(int id);
}  // namespace Log

}  // namespace eng
