#pragma once
// How the currency counters draw a stored value: "." after every third digit from the right for
// values of four to eight characters; shorter and longer texts are shown as they are.
#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"

namespace counter_text {

// The shown text of a value's decimal text.
std::string Group(const std::string& digits);

// Puts the text on the interface text of the object, when it has one.
inline void Show(eng::GameObject* object, const std::string& text) {
  if (!object) return;
  if (auto* t = object->GetComponent<eng::Text>()) t->text = text;
}

}  // namespace counter_text
