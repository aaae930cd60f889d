/*
 * Dresses a fighter model from its FighterStats, with an AppearanceVariant deciding which steps
 * run and which material slots and shader properties they use. SpawnPreviewModel creates the model
 * at an anchor and hands its mesh to ChangeTextures, which sets the body textures and blend
 * shapes, then the gloves, and passes the whole model to DressHead and DressShorts. The variants
 * are built once on first use and shared by reference, so a new look needs its own variant. Names
 * that match no texture leave the material as it was.
 */
#include "fighters/FighterAppearance.h"

#include <algorithm>
#include <array>

#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Texture.h"
#include "platform/World.h"

namespace appearance {

// Scales 0 to 255 channels to 0 to 1, so index 5 gives about 0.161, 0.110, 0.071 with full alpha.
// An index below 0 or above 14 gives no colour, leaving the fallback to the caller.
std::optional<eng::Color> HairPaletteColor(int index) {
  static constexpr std::array<std::array<int, 3>, 15> kPalette = {{{255, 233, 169},
                                                                   {255, 233, 169},
                                                                   {154, 129, 88},
                                                                   {167, 133, 106},
                                                                   {129, 101, 79},
                                                                   {41, 28, 18},
                                                                   {13, 13, 13},
                                                                   {181, 82, 57},
                                                                   {141, 74, 67},
                                                                   {150, 25, 25},
                                                                   {165, 107, 70},
                                                                   {183, 166, 158},
                                                                   {161, 38, 178},
                                                                   {35, 35, 197},
                                                                   {69, 176, 69}}};
  if (index < 0 || index >= static_cast<int>(kPalette.size())) return std::nullopt;
  const auto& c = kPalette[static_cast<size_t>(index)];
  return eng::Color{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f};
}

namespace {
// The base that the variants other than InFight copy and adjust, so a change here reaches all of
// them. It leaves the shorts and any unmatched head parts as the model has them.
AppearanceVariant MakePreview() {
  AppearanceVariant v;
  v.specularProperty = "_Spec";
  v.separateHairBeardPasses = true;
  v.removeOtherHeadParts = false;
  v.shorts = ShortsStep::None;
  return v;
}
}  // namespace

// Uses the member defaults of AppearanceVariant unchanged; altering a default there alters the
// fight's look, and also any preview setting that MakePreview does not override.
const AppearanceVariant& InFight() {
  static const AppearanceVariant v;
  return v;
}

const AppearanceVariant& Preview() {
  static const AppearanceVariant v = MakePreview();
  return v;
}

const AppearanceVariant& ClubFighters() {
  static const AppearanceVariant v = [] {
    AppearanceVariant p = MakePreview();
    p.bodyShapesNeedTattoo = true;
    return p;
  }();
  return v;
}

const AppearanceVariant& AbilityScreen() {
  static const AppearanceVariant v = [] {
    AppearanceVariant p = MakePreview();
    p.bodyShapesNeedTattoo = true;
    p.fatOnlyBeards = {"Beard Wood"};
    return p;
  }();
  return v;
}

const AppearanceVariant& CareerScreen() { return AbilityScreen(); }

const AppearanceVariant& ChallengeScreen() {
  static const AppearanceVariant v = [] {
    AppearanceVariant p = MakePreview();
    p.fatOnlyBeards = {"Beard Wood"};
    return p;
  }();
  return v;
}

// BodyOnly sets the Fat and Muscle shapes but skips shapes 5 and 6, which take Afrof and Chinesef.
const AppearanceVariant& CreateCharacter() {
  static const AppearanceVariant v = [] {
    AppearanceVariant p = MakePreview();
    p.fatOnlyBeards = {"Beard Wood"};
    p.bodyShapes = BodyShapes::BodyOnly;
    return p;
  }();
  return v;
}

const AppearanceVariant& MovesScreen() {
  static const AppearanceVariant v = [] {
    AppearanceVariant p = MakePreview();
    p.fatOnlyBeards = {"Beard Wood"};
    p.bodyShapes = BodyShapes::BodyOnly;
    p.bodyShapesNeedTattoo = true;
    return p;
  }();
  return v;
}

// The skin is looked up by the fighter's Name instead of Skin_Name, and the shorts texture comes
// from "Clothes/" rather than "Shorts/".
const AppearanceVariant& ShowYourFighter() {
  static const AppearanceVariant v = [] {
    AppearanceVariant p = MakePreview();
    p.skinByName = true;
    p.bodyShapes = BodyShapes::None;
    p.shorts = ShortsStep::ClothesOrRemove;
    return p;
  }();
  return v;
}

// This rig differs in shader property names, head bone and material order. An eyesMaterial of -1
// skips the eyes step, and gloves sit in slot 1. Beards not listed as fat-only get colour but no
// shape.
const AppearanceVariant& OlderRig() {
  static const AppearanceVariant v = [] {
    AppearanceVariant p = MakePreview();
    p.skinProperty = "_DiffuseBase";
    p.normalProperty = "_NormalMap";
    p.specularProperty = "_Spec";
    p.tattooProperty = "_Overlay_copy";
    p.eyesMaterial = -1;
    p.glovesMaterial = 1;
    p.headBone = "Bip001 Head";
    p.fatOnlyBeards = {"Beard Wood", "BeardGar"};
    p.otherBeardsShaped = false;
    return p;
  }();
  return v;
}

}  // namespace appearance

