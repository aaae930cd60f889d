#pragma once
// The fighter appearance builder: dresses a fighter model from a FighterStats. On the model's
// skinned "Mesh": skin, normal and specular maps on the first material, eyes on the second, gloves
// on the third, the body blend shapes (2 Fat, 3 Muscle, 5 Afro, 6 Chinese); under the head bone the
// named hair and beard shown and tinted, the other parts removed; the shorts dressed or removed.
//
// The fight dresses both fighters with the in-fight form. Every menu screen with a fighter preview
// dresses with its own variant of it; the variants below name how each one differs.
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace eng {
class GameObject;
class SkinnedMeshRenderer;
}  // namespace eng
class FighterStats;

enum class BodyShapes {
  Full,      // 2 Fat, 3 Muscle, 5 Afro, 6 Chinese
  BodyOnly,  // 2 Fat, 3 Muscle
  None,
};

enum class ShortsStep {
  None,             // the shorts are left as the model has them
  InFight,          // removed without shorts, else "Shorts/" texture and the shorts' body shapes
  ClothesOrRemove,  // "Clothes/" texture; without shorts removed unless the name is empty or the mesh "BasePants"
};

struct AppearanceVariant {
  const char* skinProperty = "_BaseMap";
  bool skinByName = false;  // the skin texture named after the fighter's Name instead of Skin_Name
  const char* normalProperty = "_BumpMap";
  const char* specularProperty = "_SpecGlossMap";
  const char* tattooProperty = nullptr;  // a tattoo overlay from "Tattoos/" on the first material
  int eyesMaterial = 1;                  // -1: the eyes stay as the model has them
  int glovesMaterial = 2;
  const char* headBone = "mixamorig:Head";
  BodyShapes bodyShapes = BodyShapes::Full;
  bool bodyShapesNeedTattoo = false;     // body shapes only for a fighter with a tattoo name
  bool separateHairBeardPasses = false;  // hair over all head parts first, then the beard
  bool removeOtherHeadParts = true;      // every head part but hair, beard and "NotDestroy"
  // Beards named here take only shape 1 = Fat; other beards take 1 = Afro and 2 = Fat unless
  // otherBeardsShaped is off.
  std::vector<std::string> fatOnlyBeards{"Beard 2"};
  bool otherBeardsShaped = true;
  ShortsStep shorts = ShortsStep::InFight;
};

namespace appearance {

// The fight's own form.
const AppearanceVariant& InFight();
// The menu previews: the representative copy (selection, league, career ladder, store, online
// fighter view) and the copies that differ further.
const AppearanceVariant& Preview();
const AppearanceVariant& ClubFighters();     // body shapes only with a tattoo name
const AppearanceVariant& AbilityScreen();    // body shapes only with a tattoo, "Beard Wood"
const AppearanceVariant& CareerScreen();     // the same as the ability screen
const AppearanceVariant& ChallengeScreen();  // "Beard Wood"
const AppearanceVariant& CreateCharacter();  // "Beard Wood", body shapes 2 and 3 only
const AppearanceVariant& MovesScreen();      // "Beard Wood", 2 and 3 only, only with a tattoo
const AppearanceVariant& ShowYourFighter();  // skin by the fighter's name, no body shapes, "Clothes/" shorts
const AppearanceVariant& OlderRig();         // "Bip001 Head" rig with its own material layout

// The fifteen hair colours a fighter's "ColorSwitchInt" picks; none outside 0 to 14.
std::optional<eng::Color> HairPaletteColor(int index);

}  // namespace appearance

// Dresses the model: PlayerMesh is its skinned part "Mesh", PlayerGO its root. Missing parts,
// materials or textures leave that part of the look as the model has it. Head parts and shorts
// that the look removes go at the end of the frame.
void ChangeTextures(eng::SkinnedMeshRenderer* PlayerMesh, FighterStats& Playerer_Script, eng::GameObject* PlayerGO,
                    const AppearanceVariant& variant = appearance::InFight());

// The preview caller: spawns "PrefabMeshes/" + Prefab_MeshName at the anchor, dresses its "Mesh"
// with the variant, gives its animator the controller (the screens use "SelectionAnimP1") and puts
// it under the anchor at scale 1. nullptr when the model is missing or its name is refused.
eng::GameObject* SpawnPreviewModel(FighterStats& fighter, eng::GameObject* anchor, const AppearanceVariant& variant,
                                   const char* controller = "SelectionAnimP1");
