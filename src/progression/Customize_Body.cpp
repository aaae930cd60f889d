/*
 * Runs the body panel. Start loads the item lists, then RefreshAll picks the record and LoadRecord
 * shows it on the model. From then on each handler steps a counter or reads a control, changes the
 * edited model and saves the matching tag. Fighter_File_Name is the shared key: it selects the
 * mesh and model as well as the record, so it must be set before any handler can work. The beard
 * is found by a delayed routine, because its name comes from the record.
 */
#include "progression/Customize_Body.h"

#include <algorithm>
#include <cmath>

#include "fighters/FighterRecord.h"
#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Scrollbar.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Texture.h"
#include "platform/World.h"
#include "progression/CustomizeLook.h"
#include "progression/GlobalExpScript.h"
#include "progression/GlobalGoldScript.h"
#include "shell/PlaySingleAudio.h"

using eng::SaveFiles;

MMA_REGISTER_COMPONENT(Customize_Body) {
  b.Field("headBone", &Customize_Body::headBone)
      .Field("MultiplayerBool", &Customize_Body::MultiplayerBool)
      .Field("PlayerMesh_KB", &Customize_Body::PlayerMesh_KB)
      .Field("PlayerMesh_Korvath", &Customize_Body::PlayerMesh_Korvath)
      .Field("ownedSkinImage", &Customize_Body::ownedSkinImage)
      .Field("eyePupil", &Customize_Body::eyePupil)
      .Field("buySkinBtn", &Customize_Body::buySkinBtn)
      .Field("priceText", &Customize_Body::priceText)
      .Field("silverIMG", &Customize_Body::silverIMG)
      .Field("goldIMG", &Customize_Body::goldIMG)
      .Field("cashRegisterClip", &Customize_Body::cashRegisterClip)
      .Field("deniedClip", &Customize_Body::deniedClip)
      .Field("BodySlider", &Customize_Body::BodySlider)
      .Field("Body_Height_Slider", &Customize_Body::Body_Height_Slider)
      .Field("Player_KB_GO", &Customize_Body::Player_KB_GO)
      .Field("Player_Korvath_GO", &Customize_Body::Player_Korvath_GO);
  b.Method("SwitchSkin", &Customize_Body::SwitchSkin);
  b.Method("BuyThisSkin", &Customize_Body::BuyThisSkin);
  b.Method("ChangeEyeColor", &Customize_Body::ChangeEyeColor);
  b.Method("Switch_Body_Normal", &Customize_Body::Switch_Body_Normal);
  b.Method("Change_Tattoos", &Customize_Body::Change_Tattoos);
  b.Method("Body_Weight", &Customize_Body::Body_Weight);
  b.Method("Body_Weight_New", &Customize_Body::Body_Weight_New);
  b.Method("Body_Height", &Customize_Body::Body_Height);
  b.Method("Body_Height_Changing", &Customize_Body::Body_Height_Changing);
  b.Method("RefreshAll", &Customize_Body::RefreshAll);
  b.Method("UpdateSelectedBeard", &Customize_Body::UpdateSelectedBeard);
}

namespace {
constexpr std::string_view kSkins = mma::keys::save::ALL_MY_SKINS;
constexpr std::string_view kTattoos = mma::keys::save::ALL_MY_TATTOO;
constexpr const char* kFatNormalMap = "Body normal 3";

// A missing object or scrollbar reads as 0, the same as a control at its lower end.
float ScrollValue(eng::GameObject* o) {
  auto* bar = o ? o->GetComponent<eng::Scrollbar>() : nullptr;
  return bar ? bar->value() : 0.0f;
}

void Play(eng::GameObject* o) {
  if (auto* sound = o ? o->GetComponent<PlaySingleAudio>() : nullptr) sound->SucessSound();
}

}  // namespace

// Only brown depends on `chosen`: LoadRecord passes false and gets the redder shade,
// ChangeEyeColor passes true and gets about (0.59, 0.29, 0). For an unlisted name `out` is
// untouched and the callers leave the dot's colour as it was.
bool Customize_Body::PupilColor(const std::string& eyes, bool chosen, eng::Color& out) {
  if (eyes == "Eye Black") {
    out = {0, 0, 0, 1};
  } else if (eyes == "Eye Blue Dark") {
    out = {0, 1, 1, 1};
  } else if (eyes == "Eye Blue") {
    out = {0, 0, 1, 1};
  } else if (eyes == "Eye Brown") {
    out = chosen ? eng::Color{150 / 255.0f, 75 / 255.0f, 0, 1} : eng::Color{0.65f, 0.2f, 0, 1};
  } else if (eyes == "Eye Green") {
    out = {0, 1, 0, 1};
  } else {
    return false;
  }
  return true;
}

