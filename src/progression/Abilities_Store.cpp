/*
 * Sells packs of ability points for gold by handing this component's lists, carousel position and
 * widgets to the shared pack_store helpers. Both swipes differ only in direction, and buying uses
 * the same Swipe_Counter they do, so the pack bought is tied to the carousel's position.
 */
#include "progression/Abilities_Store.h"

#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "progression/GlobalAbillityPoints.h"
#include "progression/PackStore.h"

void Abilities_Store::Start() { pack_store::WarnIfUneven(*this, AbillityPoints_Prices, AbillityPointss); }

void Abilities_Store::Activate_Visual_Store() {
  if (AbillityPointss_GO) AbillityPointss_GO->SetActive(true);
}

void Abilities_Store::SwipeLeftAbillityPointss() {
  pack_store::Swipe(*this, -1, AbillityPoints_Prices, AbillityPointss, Swipe_Counter, AbillityPoints_Count_Text, AbillityPoints_Price_Text);
}

void Abilities_Store::SwipeRightAbillityPointss() {
  pack_store::Swipe(*this, 1, AbillityPoints_Prices, AbillityPointss, Swipe_Counter, AbillityPoints_Count_Text, AbillityPoints_Price_Text);
}

void Abilities_Store::BuyThisAbillityPoints() {
  // Gold is the currency charged, and the pref key names the balance that receives the points.
  const pack_store::Buy buy{pack_store::Currency::Gold, Gold_GO, Global_Silver, BeepSoundGO,
                            mma::keys::pref::AbillityPoints};
  // A refused buy ends here, so neither the counter nor the closing sound runs.
  if (!pack_store::BuyPack(*this, buy, AbillityPoints_Prices, AbillityPointss, Swipe_Counter)) return;
  // Runs after the buy, so the counter works from the new balance. A missing object or component
  // only skips this step.
  if (GlobalAbilitesGO) {
    if (auto* counter = GlobalAbilitesGO->GetComponent<GlobalAbillityPoints>()) counter->CalcAbillityPoints(0);
  }
  pack_store::PlayOwn(*this);
}

MMA_REGISTER_COMPONENT(Abilities_Store) {
  // Data binds by these strings, so their spelling must stay as it is even if a member is renamed.
  b.Field("AbillityPoints_Prices", &Abilities_Store::AbillityPoints_Prices)
      .Field("AbillityPointss", &Abilities_Store::AbillityPointss)
      .Field("AbillityPointss_GO", &Abilities_Store::AbillityPointss_GO)
      .Field("Swipe_Counter", &Abilities_Store::Swipe_Counter)
      .Field("Gold_GO", &Abilities_Store::Gold_GO)
      .Field("Global_Silver", &Abilities_Store::Global_Silver)
      .Field("BeepSoundGO", &Abilities_Store::BeepSoundGO)
      .Field("AbillityPoints_Count_Text", &Abilities_Store::AbillityPoints_Count_Text)
      .Field("AbillityPoints_Price_Text", &Abilities_Store::AbillityPoints_Price_Text)
      .Field("GlobalAbilitesGO", &Abilities_Store::GlobalAbilitesGO);
  b.Method("Activate_Visual_Store", &Abilities_Store::Activate_Visual_Store)
      .Method("SwipeLeftAbillityPointss", &Abilities_Store::SwipeLeftAbillityPointss)
      .Method("SwipeRightAbillityPointss", &Abilities_Store::SwipeRightAbillityPointss)
      .Method("BuyThisAbillityPoints", &Abilities_Store::BuyThisAbillityPoints);
}
