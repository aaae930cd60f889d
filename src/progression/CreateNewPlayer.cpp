#include "progression/CreateNewPlayer.h"

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"

using eng::Prefs;
using eng::SaveFiles;

namespace {
// Writes a whole new record from a template's data, the way both first-launch writers do.
void WriteStartRecord(FighterStats f, const std::string& file, int hairColor, int styleValue) {
  if (!fighter_templates::CheckName(file, "fighter record")) return;
  const auto tag = [&file](const char* t) { return fighter_record::Path(file, t); };
  SaveFiles::Save(tag("Name"), f.Name);
  SaveFiles::Save(tag("ShownName"), f.ShownName);
  SaveFiles::Save(tag("Skin_Name"), f.Skin_Name);
  SaveFiles::Save(tag("Surname"), f.Surname);
  SaveFiles::Save(tag("CountryName"), f.CountryName);
  SaveFiles::Save(tag("Prefab_MeshName"), f.Prefab_MeshName);
  SaveFiles::Save(tag("PantsBool"), f.PantsBool);
  SaveFiles::Save(tag("Shorts_Name"), f.Shorts_Name);
  SaveFiles::Save(tag("Gloves_Name"), f.Gloves_Name);
  SaveFiles::Save(tag("Eyes_Name"), "Eye Brown");
  SaveFiles::Save(tag("ColorEnum"), hairColor);
  SaveFiles::Save(tag("ColorEnum_Beard"), hairColor);
  SaveFiles::Save(tag("NormalMap_Name"), f.NormalMap_Name);
  SaveFiles::Save(tag("SpecularMap_Name"), f.SpecularMap_Name);
  SaveFiles::Save(tag("Tattoo_Name"), f.Tattoo_Name);
  SaveFiles::Save(tag("Hair_Name"), f.Hair_Name);
  SaveFiles::Save(tag("Beard_Name"), f.Beard_Name);
  SaveFiles::Save(tag("Height"), static_cast<int>(f.Height));
  SaveFiles::Save(tag("Fat"), 0.0f);
  SaveFiles::Save(tag("Muscle"), 0.0f);
  for (const char* stat : {"Health", "Power", "Speed", "Stamina", "Defense"}) {
    SaveFiles::Save(tag(stat), static_cast<float>(CreateNewPlayer::kStartStat));
  }
  SaveFiles::Save(tag("IdleFloat"), f.IdleFloat);
  f.Weight_Classes();
  SaveFiles::Save(tag("weightclass"), f.WeightClassString);
  f.Fighting_Style();
  SaveFiles::Save(tag("fightingStyleInt"), styleValue < 0 ? static_cast<int>(f.fightingStyle) : styleValue);
  SaveFiles::Save(tag("fightingStyle"), "STANDARD");
  SaveFiles::Save(tag("haircolor"), static_cast<int>(f.haircolor));
}
}  // namespace

void CreateNewPlayer::Save_Custom_SaveFile(const eng::Template* Fighter, const std::string& Fighter_File_Name) {
  if (!Fighter) return;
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

void CreateNewPlayer::CreateLightweightIfMissing() {
  // An existing record is never overwritten; its registry entry is added when missing.
  if (!SaveFiles::Exists(fighter_record::File(fighter_record::kMyLightweight))) {
    Save_Custom_SaveFile(Light_Weight, fighter_record::kMyLightweight);
  }
  owned_fighters::Add(fighter_record::kMyLightweight);
}

void CreateNewPlayer::Start() {
  const int veryFirstTime = Prefs::GetInt("VeryFirstTime");
  if (Prefs::GetInt("VeryFirstTime2") == 0) {
    Prefs::SetString("Player1", kDefaultPlayer);
    Prefs::SetString("Player2", kDefaultOpponent);
    eng::Log::Info(Prefs::GetString("Player2"));
    Prefs::SetInt("VeryFirstTime2", 1);
  }
  if (veryFirstTime == 0) {
    for (const char* key : {"My_Last_Opponent_Stage_LW", "My_Last_Opponent_Stage_MW", "My_Last_Opponent_Stage_HW",
                            "My_Last_Opponent_Stage_LW_Tournament", "My_Last_Opponent_Stage_MW_Tournament",
                            "My_Last_Opponent_Stage_HW_Tournament"}) {
      Prefs::SetInt(key, -1);
    }
    Prefs::SetString("Player2", kDefaultOpponent);
    Prefs::SetInt("AbillityPoints", 0);
    // Added to what is there: on a first run the tutorial's silver reward comes before this set-up.
    const int silver = Prefs::GetInt("Silver") + Prefs::GetInt("Coins") + 2500;
    Prefs::SetInt("Silver", silver);
    Prefs::SetInt("Gold", 100);
    if (SilverText_global) SilverText_global->text = std::to_string(silver);
    if (GoldText) GoldText->text = "100";
    Prefs::SetInt("QualitySetting", 2);
    Prefs::SetString("MenuScene", "Career");
    Prefs::SetInt("VeryFirstTime", 1);
    Prefs::SetString("Current_Career_Fighter", fighter_record::kMyLightweight);
    FindCustomTemplates();
    CreateLightweightIfMissing();
    Prefs::SetInt("Created_Fighter", 1);
  }
  CreateMultiplayerFighter();
}

void CreateNewPlayer::CreateMultiplayerFighter() {
  if (SaveFiles::Exists(fighter_record::Path(fighter_record::kMyMultiplayer, "Name"))) return;
  // On later launches nothing else names the online template, so it is looked up here.
  if (!Multiplayer) FindCustomTemplates();
  Save_Custom_SaveFile_Multiplayer(Multiplayer, fighter_record::kMyMultiplayer);
  owned_fighters::Add(fighter_record::kMyMultiplayer);
  if (uploadMultiplayer_Script) uploadMultiplayer_Script->SendMessage("Sync_With_Server");
}

void CreateNewPlayer::CreateNewFighters() {
  FindCustomTemplates();
  CreateLightweightIfMissing();
  Prefs::SetInt("Created_Fighter", 1);
}

MMA_REGISTER_COMPONENT(CreateNewPlayer) {
  b.Field("uploadMultiplayer_Script", &CreateNewPlayer::uploadMultiplayer_Script)
      .Field("SilverText_global", &CreateNewPlayer::SilverText_global)
      .Field("GoldText", &CreateNewPlayer::GoldText);
  b.Method("CreateMultiplayerFighter", &CreateNewPlayer::CreateMultiplayerFighter)
      .Method("CreateNewFighters", &CreateNewPlayer::CreateNewFighters);
}
