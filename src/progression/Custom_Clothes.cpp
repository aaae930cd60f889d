/*
 * Steps the edited fighter through gloves and shorts and saves each choice at once. Start builds
 * two name lists from the glove items and the owned entries in the save, then calls RefreshAll,
 * which reads the record, dresses the meshes and puts the positions on the worn items. The change
 * methods depend on that, as they do nothing while Fighter_File_Name is empty. The middleweight's
 * gloves and the shorts move the same ShortsCounter over the same list, so a press on either moves
 * the other on.
 */
#include "progression/Custom_Clothes.h"

#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "progression/CustomizeLook.h"

using eng::SaveFiles;

MMA_REGISTER_COMPONENT(Custom_Clothes) {
  b.Field("MultiplayerBool", &Custom_Clothes::MultiplayerBool)
      .Field("Avaible_Shorts", &Custom_Clothes::Avaible_Shorts)
      .Field("PlayerMesh_KB", &Custom_Clothes::PlayerMesh_KB)
      .Field("PlayerMesh_Korvath", &Custom_Clothes::PlayerMesh_Korvath)
      .Field("ShortsMesh", &Custom_Clothes::ShortsMesh);
  b.Method("Gloves_Change", &Custom_Clothes::Gloves_Change);
  b.Method("Shorts_Change", &Custom_Clothes::Shorts_Change);
  b.Method("RefreshAll", &Custom_Clothes::RefreshAll);
}

namespace {
constexpr std::string_view kGloves = mma::keys::save::ALL_MY_GLOVES;

// The last position of the name in the list; the position as it was when the name is not listed.
void Restore(const std::vector<std::string>& list, const std::string& name, int& position) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == name) position = static_cast<int>(i);
  }
}

// With three items, position 2 steps to 3 and wraps to 0. Callers check that the list is not empty
// before they index with the result.
void Step(int& position, size_t size) {
  if (++position >= static_cast<int>(size)) position = 0;
}
}  // namespace

void Custom_Clothes::Start() {
  AvaibleGloves = cosmetics::LoadItems("GlovesPrefab");
  // Emptied first, so running Start again does not list a name twice.
  AvaibleGloves_String_list.clear();
  Avaible_Shorts_String.clear();
  for (const cosmetics::Item& glove : AvaibleGloves) {
    const std::string& n = glove.NameString;
    // Start items go into both lists, while the Korvath flag picks the one list that an owned name
    // joins below.
    if (glove.AvaibleByStart) {
      AvaibleGloves_String_list.push_back(n);
      Avaible_Shorts_String.push_back(n);
    }
    if (cosmetics::HasEntry(kGloves, n)) {
      if (auto item = cosmetics::LoadItem("GlovesPrefab", n)) {
        (item->Korvath ? Avaible_Shorts_String : AvaibleGloves_String_list).push_back(n);
      }
    }
  }
  RefreshAll();
}

// Without an edited record the earlier Fighter_File_Name stays. With a name but no saved record,
// the name is taken over and meshes and positions stay as they are.
void Custom_Clothes::RefreshAll() {
  const std::string record = customize::EditedRecord(MultiplayerBool);
  if (record.empty()) return;
  Fighter_File_Name = record;
  if (!customize::RecordExists(record)) return;
  GlovesName = SaveFiles::LoadString(customize::Tag(record, "Gloves_Name"));
  ShortsName = SaveFiles::LoadString(customize::Tag(record, "Shorts_Name"));
  // Both body meshes get the gloves, so the right texture is on whichever one is shown.
  customize::SetMainTexture(PlayerMesh_KB, 2, "Gloves/", GlovesName);
  customize::SetMainTexture(PlayerMesh_Korvath, 2, "Gloves/", GlovesName);
  // Makes the next press go on from the worn item: gloves found at position 1 lead to position 2.
  Restore(AvaibleGloves_String_list, GlovesName, Gloves_Counter);
  Restore(Avaible_Shorts_String, ShortsName, ShortsCounter);
}

void Custom_Clothes::Gloves_Change() {
  if (Fighter_File_Name.empty()) return;
  std::string n;
  const int weightClass = eng::Prefs::GetInt(mma::keys::pref::Current_Custom_Fighter);
  if (weightClass == 0 && !AvaibleGloves_String_list.empty()) {
    Step(Gloves_Counter, AvaibleGloves_String_list.size());
    n = AvaibleGloves_String_list[static_cast<size_t>(Gloves_Counter)];
    customize::SetMainTexture(PlayerMesh_KB, 2, "Gloves/", n);
  } else if (weightClass == 1 && !Avaible_Shorts_String.empty()) {
    Step(ShortsCounter, Avaible_Shorts_String.size());
    n = Avaible_Shorts_String[static_cast<size_t>(ShortsCounter)];
    customize::SetMainTexture(PlayerMesh_Korvath, 2, "Gloves/", n);
  } else {
    // Leaves before the save, so a heavyweight or an empty list cannot overwrite the stored gloves
    // with an empty name.
    return;
  }
  SaveFiles::Save(customize::Tag(Fighter_File_Name, "Gloves_Name"), n);
}

void Custom_Clothes::Shorts_Change() {
  if (Fighter_File_Name.empty() || Avaible_Shorts_String.empty()) return;
  Step(ShortsCounter, Avaible_Shorts_String.size());
  const std::string& n = Avaible_Shorts_String[static_cast<size_t>(ShortsCounter)];
  // With three items the presses run 1, 2, 0: two pairs of shorts, then none.
  if (ShortsCounter == 0) {
    if (ShortsMesh) ShortsMesh->gameObject()->SetActive(false);
    // Position 0 is no shorts; storing the first item's name would dress the fighter in it.
    SaveFiles::Save(customize::Tag(Fighter_File_Name, "Shorts_Name"), kNoShorts);
    return;
  }
  // The mesh is switched on again because position 0 may have switched it off. The name is saved
  // even without a mesh.
  if (ShortsMesh) {
    ShortsMesh->gameObject()->SetActive(true);
    customize::SetMainTexture(ShortsMesh, 0, "Shorts/", n);
  }
  SaveFiles::Save(customize::Tag(Fighter_File_Name, "Shorts_Name"), n);
}
