/*
 * Reads the label each time the object is enabled and reports only to the log.
 */
#include "shell/SpaceBetweenText.h"

#include <cctype>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace {
// The cast is needed because std::isspace is undefined for negative values, which a plain char can
// hold in non-ASCII text.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
}  // namespace

// Neighbouring blanks each count: "a b  c" gives 3 spaces and 4 words, one of them empty.
// Positions are byte indexes from 0.
void SpaceBetweenText::OnEnable() {
  const auto* label = GetComponent<eng::Text>();
  if (!label) return;
  const std::string& text = label->text;
  int spaces = 0;
  for (char c : text) spaces += IsSpace(c) ? 1 : 0;
  // A split at every blank: one piece more than there are blanks.
  const int pieces = spaces + 1;
  eng::Log::Info("There are " + std::to_string(spaces) + " spaces in this sentence, and " + std::to_string(pieces) +
                 " words, not counting spaces");
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsSpace(text[i])) eng::Log::Info("Current space letter is " + std::to_string(i) + text[i]);
  }
}

MMA_REGISTER_COMPONENT(SpaceBetweenText) { b.Field("doubleSpace", &SpaceBetweenText::doubleSpace); }
