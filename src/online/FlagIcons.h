#pragma once
// The grid of every country flag (the sprites under "Flags/"): one copy of the tile template per
// flag, four to a row, the grid growing by one row height with each row it starts.
#include <vector>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace eng {
struct Sprite;
}

class FlagIcons : public eng::Component {
  MMA_COMPONENT(FlagIcons)

  static constexpr float kRowHeight = 204.25f;
  static constexpr int kPerRow = 4;

  std::vector<const eng::Sprite*> allFlags;
  eng::GameObject* flagIcon = nullptr;
  eng::GameObject* flagGrid = nullptr;
  eng::Vec2 startSize{816, 0};

  void Start() override;

  const std::vector<eng::GameObject*>& tiles() const { return tiles_; }

 private:
  eng::Routine PopulateFlags(float waitTime);
  std::vector<eng::GameObject*> tiles_;
};
