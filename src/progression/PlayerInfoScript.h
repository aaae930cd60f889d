#pragma once
// The customisation screen's identity panel: the shown name and surname of the edited fighter
// (at most ten characters each, written when an edit ends) and its country, stepped through the
// flags and written at once. Shows the first-visit hint once.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace eng

class PlayerInfoScript : public eng::Component {
  MMA_COMPONENT(PlayerInfoScript)

  static constexpr int kNameLimit = 10;  // characters, not bytes

  bool MultiplayerBool = false;
  std::string Fighter_File_Name;
  eng::Text* PlayerNameText = nullptr;
  eng::Text* Country_Text = nullptr;
  eng::Text* PlaceHolderName = nullptr;
  eng::Text* PlcaeHolderSurname = nullptr;
  eng::InputField* _PlayerName = nullptr;
  std::string PlayerName;
  eng::InputField* _PlayerSurName = nullptr;
  std::string PlayerSurName;
  std::vector<std::string> Country_List;
  std::vector<std::string> flagObjects;  // the flag sprites of "Flags", by name
  eng::GameObject* ActivateBorderGO = nullptr;
  int SwapCountryInt = 0;
  eng::Text* Country_Text_Border = nullptr;
  eng::Image* Country_Image_Border = nullptr;

  void Start() override;

  void RefreshAll();
  void PlayerNameFunc();
  void PlayerSurNameFunc();
  void SavePlayerName();
  void SavePlayerSurname();
  void Country_Left_Swipe();
  void Country_Right_Swipe();

 private:
  void StepCountry(int step);
};
