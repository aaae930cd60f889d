#include "modes/FighterPanel.h"

#include <string>

#include "fighters/FighterStats.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace fighter_panel {

namespace {
void Set(eng::Text* text, const std::string& value) {
  if (text) text->text = value;
}
}  // namespace

void Show(FighterStats& f, const Identity& panel) {
  Set(panel.country, f.CountryName);
  f.Fighting_Style();
  Set(panel.style, f.FightinStyle_String);
  Set(panel.name, f.ShownName);
  Set(panel.surname, f.Surname);
  if (panel.flag) panel.flag->SetSprite("Flags/" + f.CountryName);
  f.Weight_Classes();
  if (panel.weightClass) panel.weightClass->SetSprite("Weights/" + f.WeightClassString);
}

}  // namespace fighter_panel
