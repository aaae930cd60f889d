/*
 * Runs the shorts store on top of the shared cosmetic_store functions, which receive this
 * component's lists, counter and widgets bundled by Fields(). Start builds the offer first, then
 * opens the panel by itself in multiplayer mode. Swiping and buying both yield an item, and
 * Preview puts that item's texture on the model.
 */
#include "progression/Shorts_Store.h"

#include "fighters/GameKeys.h"
#include "modes/GameMode.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Material.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Texture.h"

MMA_REGISTER_COMPONENT(Shorts_Store) {
  b.Field("SavedString", &Shorts_Store::SavedString)
      .Field("Hide", &Shorts_Store::Hide)
      .Field("Show", &Shorts_Store::Show)
      .Field("SwipeCounterShorts", &Shorts_Store::SwipeCounterShorts)
      .Field("Gold_GO", &Shorts_Store::Gold_GO)
      .Field("Global_Silver", &Shorts_Store::Global_Silver)
      .Field("BeepSoundGO", &Shorts_Store::BeepSoundGO)
      .Field("Short_Price_Text_Gold", &Shorts_Store::Short_Price_Text_Gold)
      .Field("Short_Price_Text_Silver", &Shorts_Store::Short_Price_Text_Silver)
      .Field("VisualBtnGO", &Shorts_Store::VisualBtnGO)
      .Field("BackBtn_Multiplayer_GO", &Shorts_Store::BackBtn_Multiplayer_GO)
      .Field("NormalBacktnGO", &Shorts_Store::NormalBacktnGO)
      .Field("Shorts_GO", &Shorts_Store::Shorts_GO)
      .Field("ShortsMesh", &Shorts_Store::ShortsMesh);
  // ALL_Shorts_Prefab and ALL_AvaibleShorts are not registered as fields, because the offer is
  // built at run time in Start.
  b.Method("Activate_Visual_Store", &Shorts_Store::Activate_Visual_Store);
  b.Method("SwipeLeftShorts", &Shorts_Store::SwipeLeftShorts);
  b.Method("Hide_Show_GOS", &Shorts_Store::Hide_Show_GOS);
  b.Method("SwipeRightShorts", &Shorts_Store::SwipeRightShorts);
  b.Method("BuyThisShort", &Shorts_Store::BuyThisShort);
}

// The initialisers are positional, so their order must follow the members of
// cosmetic_store::Store. Each store action builds a fresh bundle.
cosmetic_store::Store Shorts_Store::Fields() {
  return cosmetic_store::Store{
      ALL_AvaibleShorts,     SwipeCounterShorts,     SavedString, Hide, Show, Gold_GO, Global_Silver, BeepSoundGO,
      Short_Price_Text_Gold, Short_Price_Text_Silver};
}

void Shorts_Store::Start() {
  // The offer has to be built before Activate_Visual_Store, which branches on whether it is empty.
  // The filter rejects templates without a name, since the name forms the texture path, and those
  // marked NotInStore.
  cosmetic_store::BuildOffer(Fields(), "ShortsPrefab", mma::keys::save::ALL_MY_SHORTS, ALL_Shorts_Prefab,
                             [](const cosmetics::Item& s) { return !s.NameString.empty() && !s.NotInStore; });
  if (game_mode::Read() != game_mode::kMultiplayer) return;
  if (BackBtn_Multiplayer_GO) BackBtn_Multiplayer_GO->SetActive(true);
  if (NormalBacktnGO) NormalBacktnGO->SetActive(false);
  Activate_Visual_Store();
  if (VisualBtnGO) VisualBtnGO->SendMessage("Show");
}

void Shorts_Store::Activate_Visual_Store() {
  if (Shorts_GO) Shorts_GO->SetActive(true);
  // With nothing to sell there is no item to preview, so only the hide/show step runs. Otherwise
  // one step left goes through the normal swipe path, which also previews the item it lands on.
  if (ALL_AvaibleShorts.empty()) {
    Hide_Show_GOS();
  } else {
    SwipeLeftShorts();
  }
}

// A null item, a missing mesh or a mesh without materials leaves the model as it was. Only the
// first material is retextured.
void Shorts_Store::Preview(const cosmetics::Item* item) {
  if (!item || !ShortsMesh || ShortsMesh->materials().empty()) return;
  ShortsMesh->materials()[0]->SetTexture("_MainTex", eng::Textures::Load("Shorts/" + item->NameString));
}

void Shorts_Store::SwipeLeftShorts() { Preview(cosmetic_store::Swipe(Fields(), -1)); }
void Shorts_Store::SwipeRightShorts() { Preview(cosmetic_store::Swipe(Fields(), +1)); }
void Shorts_Store::Hide_Show_GOS() { cosmetic_store::HideShow(Fields()); }

void Shorts_Store::BuyThisShort() {
  // Buy reports the item through this pointer, and it is previewed only when Buy returns true.
  const cosmetics::Item* shown = nullptr;
  if (cosmetic_store::Buy(*this, Fields(), mma::keys::save::ALL_MY_SHORTS, &shown)) Preview(shown);
}
