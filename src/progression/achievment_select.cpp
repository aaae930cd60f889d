/*
 * Copies one achievement entry into the widgets of its list row. The values are taken once per
 * call, so a later change to the entry shows only after set_select runs again.
 */
#include "progression/achievment_select.h"

#include "platform/NullSafe.h"
#include "progression/Achievement.h"

void achievment_select::set_select(const Achievement& entry) {
  if (ui_archievment_icon) {
    ui_archievment_icon->sprite = entry.archievmentIcon;
    // Channels are given as 0 to 255 and scaled to 0 to 1, so 243 becomes about 0.953; alpha is
    // always full.
    const auto rgb = [](int r, int g, int b) { return eng::Color{r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; };
    // An id outside 1 to 5 keeps the colour the icon already has.
    switch (entry.colorid) {
      case 1: ui_archievment_icon->color = rgb(255, 255, 255); break;
      case 2: ui_archievment_icon->color = rgb(255, 243, 83); break;
      case 3: ui_archievment_icon->color = rgb(83, 205, 255); break;
      case 4: ui_archievment_icon->color = rgb(186, 110, 234); break;
      case 5: ui_archievment_icon->color = rgb(234, 195, 110); break;
      default: break;
    }
  }
  eng::Show(ui_archievment_name, entry.archievmentName);
  eng::Show(ui_archievment_desc, entry.archievmentDesc);
  // Shown as done over total, for example "3/10".
  eng::Show(ui_archievment_counts, std::to_string(entry.counts) + "/" + std::to_string(entry.maxCounts));
  eng::Show(GoldText, entry.gold);
  eng::Show(BoostText, entry.boost);
  eng::Show(AbilityText, entry.abillitypoints);
  // This object is visible only while the entry is not unlocked, so it is switched by the negated
  // flag.
  if (ui_archievment_unlock) ui_archievment_unlock->SetActive(!entry.unlocked);
}

MMA_REGISTER_COMPONENT(achievment_select) {
  b.Field("ui_archievment_icon", &achievment_select::ui_archievment_icon)
      .Field("ui_archievment_name", &achievment_select::ui_archievment_name)
      .Field("ui_archievment_desc", &achievment_select::ui_archievment_desc)
      .Field("ui_archievment_counts", &achievment_select::ui_archievment_counts)
      .Field("ui_archievment_unlock", &achievment_select::ui_archievment_unlock)
      .Field("calcthis", &achievment_select::calcthis)
      .Field("GoldText", &achievment_select::GoldText)
      .Field("AbilityText", &achievment_select::AbilityText)
      .Field("BoostText", &achievment_select::BoostText);
}
