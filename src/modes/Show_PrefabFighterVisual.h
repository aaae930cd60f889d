#pragma once
// Dresses a display model of the older rig (head bone "Bip001 Head") with a fighter's look.
#include "platform/Component.h"

namespace eng {
class SkinnedMeshRenderer;
}
class FighterStats;

class Show_PrefabFighterVisual : public eng::Component {
  MMA_COMPONENT(Show_PrefabFighterVisual)
  eng::SkinnedMeshRenderer* PlayerMesh = nullptr;
  eng::GameObject* PlayerGO = nullptr;
  void ShowFighter(FighterStats& fighter);
};
