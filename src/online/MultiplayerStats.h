#pragma once
// The lobby's online figures, on "MultiplayerScripts": the fight energy as squares with the time
// to the next point, the win streak as ten slots with the belt-fight look, the belts won, and the
// online fighter's wins, losses, fights and win percentage. The start-fight button works only with
// energy.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace eng

class MultiplayerStats : public eng::Component {
  MMA_COMPONENT(MultiplayerStats)

  int fightEnergy = 0;
  std::vector<eng::GameObject*> energySquares;
  eng::Text* LoosesText = nullptr;
  eng::Text* Wins_Text = nullptr;
  eng::Text* TotalFights_Text = nullptr;
  eng::Text* Percentage_Text = nullptr;
  eng::Button* startFightBtn = nullptr;
  eng::Text* energyCooldownCounter = nullptr;
  eng::GameObject* counter = nullptr;  // "EnergyCooldownTimer"
  eng::GameObject* mpAbilityBorder = nullptr;
  eng::Text* mpAbilityBorderText = nullptr;
  eng::GameObject* beltIcon = nullptr;
  eng::GameObject* beltbiggerIcon = nullptr;
  eng::GameObject* beltStreakText = nullptr;
  int winStreak = 0;
  std::vector<eng::GameObject*> winStreaks;
  eng::GameObject* beltFightBG = nullptr;
  eng::Text* wonBeltsText = nullptr;
  const eng::Sprite* normalRing = nullptr;
  const eng::Sprite* beltRing = nullptr;

  static constexpr int kFullEnergy = 6;
  static constexpr int kBeltStreak = 10;

  void Start() override;
  void FixedUpdate() override;

  void CheckSlots();
  void GetEnergySlot(int count);
  void CheckWinStreakSlots();

  // "hh:mm:ss", with "-" in front when negative and "d." in front from one day on.
  static std::string FormatCooldown(int seconds);
  // w / (w + l) as a whole percentage with "%", "-" without fights.
  static std::string WinPercentage(int wins, int losses);

 private:
  int shownSeconds_ = 0;
  bool shown_ = false;
};
