/*
 * Keeps a typed text in step with the label that shows it and the placeholder that stands in for
 * it. Both setters go through SetTextWithoutNotify, so cutting and mirroring happen in one place
 * and SetText adds only the change event. Awake sends the loaded text down the same path, without
 * an event.
 */
#include "platform/InputField.h"

#include "platform/GameObject.h"
#include "platform/Text.h"

namespace eng {

MMA_REGISTER_COMPONENT(InputField) { InputField::Describe(b); }

void InputField::Describe(TypeBuilder<InputField>& b) {
  b.Base<Selectable>();
  b.Field("characterLimit", &InputField::characterLimit).Field("textComponent", &InputField::textComponent);
  b.Field("placeholder", &InputField::placeholder);
  b.Field("text", &InputField::text_);
  b.Field("onValueChanged", &InputField::onValueChanged).Field("onEndEdit", &InputField::onEndEdit);
}

void InputField::Awake() {
  onValueChanged.SetContext(gameObject());
  onEndEdit.SetContext(gameObject());
  SetTextWithoutNotify(text_);
}

namespace {
// The first `limit` characters of UTF-8 text; a cut never splits a character.
std::string_view FirstCharacters(std::string_view text, int limit) {
  if (limit <= 0) return text;
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    // With a limit of 2, "aéb" is cut at byte 3, where the third character starts, so both bytes
    // of é stay.
    if (count == limit) return text.substr(0, i);
    ++count;
  }
  return text;
}
}  // namespace

void InputField::SetTextWithoutNotify(std::string_view text) {
  text_.assign(FirstCharacters(text, characterLimit));
  if (textComponent) textComponent->text = text_;
  if (placeholder) placeholder->gameObject()->SetActive(text_.empty());
}

void InputField::SetText(std::string_view text) {
  // Compared after the cut, so typing past a full limit raises no event.
  const std::string before = text_;
  SetTextWithoutNotify(text);
  if (text_ != before) onValueChanged.Invoke(text_);
}

}  // namespace eng
