#pragma once
// Reading fighter, style and move templates as data, and the rule for names that become file and
// resource names. A fighter's or country's name is outside input once records come back from the
// server, so a name holding a path separator, "..", a NUL or "?tag=" is refused (logged), and the
// caller gets what a missing entry gives.
#include <optional>
#include <string>
#include <string_view>

#include "fighters/FighterStats.h"
#include "fighters/Fighting_Styles.h"
#include "fighters/Moves.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TypeRegistry.h"

namespace fighter_templates {

// True for a name that may be used as a record file name or a resource name under a folder.
bool IsSafeName(std::string_view name);
// Logs the refusal of an unsafe name with what it was meant for ("fighter record", "resource").
void LogRefusedName(std::string_view name, std::string_view use);
// IsSafeName, with the log line when it fails.
bool CheckName(std::string_view name, std::string_view use);

// folder + "/" + name when the name is safe; nullptr (logged) otherwise or when absent.
const eng::Template* LoadNamed(std::string_view folder, std::string_view name);

// The value fields of the first component of type T on the template's root object, read into a
// detached copy (no object, no world); none when the root carries no T.
template <class T>
std::optional<T> ReadRootComponent(const eng::Template& tpl) {
  const eng::Json& comps = tpl.data().value("components", eng::Json::array());
  if (!comps.is_array()) return std::nullopt;
  const eng::TypeInfo& type = T::StaticType();
  for (const eng::Json& cj : comps) {
    if (!cj.is_object() || cj.value("type", std::string()) != type.name) continue;
    T out;
    const auto fields = cj.find("fields");
    if (fields == cj.end() || !fields->is_object()) return out;
    for (auto it = fields->begin(); it != fields->end(); ++it) {
      const eng::FieldInfo* f = type.FindField(it.key());
      if (!f || !f->read) continue;
      try {
        f->read(out, it.value());
      } catch (const eng::Json::exception& e) {
        eng::Log::Warning("Bad value of " + it.key() + " in " + tpl.path() + ": " + e.what());
      }
    }
    return out;
  }
  return std::nullopt;
}

// "Fighters/" + name.
std::optional<FighterStats> ReadFighter(std::string_view name);
// "Styles/" + style name (the name Fighting_Style derives, "OLD SCHOOL" with its blank).
std::optional<Fighting_Styles> ReadStyle(std::string_view styleName);
// A move by its resource path ("MovesPrefab/Jab Special").
std::optional<Moves> ReadMove(std::string_view path);

}  // namespace fighter_templates
