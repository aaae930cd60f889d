/*
 * Holds one mission category's progress and pushes it to the row that displays it. After the
 * counts change, unlockthis works out the new share, writes the count text and then has refresh
 * pass the share to the progress bar. The row is reached through ui_this, which starts null, so an
 * entry without a row still keeps its share up to date.
 */
#include "progression/Achievement.h"

#include <utility>

#include "progression/achievment_select.h"
#include "progression/calcprozent.h"

Achievement::Achievement(std::string name, int id, std::string desc, int counts_, int maxCounts_, bool unlocked_,
                         std::string gold_, std::string boost_, std::string abillitypoints_, int colorid_,
                         AchievmentType type)
    : archievmentName(std::move(name)),
      archievmentID(id),
      archievmentDesc(std::move(desc)),
      archievmentIcon(eng::Sprites::Load("Achievment Icons/Mission icon")),
      counts(counts_),
      maxCounts(maxCounts_),
      unlocked(unlocked_),
      gold(std::move(gold_)),
      boost(std::move(boost_)),
      abillitypoints(std::move(abillitypoints_)),
      colorid(colorid_),
      archievment_Type(type) {}

// Casting before dividing keeps the fraction: 3 of 8 gives 37.5, where integer division would give
// 0.
float Achievement::Percent(int counts, int maxCounts) {
  if (maxCounts <= 0) return 0;
  return static_cast<float>(counts) / static_cast<float>(maxCounts) * 100.0f;
}

void Achievement::unlockthis() {
  procent = Percent(counts, maxCounts);
  if (!ui_this) return;
  if (auto* row = ui_this->GetComponent<achievment_select>()) {
    if (row->ui_archievment_counts)
      row->ui_archievment_counts->text = std::to_string(counts) + "/" + std::to_string(maxCounts);
    if (counts >= maxCounts && row->ui_archievment_unlock) row->ui_archievment_unlock->SetActive(false);
  }
  refresh();
}

// Draws the stored procent without recomputing it, so changed counts need unlockthis instead.
void Achievement::refresh() {
  if (!ui_this) return;
  auto* row = ui_this->GetComponent<achievment_select>();
  if (!row || !row->calcthis) return;
  if (auto* bar = row->calcthis->GetComponent<calcprozent>()) bar->_refresh(procent);
}
