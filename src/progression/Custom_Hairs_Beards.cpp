/*
 * Shows, tints, sells and saves the hair and beard of the edited fighter. Start loads the items,
 * sorts the model's parts into hairs and beards and calls RefreshAll, which rebuilds the hair
 * list, shows what the record holds and moves the parts to the right head. The change methods step
 * through the lists and remember the visible parts in Find_Hair and Find_Beard, which the colour
 * methods tint later. Hairs can be for sale: ChangeHairs only previews such a hair, and
 * BuyThisSkin pays for it and stores it. Beards are offered only when available from the start.
 */
#include "progression/Custom_Hairs_Beards.h"

#include <array>

#include "fighters/FighterAppearance.h"
#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/CustomizeLook.h"
#include "progression/Customize_Body.h"
#include "progression/GlobalExpScript.h"
#include "progression/GlobalGoldScript.h"

using eng::SaveFiles;

MMA_REGISTER_COMPONENT(Custom_Hairs_Beards) {
  b.Field("MultiplayerBool", &Custom_Hairs_Beards::MultiplayerBool)
      .Field("PlayerGO", &Custom_Hairs_Beards::PlayerGO)
      .Field("ownedHairImage", &Custom_Hairs_Beards::ownedHairImage)
      .Field("HairsPrefabGO", &Custom_Hairs_Beards::HairsPrefabGO)
      .Field("KB_HeadGO", &Custom_Hairs_Beards::KB_HeadGO)
      .Field("Korvath_HeadGO", &Custom_Hairs_Beards::Korvath_HeadGO)
      .Field("buyHairBtn", &Custom_Hairs_Beards::buyHairBtn)
      .Field("priceText", &Custom_Hairs_Beards::priceText)
      .Field("silverIMG", &Custom_Hairs_Beards::silverIMG)
      .Field("goldIMG", &Custom_Hairs_Beards::goldIMG)
      .Field("DummyGO", &Custom_Hairs_Beards::DummyGO)
      .Field("ColorSwitchInt", &Custom_Hairs_Beards::ColorSwitchInt);
  b.Method("ChangeHairs", &Custom_Hairs_Beards::ChangeHairs);
  b.Method("BuyThisSkin", &Custom_Hairs_Beards::BuyThisSkin);
  b.Method("ChangeBeard", &Custom_Hairs_Beards::ChangeBeard);
  b.Method("Change_Hair_Color", &Custom_Hairs_Beards::Change_Hair_Color);
  b.Method("Change_Beard_Color", &Custom_Hairs_Beards::Change_Beard_Color);
  b.Method("ColorSwitchFunc", &Custom_Hairs_Beards::ColorSwitchFunc);
  b.Method("RefreshAll", &Custom_Hairs_Beards::RefreshAll);
}

namespace {
constexpr std::string_view kHairs = mma::keys::save::ALL_MY_HAIRS;
// Colour values run from 0 to 15; 15 is also what a newly created weight-class record starts with.
constexpr int kColours = 16;

// Both blend-shape lists of the beard: "Beard 2" follows the fat, the others the face.
void ShapeBeard(eng::GameObject& beard, const std::string& record) {
  auto* skinned = beard.GetComponent<eng::SkinnedMeshRenderer>();
  if (!skinned) return;
  // The fat and the face blend drive the same shape index, so each beard must get just one of
  // them. New records are written without an "Afro" entry, and the shape is then left as it is.
  if (beard.name == "Beard 2") {
    customize::SetShape(skinned, 1, SaveFiles::LoadFloat(customize::Tag(record, "Fat")));
  } else if (SaveFiles::Exists(customize::Tag(record, "Afro"))) {
    customize::SetShape(skinned, 1, SaveFiles::LoadFloat(customize::Tag(record, "Afro")));
  }
}
}  // namespace

