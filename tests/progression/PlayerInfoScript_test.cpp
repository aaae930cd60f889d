/*
 * Checks the name fields, the country carousel and the first visit hint of the customize screen.
 * The shared fixture opens the screen and reads the fighter's record back. Names reach the record
 * when an edit ends, while a country is written on the swipe itself.
 */
#include "progression/PlayerInfoScript.h"

#include "platform/InputField.h"
#include "progression/CustomizeFixture.h"

namespace {

using customize_test::CustomizeScreen;
using eng::Prefs;
using eng::SaveFiles;

using PlayerInfoScriptTest = CustomizeScreen;

TEST_F(PlayerInfoScriptTest, NamesHoldTenCharactersAndAreStoredAsTypedWhenTheEditEnds) {
  Open();
  eng::InputField* name = info->_PlayerName;
  ASSERT_NE(name, nullptr);
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"Rafa", "Rafa"},
      {"Rafaelinho", "Rafaelinho"},     // ten
      {"Rafaelinhos", "Rafaelinho"},    // an eleventh is refused
      {"Zoë Müller", "Zoë Müller"},     // ten characters, more bytes
      {"<b>Bold</b>", "Zoë Müller"},    // eleven
      {"<i>x</i>", "<i>x</i>"},         // kept as plain text
  };
  // The rows share one field and depend on their order: a refused text leaves the previous one
  // standing, which is why the eleven characters of the bold row still show "Zoë Müller".
  for (const auto& c : cases) {
    name->SetText(c.typed);
    EXPECT_EQ(name->text(), c.kept) << c.typed;
  }
  EXPECT_FALSE(SaveFiles::Exists("My_LW_Fighter.txt?tag=ShownName") &&
               Record("My_LW_Fighter", "ShownName") == "<i>x</i>")
      << "nothing is written before the edit ends";
  name->EndEdit();
  EXPECT_EQ(Record("My_LW_Fighter", "ShownName"), "<i>x</i>");
  // Thirteen characters are refused, and the field must still take a shorter name afterwards.
  info->_PlayerSurName->SetText("Surname123456");
  info->_PlayerSurName->SetText("Stone");
  info->_PlayerSurName->EndEdit();
  EXPECT_EQ(Record("My_LW_Fighter", "Surname"), "Stone");
}

TEST_F(PlayerInfoScriptTest, TheCountryWrapsBothWaysAndIsWrittenAtOnce) {
  Open();
  ASSERT_GE(info->Country_List.size(), 2u);
  const std::string first = info->Country_List.front(), last = info->Country_List.back();
  // Starting at the first entry makes the left swipe wrap to the last.
  info->SwapCountryInt = 0;
  info->Country_Left_Swipe();
  EXPECT_EQ(Record("My_LW_Fighter", "CountryName"), last);
  EXPECT_EQ(info->Country_Text->text, last);
  info->Country_Right_Swipe();
  EXPECT_EQ(Record("My_LW_Fighter", "CountryName"), first);
  EXPECT_EQ(info->Country_Text_Border->text, first);
  // A switch rebuilds the carousel instead of repeating it.
  const size_t countries = info->Country_List.size();
  // Switching weight class and back shows the first fighter again and fills the list anew.
  screen->ShowMiddleWeight();
  screen->ShowLightWeight();
  EXPECT_EQ(info->Country_List.size(), countries);
  EXPECT_EQ(info->Country_List[info->SwapCountryInt], first) << "the position follows the stored country";
}

TEST_F(PlayerInfoScriptTest, TheFirstVisitHintShowsOnce) {
  Open();
  EXPECT_TRUE(info->ActivateBorderGO->activeSelf());
  EXPECT_EQ(Prefs::GetInt("FirstTimeCustomiatzation"), 1);
  // The second opening finds the preference set by the first and keeps the hint hidden.
  Open();
  EXPECT_FALSE(info->ActivateBorderGO->activeSelf());
}

}  // namespace
