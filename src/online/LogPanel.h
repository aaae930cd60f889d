#pragma once
// The message panel of every online screen: a text and one close button. An owner holds the
// panel's LogPanel and calls Show(message, closeable); the close button (bound in the template
// "UI/LogPanel") hides the panel. A non-closeable message keeps the button disabled, so the player
// cannot go on while a request runs, until the owner hides the panel or shows a closeable one.
#include <string>

#include "platform/Component.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class LogPanel : public eng::Component {
  MMA_COMPONENT(LogPanel)

  eng::GameObject* logPanel = nullptr;  // the panel object, carrying the close button
  eng::Text* log = nullptr;             // the message text inside it

  // Whatever the panel showed before: enables the close button when closeable, disables it
  // otherwise, shows the panel, sets the text.
  void Show(const std::string& logMessage, bool isCloseable);
  // The owner's way to take the panel down (the close button does the same).
  void Hide();

  bool shown() const;
  bool closeable() const;
  const std::string& message() const;

 private:
  eng::Button* Button() const;
};
