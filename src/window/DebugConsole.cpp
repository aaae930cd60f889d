#include "window/DebugConsole.h"

#include <imgui.h>

#include <cstdio>
#include <cstring>

namespace eng {

DebugConsole::DebugConsole() {
  listener_ = Log::AddListener([this](const LogLine& line) { Add(line); });
}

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

std::string DebugConsole::Line(size_t index) const {
  std::lock_guard lock(mutex_);
  return index < lines_.size() ? lines_[index].text : std::string();
}

void DebugConsole::Draw(float windowWidth, float windowHeight) {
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
  if (follow_ && ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 4) ImGui::SetScrollHereY(1.0f);
  ImGui::EndChild();
  ImGui::End();
}

}  // namespace eng
