/*
 * Reads cosmetic templates into plain Item values and keeps the record of which items are owned.
 * Both loaders read the SkinScript on a template's root and convert it through ItemOf. The
 * ownership functions all build their path with Entry, so what RecordOwned writes is what IsOwned
 * later finds.
 */
#include "progression/SkinScript.h"

#include "fighters/FighterRecord.h"
#include "fighters/FighterTemplates.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"

MMA_REGISTER_COMPONENT(SkinScript) {
  b.Field("Gold_PriceInt", &SkinScript::Gold_PriceInt)
      .Field("Silver_PriceInt", &SkinScript::Silver_PriceInt)
      .Field("AvaibleByStart", &SkinScript::AvaibleByStart)
      .Field("NotInStore", &SkinScript::NotInStore)
      .Field("Korvath", &SkinScript::Korvath)
      .Field("NameString", &SkinScript::NameString)
      .Field("Afrof", &SkinScript::Afrof)
      .Field("Chinesef", &SkinScript::Chinesef);
}

namespace cosmetics {

namespace {
// Filled by position, so the order must match the members of Item. Swapping neighbours of the same
// type, such as the two prices, would still compile.
Item ItemOf(const SkinScript& s) {
  return {s.Gold_PriceInt, s.Silver_PriceInt, s.AvaibleByStart, s.NotInStore,
          s.Korvath,       s.NameString,      s.Afrof,          s.Chinesef};
}
}  // namespace

std::vector<Item> LoadItems(std::string_view folder) {
  std::vector<Item> out;
  for (const eng::Template* tpl : eng::Resources::LoadAll(folder)) {
    if (auto item = fighter_templates::ReadRootComponent<SkinScript>(*tpl)) {
      out.push_back(ItemOf(*item));
    } else {
      eng::Log::Warning("Cosmetic template " + tpl->path() + " has no SkinScript; skipped");
    }
  }
  return out;
}

// Unlike LoadItems, this logs no warning here when the SkinScript is missing; the caller just gets
// an empty result.
std::optional<Item> LoadItem(std::string_view folder, std::string_view name) {
  const eng::Template* tpl = fighter_templates::LoadNamed(folder, name);
  if (!tpl) return std::nullopt;
  auto item = fighter_templates::ReadRootComponent<SkinScript>(*tpl);
  if (!item) return std::nullopt;
  return ItemOf(*item);
}

std::string Entry(std::string_view file, std::string_view name) { return fighter_record::Path(file, name); }

std::string StoredName(std::string_view file, std::string_view name) {
  return eng::SaveFiles::LoadString(Entry(file, name));
}

bool HasEntry(std::string_view file, std::string_view name) { return eng::SaveFiles::Exists(Entry(file, name)); }

// The existence test matters for an empty name: a missing tag reads as "", which would otherwise
// equal it and count as owned.
bool IsOwned(std::string_view file, std::string_view name) {
  return HasEntry(file, name) && StoredName(file, name) == name;
}

// Stores the name as its own value, the form IsOwned compares with. Recording an item twice leaves
// the same value.
void RecordOwned(std::string_view file, std::string_view name) {
  eng::SaveFiles::Save(Entry(file, name), std::string(name));
}

}  // namespace cosmetics
