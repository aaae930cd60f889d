#pragma once
// The one design of the pack stores: a carousel over packs of a price and a count, and a buy that
// pays in gold or silver through the counter on screen. A store sells only the packs both of its
// lists hold.
#include <string>
#include <vector>

namespace eng {
class Component;
class GameObject;
class Text;
}  // namespace eng

namespace pack_store {

// The packs on sale: those both lists hold.
int Packs(const std::vector<int>& prices, const std::vector<int>& counts);
// Logs a warning when a store's lists differ in length (called when its scene opens).
void WarnIfUneven(const eng::Component& store, const std::vector<int>& prices, const std::vector<int>& counts);
// Moves the carousel one pack (step -1 or +1), wrapping at both ends, and shows the pack.
void Swipe(const eng::Component& store, int step, const std::vector<int>& prices, const std::vector<int>& counts,
           int& counter, eng::Text* countText, eng::Text* priceText);

enum class Currency { Gold, Silver };
struct Buy {
  Currency pays = Currency::Gold;
  eng::GameObject* goldCounter = nullptr;    // GlobalGoldScript
  eng::GameObject* silverCounter = nullptr;  // GlobalExpScript
  eng::GameObject* denySound = nullptr;      // PlaySingleAudio
  const char* raises = "";                   // the preference the pack adds to
};
// Buys pack `counter`: refuses with the deny sound when the balance is below the price (or no
// pack is on sale), else spends, adds the count and plays the store's own sound. True when bought.
bool BuyPack(eng::Component& store, const Buy& buy, const std::vector<int>& prices, const std::vector<int>& counts,
             int counter);

// The refusal and confirmation sounds of the stores.
void PlayDeny(eng::GameObject* denySound);
void PlayOwn(eng::Component& store);

}  // namespace pack_store
