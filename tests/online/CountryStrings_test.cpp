#include "online/CountryStrings.h"

#include <gtest/gtest.h>

#include "platform/World.h"

namespace {

TEST(CountryStrings, KnownCodesGiveTheirNameAndOthersLeaveTheLastOne) {
  eng::World world(1);
  auto* names = world.CreateObject("Screen")->AddComponent<CountryStrings>();
  struct Case {
    const char* code;
    const char* shown;  // CountryString afterwards, in this order
  };
  const Case cases[] = {
      {"US", "USA"},           {"GB", "Great Britain"}, {"KR", "Korea"},   {"RU", "Russian Federation"},
      {"us", "Russian Federation"},  // exact, case-sensitive
      {" DE", "Russian Federation"}, {"", "Russian Federation"}, {"ZZ", "Russian Federation"},
      {"DE", "Germany"},
  };
  for (const Case& c : cases) {
    names->GiveMeCountrySting(c.code);
    EXPECT_EQ(names->CountryString, c.shown) << '"' << c.code << '"';
  }
}

TEST(CountryStrings, EveryFlagOfTheContentHasAName) {
  for (const char* code : {"AU", "BR", "CA", "CU", "DE", "FR", "GB", "IE", "JP", "KR", "MX", "NG", "PL", "RU", "SE", "US"}) {
    EXPECT_TRUE(CountryStrings::NameOf(code)) << code;
  }
}

}  // namespace
