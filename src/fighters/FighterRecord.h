#pragma once
// The fighter record: one tagged save file per fighter (file name + ".txt", one tag per field),
// its writer and its readers, and the owned-fighter registry "ALL_MY_FIGHTERS.txt".
//
// Stats are stored at one tenth of template scale unless written as final values; readers never
// multiply back. Readers differ per screen in which tags they read and how they decide that no
// shorts are worn; each screen names its variant below.
//
// A record name or fighter name that is not safe (fighter_templates::IsSafeName) is refused with a
// log line: the writer writes nothing, a reader leaves the fighter as it was, the registry answers
// "not owned".
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fighters/FighterStats.h"
#include "fighters/GameKeys.h"

namespace fighter_record {

// F + ".txt?tag=" + tag.
std::string Path(std::string_view file, std::string_view tag);
// The record file F + ".txt".
std::string File(std::string_view file);

// The file names of the player's own fighters and of the online pair.
inline constexpr const char* kMyLightweight = "My_LW_Fighter";
inline constexpr const char* kMyMiddleweight = "My_MW_Fighter";
inline constexpr const char* kMyHeavyweight = "My_HW_Fighter";
inline constexpr const char* kMyMultiplayer = "My_Multiplayer_Fighter";
inline constexpr const char* kMultiplayerOpponent = "MultiplayerOpponent";

// One tag of the record and the field that holds it. The tags a writer or reader leaves out, and
// the values a writer stores in place of the field's, are that writer's or reader's own.
struct RecordTag {
  const char* tag;
  std::variant<std::string FighterStats::*, float FighterStats::*, bool FighterStats::*, std::int32_t FighterStats::*,
               HairColor FighterStats::*, FightingStyle FighterStats::*>
      member;
  bool readBack = true;  // false: written for other readers only, never read into the fighter
};

// Every tag, in the full writer's order. "ColorEnum" is the hair colour read back; "ColorEnum_Beard"
// and "haircolor" are written beside it and read by nobody here.
extern const std::array<RecordTag, 32> kTags;
const RecordTag* FindTag(std::string_view tag);

// A stored value; enumerations are stored as their number.
using TagValue = std::variant<std::string, float, bool, int, eng::Color>;
TagValue ValueOf(const FighterStats& fighter, const RecordTag& tag);

// A writer's value for one tag in place of the fighter's field.
struct Override {
  std::string_view tag;
  TagValue value;
};
// The table's tags in its order, without those named.
std::vector<std::string_view> TagsBut(std::initializer_list<std::string_view> left);
// Stores the tags in `order` from the fighter (or its override) under fileName, as they are: no
// scaling, no name check. A tag the table does not know is logged and skipped.
void WriteTags(const FighterStats& fighter, std::string_view fileName, std::span<const std::string_view> order,
               std::initializer_list<Override> overrides = {});

// Writes every tag of the full writer in its order: stats divided by 10 unless finalValues; runs
// Weight_Classes and Fighting_Style first, so the stored style name is the derived one. "Eyes_Name"
// is written (after "Gloves_Name") only with writeEyes: the writers that create or hand over a
// whole fighter write it, the plain save keeps the stored value.
void Write(FighterStats& fighter, std::string_view fileName, bool finalValues, bool writeEyes = false);

enum class PantsRule {
  EmptyOrNoShorts,  // no shorts when Shorts_Name is "" or "NoShorts"
  EmptyOnly,        // no shorts only when Shorts_Name is ""
  EmptyOrNoPants,   // no shorts when Shorts_Name is "" or "NoPants"
  AsStored,         // "PantsBool" as stored
};
enum class OwnFlags {
  UnlessOnline,             // QuickFight and YourFighter set unless the online pair's records
  UnlessMyMultiplayerOnly,  // set unless the record is "My_Multiplayer_Fighter"
  Always,
  Never,
};

// What one reader copy reads. Tags not listed are read by every variant.
struct ReaderVariant {
  bool shownName = true;       // "ShownName"
  bool mesh = true;            // "Prefab_MeshName"
  bool shorts = true;          // "Shorts_Name", and PantsBool derived from it
  bool afroChinese = true;     // "Afro" and "Chinese" (each only when present)
  bool eyes = true;            // "Eyes_Name"
  bool eyesAfterFace = false;  // "Eyes_Name" right after the face tags instead of after "Gloves_Name"
  bool tattoo = true;          // "Tattoo_Name"
  bool styleInt = true;        // "fightingStyleInt" into fightingStyle
  PantsRule pants = PantsRule::EmptyOrNoShorts;
  OwnFlags ownFlags = OwnFlags::UnlessOnline;
};

// The owned-fighter loader's reader: the canonical one.
inline constexpr ReaderVariant kCanonical{};
// The fight set-up's copy.
inline constexpr ReaderVariant kFightSetUp{
    .eyesAfterFace = true, .tattoo = false, .pants = PantsRule::EmptyOnly, .ownFlags = OwnFlags::Always};
// The pre-fight panel's copy.
inline constexpr ReaderVariant kPreFightPanel{
    .eyes = false, .pants = PantsRule::EmptyOrNoPants, .ownFlags = OwnFlags::Always};
// The copies of the mode, store and online screens.
// The versus screen's copy keeps "PantsBool" as stored and marks every fighter, the online pair too.
inline constexpr ReaderVariant kSelectionScreen{
    .shorts = false, .eyes = false, .tattoo = false, .ownFlags = OwnFlags::Always};
inline constexpr ReaderVariant kCareerScreen{.afroChinese = false, .eyes = false, .styleInt = false};
inline constexpr ReaderVariant kLeagueScreen{.afroChinese = false, .eyes = false};
inline constexpr ReaderVariant kOnlineLobby{.eyes = false, .tattoo = false};
inline constexpr ReaderVariant kShowScene{.tattoo = false};
inline constexpr ReaderVariant kMoveScreen{.ownFlags = OwnFlags::UnlessMyMultiplayerOnly};
// The cinematic model's reader: looks and numbers, PantsBool as stored, no ownership marks.
inline constexpr ReaderVariant kCinematic{
    .mesh = false, .afroChinese = false, .pants = PantsRule::AsStored, .ownFlags = OwnFlags::Never};
// The customisation screen's dummy: no shown name, no face blend, no style value.
inline constexpr ReaderVariant kCustomizeDummy{.shownName = false,
                                               .afroChinese = false,
                                               .styleInt = false,
                                               .pants = PantsRule::AsStored,
                                               .ownFlags = OwnFlags::Never};

// Applies the record fileName to the fighter. A tag that is missing leaves the field as it was
// (the template's value), as "Afro" and "Chinese" always did: a record half written by an older
// writer must not zero a fighter's height or stats. The stats arrive at record scale.
void Read(FighterStats& fighter, std::string_view fileName, const ReaderVariant& variant = kCanonical);

// Whether the store holds a record of that name (its "Name" tag).
bool Exists(std::string_view fileName);

}  // namespace fighter_record

// The owned-fighter registry: one tag per owned fighter, tag and value the fighter's Name.
namespace owned_fighters {

inline constexpr const char* kFile = mma::keys::FileOf<mma::keys::save::ALL_MY_FIGHTERS>;

bool IsOwned(std::string_view name);
// Registers the fighter when it is not yet registered.
void Add(std::string_view name);
// The registered names (the stored values), in registration order.
std::vector<std::string> Names();

}  // namespace owned_fighters
