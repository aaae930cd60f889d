#pragma once
// A text the player types. SetText tells onValueChanged; EndEdit (the player leaves the field)
// tells onEndEdit with the whole text. A characterLimit above 0 cuts longer texts
// (counted in characters, so a cut never splits one). The text is
// mirrored into textComponent when one is set; the placeholder shows only while the text is empty.
#include <string>
#include <string_view>

#include "platform/Event.h"
#include "platform/Selectable.h"

namespace eng {

class Text;

class InputField : public Selectable {
  MMA_COMPONENT(InputField)
  int characterLimit = 0;
  Text* textComponent = nullptr;
  Text* placeholder = nullptr;
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  void EndEdit() { onEndEdit.Invoke(text_); }

  void Awake() override;

  static void Describe(TypeBuilder<InputField>& b);

 private:
  std::string text_;
};

}  // namespace eng