// Value 0 is the tallest, 195 cm, and the class sets how far 1 goes down: 175 cm for middle, 185
// cm for heavy. Light reaches 185 cm through the scrollbar handler but 180 cm through the other,
// so 0.5 gives 190 or 187.5 cm. Without a class `cm` keeps the caller's value.
bool Customize_Body::HeightOf(float value, bool light, bool middle, bool heavy, bool scrollBar, float& cm) {
  float k = 0;
  if (light) {
    k = scrollBar ? 10.0f : 15.0f;
  } else if (middle) {
    k = 20.0f;
  } else if (heavy) {
    k = 10.0f;
  } else {
    return false;
  }
  cm = 195.0f - k * value;
  return true;
}

void Customize_Body::PlayCash() { Play(cashRegisterClip); }
void Customize_Body::PlayDenied() { Play(deniedClip); }

bool Customize_Body::EditsLightweight() const { return Fighter_File_Name == fighter_record::kMyLightweight; }

// The choice is made anew at each call from Fighter_File_Name, so handlers follow a record switch
// without a cached mesh to update.
eng::SkinnedMeshRenderer* Customize_Body::EditedMesh() const {
  return EditsLightweight() ? PlayerMesh_KB : PlayerMesh_Korvath;
}

eng::GameObject* Customize_Body::EditedModel() const { return EditsLightweight() ? Player_KB_GO : Player_Korvath_GO; }

void Customize_Body::Start() {
  AllSkins = cosmetics::LoadItems("SkinsPrefab");
  allEyes = eng::Textures::InFolder("Eyes");
  allBeardsOnMesh.clear();
  if (headBone) {
    // Takes the names of all direct children, hairs included; FindBeardAfter later picks the one
    // that matches the record's beard.
    for (eng::Transform* t : headBone->transform().children()) allBeardsOnMesh.push_back(t->gameObject()->name);
  }
  // Started before the record is read, yet it works: the routine looks at currentBeardString only
  // after its wait, when RefreshAll below has filled it.
  UpdateSelectedBeard(0.1f);

  shopSkins.clear();
  for (const cosmetics::Item& skin : AllSkins) {
    const std::string& n = skin.NameString;
    if (cosmetics::HasEntry(kSkins, n)) {
      ownedSkin = cosmetics::StoredName(kSkins, n);
    } else {
      // Cleared so that the name of an earlier skin cannot take part in the comparison below. A
      // starting skin without an entry gets one here, which puts it in the owned part of the
      // carousel.
      ownedSkin.clear();
      if (skin.AvaibleByStart) cosmetics::RecordOwned(kSkins, n);
    }
    // Only skins that must be bought and are not yet owned go on sale. RebuildSkins checks
    // ownership again, so a skin bought later leaves the sale part without this list being
    // changed.
    if (!skin.AvaibleByStart && ownedSkin != n) shopSkins.push_back(n);
  }

  AllBodyNormals = cosmetics::LoadItems("NormalMapPrefab");
  AvaibleNormals.clear();
  for (const cosmetics::Item& normal : AllBodyNormals) {
    // Normal maps have no ownership check here: only those available from the start can be chosen.
    if (normal.AvaibleByStart) AvaibleNormals.push_back(normal.NameString);
  }

  AllTattoos = cosmetics::LoadItems("TattoosPrefab");
  AvaibleTattoos.clear();
  for (const cosmetics::Item& tattoo : AllTattoos) {
    if (tattoo.AvaibleByStart) AvaibleTattoos.push_back(tattoo.NameString);
    if (cosmetics::IsOwned(kTattoos, tattoo.NameString)) AvaibleTattoos.push_back(tattoo.NameString);
  }
  // Must come last, since the carousel is built from AllSkins and shopSkins.
  RefreshAll();
}

void Customize_Body::RebuildSkins() {
  std::vector<std::string> order;
  for (const cosmetics::Item& skin : AllSkins) order.push_back(skin.NameString);
  AvaibleSkins = customize::OwnedThenForSale(order, kSkins, shopSkins);
}