// Sorts the model's parts by exact name, and "NoHair" counts as a beard. A part missing here is
// treated as a hair and hidden whenever the hair changes. The array size must equal the number of
// names, since spare elements would be null pointers in the comparison.
bool Custom_Hairs_Beards::IsBeardName(const std::string& name) {
  static const std::array<const char*, 13> kBeards = {
      "Beard Short", "Beard Goatie", "Beard Stylish", "Mostacio Long", "Mostacio",   "Beard",       "Beard 2",
      "Beard Wood",  "BeardGar",     "NoHair",        "Beard Bram",    "Beard Full", "Beard Goatee"};
  for (const char* b : kBeards) {
    if (name == b) return true;
  }
  return false;
}

eng::Color Custom_Hairs_Beards::Tint(int value) {
  return customize::HairTint(DummyGO ? DummyGO->GetComponent<FighterStats>() : nullptr, value);
}

// Gives null for a missing player, an empty name or a part that is not found; the callers test for
// it.
eng::GameObject* Custom_Hairs_Beards::FindPart(const std::string& name) const {
  return PlayerGO && !name.empty() ? eng::FindDeepChild(*PlayerGO, name) : nullptr;
}

void Custom_Hairs_Beards::Start() {
  AllHairs_Prefab = cosmetics::LoadItems("HairsPrefab");
  shopHairs.clear();
  for (const cosmetics::Item& hair : AllHairs_Prefab) {
    const std::string& n = hair.NameString;
    if (hair.AvaibleByStart) {
      // Hairs available from the start are entered in the save as owned, once, so the ownership
      // test in ChangeHairs treats them like bought ones. The rest go into shopHairs unless
      // already owned.
      if (!cosmetics::HasEntry(kHairs, n)) cosmetics::RecordOwned(kHairs, n);
    } else if (!cosmetics::HasEntry(kHairs, n)) {
      shopHairs.push_back(n);
    }
  }
  AllBeards_Prefab = cosmetics::LoadItems("BeardsPrefab");
  Avaible_Beards.clear();
  for (const cosmetics::Item& beard : AllBeards_Prefab) {
    if (beard.AvaibleByStart) Avaible_Beards.push_back(beard.NameString);
  }
  AllHairs.clear();
  AllBeards.clear();
  if (HairsPrefabGO) {
    for (eng::Transform* t : HairsPrefabGO->transform().children()) {
      eng::GameObject* part = t->gameObject();
      // Everything in the two lists gets switched off before a part is shown, so the head bone
      // must stay out of them.
      if (part->name == "mixamorig:Head") continue;
      (IsBeardName(part->name) ? AllBeards : AllHairs).push_back(part);
    }
  }
  // Has to be last: it reads the items, shopHairs and the part lists filled above.
  RefreshAll();
}

// Passes the names in the order the items were loaded, together with the ownership key and the
// names for sale. Hair_Counter is an index into the resulting list.
void Custom_Hairs_Beards::RebuildHairs() {
  std::vector<std::string> order;
  for (const cosmetics::Item& hair : AllHairs_Prefab) order.push_back(hair.NameString);
  Avaible_Hairs = customize::OwnedThenForSale(order, kHairs, shopHairs);
}

void Custom_Hairs_Beards::RefreshAll() {
  RebuildHairs();
  const std::string record = customize::EditedRecord(MultiplayerBool);
  if (record.empty()) return;
  Fighter_File_Name = record;
  LoadRecord();
  // Only the lightweight record uses the KB head; the other records, the online one included, use
  // the Korvath head.
  eng::GameObject* head = record == fighter_record::kMyLightweight ? KB_HeadGO : Korvath_HeadGO;
  if (HairsPrefabGO && head) {
    eng::Transform& set = HairsPrefabGO->transform();
    // The parts are one shared set that moves between the heads. Resetting position, rotation and
    // scale after the change of parent seats it exactly on the new head, with no offset left from
    // the old one.
    set.SetParent(&head->transform(), false);
    set.localPosition = {0, 0, 0};
    set.localRotation = eng::Quat::Identity();
    set.localScale = {1, 1, 1};
  }
}

