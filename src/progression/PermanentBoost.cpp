/*
 * Sells permanent boosts by handing its lists, texts and position to the shared pack store
 * functions. The swipes move Swipe_Counter, and the buy takes the pack at that position. After a
 * successful purchase it updates the boost counter on screen, plays the store's sound and sets the
 * ChangedData preference, in that order.
 */
#include "progression/PermanentBoost.h"

#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "progression/GlobalPermanentBoost.h"
#include "progression/PackStore.h"

// Only the list lengths are checked here; the count and price texts are first written by a swipe.
void PermanentBoost::Start() { pack_store::WarnIfUneven(*this, PermanentBoost_Prices, PermanentBoosts); }

void PermanentBoost::Activate_Visual_Store() {
  if (PermanentBoosts_GO) PermanentBoosts_GO->SetActive(true);
}

void PermanentBoost::SwipeLeftPermanentBoosts() {
  pack_store::Swipe(*this, -1, PermanentBoost_Prices, PermanentBoosts, Swipe_Counter, PermanentBoost_Count_Text, PermanentBoost_Price_Text);
}

void PermanentBoost::SwipeRightPermanentBoosts() {
  pack_store::Swipe(*this, 1, PermanentBoost_Prices, PermanentBoosts, Swipe_Counter, PermanentBoost_Count_Text, PermanentBoost_Price_Text);
}

void PermanentBoost::BuyThisPermanentBoost() {
  // The price is taken in gold, so BuyPack does not spend through the silver counter passed beside
  // it.
  const pack_store::Buy buy{pack_store::Currency::Gold, Gold_GO, Global_Silver, BeepSoundGO,
                            mma::keys::pref::PermanentBoosts};
  // A refusal has already played the deny sound and changed no balance, so nothing below may run.
  if (!pack_store::BuyPack(*this, buy, PermanentBoost_Prices, PermanentBoosts, Swipe_Counter)) return;
  if (GlobalPermanentBoostGO) {
    // BuyPack has already stored the new total, so the counter gets 0 here; passing the pack's
    // count would hand it the same boosts a second time.
    if (auto* counter = GlobalPermanentBoostGO->GetComponent<GlobalPermanentBoost>()) counter->CalcPermanentBoosts(0);
  }
  pack_store::PlayOwn(*this);
  eng::Prefs::SetInt(mma::keys::pref::ChangedData, 1);
}

MMA_REGISTER_COMPONENT(PermanentBoost) {
  b.Field("PermanentBoost_Prices", &PermanentBoost::PermanentBoost_Prices)
      .Field("PermanentBoosts", &PermanentBoost::PermanentBoosts)
      .Field("PermanentBoosts_GO", &PermanentBoost::PermanentBoosts_GO)
      .Field("Swipe_Counter", &PermanentBoost::Swipe_Counter)
      .Field("Gold_GO", &PermanentBoost::Gold_GO)
      .Field("Global_Silver", &PermanentBoost::Global_Silver)
      .Field("BeepSoundGO", &PermanentBoost::BeepSoundGO)
      .Field("PermanentBoost_Count_Text", &PermanentBoost::PermanentBoost_Count_Text)
      .Field("PermanentBoost_Price_Text", &PermanentBoost::PermanentBoost_Price_Text)
      .Field("GlobalPermanentBoostGO", &PermanentBoost::GlobalPermanentBoostGO);
  b.Method("Activate_Visual_Store", &PermanentBoost::Activate_Visual_Store)
      .Method("SwipeLeftPermanentBoosts", &PermanentBoost::SwipeLeftPermanentBoosts)
      .Method("SwipeRightPermanentBoosts", &PermanentBoost::SwipeRightPermanentBoosts)
      .Method("BuyThisPermanentBoost", &PermanentBoost::BuyThisPermanentBoost);
}