// The carousel is rebuilt even when no record is selected. In that case the earlier
// Fighter_File_Name stays in force and nothing is loaded.
void Customize_Body::RefreshAll() {
  RebuildSkins();
  const std::string record = customize::EditedRecord(MultiplayerBool);
  if (record.empty()) return;
  Fighter_File_Name = record;
  LoadRecord();
}

void Customize_Body::LoadRecord() {
  const std::string& r = Fighter_File_Name;
  // A record with no saved tags leaves the model as it is. Fighter_File_Name is already set by
  // then, so the next change made on the panel starts the record.
  if (!customize::RecordExists(r)) return;
  const auto str = [&r](const char* t) { return SaveFiles::LoadString(customize::Tag(r, t)); };
  const auto num = [&r](const char* t) { return SaveFiles::LoadFloat(customize::Tag(r, t)); };
  const std::string skin = str("Skin_Name");
  const std::string eyes = str("Eyes_Name");
  NormalMapName = str("NormalMap_Name");
  eng::Color pupil;
  if (eyePupil && PupilColor(eyes, false, pupil)) eyePupil->color = pupil;
  eng::SkinnedMeshRenderer* mesh = EditedMesh();
  customize::SetTexture(mesh, 0, "_BaseMap", "Skins/", skin);
  customize::SetTexture(mesh, 0, "_BumpMap", "Normalmap/", NormalMapName);
  customize::SetTexture(mesh, 0, "_Spec", "SpecularMap/", "Spec");
  customize::SetTexture(mesh, 1, "_BaseMap", "Eyes/", eyes);
  // Afro and Chinese are saved together by SwitchSkin and BuyThisSkin, so testing one tag covers
  // both. A record without them keeps the face shapes the mesh already has.
  if (SaveFiles::Exists(customize::Tag(r, "Afro"))) {
    customize::SetShape(mesh, 5, num("Afro"));
    customize::SetShape(mesh, 6, num("Chinese"));
  }
  customize::SetShape(mesh, 2, num("Fat"));
  customize::SetShape(mesh, 3, num("Muscle"));
  if (eng::GameObject* model = EditedModel()) {
    // Height is stored in whole centimetres and the scale grows in proportion to it: 182.5 cm
    // would be 15, so a saved 182 gives about 14.96.
    const float s = static_cast<float>(SaveFiles::LoadInt(customize::Tag(r, "Height"))) * kScaleAt182_5 / 182.5f;
    model->transform().localScale = {s, s, s};
  }
  currentBeardString = str("Beard_Name");
  customize::SetTexture(mesh, 0, "_DetailMap", "Tattoos/", str("Tattoo_Name"));
}

void Customize_Body::UpdateSelectedBeard(float waitTime) { StartRoutine(FindBeardAfter(waitTime)); }

eng::Routine Customize_Body::FindBeardAfter(float waitTime) {
  // The name is compared after the wait, so a record loaded in the meantime counts. If nothing
  // matches, currentBeard keeps the beard it had.
  co_await eng::Wait::Seconds(waitTime);
  if (!headBone) co_return;
  for (const std::string& name : allBeardsOnMesh) {
    if (name != currentBeardString) continue;
    if (eng::GameObject* found = eng::FindDeepChild(*headBone, name)) currentBeard = found;
  }
}

