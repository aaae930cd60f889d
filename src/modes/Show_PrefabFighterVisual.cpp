/*
 * Dresses an existing fighter model from a FighterStats: ChangeTextures handles the body first,
 * then the child named "Shorts" is removed, textured or left alone according to the fighter's mesh
 * name, PantsBool and the renderer found.
 */
#include "modes/Show_PrefabFighterVisual.h"

#include <string>

#include "fighters/FighterAppearance.h"
#include "fighters/FighterStats.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Texture.h"
#include "platform/World.h"

namespace {

// Changes only the first material; an unknown texture name leaves the current texture in place.
void SetFirstMainTexture(eng::Renderer& renderer, const std::string& texture) {
  const auto& materials = renderer.materials();
  if (materials.empty() || !materials[0]) return;
  if (const eng::Texture* t = eng::Textures::Find(texture)) materials[0]->SetMainTexture(t);
}

}  // namespace

void Show_PrefabFighterVisual::ShowFighter(FighterStats& fighter) {
  ChangeTextures(PlayerMesh, fighter, PlayerGO, appearance::OlderRig());
  // The older rig dresses its shorts its own way: a skinned pair takes a shorts texture and the
  // body's shapes, a plain one a clothes texture.
  const bool bodyMesh = fighter.Prefab_MeshName == "Base" || fighter.Prefab_MeshName == "BasePants";
  // An empty mesh name still gets its shorts handled but no blend shapes, while any other name
  // outside the two body meshes stops here.
  if (!PlayerGO || (!bodyMesh && !fighter.Prefab_MeshName.empty())) return;
  eng::GameObject* shorts = eng::FindDeepChild(*PlayerGO, "Shorts");
  if (!shorts) return;
  // A fighter in pants loses the shorts object altogether, so no texture is looked up for it.
  if (fighter.PantsBool) {
    PlayerGO->world().Destroy(shorts);
    return;
  }
  eng::Log::Info("YEH");
  if (auto* skinned = shorts->GetComponent<eng::SkinnedMeshRenderer>()) {
    SetFirstMainTexture(*skinned, "Shorts/" + fighter.Shorts_Name);
    if (bodyMesh) {
      // Shape 0 takes Fat and shape 1 takes Muscle, so the shorts mesh must keep its shapes in
      // that order.
      skinned->SetBlendShapeWeight(0, fighter.Fat);
      skinned->SetBlendShapeWeight(1, fighter.Muscle);
    }
  } else if (auto* plain = shorts->GetComponent<eng::MeshRenderer>()) {
    SetFirstMainTexture(*plain, "Clothes/" + fighter.Shorts_Name);
  }
}

MMA_REGISTER_COMPONENT(Show_PrefabFighterVisual) {
  b.Field("PlayerMesh", &Show_PrefabFighterVisual::PlayerMesh).Field("PlayerGO", &Show_PrefabFighterVisual::PlayerGO);
}
