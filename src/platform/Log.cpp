#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace eng {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

namespace {
struct LogState {
  double clock = 0.0;
  bool console = std::getenv("MMA_LOG_CONSOLE") != nullptr;
  std::FILE* file = nullptr;
  int nextId = 1;
  std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

namespace Log {
void SetClock(double gameTime) { State().clock = gameTime; }
void SetConsole(bool on) { State().console = on; }

void SetFile(const std::string& path) {
  LogState& s = State();
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

int AddListener(Listener listener) {
  LogState& s = State();
  s.listeners.emplace_back(s.nextId, std::move(listener));
  return s.nextId++;
}

void RemoveListener(int id) {
  auto& l = State().listeners;
  for (auto it = l.begin(); it != l.end(); ++it) {
    if (it->first == id) {
      l.erase(it);
      return;
    }
  }
}

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  LogLine line{s.clock, level, std::string(text)};
  const char* tag = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
  if (s.console) std::printf("[%9.3f] %s%s\n", line.time, tag, line.text.c_str());
  if (s.file) {
    std::fprintf(s.file, "[%9.3f] %s%s\n", line.time, tag, line.text.c_str());
    std::fflush(s.file);
  }
  // Copy so a listener may remove itself while being called.
  auto listeners = s.listeners;
  for (auto& [id, fn] : listeners) fn(line);
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }
}  // namespace Log

}  // namespace eng