void Customize_Body::SwitchSkin() {
  if (AvaibleSkins.empty() || Fighter_File_Name.empty()) return;
  // The counter moves before it is used, so with three skins the presses show entries 1, 2, 0. The
  // bounds test also covers a list that became shorter at a refresh.
  if (++Skins_Counter >= static_cast<int>(AvaibleSkins.size())) Skins_Counter = 0;
  const std::string n = AvaibleSkins[static_cast<size_t>(Skins_Counter)];
  eng::SkinnedMeshRenderer* mesh = EditedMesh();
  customize::SetTexture(mesh, 0, "_BaseMap", "Skins/", n);
  currentSkinPrefab = cosmetics::LoadItem("SkinsPrefab", n);
  const cosmetics::Item item = currentSkinPrefab.value_or(cosmetics::Item{});
  if (cosmetics::HasEntry(kSkins, n)) currentSkinString = cosmetics::StoredName(kSkins, n);
  const customize::ShopWidgets shop{buySkinBtn, ownedSkinImage, silverIMG, goldIMG, priceText};
  // currentSkinString changes only when the skin has an entry. For an unowned skin it still holds
  // an earlier owned name, which differs from n, and so the sale branch runs.
  if (currentSkinString == n) {
    eng::Log::Info("Owned Skin!");
    customize::ShowOwned(shop);
    // Saved only for an owned skin. For one on sale the model changes below, but the record keeps
    // the last skin until BuyThisSkin succeeds.
    SaveFiles::Save(customize::Tag(Fighter_File_Name, "Skin_Name"), n);
    SaveFiles::Save(customize::Tag(Fighter_File_Name, "Afro"), item.Afrof);
    SaveFiles::Save(customize::Tag(Fighter_File_Name, "Chinese"), item.Chinesef);
  } else {
    eng::Log::Info("Purchaseable Skin!");
    customize::ShowForSale(shop, item.Silver_PriceInt, item.Gold_PriceInt);
  }
  // On other beards shape 1 follows the skin's face shape. "Beard 2" is left out because
  // ApplyWeight uses its shape 1 for fat, and writing here would overwrite that.
  if (currentBeard && currentBeard->name != "Beard 2") {
    customize::SetShape(currentBeard->GetComponent<eng::SkinnedMeshRenderer>(), 1, item.Afrof);
  }
  customize::SetShape(mesh, 5, item.Afrof);
  customize::SetShape(mesh, 6, item.Chinesef);
}

// Works on the item SwitchSkin last loaded, so nothing can be bought before the first switch. An
// item without a price ends silently; too low a balance plays the denied sound and changes
// nothing.
void Customize_Body::BuyThisSkin() {
  if (!currentSkinPrefab || Fighter_File_Name.empty()) return;
  const cosmetics::Item& item = *currentSkinPrefab;
  const customize::Paid paid = customize::PayDirect(gameObject()->world(), item.Silver_PriceInt, item.Gold_PriceInt);
  if (paid == customize::Paid::Refused) PlayDenied();
  if (paid != customize::Paid::Bought) return;
  PlayCash();
  cosmetics::RecordOwned(kSkins, item.NameString);
  Show(buySkinBtn, false);
  if (priceText) priceText->gameObject()->SetActive(false);
  // The carousel is not rebuilt here, so Skins_Counter still points at the skin just bought. A
  // rebuild would move it into the owned part and could leave the counter on another skin.
  const std::string& shown = AvaibleSkins[static_cast<size_t>(Skins_Counter)];
  SaveFiles::Save(customize::Tag(Fighter_File_Name, "Skin_Name"), shown);
  SaveFiles::Save(customize::Tag(Fighter_File_Name, "Afro"), item.Afrof);
  SaveFiles::Save(customize::Tag(Fighter_File_Name, "Chinese"), item.Chinesef);
  eng::Prefs::SetInt(mma::keys::pref::ChangedData, 1);
}

void Customize_Body::ChangeEyeColor() {
  if (allEyes.empty() || Fighter_File_Name.empty()) return;
  if (++eyeCounter >= static_cast<int>(allEyes.size())) eyeCounter = 0;
  const eng::Texture* eyes = allEyes[static_cast<size_t>(eyeCounter)];
  // Drops the folder from the texture name: "Eyes/Eye Blue" becomes "Eye Blue", the form that
  // PupilColor, SetTexture and the saved tag use. A name without a slash stays whole, because npos
  // + 1 wraps to 0.
  const std::string name = eyes->name.substr(eyes->name.find('/') + 1);
  eng::Color pupil;
  if (eyePupil && PupilColor(name, true, pupil)) eyePupil->color = pupil;
  customize::SetTexture(EditedMesh(), 1, "_BaseMap", "Eyes/", name);
  SaveFiles::Save(customize::Tag(Fighter_File_Name, "Eyes_Name"), name);
}

void Customize_Body::Switch_Body_Normal() {
  if (AvaibleNormals.empty() || Fighter_File_Name.empty()) return;
  if (++Body_Normal_Counter >= static_cast<int>(AvaibleNormals.size())) Body_Normal_Counter = 0;
  const std::string& n = AvaibleNormals[static_cast<size_t>(Body_Normal_Counter)];
  customize::SetTexture(EditedMesh(), 0, "_BumpMap", "Normalmap/", n);
  SaveFiles::Save(customize::Tag(Fighter_File_Name, "NormalMap_Name"), n);
  // The weight controls bring this map back, not the one the screen opened with.
  NormalMapName = n;
}

