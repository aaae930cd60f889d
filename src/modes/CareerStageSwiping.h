#pragma once
// The career ladder of the career scene: 150 stages per career fighter, shown as 30 pages of five
// stage buttons. Generates the ladder once per fighter (one opponent per stage, stored in the
// fighter's career file), shows the page of the current stage, pages through it, starts the fight
// of a chosen stage and hands out the reward box that every completed page earns. A waiting box
// locks every stage button until it is opened.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace eng {
class Template;
class Text;
struct Sprite;
}  // namespace eng
class Unboxing;

// A fighter of the generation's pools: its template and the numbers the generation reads.
struct CareerPoolFighter {
  const eng::Template* tpl = nullptr;
  std::string Name;
  int total = 0;  // the five stats' float sum, truncated
};

class CareerStageSwiping : public eng::Component {
  MMA_COMPONENT(CareerStageSwiping)

  bool LightWeightBool = false;
  bool MiddleWeightBool = false;
  bool HeavyWeightBool = false;
  eng::Text* CareerStage_Text = nullptr;
  std::vector<eng::GameObject*> Career_Classes;
  std::vector<eng::GameObject*> ALL_Stage_Btns_LightWeight;
  std::vector<eng::GameObject*> Stars_List;
  std::vector<CareerPoolFighter> ALL_Fighters;
  std::vector<CareerPoolFighter> ALL_Generic_Fighters;
  std::vector<CareerPoolFighter> All_Real_Guys;
  std::vector<CareerPoolFighter> All_Real_Guys_Sorted;
  std::vector<CareerPoolFighter> All_Legendary_Guys;
  std::vector<CareerPoolFighter> All_Legendary_Guys_Sorted;
  std::vector<CareerPoolFighter> Complete_LightWeightCareer;
  int CurrentStageCounter = 0;
  int TotalPages = 30;
  int MaxStages = 0;
  int PageCounter_Index = 0;
  int CurrentBtnInt = 0;
  int My_Current_Page = 0;
  // Template names under "Fighters/".
  std::string DummyFighter_LW = "Dummy_LW";
  std::string DummyFighter_MW = "Dummy_MW";
  std::string DummyFighter_HW = "Dummy_HW";
  int AddCounter = 0;
  int PreInt_RealGuys = 0;
  int Add_Real_Guys = 0;
  std::string END_Career_Fight_LW = "END_Career_Fight_LW";
  eng::GameObject* LoadingScreenGO = nullptr;
  int AvaibleBoxes = 0;
  eng::GameObject* BoxGO = nullptr;
  const eng::Sprite* BoxImage = nullptr;
  const eng::Sprite* BrokenBoxImage = nullptr;
  const eng::Sprite* BoxImage_GOLD = nullptr;
  const eng::Sprite* BrokenBoxImage_GOLD = nullptr;
  eng::GameObject* BlockingLayer = nullptr;
  Unboxing* unboxing_script = nullptr;
  int LoadMaxStages = 0;
  eng::GameObject* SwipeLeft_GO = nullptr;
  eng::GameObject* SwipeRight_GO = nullptr;

  static constexpr int kStagesPerPage = 5;
  static constexpr int kPages = 30;

  void Start() override;

  void Load_On_Start();
  void First_Time_Career(std::string fighter);
  void RefreshCareer();
  void ExpandCareer(const std::string& fighter, int missing, int oldLength);
  void StartFight(int button);
  void SimulateFight();
  void SwipeStageLeft();
  void SwipeStageRight();
  void PressOnBox();
  void CheckCurrentStage();
  void ActivateCurrentBtn();
  void Calc_If_Box();
  void Calc_Classes();
  // Sort the pool into the sorted real or legendary pool, ascending by truncated total; equal
  // totals keep pool order. The pool ends empty.
  void SortFunction(std::vector<CareerPoolFighter>& pool);
  void SortFunctionLegendary(std::vector<CareerPoolFighter>& pool);
  void RandomizeGenerics();

  // Steps 7 to 9 of the generation over the pools as they stand: the ladder into
  // Complete_LightWeightCareer, every startable stage filled.
  void BuildLadder();

  // The career file entries of a fighter.
  static std::string StageEntry(const std::string& fighter);
  static std::string OpponentEntry(const std::string& fighter, int stage);
  static std::string MaxStagesEntry(const std::string& fighter);
  static std::string BoxEntry(const std::string& fighter);
  static std::string GoldBoxKey(const std::string& fighter) { return "BrokenBox_26" + fighter; }
  // "Current_Career_Fighter", "My_LW_Fighter" when empty.
  static std::string CareerFighter();

 private:
  std::string Fighter() const { return fighter_; }
  void ReadStage();
  void SaveLadder();
  void ShowArrow(eng::GameObject* arrow, bool on);
  void ShowLabel(int number);
  void LockButton(int i);
  void OpenButton(int i, bool animated, bool star);
  void SetBox(const eng::Sprite* picture, bool open);
  void FillMissingStages(const std::vector<CareerPoolFighter>& source);
  eng::Routine OpenBox();

  std::string fighter_;
};
