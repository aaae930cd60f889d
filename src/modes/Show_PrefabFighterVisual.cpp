#include "modes/Show_PrefabFighterVisual.h"

#include "fighters/FighterAppearance.h"
#include "fighters/FighterStats.h"
#include "platform/SkinnedMeshRenderer.h"

void Show_PrefabFighterVisual::ShowFighter(FighterStats& fighter) {
  ChangeTextures(PlayerMesh, fighter, PlayerGO, appearance::OlderRig());
}

MMA_REGISTER_COMPONENT(Show_PrefabFighterVisual) {
  b.Field("PlayerMesh", &Show_PrefabFighterVisual::PlayerMesh).Field("PlayerGO", &Show_PrefabFighterVisual::PlayerGO);
}
