/*
 * Connects the tattoo shop's own fields to the shared functions of cosmetic_store, which do the
 * work. Start builds the offer, and the other methods hand the same bundle from Fields() to the
 * swipe, hide and buy functions. Activate_Visual_Store depends on Start having filled
 * ALL_AvaibleTattoo, since it chooses its path by whether that list is empty.
 */
#include "progression/Tattoo_Store.h"

#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

MMA_REGISTER_COMPONENT(Tattoo_Store) {
  b.Field("SavedString", &Tattoo_Store::SavedString)
      .Field("Hide", &Tattoo_Store::Hide)
      .Field("Show", &Tattoo_Store::Show)
      .Field("SwipeCounterTattoo", &Tattoo_Store::SwipeCounterTattoo)
      .Field("Gold_GO", &Tattoo_Store::Gold_GO)
      .Field("Global_Silver", &Tattoo_Store::Global_Silver)
      .Field("BeepSoundGO", &Tattoo_Store::BeepSoundGO)
      .Field("Short_Price_Text_Gold", &Tattoo_Store::Short_Price_Text_Gold)
      .Field("Short_Price_Text_Silver", &Tattoo_Store::Short_Price_Text_Silver);
  b.Method("Activate_Visual_Store", &Tattoo_Store::Activate_Visual_Store);
  b.Method("SwipeLeftTattoo", &Tattoo_Store::SwipeLeftTattoo);
  b.Method("Hide_Show_GOS", &Tattoo_Store::Hide_Show_GOS);
  b.Method("SwipeRightTattoo", &Tattoo_Store::SwipeRightTattoo);
  b.Method("BuyThisTattoo", &Tattoo_Store::BuyThisTattoo);
}

// The values are matched by position, so their order must follow the members of
// cosmetic_store::Store. Hide and Show share a type, as do the three object pointers and the two
// texts; swapping such a pair would still compile.
cosmetic_store::Store Tattoo_Store::Fields() {
  return cosmetic_store::Store{
      ALL_AvaibleTattoo,     SwipeCounterTattoo,     SavedString, Hide, Show, Gold_GO, Global_Silver, BeepSoundGO,
      Short_Price_Text_Gold, Short_Price_Text_Silver};
}

void Tattoo_Store::Start() {
  // The filter accepts every item. The save key has to be the one BuyThisTattoo passes.
  cosmetic_store::BuildOffer(Fields(), "TattoosPrefab", mma::keys::save::ALL_MY_TATTOO, ALL_Tattoo_Prefab,
                             [](const cosmetics::Item&) { return true; });
}

void Tattoo_Store::Activate_Visual_Store() {
  if (ALL_AvaibleTattoo.empty()) {
    Hide_Show_GOS();
  } else {
    // Opening the store shows a tattoo by way of a step of -1, not by redrawing the current one.
    SwipeLeftTattoo();
  }
}

void Tattoo_Store::SwipeLeftTattoo() { cosmetic_store::Swipe(Fields(), -1); }
void Tattoo_Store::SwipeRightTattoo() { cosmetic_store::Swipe(Fields(), +1); }
void Tattoo_Store::Hide_Show_GOS() { cosmetic_store::HideShow(Fields()); }
void Tattoo_Store::BuyThisTattoo() { cosmetic_store::Buy(*this, Fields(), mma::keys::save::ALL_MY_TATTOO, nullptr); }
