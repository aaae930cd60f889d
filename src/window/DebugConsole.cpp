/*
 * Keeps recent log lines in a bounded queue and draws them with ImGui, or draws the active
 * DebugConsoleModel instead. The constructor registers a log listener that feeds Add, which may
 * run on a different thread from Draw, so lines_ is used under mutex_. While a model is active,
 * visibility is read from and written to it, and visible_ keeps its own value for later. Clear,
 * lineCount and Line lock the mutex themselves and so must not be called with it held.
 */
#include "window/DebugConsole.h"

#include <imgui.h>

#include <cstdio>
#include <cstring>
#include <string_view>

namespace eng {

DebugConsole::DebugConsole() {
  listener_ = Log::AddListener([this](const LogLine& line) { Add(line); });
}

// The listener holds this object's address, so it has to go before the members do.
DebugConsole::~DebugConsole() { Log::RemoveListener(listener_); }

void DebugConsole::Add(const LogLine& line) {
  std::lock_guard lock(mutex_);
  if (lines_.size() >= kMaxLines) lines_.pop_front();
  lines_.push_back(line);
}

void DebugConsole::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

size_t DebugConsole::lineCount() const {
  std::lock_guard lock(mutex_);
  return lines_.size();
}

// Returns a copy, because the queue may change once the lock is released; an index past the end
// gives an empty string.
std::string DebugConsole::Line(size_t index) const {
  std::lock_guard lock(mutex_);
  return index < lines_.size() ? lines_[index].text : std::string();
}

bool DebugConsole::visible() const {
  if (const DebugConsoleModel* model = DebugConsoleModel::Active()) return model->visible;
  return visible_;
}

void DebugConsole::SetVisible(bool visible) {
  if (DebugConsoleModel* model = DebugConsoleModel::Active()) {
    model->visible = visible;
  } else {
    visible_ = visible;
  }
}

namespace {

// One line of the game console's text, its "<color=...>" prefix drawn in that colour.
void DrawMarkedLine(std::string_view line) {
  constexpr std::string_view kOpen = "<color=", kClose = "</color>";
  if (line.substr(0, kOpen.size()) == kOpen) {
    const size_t nameEnd = line.find('>');
    const size_t close = line.find(kClose);
    // With the name red the prefix ends at index 10; if the word Boom follows, close is 15 and the
    // marked text is 15 - 10 - 1 = 4 characters long. Names other than red are drawn green, and an
    // incomplete tag is shown as plain text.
    if (nameEnd != std::string_view::npos && close != std::string_view::npos && close > nameEnd) {
      const std::string_view name = line.substr(kOpen.size(), nameEnd - kOpen.size());
      const ImVec4 color = name == "red" ? ImVec4(1.0f, 0.35f, 0.3f, 1) : ImVec4(0.35f, 0.98f, 0.35f, 1);
      const std::string_view marked = line.substr(nameEnd + 1, close - nameEnd - 1);
      ImGui::PushStyleColor(ImGuiCol_Text, color);
      ImGui::TextUnformatted(marked.data(), marked.data() + marked.size());
      ImGui::PopStyleColor();
      ImGui::SameLine(0, 0);
      line.remove_prefix(close + kClose.size());
    }
  }
  // Drawn even when empty, since it ends the line that SameLine kept open.
  ImGui::TextUnformatted(line.data(), line.data() + line.size());
}

}  // namespace

void DebugConsole::DrawGameConsole(DebugConsoleModel& model, float windowWidth, float windowHeight) {
  const ImGuiWindowFlags fixed = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                 ImGuiWindowFlags_NoSavedSettings;
  ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.0f);
  // The buttons come before the visibility test, so that they can bring a hidden text box back.
  if (ImGui::Begin("##ConsoleButtons", nullptr,
                   fixed | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoBackground)) {
    if (ImGui::Button("Toggle Debug")) model.visible = !model.visible;
    if (ImGui::Button("Toggle AutoScroll")) model.AutoScroll = !model.AutoScroll;
    if (ImGui::Button("Clear Output")) model.ClearOutput();
  }
  ImGui::End();
  if (!model.visible) return;
  const float border = static_cast<float>(model.borderOffset);
  // Height 720 and border 10 put the box at y 360 with a height of 350, leaving the border free
  // below.
  const float half = static_cast<float>(static_cast<int>(windowHeight) / 2);
  ImGui::SetNextWindowPos(ImVec2(border, windowHeight - half), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(windowWidth - 2 * border, half - border), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.82f);
  if (ImGui::Begin(DebugConsoleModel::kTitle, nullptr, fixed)) {
    model.WithText([](const std::string& text) {
      std::string_view rest = text;
      while (!rest.empty()) {
        const size_t end = rest.find('\n');
        DrawMarkedLine(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
      }
    });
    // The flag stays set while auto-scroll is off or the box is hidden, so the jump to the end is
    // made up for later.
    if (model.AutoScroll && model.NewLineAdded) {
      ImGui::SetScrollHereY(1.0f);
      model.NewLineAdded = false;
    }
  }
  ImGui::End();
}

void DebugConsole::Draw(float windowWidth, float windowHeight) {
  if (DebugConsoleModel* model = DebugConsoleModel::Active()) {
    DrawGameConsole(*model, windowWidth, windowHeight);
    return;
  }
  if (!visible_) return;
  ImGui::SetNextWindowPos(ImVec2(0, windowHeight * 0.5f), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(windowWidth, windowHeight * 0.5f), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.82f);
  if (!ImGui::Begin("Console", &visible_,
                    ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                        ImGuiWindowFlags_NoSavedSettings)) {
    ImGui::End();
    return;
  }
  if (ImGui::Button("Clear")) Clear();
  ImGui::SameLine();
  ImGui::Checkbox("Plain lines", &showInfo_);
  ImGui::SameLine();
  ImGui::Checkbox("Follow", &follow_);
  ImGui::SameLine();
  ImGui::SetNextItemWidth(std::max(120.0f, windowWidth * 0.3f));
  ImGui::InputTextWithHint("##filter", "filter", filter_, sizeof filter_);
  ImGui::Separator();
  ImGui::BeginChild("lines", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
  {
    // The lock is held while the lines are drawn, so nothing in here may log: Add would wait for
    // the same mutex on this thread.
    std::lock_guard lock(mutex_);
    auto show = [](const LogLine& line) {
      char stamp[32];
      std::snprintf(stamp, sizeof stamp, "%8.2f ", line.time);
      const ImVec4 color = line.level == LogLevel::Error     ? ImVec4(1.0f, 0.45f, 0.4f, 1)
                           : line.level == LogLevel::Warning ? ImVec4(1.0f, 0.85f, 0.4f, 1)
                                                             : ImVec4(0.9f, 0.9f, 0.9f, 1);
      ImGui::TextDisabled("%s", stamp);
      ImGui::SameLine(0, 0);
      ImGui::PushStyleColor(ImGuiCol_Text, color);
      ImGui::TextUnformatted(line.text.data(), line.text.data() + line.text.size());
      ImGui::PopStyleColor();
    };
    // The clipper needs rows that match queue indices, which holds as long as no line is left out;
    // otherwise the whole queue is walked.
    if (!filter_[0] && showInfo_) {
      // Every line shown: only the visible ones are laid out.
      ImGuiListClipper clipper;
      clipper.Begin(static_cast<int>(lines_.size()));
      while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) show(lines_[static_cast<size_t>(i)]);
      }
    } else {
      for (const LogLine& line : lines_) {
        if (line.level == LogLevel::Info && !showInfo_) continue;
        if (filter_[0] && line.text.find(filter_) == std::string::npos) continue;
        show(line);
      }
    }
  }
  // Follows new lines while the view is within 4 pixels of the end, so scrolling up to read is not
  // undone.
  if (follow_ && ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 4) ImGui::SetScrollHereY(1.0f);
  ImGui::EndChild();
  ImGui::End();
}

}  // namespace eng
