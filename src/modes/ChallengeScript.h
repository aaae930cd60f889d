#pragma once
// The ladder and bracket screen (scenes "Ch_Tree" and "Tournament_Tree"). A challenge is a ladder of
// seven stages from the weakest opponent to the strongest; a tournament is an eight-fighter
// bracket whose other matches are decided by comparing stat sums, never fought. Everything is
// rebuilt from the save entries at each opening and class switch; the results board moves the
// stage on, never this screen. A stage button starts the fight 2.5 s later by storing the opponent
// and the selected stage and loading the pre-fight scene.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "fighters/FighterStats.h"
#include "platform/Component.h"

namespace eng {
class Image;
struct Sprite;
class Template;
class Text;
}  // namespace eng

class ChallengeScript : public eng::Component {
  MMA_COMPONENT(ChallengeScript)

  eng::Image* tournamentBG = nullptr;
  const eng::Sprite* playOffBGSprite = nullptr;
  eng::GameObject* starsButton = nullptr;
  eng::GameObject* legendsButton = nullptr;
  eng::GameObject* rumbleButton = nullptr;
  const FighterStats* YourFighter = nullptr;
  int YourStageInt = 0;
  std::vector<eng::GameObject*> Stars_List;
  std::vector<eng::GameObject*> Challenge_Btns_List;
  std::vector<eng::Text*> Tournament_Stage1_Names;
  std::vector<eng::Text*> Tournament_Stage2_Names;
  std::vector<eng::Text*> Tournament_Stage3_Names;
  std::vector<const FighterStats*> Tournament_Stage1_List;
  std::vector<const FighterStats*> Tournament_Stage2_List;
  std::vector<const FighterStats*> Tournament_Stage3_List;
  std::vector<const eng::Template*> Challange_Fighters_LW;
  std::vector<const eng::Template*> Challange_Fighters_MW;
  std::vector<const eng::Template*> Challange_Fighters_HW;
  std::vector<const eng::Template*> Challange_Fighters_Rumble;
  const eng::Template* DummyFighter_LW = nullptr;
  const eng::Template* DummyFighter_MW = nullptr;
  const eng::Template* DummyFighter_HW = nullptr;
  const eng::Template* DummyFighter_Rumble = nullptr;
  std::vector<eng::Image*> ChallengeImages;
  std::vector<const FighterStats*> ChallengeSorted_List;
  eng::GameObject* LoadLevelGO = nullptr;
  std::vector<const FighterStats*> sortedPlayOffFighters;

  static constexpr float kStartDelay = 2.5f;

  void Start() override;

  // Draws the ladder or bracket of the mode; a mode it does not handle draws nothing.
  void CheckGameMode(std::string mode);
  // Tab buttons: another class of the same kind, or its fighter choice when none is entered.
  void ChangeGameMode(std::string mode);
  // Stage buttons, each with its own index.
  void StartChallenge(int stage);
  // Abandons the running challenge or tournament: its fighter entry and stage entry go.
  void Reset_Challenge();

  // The ladder order: ascending truncated total strength; equal totals keep their list order.
  static std::vector<const FighterStats*> SortFunction(const std::vector<const FighterStats*>& fighters);
  // A simulated bracket match: the first wins only with a strictly greater (unrounded) total.
  static const FighterStats* ClacWhoWin(const FighterStats* first, const FighterStats* second);

  // Builds the three rounds from the player and seven seeded opponents o0..o6 (the player meets o0,
  // then the winner of o1-o2, then the winner of the other half), with its names and buttons.
  void DrawBracket(const std::vector<const FighterStats*>& seeded);
  void CalcNames();
  void ResetBtns();
  void ResetIcons();

 private:
  eng::Routine StartDelay(int stage);
  void DrawLadder(const std::string& mode);
  void DrawTournament(const std::string& mode);
  // The league play-offs: the bracket seeded from the league's first eight, the player first.
  void DrawPlayOffs();
  void WhitenIcon(int tab);
  // The detached stats of a fighter template, kept for as long as the screen; nullptr when absent.
  const FighterStats* StatsOf(const eng::Template* tpl);
  const FighterStats* StatsOf(const std::string& templateName);
  // The template named by the mode's fighter entry; nullptr when none is entered.
  const FighterStats* EnteredFighter(const std::string& mode);
  std::vector<const eng::Template*>* LadderOf(const std::string& mode);
  const eng::Template* SubstituteOf(const std::string& mode) const;
  void Load(const std::string& scene);

  std::deque<FighterStats> loaded_;
  std::vector<std::pair<const eng::Template*, const FighterStats*>> byTemplate_;
};
