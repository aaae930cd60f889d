#pragma once
// The pre-fight panel: the five stats and the total of the player's fighter (its record, raised by
// its boost level) beside those of the opponent's template.
#include <memory>
#include <string>

#include "platform/Component.h"

namespace eng {
class Text;
}
class FighterStats;

class FighterInfo : public eng::Component {
  MMA_COMPONENT(FighterInfo)

  FighterStats* playerScript = nullptr;
  FighterStats* enemyScript = nullptr;
  eng::Text* playerHealth = nullptr;
  eng::Text* playerStamina = nullptr;
  eng::Text* playerPower = nullptr;
  eng::Text* playerDefence = nullptr;
  eng::Text* playerSpeed = nullptr;
  eng::Text* playerTotal = nullptr;
  eng::Text* enemyHealth = nullptr;
  eng::Text* enemyStamina = nullptr;
  eng::Text* enemyPower = nullptr;
  eng::Text* enemyDefence = nullptr;
  eng::Text* enemySpeed = nullptr;
  eng::Text* enemyTotal = nullptr;
  std::string player1;
  std::string player2;
  int Load_All_Boosts = 0;

  void Start() override;
  void CheckGameMode(std::string gameMode);
  // This panel's record reader: no eyes, no shorts also for "NoPants", own-fighter flags always.
  static void Load_Saved_PlayerStats_To_GO(eng::GameObject* PrefabGO, const std::string& Player_SaveFileName);

  // Display scales. Both sides are shown at the scale they fight at: the fight reads record and
  // template stats alike, so the opponent's template is divided like the player's record.
  static constexpr float kStatDivisor = 20.0f;
  static constexpr float kTotalDivisor = 100.0f;

 private:
  std::shared_ptr<FighterStats> enemyData_;  // the opponent's template data, never spawned
};
