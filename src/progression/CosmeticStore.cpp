/*
 * Runs a carousel of cosmetic items that are still for sale. BuildOffer must run first to fill the
 * offer; Swipe then moves the cursor and shows a price, and Buy charges for the item under the
 * cursor, records it as owned and removes it from the offer. The offer and cursor are shared by
 * these steps, and an empty offer swaps the screen through HideShow.
 */
#include "progression/CosmeticStore.h"

#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "progression/GlobalExpScript.h"
#include "progression/GlobalGoldScript.h"
#include "progression/PackStore.h"

namespace cosmetic_store {

void BuildOffer(Store store, std::string_view folder, std::string_view file, std::vector<cosmetics::Item>& templates,
                const std::function<bool(const cosmetics::Item&)>& alsoOffered) {
  templates = cosmetics::LoadItems(folder);
  store.offer.clear();
  for (const cosmetics::Item& item : templates) {
    if (cosmetics::HasEntry(file, item.NameString)) store.savedString = cosmetics::StoredName(file, item.NameString);
    // Leaves out starter items, the item matching the saved name and whatever the caller's filter
    // rejects.
    if (!item.AvaibleByStart && item.NameString != store.savedString && alsoOffered(item)) {
      store.offer.push_back(item);
    }
  }
}

// Hiding comes second, so an object in both lists ends up hidden.
void HideShow(const Store& store) {
  for (eng::GameObject* o : store.show) {
    if (o) o->SetActive(true);
  }
  for (eng::GameObject* o : store.hide) {
    if (o) o->SetActive(false);
  }
}

namespace {
// An item with both prices shows just the gold one.
void ShowPrice(const Store& store, const cosmetics::Item& item) {
  const bool gold = item.Gold_PriceInt > 0;
  if (store.goldPrice) {
    if (gold) store.goldPrice->text = std::to_string(item.Gold_PriceInt);
    store.goldPrice->gameObject()->SetActive(gold);
  }
  if (store.silverPrice) {
    if (!gold) store.silverPrice->text = std::to_string(item.Silver_PriceInt);
    store.silverPrice->gameObject()->SetActive(!gold);
  }
}

bool Pay(const Store& store, bool gold, int price) {
  const char* key = gold ? GlobalGoldScript::kKey : GlobalExpScript::kKey;
  if (eng::Prefs::GetInt(key) < price) {
    pack_store::PlayDeny(store.denySound);
    return false;
  }
  auto* goldCounter = store.goldCounter ? store.goldCounter->GetComponent<GlobalGoldScript>() : nullptr;
  auto* silverCounter = store.silverCounter ? store.silverCounter->GetComponent<GlobalExpScript>() : nullptr;
  if (gold && goldCounter) {
    goldCounter->CalcGold(price);
  } else if (!gold && silverCounter) {
    silverCounter->CalcSilver(price);
  } else {
    // Without a counter on screen the balance still pays.
    eng::Prefs::SetInt(key, eng::Prefs::GetInt(key) - price);
  }
  return true;
}
}  // namespace

const cosmetics::Item* Swipe(Store store, int step) {
  const int n = static_cast<int>(store.offer.size());
  if (n == 0) {
    store.cursor = 0;
    HideShow(store);
    return nullptr;
  }
  // Wraps at both ends: with 3 items, a step of +1 from 2 goes to 0 and -1 from 0 goes to 2.
  store.cursor += step;
  if (store.cursor < 0) store.cursor = n - 1;
  if (store.cursor >= n) store.cursor = 0;
  const cosmetics::Item& item = store.offer[static_cast<size_t>(store.cursor)];
  ShowPrice(store, item);
  return &item;
}

bool Buy(eng::Component& self, Store store, std::string_view file, const cosmetics::Item** shown) {
  if (shown) *shown = nullptr;
  if (store.cursor < 0 || store.cursor >= static_cast<int>(store.offer.size())) return false;
  // Copied because the erase below would invalidate a reference into the offer.
  const cosmetics::Item item = store.offer[static_cast<size_t>(store.cursor)];
  bool paid = false;
  // Silver is tried when gold is unpriced or falls short, so an item with both prices can still
  // sell after the deny sound. An item with neither price is not sold.
  if (item.Gold_PriceInt != 0) paid = Pay(store, true, item.Gold_PriceInt);
  if (!paid && item.Silver_PriceInt != 0) paid = Pay(store, false, item.Silver_PriceInt);
  if (!paid) return false;
  cosmetics::RecordOwned(file, item.NameString);
  store.offer.erase(store.offer.begin() + store.cursor);
  // Stepping back lets Swipe(+1) land on the item that moved into the gap. Buying index 1 of 3
  // shows the former index 2; buying the last one wraps to 0.
  --store.cursor;
  pack_store::PlayOwn(self);
  const cosmetics::Item* next = Swipe(store, +1);
  if (shown) *shown = next;
  return true;
}

}  // namespace cosmetic_store
