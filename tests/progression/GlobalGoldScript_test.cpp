/*
 * Checks how gold is formatted and spent. Digits are grouped by a free function, while the counter
 * component reads the stored balance, subtracts a cost and redraws its own text. Two counters
 * share one stored value here, which shows that a spend through one leaves the other's text
 * behind.
 */
#include "progression/GlobalGoldScript.h"

#include <gtest/gtest.h>

#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/CounterText.h"

namespace {

TEST(GlobalGoldScript, ValuesOfFourToEightDigitsAreGroupedByThousands) {
  // Both edges of the grouped range are here: three digits and nine digits come back as given.
  const std::pair<const char*, const char*> cases[] = {{"0", "0"},
                                                       {"999", "999"},
                                                       {"1000", "1.000"},
                                                       {"12345", "12.345"},
                                                       {"100000", "100.000"},
                                                       {"1234567", "1.234.567"},
                                                       {"12345678", "12.345.678"},
                                                       {"123456789", "123456789"}};
  for (const auto& [digits, shown] : cases) EXPECT_EQ(counter_text::Group(digits), shown) << digits;
}

TEST(GlobalGoldScript, ShowsTheStoredGoldAndSpendsFromIt) {
  eng::Prefs::DeleteAll();
  eng::Prefs::SetInt("Gold", 2500);
  eng::World world(1);
  auto* first = world.CreateObject("Gold1");
  auto* text1 = first->AddComponent<eng::Text>();
  auto* counter1 = first->AddComponent<GlobalGoldScript>();
  auto* second = world.CreateObject("Gold2");
  auto* text2 = second->AddComponent<eng::Text>();
  second->AddComponent<GlobalGoldScript>();
  world.Step(1.0f / 60);
  EXPECT_EQ(text1->text, "2.500");
  // The 4 matches the digits of 2500, not the five characters of the text.
  EXPECT_EQ(counter1->StringINt, 4);

  // 2500 - 600 = 1900, taken from the store they share.
  counter1->CalcGold(600);
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 1900);
  EXPECT_EQ(text1->text, "1.900");
  EXPECT_EQ(text2->text, "2.500");  // only the counter called is redrawn

  // A grant elsewhere shows after a refresh with a cost of 0, which stores the value unchanged.
  eng::Prefs::SetInt("Gold", 12000);
  counter1->CalcGold(0);
  EXPECT_EQ(text1->text, "12.000");
  EXPECT_EQ(eng::Prefs::GetInt("Gold"), 12000);
}

}  // namespace
