#pragma once
// The fighter store: the fighters not owned yet whose templates are flagged Avaible_Store, one at a
// time with looks, country, style, weight class, special abilities, gold price and the totals it
// starts with (one tenth of its template) and can be trained to. A buy needs more gold than the
// price; it registers the fighter, writes its record at one tenth of the template's stats, makes it
// the career fighter and "Player1", pays through the gold counter and marks "_ChangedData".
// With nothing for sale the store stands empty and its buy button does nothing.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Image;
class Template;
class Text;
}  // namespace eng
class FighterStats;

class Store_Fighter : public eng::Component {
  MMA_COMPONENT(Store_Fighter)

  std::vector<const eng::Template*> AllFighters;
  std::vector<const eng::Template*> AllAvaibleFighters;
  int Player1Counter = 0;
  eng::GameObject* PreviousPlayer1GO = nullptr;

  eng::GameObject* Player1GO = nullptr;
  eng::Image* Player1WeightClassImage = nullptr;
  eng::Text* PlayerName_Text = nullptr;
  eng::Text* Country_Text = nullptr;
  eng::Text* FightingStyle_Text = nullptr;
  eng::Text* StartPrice_Text = nullptr;
  eng::Text* TotalStartStrength = nullptr;
  eng::Text* TotalEndStrength = nullptr;
  eng::GameObject* GlobalGold_GO = nullptr;
  eng::GameObject* BeepSound = nullptr;

  void Start() override;
  void SwipeLeft();
  void SwipeRight();
  void BuyFighter();
  void CreatePlayer1(const std::string& name, eng::GameObject* anchor);
  // The record of a bought (or unlocked) fighter: every record tag from the template, stats / 10.
  static void Save_Custom_SaveFile(FighterStats& tpl, const std::string& fileName);

  // The name of the fighter shown; "" with nothing for sale.
  std::string ShownName() const;

 private:
  void ShowAt(int index);
  void ShowEmpty();
};
