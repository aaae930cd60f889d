/*
 * Moves a fighter's fields to and from a tagged save file, driven by one table that pairs each tag
 * with a pointer to member. Write derives the style and weight names, copies the fighter, scales
 * the copy and hands it to WriteTags; Read walks the same table, lets the variant filter the tags,
 * then settles PantsBool and the ownership flags. Both directions use std::visit, so the member's
 * type picks the load or save form. The owned-fighter registry at the end uses the same store,
 * with one entry per name.
 */
#include "fighters/FighterRecord.h"

#include <algorithm>
#include <type_traits>

#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "platform/Log.h"
#include "platform/SaveStore.h"

using eng::SaveFiles;

namespace fighter_record {

std::string Path(std::string_view file, std::string_view tag) { return mma::keys::Path(file, tag); }

std::string File(std::string_view file) { return std::string(file) + ".txt"; }

using S = FighterStats;
// Row order is both write and read order. The tag is not always the field's name: "weightclass"
// holds the text in WeightClassString and "fightingStyle" the style's text, while
// "fightingStyleInt" holds the number. A new row needs the array size raised too.
const std::array<RecordTag, 32> kTags = {{
    {"Name", &S::Name},
    {"ShownName", &S::ShownName},
    {"Skin_Name", &S::Skin_Name},
    {"Surname", &S::Surname},
    {"CountryName", &S::CountryName},
    {"Prefab_MeshName", &S::Prefab_MeshName},
    {"PantsBool", &S::PantsBool},
    {"Shorts_Name", &S::Shorts_Name},
    {"Gloves_Name", &S::Gloves_Name},
    {"Eyes_Name", &S::Eyes_Name},
    {"ColorEnum", &S::haircolor},
    {"ColorEnum_Beard", &S::haircolor, false},
    {"NormalMap_Name", &S::NormalMap_Name},
    {"SpecularMap_Name", &S::SpecularMap_Name},
    {"Tattoo_Name", &S::Tattoo_Name},
    {"Hair_Name", &S::Hair_Name},
    {"Beard_Name", &S::Beard_Name},
    {"Height", &S::Height},
    {"Fat", &S::Fat},
    {"Muscle", &S::Muscle},
    {"Afro", &S::Afrof},
    {"Chinese", &S::Chinesef},
    {"Health", &S::Health},
    {"Power", &S::Power},
    {"Speed", &S::Speed},
    {"Stamina", &S::Stamina},
    {"Defense", &S::Defense},
    {"IdleFloat", &S::IdleFloat},
    {"weightclass", &S::WeightClassString},
    {"fightingStyleInt", &S::fightingStyle},
    {"fightingStyle", &S::FightinStyle_String},
    {"haircolor", &S::haircolor, false},
}};

const RecordTag* FindTag(std::string_view tag) {
  for (const RecordTag& t : kTags) {
    if (tag == t.tag) return &t;
  }
  return nullptr;
}

// The enumerations have no alternative of their own in TagValue, so they leave as int; the other
// types pass through unchanged.
TagValue ValueOf(const FighterStats& f, const RecordTag& t) {
  return std::visit(
      [&f](auto member) -> TagValue {
        const auto& v = f.*member;
        if constexpr (std::is_enum_v<std::decay_t<decltype(v)>>) {
          return static_cast<int>(v);
        } else {
          return v;
        }
      },
      t.member);
}

// The views point at the table's string literals, so they outlive the call. An empty list gives
// all 32 tags.
std::vector<std::string_view> TagsBut(std::initializer_list<std::string_view> left) {
  std::vector<std::string_view> out;
  for (const RecordTag& t : kTags) {
    if (std::find(left.begin(), left.end(), t.tag) == left.end()) out.emplace_back(t.tag);
  }
  return out;
}

void WriteTags(const FighterStats& f, std::string_view fileName, std::span<const std::string_view> order,
               std::initializer_list<Override> overrides) {
  for (const std::string_view tag : order) {
    const RecordTag* t = FindTag(tag);
    if (!t) {
      eng::Log::Error("fighter record: no tag \"" + std::string(tag) + "\" in the table");
      continue;
    }
    // Overrides are looked up only for tags that are in the order and in the table; one for any
    // other tag has no effect. The first match wins.
    const auto o = std::find_if(overrides.begin(), overrides.end(), [tag](const Override& x) { return x.tag == tag; });
    const TagValue value = o != overrides.end() ? o->value : ValueOf(f, *t);
    std::visit([&](const auto& v) { SaveFiles::Save(Path(fileName, tag), v); }, value);
  }
}

void Write(FighterStats& f, std::string_view fileName, bool finalValues, bool writeEyes) {
  if (!fighter_templates::CheckName(fileName, "fighter record")) return;
  // Must run before the copy below, so that the derived names reach both the caller's fighter and
  // the record.
  f.Weight_Classes();
  f.Fighting_Style();
  FighterStats stored = f;
  if (!finalValues) {
    // Only the copy is scaled: Health 85 is stored as 8.5 and the live fighter keeps 85. Stats
    // already at record scale need finalValues, or 8.5 would be stored as 0.85.
    for (float* stat : {&stored.Health, &stored.Power, &stored.Speed, &stored.Stamina, &stored.Defense}) *stat /= 10.0f;
  }
  const std::vector<std::string_view> order = writeEyes ? TagsBut({}) : TagsBut({"Eyes_Name"});
  WriteTags(stored, fileName, order);
}

namespace {
bool NoShorts(const std::string& shorts, PantsRule rule) {
  switch (rule) {
    case PantsRule::EmptyOrNoShorts:
      return shorts.empty() || shorts == "NoShorts";
    case PantsRule::EmptyOnly:
      return shorts.empty();
    case PantsRule::EmptyOrNoPants:
      return shorts.empty() || shorts == "NoPants";
    // Read does not call this for AsStored; the case only completes the switch.
    case PantsRule::AsStored:
      break;
  }
  return shorts.empty();
}

// False leaves QuickFight and YourFighter as they are; it does not clear them.
bool SetsOwnFlags(std::string_view fileName, OwnFlags rule) {
  switch (rule) {
    case OwnFlags::UnlessOnline:
      return fileName != kMyMultiplayer && fileName != kMultiplayerOpponent;
    case OwnFlags::UnlessMyMultiplayerOnly:
      return fileName != kMyMultiplayer;
    case OwnFlags::Always:
      return true;
    case OwnFlags::Never:
      return false;
  }
  return true;
}

// Reads one tag into its field; a missing tag keeps the field's value.
void ReadTag(FighterStats& f, std::string_view file, std::string_view tag) {
  const RecordTag* t = FindTag(tag);
  if (!t) return;
  const std::string path = Path(file, tag);
  std::visit(
      [&](auto member) {
        auto& field = f.*member;
        using M = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<M, std::string>) {
          field = SaveFiles::LoadString(path, field);
        } else if constexpr (std::is_same_v<M, float>) {
          field = SaveFiles::LoadFloat(path, field);
        } else if constexpr (std::is_same_v<M, bool>) {
          field = SaveFiles::LoadBool(path, field);
        } else if constexpr (std::is_enum_v<M>) {
          // The number is cast as it stands; the style and hair lookups in fighter_tables do their
          // own range test.
          field = static_cast<M>(SaveFiles::LoadInt(path, static_cast<int>(field)));
        } else {
          field = SaveFiles::LoadInt(path, field);
        }
      },
      t->member);
}

// Whether a reader variant reads that tag.
bool Reads(const ReaderVariant& v, std::string_view tag) {
  // Only optional tags are named here. A tag without a line of its own is read by every variant.
  if (tag == "ShownName") return v.shownName;
  if (tag == "Prefab_MeshName") return v.mesh;
  if (tag == "Shorts_Name") return v.shorts;
  if (tag == "Afro" || tag == "Chinese") return v.afroChinese;
  if (tag == "Eyes_Name") return v.eyes;
  if (tag == "Tattoo_Name") return v.tattoo;
  if (tag == "fightingStyleInt") return v.styleInt;
  return true;
}
}  // namespace

