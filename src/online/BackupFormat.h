#pragma once
// The three backup strings of the player's progress (GameProgress, Fighters, Others): written from a
// snapshot of the stores, read back into a list of changes. Free of engine includes, so the game
// server can check an upload with the same reader (docs/progress-sync.md).
//
// Two layouts are read. The versioned one (GameProgress starts with "_V2") closes the tattoo list
// with "_END", closes the style list of every fighter with one "/" and percent-escapes "/" and "%"
// (and "-" inside style lists) in every token. The older one has no escaping and no closing marks;
// it is read with the known names: a known key ends the tattoo list, and every token up to the next
// "_FIGHTER" belongs to the style list. Only the versioned layout is written.
//
// Reading is all or nothing: a copy that does not read whole gives `error` and no change. Inside a
// readable copy, whatever names no known key or template, or holds a value out of its range, is
// skipped and counted.
#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "fighters/GameKeys.h"

namespace online::backup {

inline constexpr std::string_view kVersionToken = "_V2";
inline constexpr std::string_view kTattooEnd = "_END";
inline constexpr std::size_t kMaxStringBytes = 256 * 1024;  // each string, sent or received
inline constexpr std::size_t kMaxTokens = 20000;            // each string
inline constexpr int kMaxMoveLevel = 100;
inline constexpr int kMaxCareerStages = 150;

// The cosmetic sections in their order: skins, gloves, shorts, hairs, tattoos.
inline constexpr std::size_t kSections = 5;
inline constexpr std::array<std::string_view, kSections> kSectionMarkers = {"_SKINS", "_CLOTHES", "_SHORTS", "_HAIRS",
                                                                           "_TATTOOS"};
inline constexpr std::array<std::string_view, kSections> kItemFolders = {"SkinsPrefab", "GlovesPrefab", "ShortsPrefab",
                                                                        "HairsPrefab", "TattoosPrefab"};
// The ownership files of the sections, without ".txt".
inline constexpr std::array<std::string_view, kSections> kOwnershipNames = {
    mma::keys::save::ALL_MY_SKINS, mma::keys::save::ALL_MY_GLOVES, mma::keys::save::ALL_MY_SHORTS,
    mma::keys::save::ALL_MY_HAIRS, mma::keys::save::ALL_MY_TATTOO};

inline constexpr std::string_view kMultiplayerFighter = "My_Multiplayer_Fighter";

// Fields of a fighter record, after its "_FIGHTER" marker.
inline constexpr int kFighterFields = 37;
inline constexpr int kStyleListField = 36;

// ---- The snapshot a backup is written from ----

struct Item {
  std::string name;
  bool byStart = false;  // available from the start
  bool owned = false;    // has an entry in its ownership file
};

struct Style {
  std::string name;
  bool onStart = false;
};

struct FighterSnapshot {
  std::string name;                                  // F: registry entry and record file name
  std::array<std::string, kStyleListField> fields;   // 0 to 35 as text (floats through FormatFloat)
  std::vector<std::string> ownedStyles;              // tags of the fighter's coach file
  std::vector<std::pair<std::string, int>> moves;    // move name and level, in writing order
};

struct Snapshot {
  std::array<std::vector<Item>, kSections> items;         // templates in folder order
  std::vector<std::pair<std::string, std::string>> pairs;  // key and value text, in key-list order
  std::vector<Style> styles;                               // style templates in folder order
  std::vector<FighterSnapshot> fighters;                   // owned fighters in template order
};

// A float with "." whatever the locale, in the shortest form that reads back exactly.
std::string FormatFloat(float value);

// GameProgress; the key/value pairs only when withPairs (the upload).
std::string WriteGameProgress(const Snapshot& s, bool withPairs);
std::string WriteFighters(const Snapshot& s);
std::string WriteOthers(const Snapshot& s);

// ---- Reading ----

using StoredValue = std::variant<int, float, bool, std::string>;

struct PrefChange {
  std::string key;
  std::variant<int, std::string> value;
};
struct SaveChange {
  std::string path;  // file + "?tag=" + tag
  StoredValue value;
};

struct Changes {
  std::string error;  // not empty: the copy does not read whole, nothing to apply
  std::vector<PrefChange> prefs;
  std::vector<SaveChange> saves;
  int skipped = 0;  // entries refused by name or range
  int fighters = 0, items = 0, styles = 0, moves = 0;

  bool ok() const { return error.empty(); }
};

using NameSet = std::set<std::string, std::less<>>;

// What a restore may write: everything else is skipped.
struct KnownNames {
  std::vector<std::string> keys;  // the backed-up preference keys (PlayerPrefStrings)
  std::array<NameSet, kSections> items;
  NameSet fighters;  // fighter templates the player can own
  NameSet styles;    // style names of the style templates
  NameSet moves;     // move names of the move and ground-move templates
};

// Keys whose value is text; every other key is a whole number, never negative.
inline constexpr std::string_view kVersionKey = mma::keys::pref::CurrentGameVersion;
// Named in the pairs but never restored: the career in progress stays this installation's.
inline constexpr std::string_view kCareerFighterKey = mma::keys::pref::Current_Career_Fighter;

Changes ReadBackup(std::string_view gameProgress, std::string_view fighters, std::string_view others,
                   const KnownNames& known);

// Structural check only (sizes, clean text, layout), as the server can run it on an upload without
// knowing any template: empty when the copy reads whole.
std::string CheckBackup(std::string_view gameProgress, std::string_view fighters, std::string_view others);

// "%", "/" (and the extra characters) as %XX; Unescape reverses it, false on a broken escape.
std::string Escape(std::string_view text, std::string_view extra = {});
bool Unescape(std::string_view text, std::string& out);

}  // namespace online::backup
