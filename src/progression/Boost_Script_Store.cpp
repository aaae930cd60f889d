/*
 * Sells boost packs from two parallel lists, where one Swipe_Counter picks both the price and the
 * number of points. The swipes and the purchase are handed to pack_store, which works on this
 * component's lists, cursor and texts. Only a successful purchase goes on to refresh the pool
 * counter, play the sound and mark the data as changed.
 */
#include "progression/Boost_Script_Store.h"

#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "progression/Boosts.h"
#include "progression/PackStore.h"

// Price i belongs to pack i, so both lists must have the same length and order.
void Boost_Script_Store::Start() { pack_store::WarnIfUneven(*this, Boost_Prices, Boosts); }

void Boost_Script_Store::Activate_Visual_Store() {
  if (Boosts_GO) Boosts_GO->SetActive(true);
}

void Boost_Script_Store::SwipeLeftBoosts() {
  pack_store::Swipe(*this, -1, Boost_Prices, Boosts, Swipe_Counter, Boost_Count_Text, Boost_Price_Text);
}

void Boost_Script_Store::SwipeRightBoosts() {
  pack_store::Swipe(*this, 1, Boost_Prices, Boosts, Swipe_Counter, Boost_Count_Text, Boost_Price_Text);
}

void Boost_Script_Store::BuyThisBoost() {
  const pack_store::Buy buy{pack_store::Currency::Silver, Gold_GO, Global_Silver, BeepSoundGO, mma::keys::pref::Boosts};
  if (!pack_store::BuyPack(*this, buy, Boost_Prices, Boosts, Swipe_Counter)) return;
  // The pool is reread from storage and shown; the 0 adds no points of its own. The leading :: is
  // needed because the member Boosts hides the class of that name.
  if (Global_BoostGO) {
    if (auto* counter = Global_BoostGO->GetComponent<::Boosts>()) counter->CalcBoost(0);
  }
  pack_store::PlayOwn(*this);
  // Reached only after a completed purchase, so a refused one leaves the flag untouched.
  eng::Prefs::SetInt(mma::keys::pref::ChangedData, 1);
}

MMA_REGISTER_COMPONENT(Boost_Script_Store) {
  b.Field("Boost_Prices", &Boost_Script_Store::Boost_Prices)
      .Field("Boosts", &Boost_Script_Store::Boosts)
      .Field("Boosts_GO", &Boost_Script_Store::Boosts_GO)
      .Field("Swipe_Counter", &Boost_Script_Store::Swipe_Counter)
      .Field("Gold_GO", &Boost_Script_Store::Gold_GO)
      .Field("Global_Silver", &Boost_Script_Store::Global_Silver)
      .Field("BeepSoundGO", &Boost_Script_Store::BeepSoundGO)
      .Field("Boost_Count_Text", &Boost_Script_Store::Boost_Count_Text)
      .Field("Boost_Price_Text", &Boost_Script_Store::Boost_Price_Text)
      .Field("Global_BoostGO", &Boost_Script_Store::Global_BoostGO);
  b.Method("Activate_Visual_Store", &Boost_Script_Store::Activate_Visual_Store)
      .Method("SwipeLeftBoosts", &Boost_Script_Store::SwipeLeftBoosts)
      .Method("SwipeRightBoosts", &Boost_Script_Store::SwipeRightBoosts)
      .Method("BuyThisBoost", &Boost_Script_Store::BuyThisBoost);
}
