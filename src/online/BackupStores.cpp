/*
 * Moves the player's progress between the stores and the backup types: out of templates, save
 * files and preferences into a Snapshot, and from a Changes list back into the stores.
 * TakeSnapshot and Known walk the template folders through shared helpers, so an item, style or
 * fighter is written and recognised under one name. TakeSnapshot keeps what the player has, while
 * Known takes in templates whether owned or not. Apply is the writing side: it stops before the
 * first store if the copy did not read, and reaches the preferences only after the save files are
 * written.
 */
#include "online/BackupStores.h"

#include <algorithm>

#include "fighters/FighterRecord.h"
#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"

namespace backup = online::backup;
using eng::Prefs;
using eng::SaveFiles;

namespace backup_stores {

namespace {

struct ItemTemplate {
  std::string name;
  bool byStart = false;
};

// The item data of a cosmetic template, read from its data without building it.
std::vector<ItemTemplate> ItemsOf(std::string_view folder) {
  std::vector<ItemTemplate> out;
  for (const eng::Template* tpl : eng::Resources::LoadAll(folder)) {
    const eng::Json& comps = tpl->data().value("components", eng::Json::array());
    if (!comps.is_array()) continue;
    for (const eng::Json& c : comps) {
      if (!c.is_object() || c.value("type", std::string()) != "SkinScript") continue;
      const eng::Json& f = c.value("fields", eng::Json::object());
      if (!f.is_object()) break;
      const eng::Json& name = f.value("NameString", eng::Json());
      const eng::Json& byStart = f.value("AvaibleByStart", eng::Json());
      // A name that is not text becomes empty and a flag that is not a boolean counts as false,
      // but the entry stays in the list. Callers therefore test for an empty name before using it
      // as a tag.
      out.push_back({name.is_string() ? name.get<std::string>() : std::string(), byStart.is_boolean() && byStart.get<bool>()});
      break;
    }
  }
  return out;
}

// A style with no FightingStyle text goes by its template's name. Known takes its style names from
// here too, so the fallback name is also accepted on a restore.
std::vector<backup::Style> Styles() {
  std::vector<backup::Style> out;
  for (const eng::Template* tpl : eng::Resources::LoadAll("Styles")) {
    if (const auto s = fighter_templates::ReadRootComponent<Fighting_Styles>(*tpl)) {
      out.push_back({s->FightingStyle.empty() ? tpl->name() : s->FightingStyle, s->AvaibleOnStart});
    }
  }
  return out;
}

std::vector<std::string> MoveNames(std::string_view folder) {
  std::vector<std::string> out;
  for (const eng::Template* tpl : eng::Resources::LoadAll(folder)) {
    if (const auto m = fighter_templates::ReadRootComponent<Moves>(*tpl)) out.push_back(m->Name);
  }
  return out;
}

// Fighters a player can own: not the generated online opponent, not the practice dummies.
bool Ownable(std::string_view name) {
  return name != "MultiplayerOpponent" && name.substr(0, 6) != "Dummy_" && fighter_templates::IsSafeName(name);
}

std::string Field(const std::string& file, const char* tag) {
  return SaveFiles::LoadString(mma::keys::Path(file, tag));
}
std::string FloatField(const std::string& file, const char* tag) {
  return backup::FormatFloat(SaveFiles::LoadFloat(mma::keys::Path(file, tag)));
}
std::string IntField(const std::string& file, const char* tag) {
  return std::to_string(SaveFiles::LoadInt(mma::keys::Path(file, tag)));
}

// Fills the record by position: the index in x is the place of the field in the written layout, so
// reordering the entries of texts or floats changes the format. Indexes 0 to 35 are set here; the
// style list, field 36, travels separately in ownedStyles.
backup::FighterSnapshot Fighter(const std::string& f, const std::vector<std::string>& moveNames) {
  backup::FighterSnapshot s;
  s.name = f;
  auto& x = s.fields;
  const std::string recordName = Field(f, "Name");
  x[0] = recordName.empty() ? f : recordName;
  const char* texts[] = {"ShownName", "Skin_Name", "Surname", "CountryName", "Prefab_MeshName", "Shorts_Name",
                         "Gloves_Name", "NormalMap_Name", "SpecularMap_Name"};
  // The nine texts land in x[1] to x[9]: "ShownName" in x[1], "SpecularMap_Name" in x[9].
  for (int i = 0; i < 9; ++i) x[1 + i] = Field(f, texts[i]);
  x[10] = "TATTOO";
  x[11] = Field(f, "Hair_Name");
  x[12] = Field(f, "Beard_Name");
  x[13] = Field(f, "weightclass");
  x[14] = Field(f, "fightingStyle");
  const char* floats[] = {"Afro", "Chinese", "Fat", "Muscle", "Health", "Power", "Speed", "Stamina", "Defense", "IdleFloat"};
  // The ten floats land in x[15] to x[24]: "Afro" in x[15], "IdleFloat" in x[24].
  for (int i = 0; i < 10; ++i) x[15 + i] = FloatField(f, floats[i]);
  x[25] = IntField(f, "ColorEnum");
  x[26] = IntField(f, "Height");
  x[27] = IntField(f, "fightingStyleInt");
  x[28] = SaveFiles::LoadBool(mma::keys::Path(f, "PantsBool")) ? "true" : "false";
  // Career values sit in a file of their own, named after the fighter plus "Career": for a fighter
  // "Tiger" it is "TigerCareer".
  x[29] = std::to_string(SaveFiles::LoadInt(mma::keys::Path(f + "Career", "CareerStage"), 0));
  x[30] = std::to_string(SaveFiles::LoadInt(mma::keys::Path(f + "Career", "Career_Max_Stages"), 26));
  x[31] = SaveFiles::LoadString(mma::keys::Path(mma::keys::save::ALL_MY_FIGHTERS, f));
  // Fields 32 and 33 repeat 14 and 27, so these two lines have to stay below the ones that fill
  // those.
  x[32] = x[14];
  x[33] = x[27];
  x[34] = std::to_string(Prefs::GetInt(mma::keys::pref::PermanentBoost + f));
  x[35] = Field(f, "Eyes_Name");

  const bool online = f == backup::kMultiplayerFighter;
  // The multiplayer fighter has a separate coach file; reading the common one for it would list
  // the wrong styles.
  s.ownedStyles = SaveFiles::TagsOf(fighter_record::File(mma::keys::Named(
      online ? std::string_view(mma::keys::save::ALL_MY_COACHES_Multiplayer) : mma::keys::save::ALL_MY_COACHES, f)));

  const std::string movesFile = mma::keys::Named(mma::keys::save::ALL_MY_MOVES, f);
  // Looks up a move by its template name and adds it only if the fighter's moves file has an entry
  // for it. An entry whose name no template supplies is therefore not copied.
  const auto addMove = [&](const std::string& move) {
    const std::string entry = mma::keys::Path(movesFile, move);
    if (SaveFiles::Exists(entry)) s.moves.push_back({move, SaveFiles::LoadInt(entry)});
  };
  for (const std::string& move : moveNames) addMove(move);
  // Ground moves follow the style the fighter's template holds, not the one saved in its record.
  if (auto stats = fighter_templates::ReadFighter(f)) {
    stats->Fighting_Style();
    if (const auto style = fighter_templates::ReadStyle(stats->FightinStyle_String)) {
      for (const std::string& path : style->Ground_List) {
        if (const auto move = fighter_templates::ReadMove(path)) addMove(move->Name);
      }
    }
  }
  return s;
}

}  // namespace

// The list is loaded on the first call and kept for the rest of the run, so the returned reference
// stays valid. A missing or empty list is kept as well: the warning comes once, and later calls
// return the empty list without trying again.
const std::vector<std::string>& PlayerPrefStrings() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    const eng::Json& doc = eng::Resources::LoadJson("Online/PlayerPrefStrings");
    if (doc.is_object() && doc.contains("keys") && doc["keys"].is_array()) {
      for (const eng::Json& k : doc["keys"])
        if (k.is_string()) out.push_back(k.get<std::string>());
    }
    if (out.empty()) eng::Log::Warning("The backed-up key list Online/PlayerPrefStrings is missing or empty");
    return out;
  }();
  return keys;
}

