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

// Reused by a thread's outermost write so that a line allocates nothing once these have grown; a
// listener that writes a line itself gets fresh ones. Per thread: lines also come from workers.
struct WriteScratch {
  LogLine line;
  std::vector<std::pair<int, Log::Listener>> calling;
  bool writing = false;
};

WriteScratch& Scratch() {
  thread_local WriteScratch scratch = [] {
    WriteScratch w;
    w.line.text.reserve(1024);  // a line written mid-fight then needs no allocation
    return w;
  }();
  return scratch;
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
  WriteScratch& w = Scratch();
  const bool nested = w.writing;
  LogLine fresh;
  LogLine& line = nested ? fresh : w.line;
  line.time = s.clock;
  line.level = level;
  line.text.assign(text);
  const char* tag = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
  if (s.console) std::printf("[%9.3f] %s%s\n", line.time, tag, line.text.c_str());
  if (s.file) {
    std::fprintf(s.file, "[%9.3f] %s%s\n", line.time, tag, line.text.c_str());
    std::fflush(s.file);
  }
  if (s.listeners.empty()) return;
  // Copy so a listener may remove itself while being called.
  if (nested) {
    auto listeners = s.listeners;
    for (auto& [id, fn] : listeners) fn(line);
    return;
  }
  struct Writing {
    WriteScratch& w;
    explicit Writing(WriteScratch& scratch) : w(scratch) { w.writing = true; }
    ~Writing() {
      w.calling.clear();  // keeps no removed listener alive past this line
      w.writing = false;
    }
  } writing(w);
  w.calling = s.listeners;
  for (auto& [id, fn] : w.calling) fn(line);
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }
}  // namespace Log

}  // namespace eng
