#pragma once
// The moves screen: the owned lightweights and middleweights (or, in the game mode "Multiplayer",
// the online fighter alone), their fighting styles and the stand-up moves of the current style.
// A fighter made by the player has a style choice: styles are owned through the file
// "ALL_MY_COACHES" (online "ALL_MY_COACHES_Multiplayer") + name or by AvaibleOnStart, a locked one
// is hired for silver and becomes the saved style at once. Other fighters show their own special
// moves. A move button plays the move on the preview and shows its figures; the upgrade button
// raises its level ("ALL_MY_MOVES" + name, tag = move Name, missing = 1) for level x 20 gold, up
// to 10. A stored level of 0 counts as 1 everywhere.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Image;
class Template;
class Text;
struct Sprite;
}  // namespace eng
class FighterStats;
class Fighting_Styles;
class Moves;

namespace move_levels {

inline constexpr int kMaxLevel = 10;
// The level shown and charged: the stored one, or 1 when none or 0 is stored.
int Level(const std::string& fighterName, const std::string& moveName);
void Save(const std::string& fighterName, const std::string& moveName, int level);
// The damage preview: base x (P / 2000 + 0.1 + S x (P / 2000 x 0.5) / 2000) x (L / 6.666 + 1).
float DamagePreview(float baseDamage, float power, float speed, int level);
bool IsClinch(const std::string& moveName);

}  // namespace move_levels

// The figures of one move at one level, as the screen shows them.
struct MoveFigures {
  float damageBarMax = 0, damageBar = 0;
  float staminaBarMax = 0, staminaBar = 0;
  float knockoutBarMax = 0, knockoutBar = 0;
  float staminaCost = 0, knockoutPotential = 0;
};
// B = base x 3 for a combo; bars B / MD, E / MS, K / MK with their level parts; the knock-out
// figure is scaled by MK like its bars.
MoveFigures FiguresOf(const Moves& move, int level, float maxDamage, float maxStamina, float maxKnockout);

class Moves_Custom : public eng::Component {
  MMA_COMPONENT(Moves_Custom)

  bool Multiplayerbool = false;
  bool MY_OwnFighters_Bool = false;
  bool GroundBool = false;
  bool Do_Not_Perform_The_Move = false;
  FighterStats* Script_Prefab_Player1 = nullptr;
  std::vector<eng::GameObject*> AllAvaibleFighters;
  std::vector<eng::GameObject*> Light_Weight_list;
  std::vector<eng::GameObject*> Middle_Weight_list;
  std::vector<eng::GameObject*> Heavy_Weight_list;
  int Player1Counter = 0;
  int WeightClass_Counter = 0;
  int Career_Fist_Time_Int = 0;
  std::vector<eng::GameObject*> AllStyles;
  std::vector<const eng::Sprite*> ALL_Styles_Images;
  int StyleCounterInt = 0;
  std::vector<const eng::Template*> All_Moves;
  std::vector<const eng::Sprite*> All_Move_Images;
  std::vector<int> All_Moves_Level_int;
  std::vector<const eng::Template*> All_CustomStyles;
  int CounterInt = 0;
  std::vector<eng::Image*> All_StandUp_Btns;
  std::vector<eng::Text*> All_Moves_LevelText;
  std::vector<eng::GameObject*> AllBtns_Sequences;
  int Selected_StandupBtn = 0;
  int load_Level_Move_Int = 1;
  float Max_Base_Damage = 1;
  float Max_Base_StaminaCost = 1;
  float Max_KnockoutValueF = 1;
  eng::GameObject* Player1GO = nullptr;
  eng::GameObject* PreviousPlayer1GO = nullptr;

  eng::Text* Player1Name = nullptr;
  eng::Text* Player1SurName = nullptr;
  eng::Text* Player1Country = nullptr;
  eng::Text* Player1Style = nullptr;
  eng::Image* Player1FlagImage = nullptr;
  eng::Image* Player1WeightClassImage = nullptr;
  std::vector<eng::Image*> Weight_Clasees_image;
  eng::Text* Fighting_Style_Text = nullptr;
  eng::Text* Move_Name_Text = nullptr;
  eng::Text* Base_Damage_Text = nullptr;
  eng::Text* Combo_Mark_Text = nullptr;  // "x3" beside the damage of a combo move
  eng::Text* StaminaCostText = nullptr;
  eng::Text* KnockoutPotentialText = nullptr;
  eng::Text* GoldPrice_Move = nullptr;
  eng::Image* DamageBar = nullptr;
  eng::Image* DamageBarMax = nullptr;
  eng::Image* StaminaBar = nullptr;
  eng::Image* StaminaBarMax = nullptr;
  eng::Image* KnockoutBar = nullptr;
  eng::Image* KnockoutBarMax = nullptr;
  eng::GameObject* UpgradeBtnGO = nullptr;
  eng::GameObject* Max_Upgrade_GO = nullptr;
  eng::GameObject* Clinch_Btn_GO = nullptr;
  eng::GameObject* ShowUnlockBorderGO = nullptr;
  eng::GameObject* Bloacked_BorderGO = nullptr;
  eng::GameObject* GOld_Price_GeneralGO = nullptr;
  eng::Text* GoldPriceText = nullptr;
  eng::GameObject* Hired_Sequence = nullptr;
  eng::GameObject* HiredBtnGO = nullptr;
  eng::GameObject* movesSEQ = nullptr;
  eng::GameObject* SwipePlayerBtnL = nullptr;
  eng::GameObject* SwipePlayerBtnR = nullptr;
  eng::GameObject* Swipe_StyleBtnL = nullptr;
  eng::GameObject* Swipe_StyleBtnR = nullptr;
  eng::GameObject* GroundBtnGO = nullptr;
  eng::GameObject* StandupBtnGO = nullptr;
  eng::GameObject* GroundMovesGO = nullptr;
  eng::GameObject* StandupMovesGO = nullptr;
  eng::GameObject* GlobalGold_GO = nullptr;
  eng::GameObject* GlobalSilverGo = nullptr;
  eng::GameObject* BeepSoundGO = nullptr;

  void Start() override;
  void Player1SwipeL();
  void Player1SwipeR();
  void SwipeStyleL() { SwipeStyle(-1); }
  void SwipeStyleR() { SwipeStyle(+1); }
  void Buy_New_Style();
  void Move_StandUp_Btn_Pressed(int ButtonInt);
  void UpgradeMove();
  void ActivateGround();
  void ActivateStandup();
  void ChangeWeightClass(int Weight_C_Counter);
  void CreatePlayer1(eng::GameObject* fighter, eng::GameObject* holder);
  void Show_Custom_Fighter_Btns();

  // The style ownership file of the shown fighter (without ".txt"): "ALL_MY_COACHES[_Multiplayer]" + name.
  std::string StyleFile(const std::string& fighterName) const;
  // The move behind a button: the current style's stand-up entry, or the own move list's.
  const eng::Template* MoveAt(int button) const;

 private:
  void SwipeStyle(int step);
  void SelectQuietly();
  void RefreshOwnership();
  void RefillLevels();
  void ShowFigures(const Moves& move, int level);
  void ShowUpgrade(bool belowMax);
  Fighting_Styles* StyleAt(int index) const;
  void SetLevelText(int button, const std::string& text);
  void SetButtonPicture(int button, const std::string& moveTemplateName);
  eng::Routine MovesSequence(float waitTime);
  eng::Routine Stop_Animation();
};
