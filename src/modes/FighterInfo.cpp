/*
 * Fills the two columns of stats shown before a fight from the stored mode and the two stored
 * fighter names. The player's side is a spawned copy with its saved record applied, while the
 * opponent's side is plain data read from its template. CheckGameMode does both halves
 * independently, so a fighter that cannot be loaded leaves only its own column unfilled.
 */
#include "modes/FighterInfo.h"

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "fighters/NumberFormat.h"
#include "modes/GameMode.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace pref = mma::keys::pref;


// Overwrites the component in place, so it needs a spawned copy; a null object or one without
// FighterStats is ignored.
void FighterInfo::Load_Saved_PlayerStats_To_GO(eng::GameObject* PrefabGO, const std::string& Player_SaveFileName) {
  if (!PrefabGO) return;
  if (FighterStats* stats = PrefabGO->GetComponent<FighterStats>()) {
    fighter_record::Read(*stats, Player_SaveFileName, fighter_record::kPreFightPanel);
  }
}

void FighterInfo::Start() {
  if (game_mode::Exists()) CheckGameMode(game_mode::Read());
}

void FighterInfo::CheckGameMode(std::string gameMode) {
  player1 = eng::Prefs::GetString(gameMode == game_mode::kCareer ? pref::Current_Career_Fighter : pref::Player1);
  // If no template is found, playerScript keeps its earlier value, and a component set beforehand
  // is still used below.
  if (const eng::Template* tpl = fighter_templates::LoadNamed("Fighters", player1)) {
    eng::GameObject* copy = gameObject()->world().Instantiate(*tpl, transform().position(), transform().rotation());
    playerScript = copy ? copy->GetComponent<FighterStats>() : nullptr;
  }
  if (playerScript) {
    // Copied because the reader works on the very component that holds the name; the boost path
    // below then uses the same key whatever the reader changes.
    const std::string record = playerScript->Name;
    Load_Saved_PlayerStats_To_GO(playerScript->gameObject(), record);
    const std::string boosts = fighter_record::Path(record, "Boosts");
    // Without a boost entry the field keeps the value it had, 0 by default.
    if (eng::SaveFiles::Exists(boosts)) Load_All_Boosts = eng::SaveFiles::LoadInt(boosts);

    const double b = Load_All_Boosts;
    // Adds one percent plus b percent of the base value, so even level 0 raises it. Health 2000 at
    // level 9 gives 2000 + 20 + 180 = 2200, shown as 110 after the division by 20.
    const auto boosted = [b](double v) { return v + v / 100 + v * b / 100; };
    const FighterStats& p = *playerScript;
    eng::Show(playerHealth, FormatWhole(boosted(p.Health) / kStatDivisor));
    eng::Show(playerStamina, FormatWhole(boosted(p.Stamina) / kStatDivisor));
    eng::Show(playerPower, FormatWhole(boosted(p.Power) / kStatDivisor));
    eng::Show(playerDefence, FormatWhole(boosted(p.Defense) / kStatDivisor));
    eng::Show(playerSpeed, FormatWhole(boosted(p.Speed) / kStatDivisor));
    eng::Show(playerTotal, FormatWhole(boosted(p.TotalStrength()) / kTotalDivisor));
  }

  player2 = eng::Prefs::GetString(pref::Player2);
  if (auto enemy = fighter_templates::ReadFighter(player2)) {
    // enemyScript only borrows from enemyData_. Another call replaces the data and frees the old
    // object, so a pointer kept from before must not outlive it.
    enemyData_ = std::make_shared<FighterStats>(*enemy);
    enemyScript = enemyData_.get();
    const FighterStats& e = *enemyScript;
    eng::Show(enemyHealth, FormatWhole(e.Health / kStatDivisor));
    eng::Show(enemyStamina, FormatWhole(e.Stamina / kStatDivisor));
    eng::Show(enemyPower, FormatWhole(e.Power / kStatDivisor));
    eng::Show(enemyDefence, FormatWhole(e.Defense / kStatDivisor));
    eng::Show(enemySpeed, FormatWhole(e.Speed / kStatDivisor));
    eng::Show(enemyTotal, FormatWhole(e.TotalStrength() / kTotalDivisor));
  }
}

MMA_REGISTER_COMPONENT(FighterInfo) {
  b.Field("playerScript", &FighterInfo::playerScript)
      .Field("enemyScript", &FighterInfo::enemyScript)
      .Field("playerHealth", &FighterInfo::playerHealth)
      .Field("playerStamina", &FighterInfo::playerStamina)
      .Field("playerPower", &FighterInfo::playerPower)
      .Field("playerDefence", &FighterInfo::playerDefence)
      .Field("playerSpeed", &FighterInfo::playerSpeed)
      .Field("playerTotal", &FighterInfo::playerTotal)
      .Field("enemyHealth", &FighterInfo::enemyHealth)
      .Field("enemyStamina", &FighterInfo::enemyStamina)
      .Field("enemyPower", &FighterInfo::enemyPower)
      .Field("enemyDefence", &FighterInfo::enemyDefence)
      .Field("enemySpeed", &FighterInfo::enemySpeed)
      .Field("enemyTotal", &FighterInfo::enemyTotal)
      .Field("player1", &FighterInfo::player1)
      .Field("player2", &FighterInfo::player2)
      .Field("Load_All_Boosts", &FighterInfo::Load_All_Boosts);
  b.Method("CheckGameMode", &FighterInfo::CheckGameMode);
}
