/*
 * Sets up a new player's preferences and fighter records, driven by Start. Two separate flags
 * guard the one-time blocks: one for the default fight pair alone, one for currencies, settings
 * and the lightweight fighter. After them CreateMultiplayerFighter runs on each start and returns
 * at once when the online record is there. Records come from fighter templates:
 * FindCustomTemplates fills the template slots, then a Save_Custom_SaveFile method reads the stats
 * from one and passes a copy to the shared writer. The slots must therefore be filled before a
 * record is written.
 */
#include "progression/CreateNewPlayer.h"

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"

using eng::Prefs;
using eng::SaveFiles;
namespace pref = mma::keys::pref;

namespace {
// Writes a whole new record from a template's data, the way both first-launch writers do.
void WriteStartRecord(FighterStats f, const std::string& file, int hairColor, int styleValue) {
  // A name that CheckName rejects ends the call before anything is written.
  if (!fighter_templates::CheckName(file, "fighter record")) return;
  // These two calls come first, so the values assigned below replace whatever they leave in the
  // same fields. Since f is a copy, the caller's stats stay as they were read.
  f.Weight_Classes();
  f.Fighting_Style();
  f.Eyes_Name = "Eye Brown";
  f.Fat = f.Muscle = 0;
  for (float* stat : {&f.Health, &f.Power, &f.Speed, &f.Stamina, &f.Defense}) *stat = CreateNewPlayer::kStartStat;
  // A negative value, as the lightweight writer passes, keeps the style already in f; the online
  // writer passes a real style.
  if (styleValue >= 0) f.fightingStyle = static_cast<FightingStyle>(styleValue);
  f.FightinStyle_String = "STANDARD";
  // The face blend stays unwritten; both hair colour entries take the writer's colour.
  const std::vector<std::string_view> tags = fighter_record::TagsBut({"Afro", "Chinese"});
  fighter_record::WriteTags(f, file, tags, {{"ColorEnum", hairColor}, {"ColorEnum_Beard", hairColor}});
}
}  // namespace

void CreateNewPlayer::Save_Custom_SaveFile(const eng::Template* Fighter, const std::string& Fighter_File_Name) {
  if (!Fighter) return;
  // A template without FighterStats on its root gives no value, and then no record is written.
  if (auto f = fighter_templates::ReadRootComponent<FighterStats>(*Fighter)) {
    WriteStartRecord(*f, Fighter_File_Name, static_cast<int>(HairColor::Black), -1);
  }
}

void CreateNewPlayer::Save_Custom_SaveFile_Multiplayer(const eng::Template* Fighter,
                                                       const std::string& Fighter_File_Name) {
  if (!Fighter) return;
  if (auto f = fighter_templates::ReadRootComponent<FighterStats>(*Fighter)) {
    // The stored style value matches the stored style name, so the fight and the screens agree.
    WriteStartRecord(*f, Fighter_File_Name, eng::Random::Range(0, 14), static_cast<int>(FightingStyle::STANDARD));
    eng::Log::Info("YEH CREATED MULTIPLAYER FIGHTER");
  }
}

// Each slot takes the last template that carries its flag. The tests are independent, so one
// template can fill several slots, and a slot without a match keeps what it had.
void CreateNewPlayer::FindCustomTemplates() {
  AllFighters = eng::Resources::LoadAll("Fighters");
  for (const eng::Template* tpl : AllFighters) {
    const auto f = fighter_templates::ReadRootComponent<FighterStats>(*tpl);
    if (!f) continue;
    if (f->Your_Customize_Fighter_LW) Light_Weight = tpl;
    if (f->Your_Customize_Fighter_MW) Middle_Weight = tpl;
    if (f->Your_Customize_Fighter_HW) Heavy_Weight = tpl;
    if (f->Your_Customize_Fighter_Multiplayer) Multiplayer = tpl;
  }
}

// Needs Light_Weight from FindCustomTemplates, which both callers run first, because the writer
// does nothing with a null template.
void CreateNewPlayer::CreateLightweightIfMissing() {
  // An existing record is never overwritten; its registry entry is added when missing.
  if (!SaveFiles::Exists(fighter_record::File(fighter_record::kMyLightweight))) {
    Save_Custom_SaveFile(Light_Weight, fighter_record::kMyLightweight);
  }
  owned_fighters::Add(fighter_record::kMyLightweight);
}

