/*
 * Runs a shop for hair models on top of the shared cosmetic_store functions. Start builds the
 * offer, swipes move through it and a purchase goes through Buy; each call gets this component's
 * state through Fields(). Swipe and Buy report an item back, and Preview shows the matching model
 * under the head bone. The offer has to be built before Activate_Visual_Store tests it for being
 * empty.
 */
#include "progression/Hair_Store.h"

#include "fighters/GameKeys.h"
#include "modes/GameMode.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

MMA_REGISTER_COMPONENT(Hair_Store) {
  b.Field("SavedString", &Hair_Store::SavedString)
      .Field("Hide", &Hair_Store::Hide)
      .Field("Show", &Hair_Store::Show)
      .Field("SwipeCounterHairs", &Hair_Store::SwipeCounterHairs)
      .Field("Gold_GO", &Hair_Store::Gold_GO)
      .Field("Global_Silver", &Hair_Store::Global_Silver)
      .Field("BeepSoundGO", &Hair_Store::BeepSoundGO)
      .Field("Short_Price_Text_Gold", &Hair_Store::Short_Price_Text_Gold)
      .Field("Short_Price_Text_Silver", &Hair_Store::Short_Price_Text_Silver)
      .Field("HeadPlayer1Bone", &Hair_Store::HeadPlayer1Bone);
  b.Method("Activate_Visual_Store", &Hair_Store::Activate_Visual_Store);
  b.Method("Hide_Show_GOS", &Hair_Store::Hide_Show_GOS);
  b.Method("SwipeLeftHairs", &Hair_Store::SwipeLeftHairs);
  b.Method("SwipeRightHairs", &Hair_Store::SwipeRightHairs);
  b.Method("BuyThisHair", &Hair_Store::BuyThisHair);
}

// The values are matched to Store by position. Hide and Show share a type, as do the three object
// pointers, so a swapped pair would still compile.
cosmetic_store::Store Hair_Store::Fields() {
  return cosmetic_store::Store{
      ALL_AvaibleHairs,      SwipeCounterHairs,      SavedString, Hide, Show, Gold_GO, Global_Silver, BeepSoundGO,
      Short_Price_Text_Gold, Short_Price_Text_Silver};
}

void Hair_Store::Start() {
  cosmetic_store::BuildOffer(Fields(), "HairsPrefab", mma::keys::save::ALL_MY_HAIRS, ALL_Hairs_Prefab,
                             [](const cosmetics::Item&) { return true; });
  if (game_mode::Read() == game_mode::kMultiplayer) Activate_Visual_Store();
}

// Acts only on an empty offer; with hairs in it the call changes nothing.
void Hair_Store::Activate_Visual_Store() {
  if (ALL_AvaibleHairs.empty()) Hide_Show_GOS();
}

// Shows the children named like the item and hides the others, so a name without a model leaves
// the head bare. A null item keeps the current hair.
void Hair_Store::Preview(const cosmetics::Item* item) {
  if (!item || !HeadPlayer1Bone) return;
  for (eng::Transform* t : HeadPlayer1Bone->transform().children()) {
    t->gameObject()->SetActive(t->gameObject()->name == item->NameString);
  }
}

void Hair_Store::SwipeLeftHairs() { Preview(cosmetic_store::Swipe(Fields(), -1)); }
void Hair_Store::SwipeRightHairs() { Preview(cosmetic_store::Swipe(Fields(), +1)); }
void Hair_Store::Hide_Show_GOS() { cosmetic_store::HideShow(Fields()); }

void Hair_Store::BuyThisHair() {
  const cosmetics::Item* shown = nullptr;
  if (cosmetic_store::Buy(*this, Fields(), mma::keys::save::ALL_MY_HAIRS, &shown)) Preview(shown);
}
