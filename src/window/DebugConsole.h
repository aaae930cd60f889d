#pragma once
// The developer's console over the game: every log line (eng::Log) since the window opened, the
// last 2000 kept, shown on Dear ImGui in the lower half of the window while open. F1 or the
// backquote key opens and closes it; it can filter by text, hide plain lines and clear.
// Log lines may arrive from any thread; drawing happens on the window's thread.
// While the game's own console runs (eng::DebugConsoleModel::Active(), development builds or the
// server's developer mode), the window draws that console instead: its three buttons at the top
// left and, while visible, its text over the lower half; F1 then switches its text box.
#include <deque>
#include <mutex>
#include <string>

#include "platform/DebugConsoleModel.h"
#include "platform/Log.h"

namespace eng {

class DebugConsole {
 public:
  static constexpr size_t kMaxLines = 2000;

  DebugConsole();
  ~DebugConsole();
  DebugConsole(const DebugConsole&) = delete;
  DebugConsole& operator=(const DebugConsole&) = delete;

  bool visible() const;
  void SetVisible(bool visible);
  void Toggle() { SetVisible(!visible()); }

  // Draws the console when visible; inside an ImGui frame.
  void Draw(float windowWidth, float windowHeight);
  void Clear();

  size_t lineCount() const;
  // The text of the i-th kept line, oldest first.
  std::string Line(size_t index) const;

 private:
  void Add(const LogLine& line);
  void DrawGameConsole(DebugConsoleModel& model, float windowWidth, float windowHeight);

  mutable std::mutex mutex_;
  std::deque<LogLine> lines_;
  int listener_ = 0;
  bool visible_ = false;
  bool showInfo_ = true;
  bool follow_ = true;
  char filter_[128] = {};
};

}  // namespace eng
