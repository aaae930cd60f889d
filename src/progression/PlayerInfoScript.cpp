/*
 * Loads the edited fighter's name, surname and country into the panel and saves changes back to
 * the same record. RefreshAll settles which record that is and keeps it in Fighter_File_Name,
 * which the save methods and the country step need before they write anything. Name edits take two
 * stages: the change handlers keep the last text within the limit, and the save methods store that
 * text. A country step saves and redraws in one go.
 */
#include "progression/PlayerInfoScript.h"

#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "progression/CustomizeLook.h"

using eng::SaveFiles;

MMA_REGISTER_COMPONENT(PlayerInfoScript) {
  b.Field("MultiplayerBool", &PlayerInfoScript::MultiplayerBool)
      .Field("Fighter_File_Name", &PlayerInfoScript::Fighter_File_Name)
      .Field("PlayerNameText", &PlayerInfoScript::PlayerNameText)
      .Field("Country_Text", &PlayerInfoScript::Country_Text)
      .Field("PlaceHolderName", &PlayerInfoScript::PlaceHolderName)
      .Field("PlcaeHolderSurname", &PlayerInfoScript::PlcaeHolderSurname)
      .Field("_PlayerName", &PlayerInfoScript::_PlayerName)
      .Field("PlayerName", &PlayerInfoScript::PlayerName)
      .Field("_PlayerSurName", &PlayerInfoScript::_PlayerSurName)
      .Field("PlayerSurName", &PlayerInfoScript::PlayerSurName)
      .Field("ActivateBorderGO", &PlayerInfoScript::ActivateBorderGO)
      .Field("SwapCountryInt", &PlayerInfoScript::SwapCountryInt)
      .Field("Country_Text_Border", &PlayerInfoScript::Country_Text_Border)
      .Field("Country_Image_Border", &PlayerInfoScript::Country_Image_Border);
  b.Method("RefreshAll", &PlayerInfoScript::RefreshAll);
  b.Method("PlayerNameFunc", &PlayerInfoScript::PlayerNameFunc);
  b.Method("PlayerSurNameFunc", &PlayerInfoScript::PlayerSurNameFunc);
  b.Method("SavePlayerName", &PlayerInfoScript::SavePlayerName);
  b.Method("SavePlayerSurname", &PlayerInfoScript::SavePlayerSurname);
  b.Method("Country_Left_Swipe", &PlayerInfoScript::Country_Left_Swipe);
  b.Method("Country_Right_Swipe", &PlayerInfoScript::Country_Right_Swipe);
}

namespace {
// Characters of UTF-8 text: every byte but continuation bytes starts one.
int Characters(const std::string& s) {
  int n = 0;
  // Continuation bytes have 10 as their top two bits, so masking with 0xC0 gives 0x80 for them
  // alone. A two-byte letter such as "é" counts once.
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Keeps a field within the limit by restoring the last text that fitted. At ten characters the
// text is accepted; an eleventh puts the previous ten back, wherever it was typed.
void HoldToLimit(eng::InputField* field, std::string& accepted) {
  if (!field) return;
  if (Characters(field->text()) > PlayerInfoScript::kNameLimit) {
    // Set without notifying, so the correction does not set off the change handler that called
    // this.
    field->SetTextWithoutNotify(accepted);
  } else {
    accepted = field->text();
  }
}

}  // namespace

void PlayerInfoScript::Start() {
  flagObjects.clear();
  // Drops the six characters of "Flags/", leaving the bare country name that records store and
  // that the image path is built from again.
  for (const eng::Sprite* s : eng::Sprites::InFolder("Flags")) flagObjects.push_back(s->name.substr(6));
  // Must follow the filling of flagObjects, which RefreshAll copies into the carousel.
  RefreshAll();
  if (eng::Prefs::GetInt(mma::keys::pref::FirstTimeCustomiatzation) == 0) {
    if (ActivateBorderGO) ActivateBorderGO->SetActive(true);
    eng::Prefs::SetInt(mma::keys::pref::FirstTimeCustomiatzation, 1);
  }
}

void PlayerInfoScript::RefreshAll() {
  const std::string record = customize::EditedRecord(MultiplayerBool);
  // With no record to edit, the panel and the previous Fighter_File_Name stay as they were.
  if (record.empty()) return;
  Fighter_File_Name = record;
  // A record not yet saved keeps the texts already on screen, but its name is taken above, so
  // later edits are written to it.
  if (customize::RecordExists(record)) {
    const std::string shown = SaveFiles::LoadString(customize::Tag(record, "ShownName"));
    const std::string surname = SaveFiles::LoadString(customize::Tag(record, "Surname"));
    const std::string country = SaveFiles::LoadString(customize::Tag(record, "CountryName"));
    eng::Show(PlayerNameText, shown + " " + surname);
    eng::Show(PlaceHolderName, shown);
    eng::Show(PlcaeHolderSurname, surname);
    eng::Show(Country_Text, country);
    eng::Show(Country_Text_Border, country);
    if (Country_Image_Border) Country_Image_Border->SetSprite("Flags/" + country);
  }
  // Rebuilt, not appended: the carousel must not repeat after a weight-class switch.
  Country_List = flagObjects;
  // The position is found from the text on screen, so the first swipe continues from the country
  // shown. If no flag matches, SwapCountryInt keeps its old value.
  const std::string shownCountry = Country_Text ? Country_Text->text : "";
  for (size_t i = 0; i < Country_List.size(); ++i) {
    if (Country_List[i] == shownCountry) SwapCountryInt = static_cast<int>(i);
  }
}

void PlayerInfoScript::PlayerNameFunc() { HoldToLimit(_PlayerName, PlayerName); }
void PlayerInfoScript::PlayerSurNameFunc() { HoldToLimit(_PlayerSurName, PlayerSurName); }

void PlayerInfoScript::SavePlayerName() {
  // Writes the text accepted by PlayerNameFunc, not the field itself, so an over-long entry cannot
  // reach the record.
  if (!Fighter_File_Name.empty()) SaveFiles::Save(customize::Tag(Fighter_File_Name, "ShownName"), PlayerName);
}

void PlayerInfoScript::SavePlayerSurname() {
  if (!Fighter_File_Name.empty()) SaveFiles::Save(customize::Tag(Fighter_File_Name, "Surname"), PlayerSurName);
}

void PlayerInfoScript::StepCountry(int step) {
  if (Country_List.empty() || Fighter_File_Name.empty()) return;
  const int n = static_cast<int>(Country_List.size());
  SwapCountryInt += step;
  // With 50 flags, stepping left from 0 lands on 49 and stepping right from 49 lands on 0. An old
  // position beyond the end of the list also comes back into range here.
  if (SwapCountryInt < 0) SwapCountryInt = n - 1;
  if (SwapCountryInt >= n) SwapCountryInt = 0;
  const std::string& country = Country_List[static_cast<size_t>(SwapCountryInt)];
  SaveFiles::Save(customize::Tag(Fighter_File_Name, "CountryName"), country);
  eng::Show(Country_Text_Border, country);
  eng::Show(Country_Text, country);
  if (Country_Image_Border) Country_Image_Border->SetSprite("Flags/" + country);
}

void PlayerInfoScript::Country_Left_Swipe() { StepCountry(-1); }
void PlayerInfoScript::Country_Right_Swipe() { StepCountry(+1); }
