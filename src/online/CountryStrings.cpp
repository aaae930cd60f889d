/*
 * Looks a country code up in a fixed table and copies the name found into a field.
 */
#include "online/CountryStrings.h"

#include <array>
#include <utility>

namespace {

// Sorted by code.
constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kNames{{
    {"AU", "Australia"},
    {"BR", "Brazil"},
    {"CA", "Canada"},
    {"CU", "Cuba"},
    {"DE", "Germany"},
    {"FR", "France"},
    {"GB", "Great Britain"},
    {"IE", "Ireland"},
    {"JP", "Japan"},
    {"KR", "Korea"},
    {"MX", "Mexico"},
    {"NG", "Nigeria"},
    {"PL", "Poland"},
    {"RU", "Russian Federation"},
    {"SE", "Sweden"},
    {"US", "USA"},
}};

}  // namespace

// A plain scan with exact comparison, enough for so short a table. The returned view points at
// constant text, so it stays valid after the call.
std::optional<std::string_view> CountryStrings::NameOf(std::string_view code) {
  for (const auto& [c, name] : kNames) {
    if (c == code) return name;
  }
  return std::nullopt;
}

// The parameter is the code; the name found is copied into a string the component owns.
void CountryStrings::GiveMeCountrySting(std::string CountryCode) {
  if (const auto name = NameOf(CountryCode)) CountryString = std::string(*name);
}

MMA_REGISTER_COMPONENT(CountryStrings) {
  b.Field("CountryString", &CountryStrings::CountryString);
  b.Method("GiveMeCountrySting", &CountryStrings::GiveMeCountrySting);
}
