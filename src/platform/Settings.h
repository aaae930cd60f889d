#pragma once
// Deployment values (server addresses, service identifiers, links) and the tuning of the platform
// services, by name. Four layers, each later one winning over the ones before:
//   1. assets/settings.json, shipped with the game;
//   2. <data folder>/settings.json, so a player can point the game at another server;
//   3. environment variables MMA_SETTING_<Name>, e.g. MMA_SETTING_GameServerUrl=http://127.0.0.1:9000;
//   4. values set by code with Set (tests).
// A settings file is one JSON object of name -> string, number, boolean or list of strings. A list
// reads through Get as its items joined by ","; a list given as text is split at ",". A file that
// does not parse is skipped with a warning. The files and the environment are read at first use and
// again by Reload.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Settings {
 public:
  // The value of a setting; `def` when no layer has it.
  static std::string Get(std::string_view name, std::string_view def = "");
  // The value read as a whole number; `def` when missing or not a whole number.
  static int GetInt(std::string_view name, int def = 0);
  // The items of a list setting, in order; empty when missing or empty.
  static std::vector<std::string> GetList(std::string_view name);
  static bool Has(std::string_view name);

  // Overrides a setting until Clear or ClearOverrides (kept across Reload).
  static void Set(std::string_view name, std::string_view value);
  static void Clear(std::string_view name);
  static void ClearOverrides();
  // Reads both files and the environment again (after the data or assets folder changed).
  static void Reload();
};

}  // namespace eng
