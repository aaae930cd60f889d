/*
 * Shared steps behind the customisation panels. A panel asks for the record being edited, reads or
 * writes it through tags, and puts the result on a model as textures, blend shape weights or a
 * hair tint. The shop half merges owned and unowned items into one carousel, shows the buy widgets
 * and takes the payment. Missing meshes and materials are skipped, so a model that lacks a part
 * keeps its look.
 */
#include "progression/CustomizeLook.h"

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Text.h"
#include "platform/Texture.h"
#include "platform/World.h"
#include "progression/GlobalExpScript.h"
#include "progression/GlobalGoldScript.h"
#include "progression/SkinScript.h"

namespace customize {

std::string EditedRecord(bool multiplayer) {
  if (multiplayer) return fighter_record::kMyMultiplayer;
  switch (eng::Prefs::GetInt(mma::keys::pref::Current_Custom_Fighter)) {
    case 0:
      return fighter_record::kMyLightweight;
    case 1:
      return fighter_record::kMyMiddleweight;
    case 2:
      return fighter_record::kMyHeavyweight;
    default:
      return "";
  }
}

bool RecordExists(std::string_view record) {
  return !record.empty() && eng::SaveFiles::Exists(fighter_record::File(record));
}

std::string Tag(std::string_view record, std::string_view tag) { return fighter_record::Path(record, tag); }

// HairColorSetup is read only after both switch calls have run on the new value. Without a dummy a
// local FighterStats does the same work and is dropped on return.
eng::Color HairTint(FighterStats* dummy, int value) {
  FighterStats detached;
  FighterStats& f = dummy ? *dummy : detached;
  f.haircolor = static_cast<HairColor>(value);
  f.HairColorSwitch();
  f.ColorSwitchFunc();
  return f.HairColorSetup;
}

void TintPart(eng::GameObject& part, const eng::Color& tint) {
  if (auto* mesh = part.GetComponent<eng::MeshRenderer>()) {
    if (eng::Material* m = mesh->material()) m->SetColor(tint);
  }
  if (auto* skinned = part.GetComponent<eng::SkinnedMeshRenderer>()) {
    if (eng::Material* m = skinned->material()) m->SetColor(tint);
  }
}

// A mesh with five shapes takes indexes 0 to 4 and ignores calls for 5 and 6.
void SetShape(eng::SkinnedMeshRenderer* mesh, int index, float weight) {
  if (mesh && index < mesh->sharedMesh.blendShapeCount()) mesh->SetBlendShapeWeight(index, weight);
}

namespace {
eng::Material* MaterialAt(eng::SkinnedMeshRenderer* mesh, int index) {
  if (!mesh) return nullptr;
  // The index is tested as a signed number before the cast to size_t, where -1 would turn into a
  // huge position.
  const auto& own = mesh->materials();
  return index >= 0 && index < static_cast<int>(own.size()) ? own[static_cast<size_t>(index)] : nullptr;
}
}  // namespace

namespace {
const eng::Texture* TextureOf(std::string_view folder, const std::string& name) {
  // An empty name yields null without a load, so the bare folder is never requested as a texture.
  return name.empty() ? nullptr : eng::Textures::Load(std::string(folder) + name);
}
}  // namespace

void SetTexture(eng::SkinnedMeshRenderer* mesh, int index, std::string_view property, std::string_view folder,
                const std::string& name) {
  if (eng::Material* m = MaterialAt(mesh, index)) m->SetTexture(property, TextureOf(folder, name));
}

void SetMainTexture(eng::SkinnedMeshRenderer* mesh, int index, std::string_view folder, const std::string& name) {
  if (eng::Material* m = MaterialAt(mesh, index)) m->SetMainTexture(TextureOf(folder, name));
}

// With template order A, B, C, an entry for C only, and B and C for sale, the result is C, B. C is
// not repeated because the second loop drops names with an entry, and A is left out because it is
// in neither group.
std::vector<std::string> OwnedThenForSale(const std::vector<std::string>& templateOrder, std::string_view file,
                                          const std::vector<std::string>& forSale) {
  std::vector<std::string> out;
  for (const std::string& n : templateOrder) {
    if (cosmetics::HasEntry(file, n)) out.push_back(n);
  }
  for (const std::string& n : forSale) {
    if (!cosmetics::HasEntry(file, n)) out.push_back(n);
  }
  return out;
}

void ShowOwned(const ShopWidgets& w) {
  Show(w.buyButton, false);
  if (w.ownedBadge) w.ownedBadge->gameObject()->SetActive(true);
}

void ShowForSale(const ShopWidgets& w, int silverPrice, int goldPrice) {
  Show(w.buyButton, true);
  if (w.ownedBadge) w.ownedBadge->gameObject()->SetActive(false);
  // Both icons and the price are hidden first, so nothing from the previously shown item stays.
  // Silver 0 and gold 5 then show the gold icon with "5"; two zero prices leave just the buy
  // button.
  Show(w.silverIcon, false);
  Show(w.goldIcon, false);
  if (w.priceText) w.priceText->gameObject()->SetActive(false);
  const int price = silverPrice != 0 ? silverPrice : goldPrice;
  if (price == 0) return;
  Show(silverPrice != 0 ? w.silverIcon : w.goldIcon, true);
  if (w.priceText) {
    w.priceText->gameObject()->SetActive(true);
    w.priceText->text = std::to_string(price);
  }
}

// Only takes the money; the caller must record the ownership after Bought. A balance of 300 pays a
// price of 300 and leaves 0, while 299 is refused with nothing written.
Paid PayDirect(eng::World& world, int silverPrice, int goldPrice) {
  const bool silver = silverPrice != 0;
  const int price = silver ? silverPrice : goldPrice;
  if (price == 0) return Paid::NotForSale;
  const char* key = silver ? GlobalExpScript::kKey : GlobalGoldScript::kKey;
  const int balance = eng::Prefs::GetInt(key);
  if (balance < price) return Paid::Refused;
  // The balance is stored before the counter is looked up, so a scene without the counter still
  // completes the payment.
  eng::Prefs::SetInt(key, balance - price);
  eng::GameObject* points = world.Find("All_GlobalPoints_Prefab");
  eng::GameObject* counter = points ? eng::FindDeepChild(*points, silver ? "Coins" : "Gold") : nullptr;
  if (auto* t = counter ? counter->GetComponent<eng::Text>() : nullptr) t->text = std::to_string(balance - price);
  return Paid::Bought;
}

}  // namespace customize
