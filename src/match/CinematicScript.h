#pragma once
// Dresses the player's fighter model of the career cinematic ("Cinematics") and locker-room
// ("LockerRoom") scenes from the fighter record: skin and glove textures (in those two scenes only),
// then the hair and beard pieces under the head, tinted with this scene's own hair palette.
#include <optional>
#include <string>
#include <vector>

#include "fighters/FighterStats.h"
#include "platform/Component.h"
#include "platform/Math.h"

namespace mma {

// The cinematic hair palette, indices 0 to 14 (alpha 1); none outside.
std::optional<eng::Color> CinematicHairColor(int index);

class CinematicScript : public eng::Component {
  MMA_COMPONENT(CinematicScript)

  eng::GameObject* player = nullptr;
  std::vector<eng::GameObject*> stageVisitors;
  std::vector<eng::GameObject*> visitorInfo;

  CinematicScript() = default;
  CinematicScript(const CinematicScript& other);

  void Start() override;
  void ColorSwitchFunc();

  // The fighter record name the scene dresses: the career fighter in the career, else "Player1".
  static std::string FighterFile();
  const FighterStats& fighter() const { return currentFighter_; }

 private:
  // Reads the record's looks and numbers into currentFighter_; false when there is no such record.
  bool ReadRecord(const std::string& file);
  void DressSkinAndGloves();
  // Shows the head's child of that name and tints its first material.
  void ShowHeadPiece(const std::string& pieceName);

  FighterStats currentFighter_;
};

}  // namespace mma
