#pragma once
// The online opponent generator of the search screen "MultiPlayerSelection". After the search
// delay it asks the game server for a registered player's name (one look after the wait; a name
// list of the scene otherwise), draws the opponent's looks and style with the seeded random source,
// writes it as the fighter record "MultiplayerOpponent", fills and opens the versus screen, and
// spends one point of fight energy.
//
// The server's name is shown as plain text and must pass the account name rule; anything else
// gives way to the fallback list. The upload of the player's online fighter is off: its address is
// empty in this system.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {
class Template;
}
class FakeMultiplayer;

class UploadDBMultiplayer : public eng::Component {
  MMA_COMPONENT(UploadDBMultiplayer)

  FakeMultiplayer* FM = nullptr;
  std::vector<const eng::Template*> allSkins;
  std::vector<const eng::Template*> allHairs;
  std::vector<const eng::Template*> allBeards;
  std::vector<const eng::Template*> allEQ;
  std::vector<eng::GameObject*> allStyles;  // only its length counts
  std::vector<const eng::Template*> allNormals;
  std::vector<std::string> randomEyes;
  std::vector<std::string> randomNames;
  std::vector<eng::Color> allColors;
  std::vector<std::string> allCountries;  // the flag names, country codes
  eng::GameObject* SearchingPanelGO = nullptr;
  eng::GameObject* ActivateMultiplayerGO = nullptr;  // the versus screen
  bool SearchingBool = false;
  eng::GameObject* FightBtnGO = nullptr;
  eng::GameObject* CreateNewPlayerGO = nullptr;
  std::string selectedOpponentName;
  std::string selectedOpponentCountry;
  const eng::Template* selectedOpponentHair = nullptr;
  const eng::Template* selectedOpponentBeard = nullptr;
  const eng::Template* selectedOpponentSkins = nullptr;
  const eng::Template* selectedOpponentEQ = nullptr;
  const eng::Template* selectedNormals = nullptr;
  eng::Color selectedOpponentColor;
  std::vector<std::string> randomUser;  // the names of the last reply

  static constexpr int kHairColors = 14;

  void Start() override;

  eng::Routine CreateOpponent(float wait);
  void Save_Custom_SaveFile_Multiplayer(const std::string& fighter, const std::string& fileName);
  // The online fighter's upload; off in this system.
  void Sync_With_Server();

  // The style name of a style number; an unknown number is "STANDARD".
  static const char* StyleName(int style);
  // A server name as the versus screen may show it; empty when it fails the account name rule or
  // holds nothing but digits.
  static std::string ShowableName(const std::string& name);
};
