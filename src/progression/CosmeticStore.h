#pragma once
// The one design of the four cosmetic stores (gloves, hair, shorts, tattoos): an offer of the items
// of one kind that the player neither has from the start nor owns, a carousel over it with the
// price of the item shown, and a buy that pays gold first, then silver, one item per press.
//
// A store is sold out when nothing is offered; a swipe or a buy then changes nothing but showing
// the sold-out state. After a buy the carousel shows the item that followed the bought one.
#include <functional>
#include <string_view>
#include <vector>

#include "progression/SkinScript.h"

namespace eng {
class Component;
class GameObject;
class Text;
}  // namespace eng

namespace cosmetic_store {

// The fields every store carries, by reference.
struct Store {
  std::vector<cosmetics::Item>& offer;
  int& cursor;
  std::string& savedString;
  const std::vector<eng::GameObject*>& hide;
  const std::vector<eng::GameObject*>& show;
  eng::GameObject* goldCounter;    // GlobalGoldScript
  eng::GameObject* silverCounter;  // GlobalExpScript
  eng::GameObject* denySound;      // PlaySingleAudio
  eng::Text* goldPrice;
  eng::Text* silverPrice;
};

// Loads the folder into `templates` and offers, in template order, each item that is not a start
// item, whose name differs from the last ownership value read, and that `alsoOffered` accepts.
void BuildOffer(Store store, std::string_view folder, std::string_view file, std::vector<cosmetics::Item>& templates,
                const std::function<bool(const cosmetics::Item&)>& alsoOffered);

// Activates `show`, then deactivates `hide`.
void HideShow(const Store& store);

// Moves the cursor one item (-1 or +1) with wrap; shows the sold-out state when nothing is offered,
// else the price of the item under the cursor. The item shown, or nullptr when sold out.
const cosmetics::Item* Swipe(Store store, int step);

// Buys the item under the cursor (gold when priced and affordable, else silver when priced and
// affordable; the deny sound for each price it cannot pay) and records it in `file`. After a buy:
// the sold-out state when nothing is left, else the carousel moves on. The item bought, or
// nullptr; `shown` gets the item the carousel shows afterwards.
bool Buy(eng::Component& self, Store store, std::string_view file, const cosmetics::Item** shown);

}  // namespace cosmetic_store
