/*
 * Checks the table from two-letter country codes to names, and that it agrees with the flag
 * sprites and their picture files. The first test looks codes up through one component in a fixed
 * order, the second walks the code space and then the flag folder, so a gap on either side shows.
 */
#include "online/CountryStrings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/World.h"

namespace {

TEST(CountryStrings, KnownCodesGiveTheirNameAndAMissClearsIt) {
  eng::World world(1);
  // One instance serves the whole table, so a miss placed after a hit would show the old name if
  // it were not cleared: "US " follows "GB" and must give an empty text.
  auto* names = world.CreateObject("Screen")->AddComponent<CountryStrings>();
  struct Case {
    const char* code;
    const char* shown;  // CountryString afterwards, in this order
  };
  const Case cases[] = {
      {"US", "USA"},
      {"us", ""},  // exact, case-sensitive; the player's country must not stand for the opponent's
      {"GB", "Great Britain"},
      {"US ", ""},
      {"RU", "Russian Federation"},
      {" DE", ""},
      {"KR", "Korea"},
      {"", ""},
      {"KP", "DR Korea"},
      {"ZZ", ""},
      {"VG", "Virgin Islands"},
      {"VI", "Virgin Islands"},
      {"RE", "R\u00e9union"},
      {"VA", "Holy See"},
      {"BQ", "Bonaire"},
      {"DE", "Germany"},
  };
  for (const Case& c : cases) {
    names->GiveMeCountrySting(c.code);
    EXPECT_EQ(names->CountryString, c.shown) << '"' << c.code << '"';
  }
}

// Every two-letter code: a name, a listed flag and its picture go together.
TEST(CountryStrings, EveryFlagHasANameAndEveryNameAFlag) {
  int known = 0;
  for (char a = 'A'; a <= 'Z'; ++a) {
    for (char b = 'A'; b <= 'Z'; ++b) {
      // All 26 * 26 = 676 combinations are tried, so a flag without a name fails just as a name
      // without a flag does.
      const std::string code{a, b};
      const bool named = CountryStrings::NameOf(code).has_value();
      known += named ? 1 : 0;
      EXPECT_EQ(eng::Sprites::Find("Flags/" + code) != nullptr, named) << code;
      EXPECT_EQ(std::filesystem::exists(eng::Resources::FullPath("Sprites/Flags/" + code, ".png")), named) << code;
    }
  }
  EXPECT_EQ(known, 249);
  EXPECT_EQ(CountryStrings::CodeCount(), 249u);
  for (const eng::Sprite* flag : eng::Sprites::InFolder("Flags")) {
    // The reverse direction also catches flags whose file name is not two capital letters. The
    // folder is cut off first: "Flags/US" becomes "US".
    EXPECT_TRUE(CountryStrings::NameOf(flag->name.substr(flag->name.rfind('/') + 1))) << flag->name;
  }
}

}  // namespace