void CreateNewPlayer::Start() {
  const int veryFirstTime = Prefs::GetInt(pref::VeryFirstTime);
  // Tested apart from the other flag: with this one at 1 and the other at 0, only the larger block
  // below runs, which is why that block writes the default opponent too.
  if (Prefs::GetInt(pref::VeryFirstTime2) == 0) {
    Prefs::SetString(pref::Player1, kDefaultPlayer);
    Prefs::SetString(pref::Player2, kDefaultOpponent);
    eng::Log::Info(Prefs::GetString(pref::Player2));
    Prefs::SetInt(pref::VeryFirstTime2, 1);
  }
  if (veryFirstTime == 0) {
    for (const char* key : {"My_Last_Opponent_Stage_LW", "My_Last_Opponent_Stage_MW", "My_Last_Opponent_Stage_HW",
                            "My_Last_Opponent_Stage_LW_Tournament", "My_Last_Opponent_Stage_MW_Tournament",
                            "My_Last_Opponent_Stage_HW_Tournament"}) {
      Prefs::SetInt(key, -1);
    }
    Prefs::SetString(pref::Player2, kDefaultOpponent);
    Prefs::SetInt(pref::AbillityPoints, 0);
    // Added to what is there: on a first run the tutorial's silver reward comes before this set-up.
    const int silver = Prefs::GetInt(pref::Silver) + Prefs::GetInt(pref::Coins) + 2500;
    // With 300 silver and 200 coins stored, this writes 300 + 200 + 2500 = 3000. Gold is set to
    // 100 outright, not added to. VeryFirstTime, set to 1 below, keeps the sum from being added
    // again at the next start.
    Prefs::SetInt(pref::Silver, silver);
    Prefs::SetInt(pref::Gold, 100);
    if (SilverText_global) SilverText_global->text = std::to_string(silver);
    if (GoldText) GoldText->text = "100";
    Prefs::SetInt(pref::QualitySetting, 2);
    Prefs::SetString(pref::MenuScene, "Career");
    Prefs::SetInt(pref::VeryFirstTime, 1);
    Prefs::SetString(pref::Current_Career_Fighter, fighter_record::kMyLightweight);
    FindCustomTemplates();
    CreateLightweightIfMissing();
    Prefs::SetInt(pref::Created_Fighter, 1);
  }
  CreateMultiplayerFighter();
}

void CreateNewPlayer::CreateMultiplayerFighter() {
  // The record counts as present once its "Name" entry exists; the registry entry and the sync
  // message belong to the creating run only.
  if (SaveFiles::Exists(fighter_record::Path(fighter_record::kMyMultiplayer, "Name"))) return;
  // On later launches nothing else names the online template, so it is looked up here.
  if (!Multiplayer) FindCustomTemplates();
  Save_Custom_SaveFile_Multiplayer(Multiplayer, fighter_record::kMyMultiplayer);
  owned_fighters::Add(fighter_record::kMyMultiplayer);
  // Sent last, when the record has been written, so that the receiver can find it.
  if (uploadMultiplayer_Script) uploadMultiplayer_Script->SendMessage("Sync_With_Server");
}

// Callable by name without going through Start's flags, so it has to look up the templates itself.
void CreateNewPlayer::CreateNewFighters() {
  FindCustomTemplates();
  CreateLightweightIfMissing();
  Prefs::SetInt(pref::Created_Fighter, 1);
}

MMA_REGISTER_COMPONENT(CreateNewPlayer) {
  b.Field("uploadMultiplayer_Script", &CreateNewPlayer::uploadMultiplayer_Script)
      .Field("SilverText_global", &CreateNewPlayer::SilverText_global)
      .Field("GoldText", &CreateNewPlayer::GoldText);
  b.Method("CreateMultiplayerFighter", &CreateNewPlayer::CreateMultiplayerFighter)
      .Method("CreateNewFighters", &CreateNewPlayer::CreateNewFighters);
}