namespace {
bool IsBodyMesh(const std::string& mesh) { return mesh == "Base" || mesh == "BasePants"; }

// The texture of folder + name; none for an empty name or a name no texture has.
const eng::Texture* TextureOf(const char* folder, const std::string& name) {
  if (name.empty()) return nullptr;
  return eng::Textures::Load(std::string(folder) + name);
}

void SetTexture(eng::Material* m, const char* property, const char* folder, const std::string& name) {
  if (!m) return;
  if (const eng::Texture* t = TextureOf(folder, name)) m->SetTexture(property, t);
}

void SetMainTexture(eng::Material* m, const char* folder, const std::string& name) {
  if (!m) return;
  if (const eng::Texture* t = TextureOf(folder, name)) m->SetMainTexture(t);
}

// Any index outside the renderer's materials, -1 included, gives null, which the texture setters
// accept and ignore.
eng::Material* MaterialAt(eng::Renderer& r, int index) {
  const auto& own = r.materials();
  return index >= 0 && index < static_cast<int>(own.size()) ? own[index] : nullptr;
}

void SetShape(eng::SkinnedMeshRenderer& r, int index, float weight) {
  // A model without that shape keeps its look; the renderer would warn about every fighter.
  if (index < r.sharedMesh.blendShapeCount()) r.SetBlendShapeWeight(index, weight);
}

void Tint(eng::GameObject& part, const eng::Color& color) {
  if (auto* mesh = part.GetComponent<eng::MeshRenderer>()) {
    if (eng::Material* m = mesh->material()) m->SetColor(color);
  }
  if (auto* skinned = part.GetComponent<eng::SkinnedMeshRenderer>()) {
    if (eng::Material* m = skinned->material()) m->SetColor(color);
  }
}

// Serves beards too, so both take their tint from HairColorSetup. That colour is read after the
// two calls on the stats; keep this order.
void DressHair(eng::GameObject& part, FighterStats& f) {
  part.SetActive(true);
  f.HairColorSwitch();
  f.ColorSwitchFunc();
  Tint(part, f.HairColorSetup);
}

void DressBeard(eng::GameObject& part, FighterStats& f, const AppearanceVariant& v) {
  DressHair(part, f);
  auto* skinned = part.GetComponent<eng::SkinnedMeshRenderer>();
  if (!skinned) return;
  const auto& fatOnly = v.fatOnlyBeards;
  // Shape 1 has two meanings: listed beards take Fat there, while the others take Afrof there and
  // Fat on shape 2.
  if (std::find(fatOnly.begin(), fatOnly.end(), part.name) != fatOnly.end()) {
    SetShape(*skinned, 1, f.Fat);
  } else if (v.otherBeardsShaped) {
    SetShape(*skinned, 1, f.Afrof);
    SetShape(*skinned, 2, f.Fat);
  }
}

bool IsMeshPart(const eng::GameObject& part) {
  return part.GetComponent<eng::MeshRenderer>() || part.GetComponent<eng::SkinnedMeshRenderer>();
}

void DressHead(eng::GameObject& root, FighterStats& f, const AppearanceVariant& v) {
  eng::GameObject* head = eng::FindDeepChild(root, v.headBone);
  if (!head) return;
  // A copy of the child list: removal waits for the end of the frame, but visit a stable list.
  const std::vector<eng::Transform*> parts = head->transform().children();
  // With separate passes, a part whose name equals both Hair_Name and Beard_Name is dressed as
  // both; in the single pass below the hair branch wins. removeOtherHeadParts has no effect on
  // this path, because it returns before the removal.
  if (v.separateHairBeardPasses) {
    for (eng::Transform* t : parts) {
      if (t->gameObject()->name == f.Hair_Name) DressHair(*t->gameObject(), f);
    }
    for (eng::Transform* t : parts) {
      if (t->gameObject()->name == f.Beard_Name) DressBeard(*t->gameObject(), f, v);
    }
    return;
  }
  for (eng::Transform* t : parts) {
    eng::GameObject& part = *t->gameObject();
    if (part.name == f.Hair_Name) {
      DressHair(part, f);
    } else if (part.name == f.Beard_Name) {
      DressBeard(part, f, v);
    } else if (v.removeOtherHeadParts && part.name != "NotDestroy" && IsMeshPart(part)) {
      // Only the model's own hair and beard meshes: what the fight attached to the head (its
      // collider, the sweat and blood drops) stays.
      part.world().Destroy(&part);
    }
  }
}

// ShortsStep::None matches neither branch, so the shorts stay as they are. A model without a
// "Shorts" child is left alone in both modes.
void DressShorts(eng::GameObject& root, const FighterStats& f, const AppearanceVariant& v) {
  eng::GameObject* shorts = eng::FindDeepChild(root, "Shorts");
  if (v.shorts == ShortsStep::InFight) {
    if (f.PantsBool) {
      if (shorts) shorts->world().Destroy(shorts);
      return;
    }
    if (!shorts) return;
    if (auto* skinned = shorts->GetComponent<eng::SkinnedMeshRenderer>()) {
      SetMainTexture(MaterialAt(*skinned, 0), "Shorts/", f.Shorts_Name);
      // The shorts mesh carries Fat and Muscle on shapes 0 and 1, whereas the body mesh has them
      // on 2 and 3. Both must get the same weights for the shorts to follow the body.
      if (IsBodyMesh(f.Prefab_MeshName)) {
        SetShape(*skinned, 0, f.Fat);
        SetShape(*skinned, 1, f.Muscle);
      }
    }
  } else if (v.shorts == ShortsStep::ClothesOrRemove) {
    if (!shorts) return;
    if (f.PantsBool) {
      // Under long pants the shorts go only if the fighter has a Shorts_Name and the mesh is not
      // "BasePants"; otherwise they stay, without a new texture.
      if (!f.Shorts_Name.empty() && f.Prefab_MeshName != "BasePants") shorts->world().Destroy(shorts);
      return;
    }
    if (auto* skinned = shorts->GetComponent<eng::SkinnedMeshRenderer>()) {
      SetMainTexture(MaterialAt(*skinned, 0), "Clothes/", f.Shorts_Name);
    }
  }
}
}  // namespace

