/*
 * Fills a grid with one tile per flag sprite. Start loads the sprites and resets the grid's size,
 * and a delayed routine then copies the template, places each copy and lengthens the grid.
 */
#include "online/FlagIcons.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/World.h"

void FlagIcons::Start() {
  allFlags = eng::Sprites::InFolder("Flags");
  // The reset must come before the routine, which only adds to this height.
  if (auto* grid = flagGrid ? flagGrid->GetComponent<eng::RectTransform>() : nullptr) grid->sizeDelta = startSize;
  StartRoutine("PopulateFlags", PopulateFlags(0.1f));
}

eng::Routine FlagIcons::PopulateFlags(float waitTime) {
  co_await eng::Wait::Seconds(waitTime);
  if (!flagIcon || !flagGrid) co_return;
  auto* grid = flagGrid->GetComponent<eng::RectTransform>();
  const auto* cell = flagIcon->GetComponent<eng::RectTransform>();
  const float column = startSize.x / kPerRow;
  for (std::size_t i = 0; i < allFlags.size(); ++i) {
    eng::GameObject* tile = gameObject()->world().Instantiate(*flagIcon, flagGrid);
    tile->name = flagIcon->name;
    tile->SetActive(true);
    if (auto* image = tile->GetComponent<eng::Image>()) image->sprite = allFlags[i];
    // No layout group here: the tile is placed in its cell of the grid.
    if (auto* r = tile->GetComponent<eng::RectTransform>(); r && cell) {
      // With the default width a column is 816 / 4 = 204 wide, so tile 5 sits one column right of
      // the template and one row (204.25) down.
      r->anchoredPosition = {cell->anchoredPosition.x + column * static_cast<float>(i % kPerRow),
                             cell->anchoredPosition.y - kRowHeight * static_cast<float>(i / kPerRow)};
    }
    // Grows at tiles 0, 4, 8 and so on: 9 flags make 3 rows, 612.75 in height.
    if (i % kPerRow == 0 && grid) grid->sizeDelta.y += kRowHeight;
    tiles_.push_back(tile);
  }
}

MMA_REGISTER_COMPONENT(FlagIcons) {
  b.Field("flagIcon", &FlagIcons::flagIcon)
      .Field("flagGrid", &FlagIcons::flagGrid)
      .Field("startSize", &FlagIcons::startSize);
}
