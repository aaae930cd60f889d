/*
 * Shows one offer of ability points at a time and passes a purchase on to the online point
 * counter. The left and right buttons go through Step, which moves productID round the offers and
 * redraws through CheckProducts, and Start draws the offer the scene set. productID is the shared
 * state: it picks the texts shown and decides whether BuyProduct acts.
 */
#include "progression/MultiplayerAbilityPointsStore.h"

#include <algorithm>
#include <cmath>

#include "fighters/NumberFormat.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "progression/GlobalGoldScript.h"
#include "progression/GlobalMultiplayerAttributes.h"

namespace {
// Passed to the purchase in place of amount[0], so the list entry must match it for the screen to
// show what is bought.
constexpr int kPointsOffer = 100;
}

void MultiplayerAbilityPointsStore::Start() { CheckProducts(); }

void MultiplayerAbilityPointsStore::CheckProducts() {
  const std::size_t i = static_cast<std::size_t>(productID);
  // An index outside either list leaves the previous texts standing.
  if (productID < 0 || i >= prices.size() || i >= amount.size()) return;
  if (priceText) {
    priceText->text = FormatWhole(prices[i]);
    priceText->color = eng::Color{1, 0.63529414f, 0, 1};
  }
  if (amountText) amountText->text = std::to_string(amount[i]);
  if (goldIcon) goldIcon->gameObject()->SetActive(true);
}

void MultiplayerAbilityPointsStore::Step(int by) {
  const int n = static_cast<int>(std::min(prices.size(), amount.size()));
  if (n == 0) return;
  // Adding n before the second remainder keeps the index positive: with 3 offers, -1 from 0 gives
  // (-1 + 3) % 3 = 2.
  productID = ((productID + by) % n + n) % n;
  CheckProducts();
}

void MultiplayerAbilityPointsStore::ChangeProductLeft() { Step(-1); }
void MultiplayerAbilityPointsStore::ChangeProductRight() { Step(1); }

void MultiplayerAbilityPointsStore::BuyProduct() {
  // Other offers can be browsed, but pressing buy on them does nothing.
  if (productID != 0) return;
  if (GMA) GMA->Fake_Buy_Points(kPointsOffer);
  if (GoldScript) GoldScript->CalcGold(0);
}

MMA_REGISTER_COMPONENT(MultiplayerAbilityPointsStore) {
  b.Field("productID", &MultiplayerAbilityPointsStore::productID)
      .Field("prices", &MultiplayerAbilityPointsStore::prices)
      .Field("amount", &MultiplayerAbilityPointsStore::amount)
      .Field("priceText", &MultiplayerAbilityPointsStore::priceText)
      .Field("amountText", &MultiplayerAbilityPointsStore::amountText)
      .Field("goldIcon", &MultiplayerAbilityPointsStore::goldIcon)
      .Field("GoldScript", &MultiplayerAbilityPointsStore::GoldScript)
      .Field("GMA", &MultiplayerAbilityPointsStore::GMA);
  b.Method("CheckProducts", &MultiplayerAbilityPointsStore::CheckProducts)
      .Method("ChangeProductLeft", &MultiplayerAbilityPointsStore::ChangeProductLeft)
      .Method("ChangeProductRight", &MultiplayerAbilityPointsStore::ChangeProductRight)
      .Method("BuyProduct", &MultiplayerAbilityPointsStore::BuyProduct);
}
