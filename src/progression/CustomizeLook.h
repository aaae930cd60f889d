#pragma once
// What the five components of the customisation screen share: which record is edited, how a
// hair colour value becomes a tint, and the small renderer steps they all take.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace eng {
class GameObject;
class Image;
class SkinnedMeshRenderer;
class Text;
class World;
}  // namespace eng
class FighterStats;

namespace customize {

// "My_Multiplayer_Fighter" online, else by "Current_Custom_Fighter" 0, 1, 2 = "My_LW_Fighter",
// "My_MW_Fighter", "My_HW_Fighter"; "" for any other value.
std::string EditedRecord(bool multiplayer);
// The record file F + ".txt" holds at least one tag.
bool RecordExists(std::string_view record);
// record + ".txt?tag=" + tag.
std::string Tag(std::string_view record, std::string_view tag);

// The tint of a hair colour value, through the dummy fighter's palette (a detached one without a
// dummy); the dummy keeps the value as its hair colour.
eng::Color HairTint(FighterStats* dummy, int value);
// The main colour of the part's mesh renderer and skinned mesh renderer, whichever it has.
void TintPart(eng::GameObject& part, const eng::Color& tint);

// Shape `index` when the mesh has it (a model without it keeps its look).
void SetShape(eng::SkinnedMeshRenderer* mesh, int index, float weight);
// The texture folder + name on a property of material `index`; a missing texture, or no name,
// empties the slot.
void SetTexture(eng::SkinnedMeshRenderer* mesh, int index, std::string_view property, std::string_view folder,
                const std::string& name);
void SetMainTexture(eng::SkinnedMeshRenderer* mesh, int index, std::string_view folder, const std::string& name);

// The carousel of an item kind the screen sells itself (skins, hairs): the items with an ownership
// entry in template order, then those for sale that still have none. Rebuilt at every refresh, so a
// weight-class switch never repeats an item.
std::vector<std::string> OwnedThenForSale(const std::vector<std::string>& templateOrder, std::string_view file,
                                          const std::vector<std::string>& forSale);

// The buy widgets of a panel: the owned badge, or the buy button with the item's price (silver
// first) and its currency icon.
struct ShopWidgets {
  eng::GameObject* buyButton = nullptr;
  eng::Image* ownedBadge = nullptr;
  eng::GameObject* silverIcon = nullptr;
  eng::GameObject* goldIcon = nullptr;
  eng::Text* priceText = nullptr;
};
void ShowOwned(const ShopWidgets& w);
void ShowForSale(const ShopWidgets& w, int silverPrice, int goldPrice);

enum class Paid { NotForSale, Refused, Bought };
// Pays an item of the screen's own sale: silver when it has a silver price, else gold; the balance
// may reach 0 exactly. The counter text "Coins" or "Gold" under "All_GlobalPoints_Prefab" shows the
// new balance as a plain number.
Paid PayDirect(eng::World& world, int silverPrice, int goldPrice);

}  // namespace customize
