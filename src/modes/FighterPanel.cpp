/*
 * Copies a fighter's identity into the widgets that are set, running Fighting_Style and
 * Weight_Classes before their result strings are read, which is why the fighter is taken by
 * non-const reference.
 */
#include "modes/FighterPanel.h"

#include "fighters/FighterStats.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace fighter_panel {

void Show(FighterStats& f, const Identity& panel) {
  if (panel.country) panel.country->text = f.CountryName;
  f.Fighting_Style();
  if (panel.style) panel.style->text = f.FightinStyle_String;
  if (panel.name) panel.name->text = f.ShownName;
  if (panel.surname) panel.surname->text = f.Surname;
  if (panel.flag) panel.flag->SetSprite("Flags/" + f.CountryName);
  f.Weight_Classes();
  if (panel.weightClass) panel.weightClass->SetSprite("Weights/" + f.WeightClassString);
}

}  // namespace fighter_panel