// Without a mesh nothing is dressed, not even hair or shorts. Each step reads f afresh, and a null
// PlayerGO still gets the mesh's own textures and shapes.
void ChangeTextures(eng::SkinnedMeshRenderer* PlayerMesh, FighterStats& f, eng::GameObject* PlayerGO,
                    const AppearanceVariant& v) {
  if (!PlayerMesh) return;
  eng::Material* body = MaterialAt(*PlayerMesh, 0);
  SetTexture(body, v.skinProperty, "Skins/", v.skinByName ? f.Name : f.Skin_Name);
  SetTexture(body, v.normalProperty, "Normalmap/", f.NormalMap_Name);
  SetTexture(body, v.specularProperty, "SpecularMap/", f.SpecularMap_Name);
  if (v.tattooProperty) SetTexture(body, v.tattooProperty, "Tattoos/", f.Tattoo_Name);
  if (v.eyesMaterial >= 0) SetTexture(MaterialAt(*PlayerMesh, v.eyesMaterial), "_BaseMap", "Eyes/", f.Eyes_Name);

  const bool bodyMesh = IsBodyMesh(f.Prefab_MeshName);
  // Where the variant asks for a tattoo, an empty Tattoo_Name leaves the shape weights as they are
  // on the model rather than setting them to zero.
  const bool shapesAllowed = !v.bodyShapesNeedTattoo || !f.Tattoo_Name.empty();
  if (bodyMesh && shapesAllowed && v.bodyShapes != BodyShapes::None) {
    SetShape(*PlayerMesh, 2, f.Fat);
    SetShape(*PlayerMesh, 3, f.Muscle);
    if (v.bodyShapes == BodyShapes::Full) {
      SetShape(*PlayerMesh, 5, f.Afrof);
      SetShape(*PlayerMesh, 6, f.Chinesef);
    }
  }
  // "Base" gets shapes, gloves, hair and shorts. An empty mesh name skips the shapes but still
  // goes on to the gloves and the rest. Any other name stops here with just its skin, detail,
  // tattoo and eye textures.
  if (!bodyMesh && !f.Prefab_MeshName.empty()) return;

  eng::Material* gloves = MaterialAt(*PlayerMesh, v.glovesMaterial);
  SetMainTexture(gloves, "Gloves/", f.Gloves_Name);
  if (PlayerGO) {
    DressHead(*PlayerGO, f, v);
    DressShorts(*PlayerGO, f, v);
  }
}

// Returns null when the anchor, the template or the new instance is missing. A model without a
// "Mesh" child is still returned, undressed, since ChangeTextures accepts a null mesh. The stats
// are passed on as non-const because dressing the hair calls their colour methods.
eng::GameObject* SpawnPreviewModel(FighterStats& fighter, eng::GameObject* anchor, const AppearanceVariant& variant,
                                   const char* controller) {
  if (!anchor) return nullptr;
  const eng::Template* tpl = fighter_templates::LoadNamed("PrefabMeshes", fighter.Prefab_MeshName);
  if (!tpl) return nullptr;
  eng::Transform& at = anchor->transform();
  eng::GameObject* model = anchor->world().Instantiate(*tpl, at.position(), at.rotation());
  if (!model) return nullptr;
  eng::GameObject* mesh = eng::FindDeepChild(*model, "Mesh");
  ChangeTextures(mesh ? mesh->GetComponent<eng::SkinnedMeshRenderer>() : nullptr, fighter, model, variant);
  if (auto* animator = model->GetComponentInChildren<eng::Animator>(true)) animator->SetController(controller);
  model->transform().SetParent(&at);
  // Set after parenting, so the model ends with local scale 1 under the anchor and takes its size
  // from there, whatever scale it had before.
  model->transform().localScale = eng::Vec3::One();
  return model;
}
