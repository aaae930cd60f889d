/*
 * Keeps no copy of the panel's state: the getters read the live button, object and text back, and
 * a reference the scene left empty is skipped.
 */
#include "online/LogPanel.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace {
// A namespace constant outlives each call, so message() can return a reference to it when there is
// no text.
const std::string kNone;
}

eng::Button* LogPanel::Button() const { return logPanel ? logPanel->GetComponent<eng::Button>() : nullptr; }

void LogPanel::Show(const std::string& logMessage, bool isCloseable) {
  if (eng::Button* close = Button()) close->SetEnabled(isCloseable);
  if (logPanel) logPanel->SetActive(true);
  if (log) log->text = logMessage;
}

void LogPanel::Hide() {
  if (logPanel) logPanel->SetActive(false);
}

bool LogPanel::shown() const { return logPanel && logPanel->activeSelf(); }

bool LogPanel::closeable() const {
  const eng::Button* close = Button();
  return close && close->enabled();
}

const std::string& LogPanel::message() const { return log ? log->text : kNone; }

MMA_REGISTER_COMPONENT(LogPanel) {
  b.Field("logPanel", &LogPanel::logPanel).Field("log", &LogPanel::log);
  b.Method("Hide", &LogPanel::Hide);
}
