/*
 * Leaves the offer, the paging and the payment to the shared cosmetic_store functions and adds
 * what is special to gloves: the filter for one set and the preview on the model. Each swipe or
 * successful buy hands back an item, which Preview turns into a texture on three meshes.
 */
#include "progression/Gloves_Store.h"

#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Material.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Texture.h"

// KorvathBool must have its value before Start, which filters the offer by it.
MMA_REGISTER_COMPONENT(Gloves_Store) {
  b.Field("SavedString", &Gloves_Store::SavedString)
      .Field("Hide", &Gloves_Store::Hide)
      .Field("Show", &Gloves_Store::Show)
      .Field("SwipeCounterGloves", &Gloves_Store::SwipeCounterGloves)
      .Field("Gold_GO", &Gloves_Store::Gold_GO)
      .Field("Global_Silver", &Gloves_Store::Global_Silver)
      .Field("BeepSoundGO", &Gloves_Store::BeepSoundGO)
      .Field("Short_Price_Text_Gold", &Gloves_Store::Short_Price_Text_Gold)
      .Field("Short_Price_Text_Silver", &Gloves_Store::Short_Price_Text_Silver)
      .Field("udb", &Gloves_Store::udb)
      .Field("KorvathBool", &Gloves_Store::KorvathBool)
      .Field("GlovesMesh", &Gloves_Store::GlovesMesh)
      .Field("ShortsMesh", &Gloves_Store::ShortsMesh)
      .Field("BootsMesh", &Gloves_Store::BootsMesh);
  b.Method("SwipeLeftGloves", &Gloves_Store::SwipeLeftGloves);
  b.Method("SwipeRightGloves", &Gloves_Store::SwipeRightGloves);
  b.Method("Hide_Show_GOS", &Gloves_Store::Hide_Show_GOS);
  b.Method("BuyThisGloves", &Gloves_Store::BuyThisGloves);
}

// The members are matched by position, so this order must follow that of cosmetic_store::Store.
cosmetic_store::Store Gloves_Store::Fields() {
  return cosmetic_store::Store{
      ALL_AvaibleGloves,     SwipeCounterGloves,     SavedString, Hide, Show, Gold_GO, Global_Silver, BeepSoundGO,
      Short_Price_Text_Gold, Short_Price_Text_Silver};
}

namespace {
// Sets the texture on the first material, or on the first two with `bothMaterials`. A mesh with
// fewer materials gets what it has, and further materials keep their look.
void PutGloves(eng::SkinnedMeshRenderer* mesh, const eng::Texture* texture, bool bothMaterials) {
  if (!mesh) return;
  const auto& materials = mesh->materials();
  for (size_t i = 0; i < materials.size() && i < (bothMaterials ? 2u : 1u); ++i) {
    materials[i]->SetTexture("_BaseMap", texture);
  }
}
}  // namespace

void Gloves_Store::Start() {
  cosmetic_store::BuildOffer(Fields(), "GlovesPrefab", mma::keys::save::ALL_MY_GLOVES, ALL_Gloves_Prefab,
                             [this](const cosmetics::Item& s) { return !s.NotInStore && s.Korvath == KorvathBool; });
  // Needs the offer built above; going through a swipe also puts the first preview on the model.
  SwipeLeftGloves();
}

// Without an item the model keeps its present look. Items of the Korvath set cover two materials
// per mesh, the others one.
void Gloves_Store::Preview(const cosmetics::Item* item) {
  if (!item) return;
  const eng::Texture* texture = eng::Textures::Load("Gloves/" + item->NameString);
  for (eng::SkinnedMeshRenderer* mesh : {GlovesMesh, ShortsMesh, BootsMesh}) PutGloves(mesh, texture, item->Korvath);
}

void Gloves_Store::SwipeLeftGloves() { Preview(cosmetic_store::Swipe(Fields(), -1)); }
void Gloves_Store::SwipeRightGloves() { Preview(cosmetic_store::Swipe(Fields(), +1)); }
void Gloves_Store::Hide_Show_GOS() { cosmetic_store::HideShow(Fields()); }

void Gloves_Store::BuyThisGloves() {
  const cosmetics::Item* shown = nullptr;
  // A failed buy ends here, with no upload and no change of the preview.
  if (!cosmetic_store::Buy(*this, Fields(), mma::keys::save::ALL_MY_GLOVES, &shown)) return;
  if (udb) udb->SendMessage("UpdateDB");
  Preview(shown);
}