void Custom_Hairs_Beards::LoadRecord() {
  const std::string& r = Fighter_File_Name;
  if (!customize::RecordExists(r)) return;
  const eng::Color hairTint = Tint(SaveFiles::LoadInt(customize::Tag(r, "ColorEnum")));
  // The beard colour chosen on this screen, when the record has one.
  const std::string beardColour = customize::Tag(r, "ColorEnum_Beard");
  const eng::Color beardTint = SaveFiles::Exists(beardColour) ? Tint(SaveFiles::LoadInt(beardColour)) : hairTint;
  // Everything is hidden first, so only the parts named in the record are visible afterwards.
  for (eng::GameObject* o : AllHairs) Show(o, false);
  for (eng::GameObject* o : AllBeards) Show(o, false);
  if (HairsPrefabGO) {
    const std::string hair = SaveFiles::LoadString(customize::Tag(r, "Hair_Name"));
    const std::string beard = SaveFiles::LoadString(customize::Tag(r, "Beard_Name"));
    for (eng::Transform* t : HairsPrefabGO->transform().children()) {
      eng::GameObject* part = t->gameObject();
      // The name must not be empty, or a part without a name would match. The hair and beard tests
      // are separate, so a part named by both entries is handled twice and ends with the beard's
      // tint.
      if (!hair.empty() && part->name == hair) {
        part->SetActive(true);
        customize::TintPart(*part, hairTint);
        Find_Hair = part;
      }
      if (!beard.empty() && part->name == beard) {
        part->SetActive(true);
        customize::TintPart(*part, beardTint);
        Find_Beard = part;
        // "Beard 2" is left out because its shape follows the fat, as in ShapeBeard.
        if (beard != "Beard 2" && SaveFiles::Exists(customize::Tag(r, "Afro"))) {
          customize::SetShape(part->GetComponent<eng::SkinnedMeshRenderer>(), 1,
                              SaveFiles::LoadFloat(customize::Tag(r, "Afro")));
        }
      }
    }
  }
}

void Custom_Hairs_Beards::ChangeHairs() {
  if (Avaible_Hairs.empty() || Fighter_File_Name.empty()) return;
  // With five hairs, position 4 goes to 5 and wraps to 0.
  if (++Hair_Counter >= static_cast<int>(Avaible_Hairs.size())) Hair_Counter = 0;
  const std::string n = Avaible_Hairs[static_cast<size_t>(Hair_Counter)];
  for (eng::GameObject* o : AllHairs) Show(o, false);
  Find_Hair = FindPart(n);
  currentHairPrefab = cosmetics::LoadItem("HairsPrefab", n);
  // currentHairString changes only for an owned hair. For one that is for sale it keeps the name
  // of an earlier owned hair, or stays empty, so the comparison below fails and the price is
  // shown.
  if (cosmetics::HasEntry(kHairs, n)) currentHairString = cosmetics::StoredName(kHairs, n);
  const customize::ShopWidgets shop{buyHairBtn, ownedHairImage, silverIMG, goldIMG, priceText};
  if (currentHairString == n) {
    eng::Log::Info("Owned Hair!");
    customize::ShowOwned(shop);
    // Only an owned hair is saved here. One that is for sale is just shown on the model, and the
    // record keeps the former hair until it is bought.
    SaveFiles::Save(customize::Tag(Fighter_File_Name, "Hair_Name"), n);
  } else {
    eng::Log::Info("Purchaseable Hair!");
    // If the item could not be loaded, a default one stands in, so the price fields can still be
    // read.
    const cosmetics::Item item = currentHairPrefab.value_or(cosmetics::Item{});
    customize::ShowForSale(shop, item.Silver_PriceInt, item.Gold_PriceInt);
  }
  const eng::Color tint = Tint(SaveFiles::LoadInt(customize::Tag(Fighter_File_Name, "ColorEnum")));
  if (Find_Hair) {
    customize::TintPart(*Find_Hair, tint);
    Find_Hair->SetActive(true);
  }
}