void Customize_Body::Change_Tattoos() {
  if (AvaibleTattoos.empty() || Fighter_File_Name.empty()) return;
  if (++TattoosCounter >= static_cast<int>(AvaibleTattoos.size())) TattoosCounter = 0;
  const std::string& n = AvaibleTattoos[static_cast<size_t>(TattoosCounter)];
  customize::SetTexture(EditedMesh(), 0, "_DetailMap", "Tattoos/", n);
  SaveFiles::Save(customize::Tag(Fighter_File_Name, "Tattoo_Name"), n);
}

// `a` is the control's distance from its middle, -0.5 to 0.5 for a control of 0 to 1. A control at
// 0.2 gives -0.3, so fat is 60 and muscle 0; at 0.8 it is the reverse. Both shapes and both tags
// are written each time, so moving to one side clears the other.
void Customize_Body::ApplyWeight(float a, bool beardFollows) {
  if (Fighter_File_Name.empty()) return;
  eng::SkinnedMeshRenderer* mesh = EditedMesh();
  float fat = 0, muscle = 0;
  if (a < 0) {
    fat = -200.0f * a;
    // The fat map appears only beyond a quarter step, that is, above fat 50. At exactly -0.25 the
    // fighter's own map is still used, which also brings it back when the control returns towards
    // the middle.
    customize::SetTexture(mesh, 0, "_BumpMap", "Normalmap/", a < -0.25f ? std::string(kFatNormalMap) : NormalMapName);
    if (beardFollows && currentBeard) {
      // The fat shape sits at index 1 on "Beard 2" and at index 2 on the other beards.
      const int shape = currentBeard->name == "Beard 2" ? 1 : 2;
      customize::SetShape(currentBeard->GetComponent<eng::SkinnedMeshRenderer>(), shape, fat);
    }
  } else {
    muscle = 200.0f * a;
  }
  customize::SetShape(mesh, 2, fat);
  customize::SetShape(mesh, 3, muscle);
  SaveFiles::Save(customize::Tag(Fighter_File_Name, "Fat"), fat);
  SaveFiles::Save(customize::Tag(Fighter_File_Name, "Muscle"), muscle);
}

// The second argument lets the beard follow only while the lightweight record is edited.
void Customize_Body::Body_Weight() { ApplyWeight(ScrollValue(BodySlider) - 0.5f, EditsLightweight()); }

void Customize_Body::Body_Weight_New(float Bodyweight) {
  float a = Bodyweight - 0.5f;
  // Holds middleweights to fat or muscle 50. As ApplyWeight tests for less than -0.25, the fat map
  // is never reached with this limit.
  if (MiddleweightBool) a = std::clamp(a, -0.25f, 0.25f);
  // The beard follows the slider here too, as it does on the other weight control.
  ApplyWeight(a, EditsLightweight());
}

void Customize_Body::ApplyHeight(float cm) {
  cm_height2 = cm;
  heightF2 = cm_height2 / 182.5f;
  if (eng::GameObject* model = EditedModel()) {
    const float s = kScaleAt182_5 * heightF2;
    model->transform().localScale = {s, s, s};
  }
  if (!Fighter_File_Name.empty()) {
    // The model is scaled with the exact height but the record keeps whole centimetres, as
    // LoadRecord reads an int: 187.5 cm is shown now and saved as 187.
    SaveFiles::Save(customize::Tag(Fighter_File_Name, "Height"), static_cast<int>(std::trunc(cm_height2)));
  }
}

void Customize_Body::Body_Height() {
  // Starts from the last applied height, which HeightOf leaves in place when no class flag is set.
  float cm = cm_height2;
  HeightOf(ScrollValue(Body_Height_Slider), Lightweightbool, MiddleweightBool, HeavyweightBool, true, cm);
  ApplyHeight(cm);
}

void Customize_Body::Body_Height_Changing(float Value) {
  float cm = cm_height2;
  HeightOf(Value, Lightweightbool, MiddleweightBool, HeavyweightBool, false, cm);
  ApplyHeight(cm);
}
