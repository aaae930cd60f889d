#pragma once
// The player's move set, built once when the fight scene opens: fight copies of every move
// template, the fighter's special punches and combos behind the two special buttons (ids and button
// images), takedown and submission codes with their damages, and the damage list of every attack id.
// Sits on the fight scene's "Controller" object.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Sprite.h"

class FighterStats;
class Moves;

namespace eng {
class Template;
}

namespace mma {

class HealthScript;
class InputScript;
class Tackle;

// The damage multiplier of a fighter's own strikes: p = Power / 2000, then
// (p + 0.1 + Speed × p × 0.5 / 2000) × 1.41 offline, (p + 0.06 + Speed × p × 0.5 / 2000) × 9.4 online.
float PlayerDamageMultiplier(float power, float speed, bool online);
// A saved move level's factor: level / 6.666 + 1.
float MoveLevelFactor(int level);
// The default factor of a template fighter's moves without a saved level: 1 + stat total / 7000.
float StatLevelFactor(const FighterStats& fighter);
// The stored level of a move, from "ALL_MY_MOVES" + fighter name + ".txt?tag=" + move name; none
// when the fighter never bought a level of it.
bool StoredMoveLevel(const std::string& fighterName, const std::string& moveName, int& level);
// The 300 base entries of a damage list: ids 0 to 12 −50 × multiplier, 13 to 299 −50.
inline constexpr int kDamageListSize = 300;
void AppendBaseDamageList(std::vector<float>& list, float multiplier);

class Load_Moves : public eng::Component {
  MMA_COMPONENT(Load_Moves)

  eng::GameObject* CornerMiniGame_GO = nullptr;
  std::vector<eng::GameObject*> All_Moves;
  std::vector<eng::GameObject*> All_Moves_Ground;
  std::vector<const eng::Sprite*> All_Move_Images;
  std::vector<eng::GameObject*> MY_Punches;
  std::vector<eng::GameObject*> My_Kicks;
  std::vector<eng::GameObject*> My_TakeDowns;
  std::vector<eng::GameObject*> My_Submissions;
  std::vector<eng::GameObject*> My_GroundPunches;
  std::vector<eng::GameObject*> My_Clinch;
  InputScript* Player1InputScript = nullptr;
  Tackle* Player1TackleScript = nullptr;
  HealthScript* player2HelathScript = nullptr;
  HealthScript* player1HealthScript = nullptr;
  float DamageMultiplicator = 0;

  // A player-made fighter: stand-up specials from its style, saved levels with the default 1.
  void Load_MY_Fighter(FighterStats* Fighter_Script, eng::GameObject* Player1, eng::GameObject* Player2, bool AIBOOL);
  // A template fighter: specials from its slots, saved levels with the stat factor as default.
  void Load_CustomFighter(FighterStats* Fighter_Script, eng::GameObject* Player1, eng::GameObject* Player2,
                          bool AIBOOL);
  void SetPlayerDamage(FighterStats* Fighter_Script);
  std::vector<eng::GameObject*>& Fisher_Yates_CardDeck_Shuffle(std::vector<eng::GameObject*>& aList);

 private:
  enum class Path { MyFighter, Template };
  void Build(FighterStats& fighter, eng::GameObject* player1, eng::GameObject* player2, bool aiSide, Path path);
  void BindFighters(eng::GameObject* player1, eng::GameObject* player2);
  void ClearLists();
  // A fight copy of a move template, named as the template (no "(Clone)"), under this object.
  eng::GameObject* CopyMove(const eng::Template& tpl);
  eng::GameObject* CopyMove(const std::string& path);
  void GroundMoves(const std::vector<std::string>& groundList, const FighterStats& fighter, bool aiSide,
                   float defaultFactor, bool groundStrikesUseLevels);
  void SubmissionPass(const std::vector<std::string>& groundList, const char* name, int code,
                      const FighterStats& fighter, bool aiSide, float defaultFactor);
  void SpecialPass(const std::vector<eng::GameObject*>& moves, std::vector<int>& ids,
                   std::vector<const eng::Sprite*>* images, bool alreadyMultiplied);
  void TakedownCodes(bool aiSide);
  float LevelFactor(const FighterStats& fighter, const Moves& move, float defaultFactor) const;
};

}  // namespace mma
