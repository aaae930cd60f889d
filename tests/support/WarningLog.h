#pragma once
// Collects the warning and error lines the log writes while it lives.
#include <string>
#include <vector>

#include "platform/Log.h"

namespace testsupport {

struct WarningLog {
  WarningLog() {
    id = eng::Log::AddListener([this](const eng::LogLine& line) {
      if (line.level != eng::LogLevel::Info) lines.push_back(line.text);
    });
  }
  ~WarningLog() { eng::Log::RemoveListener(id); }
  WarningLog(const WarningLog&) = delete;
  WarningLog& operator=(const WarningLog&) = delete;
  // Every line, one a line, for failure messages.
  std::string All() const {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
  }
  int id = 0;
  std::vector<std::string> lines;
};

}  // namespace testsupport
