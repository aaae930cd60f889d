#pragma once
// What the window's pointer does to widgets beyond the widget system's presses and clicks: a press
// on a slider or scroll bar drags its value along, the mouse wheel scrolls the scroll view under
// the pointer, and a press on an input field focuses it for typing (a press elsewhere, Return or
// Escape ends the edit). Scroll views place their content from their normalised position each
// frame when the content is larger than the view. The back key (Escape) presses the close or back
// button of the panel on top, the one drawn last. One per world (a System), so a scene change
// drops what it holds.
#include <string_view>

#include "platform/Vec2.h"
#include "platform/World.h"

namespace eng {

class InputField;
class Scrollbar;
class ScrollRect;
class Slider;

class WidgetInput : public System {
 public:
  enum class EditKey { Backspace, Submit, Cancel };

  explicit WidgetInput(World& world) : world_(world) {}

  void OnSceneUnload() override;

  void PointerDown(Vec2 at);
  void PointerMove(Vec2 at);
  void PointerUp();
  // Wheel notches, positive away from the player (toward the top of the content).
  void Wheel(Vec2 at, float notches);
  // Typing into the focused field; false when no field has the focus.
  bool TypeText(std::string_view utf8);
  bool EditKeyPressed(EditKey key);
  void PlaceScrollContent();
  // The back key: presses the shown close or back button drawn on top; false when there is none.
  bool Back();
  // Whether a button reads as closing its panel, by its name or its words ("CloseBtn", "BACK").
  static bool ClosesPanel(const GameObject& button);

  InputField* focused() const;
  // Points per wheel notch.
  static constexpr float kWheelStep = 40.0f;

 private:
  void EndEdit();
  ScrollRect* ScrollAt(Vec2 at) const;

  World& world_;
  Slider* slider_ = nullptr;
  Scrollbar* bar_ = nullptr;
  InputField* field_ = nullptr;
};

}  // namespace eng
