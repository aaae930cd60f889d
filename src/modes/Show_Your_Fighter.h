#pragma once
// The challenge fighter beside the boost display of the ladder screen: the fighter of the running
// challenge as its template defines it (no saved record, so a customised fighter shows its
// template's looks), the holder scaled by the fighter's height and the model by the screen's
// aspect. Stores the fighter as "Player1". Outside the challenges it shows nothing.
#include <optional>
#include <string>

#include "fighters/FighterStats.h"
#include "platform/Component.h"

namespace eng {
class Image;
class SkinnedMeshRenderer;
}  // namespace eng

class Show_Your_Fighter : public eng::Component {
  MMA_COMPONENT(Show_Your_Fighter)

  eng::GameObject* Player1GO = nullptr;
  eng::Image* Player1WeightClassImage = nullptr;
  eng::Image* Player1FlagImage = nullptr;
  FighterStats* Script_Prefab_Player1 = nullptr;
  eng::GameObject* PreviousPlayer1GO = nullptr;
  eng::GameObject* RecalcBoosts = nullptr;
  eng::Image* Player1_WeightClassImage = nullptr;

  // The holder's height factor: 30 / 182.5, so a fighter of 182.5 cm stands at the holder's width.
  static constexpr float kHeightScale = 0.16438356f;
  static constexpr float kModelScale = 16.875f;

  static eng::Vec3 HolderScale(int heightCm) { return {30, heightCm * kHeightScale, 30}; }
  static float ModelScale(int screenWidth, int screenHeight) {
    return screenHeight > 0 ? kModelScale * static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : kModelScale;
  }

  void Start() override;
  void CheckGameMode(std::string GameModeString);
  void CreatePlayer1(std::string Player_To_Load, eng::GameObject* Player_GO);
  void ChangeTextures(eng::SkinnedMeshRenderer* PlayerMesh, FighterStats& Playerer_Script, eng::GameObject* PlayerGO);

 private:
  // The template's values, detached: they outlive the show, which the boost display reads later.
  std::optional<FighterStats> shown_;
};