backup::Snapshot TakeSnapshot(const std::vector<std::string>& keys) {
  backup::Snapshot s;
  for (std::size_t section = 0; section < backup::kSections; ++section) {
    const std::string_view file = backup::kOwnershipNames[section];
    for (const ItemTemplate& t : ItemsOf(backup::kItemFolders[section])) {
      // Unnamed items stay in the snapshot but count as not owned, without a lookup under an empty
      // tag.
      s.items[section].push_back(
          {t.name, t.byStart, !t.name.empty() && SaveFiles::Exists(mma::keys::Path(file, t.name))});
    }
  }
  for (const std::string& key : keys) {
    // Only the version key is read as text; the others are read as whole numbers and turned into
    // text.
    s.pairs.push_back({key, key == backup::kVersionKey ? Prefs::GetString(key) : std::to_string(Prefs::GetInt(key))});
  }
  s.styles = Styles();
  const std::vector<std::string> moveNames = MoveNames("MovesPrefab");
  for (const eng::Template* tpl : eng::Resources::LoadAll("Fighters")) {
    const std::string f = tpl->name();
    // Ownership is the existence of the entry, whatever value it holds.
    if (Ownable(f) && SaveFiles::Exists(mma::keys::Path(mma::keys::save::ALL_MY_FIGHTERS, f))) {
      s.fighters.push_back(Fighter(f, moveNames));
    }
  }
  return s;
}

