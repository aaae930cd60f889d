/*
 * Turns a name into a template under a fixed folder, then into a detached component copy. A
 * refused name, an absent template and a root without the component all reach the caller as the
 * same nullopt.
 */
#include "fighters/FighterTemplates.h"

#include "platform/SafeName.h"

namespace fighter_templates {

bool IsSafeName(std::string_view name) { return eng::IsSafeName(name); }

void LogRefusedName(std::string_view name, std::string_view use) {
  std::string shown;
  // Spells a NUL as a backslash and a zero, so the log line shows where it sat in the name.
  for (const char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
  eng::Log::Warning("Refused " + std::string(use) + " name '" + shown + "'");
}

bool CheckName(std::string_view name, std::string_view use) {
  if (IsSafeName(name)) return true;
  LogRefusedName(name, use);
  return false;
}

const eng::Template* LoadNamed(std::string_view folder, std::string_view name) {
  if (!CheckName(name, "resource")) return nullptr;
  return eng::Resources::Load(std::string(folder) + "/" + std::string(name));
}

std::optional<FighterStats> ReadFighter(std::string_view name) {
  const eng::Template* tpl = LoadNamed("Fighters", name);
  if (!tpl) return std::nullopt;
  return ReadRootComponent<FighterStats>(*tpl);
}

std::optional<Fighting_Styles> ReadStyle(std::string_view styleName) {
  const eng::Template* tpl = LoadNamed("Styles", styleName);
  if (!tpl) return std::nullopt;
  return ReadRootComponent<Fighting_Styles>(*tpl);
}

std::optional<Moves> ReadMove(std::string_view path) {
  // A move path holds a '/', which CheckName would refuse, so it goes to Load whole instead of
  // through LoadNamed.
  const eng::Template* tpl = eng::Resources::Load(path);
  if (!tpl) return std::nullopt;
  return ReadRootComponent<Moves>(*tpl);
}

}  // namespace fighter_templates
