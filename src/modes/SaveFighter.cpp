/*
 * Passes the fighter held by the challenge selection screen to the record writer, with the file
 * name taken from a preference.
 */
#include "modes/SaveFighter.h"

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/GameKeys.h"
#include "modes/ChallengeSelection.h"
#include "platform/PrefStore.h"

void SaveFighter::Start() {
  // Read when the screen opens and not used further.
  (void)eng::Prefs::GetString(mma::keys::pref::Player1);
}

void SaveFighter::Save_Custom_SaveFile(FighterStats* Fighter, const std::string& Fighter_File_Name, bool FinalValues) {
  if (Fighter) fighter_record::Write(*Fighter, Fighter_File_Name, FinalValues);
}

void SaveFighter::SaveCurrentFighter() {
  const std::string file = eng::Prefs::GetString(mma::keys::pref::Player1);
  // Without the selection object or its screen component nothing is written, and a screen that has
  // no fighter yet is caught by the null test in Save_Custom_SaveFile.
  const auto* screen = selection ? selection->GetComponent<ChallengeSelection>() : nullptr;
  if (screen) Save_Custom_SaveFile(screen->Script_Prefab_Player1, file, true);
}

MMA_REGISTER_COMPONENT(SaveFighter) {
  b.Field("selection", &SaveFighter::selection);
  b.Method("SaveCurrentFighter", &SaveFighter::SaveCurrentFighter);
}