// Buys the hair that ChangeHairs showed last; before the first such press there is no current item
// and nothing happens.
void Custom_Hairs_Beards::BuyThisSkin() {
  if (!currentHairPrefab || Fighter_File_Name.empty() || Avaible_Hairs.empty()) return;
  const cosmetics::Item& item = *currentHairPrefab;
  auto* body = GetComponent<Customize_Body>();
  const customize::Paid paid = customize::PayDirect(gameObject()->world(), item.Silver_PriceInt, item.Gold_PriceInt);
  if (paid == customize::Paid::Refused && body) body->PlayDenied();
  // Ownership and the record are written only past this point, so a payment that fails changes
  // neither.
  if (paid != customize::Paid::Bought) return;
  if (body) body->PlayCash();
  cosmetics::RecordOwned(kHairs, item.NameString);
  Show(buyHairBtn, false);
  if (priceText) priceText->gameObject()->SetActive(false);
  // Puts the hair on the fighter at once, since ChangeHairs did not save it while it was for sale.
  SaveFiles::Save(customize::Tag(Fighter_File_Name, "Hair_Name"), Avaible_Hairs[static_cast<size_t>(Hair_Counter)]);
  eng::Prefs::SetInt(mma::keys::pref::ChangedData, 1);
}

// There is no price to check for a beard, so each press saves its choice straight away.
void Custom_Hairs_Beards::ChangeBeard() {
  if (Avaible_Beards.empty() || Fighter_File_Name.empty()) return;
  if (++Beard_Counter >= static_cast<int>(Avaible_Beards.size())) Beard_Counter = 0;
  const std::string n = Avaible_Beards[static_cast<size_t>(Beard_Counter)];
  for (eng::GameObject* o : AllBeards) Show(o, false);
  Find_Beard = FindPart(n);
  if (Find_Beard) {
    Find_Beard->SetActive(true);
    customize::TintPart(*Find_Beard, Tint(SaveFiles::LoadInt(customize::Tag(Fighter_File_Name, "ColorEnum"))));
    ShapeBeard(*Find_Beard, Fighter_File_Name);
    if (auto* body = GetComponent<Customize_Body>()) {
      body->currentBeardString = n;
      body->UpdateSelectedBeard(0.1f);
    }
  }
  // Outside the part check, so the choice is stored even when the model has no part of that name.
  SaveFiles::Save(customize::Tag(Fighter_File_Name, "Beard_Name"), n);
}

void Custom_Hairs_Beards::Change_Hair_Color() {
  if (Fighter_File_Name.empty()) return;
  // Value 14 goes to 15, and 15 wraps to 0.
  Color_Counter = Color_Counter >= kColours - 1 ? 0 : Color_Counter + 1;
  const eng::Color tint = Tint(Color_Counter);
  if (Find_Hair) customize::TintPart(*Find_Hair, tint);
  // The beard is tinted along with the hair, as LoadRecord does for a record without a beard
  // colour of its own.
  if (Find_Beard) customize::TintPart(*Find_Beard, tint);
  SaveFiles::Save(customize::Tag(Fighter_File_Name, "ColorEnum"), Color_Counter);
}

void Custom_Hairs_Beards::Change_Beard_Color() {
  if (Fighter_File_Name.empty()) return;
  Color_Beard_Counter = Color_Beard_Counter >= kColours - 1 ? 0 : Color_Beard_Counter + 1;
  if (Find_Beard) customize::TintPart(*Find_Beard, Tint(Color_Beard_Counter));
  // Once this entry exists, LoadRecord uses it for the beard instead of the hair colour.
  SaveFiles::Save(customize::Tag(Fighter_File_Name, "ColorEnum_Beard"), Color_Beard_Counter);
}

void Custom_Hairs_Beards::ColorSwitchFunc() {
  // HairColorSetup keeps its value when the palette has no colour for ColorSwitchInt.
  if (const auto color = appearance::HairPaletteColor(ColorSwitchInt)) HairColorSetup = *color;
}
