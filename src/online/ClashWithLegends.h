#pragma once
// The legends event menu of the lobby: fetches the current event and the player's event record
// (cwl_main_menu), shows the date, the points and the three legends (BRONZE, SILVER, GOLD), and on
// a category button stores the choice so that the next fight scene is a legends fight against that
// legend. Nothing is stored until the legends are known, so a press before the first reply never
// arms a fight against whatever "Player2" held.
#include <string>
#include <vector>

#include "fighters/FighterStats.h"
#include "online/ServerRecords.h"
#include "platform/Component.h"

namespace eng {
class Image;
class Text;
class Template;
}  // namespace eng

class ClashWithLegends : public eng::Component {
  MMA_COMPONENT(ClashWithLegends)

  eng::Text* eventDateText = nullptr;
  eng::Text* pointsText = nullptr;
  std::vector<eng::Image*> fighterIcons;  // in category order
  std::vector<eng::Text*> fighterNames;
  std::vector<const eng::Template*> allFighters;
  std::vector<FighterStats> allLegendFighters;  // local mode
  std::vector<FighterStats> opponents;          // BRONZE, SILVER, GOLD
  std::vector<std::string> localOpponents;      // local mode: the scene's three template names
  bool local = false;
  std::vector<online::UserData> userInfo;
  std::vector<online::EventData> eventInfo;

  void Start() override;
  void GetLatestClashData();
  void SortFightersCWL(float waitTime);
  void Clash(const std::string& matchType);

 private:
  eng::Routine Fetch();
  eng::Routine SortLocal(float waitTime);
  void ShowLegends();
};
