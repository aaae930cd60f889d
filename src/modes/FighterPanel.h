#pragma once
// The identity lines of a fighter panel on the menu screens: country, style, name, surname, flag
// "Flags/" + country and weight-class picture "Weights/" + class, each only where the screen has it.
// Refreshes the fighter's style and weight-class texts first.
namespace eng {
class Image;
class Text;
}  // namespace eng
class FighterStats;

namespace fighter_panel {

struct Identity {
  eng::Text* country = nullptr;
  eng::Text* style = nullptr;
  eng::Text* name = nullptr;
  eng::Text* surname = nullptr;
  eng::Image* flag = nullptr;
  eng::Image* weightClass = nullptr;
};

void Show(FighterStats& fighter, const Identity& panel);

}  // namespace fighter_panel
