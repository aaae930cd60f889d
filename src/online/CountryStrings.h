#pragma once
// The country name of a two-letter code, for the versus screen's online fighters. The table holds
// the codes the content uses (the flags under "Flags/"); an unknown code, or one in another case,
// leaves CountryString as it was.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Component.h"

class CountryStrings : public eng::Component {
  MMA_COMPONENT(CountryStrings)

  std::string CountryString;  // the name of the last code found

  void GiveMeCountrySting(std::string CountryCode);

  // The name of an exact, upper-case code; none when the table does not hold it.
  static std::optional<std::string_view> NameOf(std::string_view code);
};
