#pragma once
// The item data of every cosmetic template (skins, hairs, beards, gloves, shorts, tattoos), and the
// ownership files the stores and the customisation screens share: one tag per owned item, holding
// the item's own name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

class SkinScript : public eng::Component {
  MMA_COMPONENT(SkinScript)

  int Gold_PriceInt = 0;    // 0: not sold for gold
  int Silver_PriceInt = 0;  // 0: not sold for silver
  bool AvaibleByStart = false;
  bool NotInStore = false;  // never offered by the gloves and shorts stores
  bool Korvath = false;     // one of the sport-themed gloves set
  std::string NameString;   // also its texture or model name and its ownership tag
  float Afrof = 0;
  float Chinesef = 0;
};

namespace cosmetics {

// A template's item data as a plain value (components cannot be copied around).
struct Item {
  int Gold_PriceInt = 0;
  int Silver_PriceInt = 0;
  bool AvaibleByStart = false;
  bool NotInStore = false;
  bool Korvath = false;
  std::string NameString;
  float Afrof = 0;
  float Chinesef = 0;
};

// The item data of every template of a folder, in resource order; templates without a SkinScript
// are skipped with a warning.
std::vector<Item> LoadItems(std::string_view folder);
// folder + "/" + name; none when the name is unsafe, missing or carries no SkinScript.
std::optional<Item> LoadItem(std::string_view folder, std::string_view name);

// file (without ".txt") + ".txt?tag=" + name.
std::string Entry(std::string_view file, std::string_view name);
// The stored value of the item's tag, "" when it has none.
std::string StoredName(std::string_view file, std::string_view name);
bool HasEntry(std::string_view file, std::string_view name);
// Owned: the tag exists and holds the item's own name.
bool IsOwned(std::string_view file, std::string_view name);
void RecordOwned(std::string_view file, std::string_view name);

}  // namespace cosmetics