// Unlike TakeSnapshot it leaves out unnamed items, since an empty name must not pass as a known
// one, and it does not ask what is owned, because a restore may bring back things this
// installation lacks.
backup::KnownNames Known(const std::vector<std::string>& keys) {
  backup::KnownNames k;
  k.keys = keys;
  for (std::size_t section = 0; section < backup::kSections; ++section) {
    for (const ItemTemplate& t : ItemsOf(backup::kItemFolders[section]))
      if (!t.name.empty()) k.items[section].insert(t.name);
  }
  for (const eng::Template* tpl : eng::Resources::LoadAll("Fighters"))
    if (Ownable(tpl->name())) k.fighters.insert(tpl->name());
  for (const backup::Style& s : Styles()) k.styles.insert(s.name);
  // Normal and ground moves share one set, as they share one moves file per fighter.
  for (const char* folder : {"MovesPrefab", "GroundPrefabs"})
    for (std::string& m : MoveNames(folder)) k.moves.insert(std::move(m));
  return k;
}

// False does not always mean that nothing changed: if the preference batch fails, the save files
// are already written.
bool Apply(const backup::Changes& changes) {
  if (!changes.ok()) return false;
  // A copy lists every start glove once for the start; that is no ownership entry. Writing one
  // would list the glove twice in the next copy and in the customisation carousels.
  std::vector<std::string> startGloves;
  // Section 1 is the gloves. The paths are built like the path of a change, file plus tag, so the
  // whole strings can be compared below.
  for (const ItemTemplate& t : ItemsOf(backup::kItemFolders[1])) {
    if (t.byStart && !t.name.empty()) startGloves.push_back(mma::keys::Path(backup::kOwnershipNames[1], t.name));
  }
  const bool saves = SaveFiles::Batch([&] {
    for (const backup::SaveChange& c : changes.saves) {
      if (std::find(startGloves.begin(), startGloves.end(), c.path) != startGloves.end()) continue;
      // The visit hands Save the stored type itself, so an int, float, bool or text is saved as
      // such and not converted first.
      std::visit([&](const auto& v) { SaveFiles::Save(c.path, v); }, c.value);
    }
  });
  if (!saves) {
    eng::Log::Warning("Restore: the save files could not be written; nothing was restored");
    return false;
  }
  const bool prefs = Prefs::Batch([&] {
    for (const backup::PrefChange& c : changes.prefs) {
      if (const int* i = std::get_if<int>(&c.value)) {
        Prefs::SetInt(c.key, *i);
      } else {
        Prefs::SetString(c.key, std::get<std::string>(c.value));
      }
    }
  });
  if (!prefs) eng::Log::Warning("Restore: the counters could not be written; owned items and fighters were restored");
  return prefs;
}

}  // namespace backup_stores