void Read(FighterStats& f, std::string_view fileNameIn, const ReaderVariant& v) {
  // A copy: the caller may pass the fighter's own Name, which the first tag overwrites.
  const std::string fileName(fileNameIn);
  if (!fighter_templates::CheckName(fileName, "fighter record")) return;
  for (const RecordTag& t : kTags) {
    if (t.readBack && Reads(v, t.tag)) ReadTag(f, fileName, t.tag);
  }
  // PantsBool is true when no shorts are worn. The value just read from its tag is replaced here,
  // so this has to follow the loop, once Shorts_Name is loaded.
  if (v.shorts && v.pants != PantsRule::AsStored) f.PantsBool = NoShorts(f.Shorts_Name, v.pants);
  if (SetsOwnFlags(fileName, v.ownFlags)) {
    f.QuickFight = true;
    f.YourFighter = true;
  }
}

bool Exists(std::string_view fileName) {
  // The name check comes first, so no path is built from a refused name. A record without its
  // "Name" tag counts as absent.
  return fighter_templates::CheckName(fileName, "fighter record") && SaveFiles::Exists(Path(fileName, "Name"));
}

}  // namespace fighter_record

namespace owned_fighters {

namespace {
std::string Entry(std::string_view name) { return mma::keys::Path(mma::keys::save::ALL_MY_FIGHTERS, name); }
}  // namespace

bool IsOwned(std::string_view name) {
  return fighter_templates::CheckName(name, "fighter") && SaveFiles::Exists(Entry(name));
}

void Add(std::string_view name) {
  if (!fighter_templates::CheckName(name, "fighter")) return;
  // Adding a registered name again writes nothing, so callers need not ask IsOwned first.
  if (!SaveFiles::Exists(Entry(name))) SaveFiles::Save(Entry(name), std::string(name));
}

std::vector<std::string> Names() { return SaveFiles::LoadStringsOf(kFile); }

}  // namespace owned_fighters
