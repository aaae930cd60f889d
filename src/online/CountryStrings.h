#pragma once
// The country name of a two-letter code, for the versus screen's online fighters. The table holds
// every ISO 3166-1 alpha-2 code in upper case; a lookup is exact, so "us" or "US " is unknown, and
// an unknown code leaves CountryString empty.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"

class CountryStrings : public eng::Component {
  MMA_COMPONENT(CountryStrings)

  std::string CountryString;  // the name of the last code looked up; empty after a miss

  void GiveMeCountrySting(std::string CountryCode);

  // The name of an exact, upper-case code; none when the table does not hold it.
  static std::optional<std::string_view> NameOf(std::string_view code);
  static std::size_t CodeCount();
};
