#pragma once
// The identity half of a fighter panel on the fighter choice screens: names, country and flag,
// style and weight class (the style and class texts are derived afresh). Missing widgets are skipped.
namespace eng {
class Image;
class Text;
}  // namespace eng
class FighterStats;

namespace fighter_panel {

struct Identity {
  eng::Text* name = nullptr;
  eng::Text* surname = nullptr;
  eng::Text* country = nullptr;
  eng::Text* style = nullptr;
  eng::Image* flag = nullptr;
  eng::Image* weightClass = nullptr;
};

void Show(FighterStats& f, const Identity& panel);

}  // namespace fighter_panel
