/*
 * Runs the carousel and the purchase for stores that keep their own price list, count list and
 * position. Swipe moves the caller's counter and writes the texts, and BuyPack later uses that
 * same counter to pick the price and the count. Packs sets the limit for both, so neither reads
 * past the shorter list.
 */
#include "progression/PackStore.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "progression/GlobalExpScript.h"
#include "progression/GlobalGoldScript.h"
#include "shell/PlaySingleAudio.h"

namespace pack_store {

int Packs(const std::vector<int>& prices, const std::vector<int>& counts) {
  // With 5 prices and 3 counts, 3 packs are on sale.
  return static_cast<int>(std::min(prices.size(), counts.size()));
}

void WarnIfUneven(const eng::Component& store, const std::vector<int>& prices, const std::vector<int>& counts) {
  if (prices.size() == counts.size()) return;
  eng::Log::Warning(store.Type().name + std::string(" on ") + store.name() + ": " + std::to_string(prices.size()) +
                    " prices but " + std::to_string(counts.size()) + " counts; selling the first " +
                    std::to_string(Packs(prices, counts)) + " packs");
}

void Swipe(const eng::Component& store, int step, const std::vector<int>& prices, const std::vector<int>& counts,
           int& counter, eng::Text* countText, eng::Text* priceText) {
  const int packs = Packs(prices, counts);
  if (packs == 0) {
    counter = 0;
    return;
  }
  counter += step;
  // With 3 packs, a step of -1 from 0 shows pack 2, and a step of +1 from 2 shows pack 0.
  if (counter < 0) counter = packs - 1;
  if (counter >= packs) counter = 0;
  if (priceText) priceText->text = std::to_string(prices[counter]);
  if (countText) countText->text = "X" + std::to_string(counts[counter]);
}

void PlayDeny(eng::GameObject* denySound) {
  if (!denySound) return;
  if (auto* sound = denySound->GetComponent<PlaySingleAudio>()) sound->SucessSound();
}

void PlayOwn(eng::Component& store) {
  if (auto* sound = store.GetComponent<PlaySingleAudio>()) sound->SucessSound();
}

bool BuyPack(eng::Component& store, const Buy& buy, const std::vector<int>& prices, const std::vector<int>& counts,
             int counter) {
  const int packs = Packs(prices, counts);
  const char* key = buy.pays == Currency::Gold ? GlobalGoldScript::kKey : GlobalExpScript::kKey;
  // The range tests come first, so prices is not indexed with a bad counter or an empty list. A
  // balance equal to the price is enough.
  if (counter < 0 || counter >= packs || eng::Prefs::GetInt(key) < prices[counter]) {
    PlayDeny(buy.denySound);
    return false;
  }
  const int price = prices[counter];
  // Spend through the counter on screen; without one the balance still pays.
  auto* gold = buy.goldCounter ? buy.goldCounter->GetComponent<GlobalGoldScript>() : nullptr;
  auto* silver = buy.silverCounter ? buy.silverCounter->GetComponent<GlobalExpScript>() : nullptr;
  if (buy.pays == Currency::Gold && gold) {
    gold->CalcGold(price);
  } else if (buy.pays == Currency::Silver && silver) {
    silver->CalcSilver(price);
  } else {
    eng::Prefs::SetInt(key, eng::Prefs::GetInt(key) - price);
  }
  // Added to what is already owned: 3 held and a pack of 5 store 8.
  eng::Prefs::SetInt(buy.raises, eng::Prefs::GetInt(buy.raises) + counts[counter]);
  // The confirmation sound is left to the caller, which can refresh its own display first.
  return true;
}

}  // namespace pack_store
