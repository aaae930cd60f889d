/*
 * Chooses which fighter record the customisation screen edits and shows it. Start picks the
 * templates, creates the record if it is missing, loads it into the dummy fighter and draws the
 * header from the dummy. Switch repeats the load for another weight class, then has the sibling
 * panels on the same object refresh themselves. The panels share the Current_Custom_Fighter
 * preference and the saved record, so both must be up to date before a refresh.
 */
#include "progression/Create_CustomizeCharacter.h"

#include "fighters/FighterAppearance.h"
#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "progression/Custom_Clothes.h"
#include "progression/Custom_Hairs_Beards.h"
#include "progression/CustomizeLook.h"
#include "progression/Customize_Body.h"
#include "progression/PlayerInfoScript.h"

using eng::SaveFiles;
namespace pref = mma::keys::pref;

// The template slots and DummyFighter are not registered, as PickTemplates and LoadDummy fill them
// at run time.
MMA_REGISTER_COMPONENT(Create_CustomizeCharacter) {
  b.Field("MultiplayerBool", &Create_CustomizeCharacter::MultiplayerBool)
      .Field("TestDummyGO", &Create_CustomizeCharacter::TestDummyGO)
      .Field("Player1Country", &Create_CustomizeCharacter::Player1Country)
      .Field("Player1Style", &Create_CustomizeCharacter::Player1Style)
      .Field("Player1Name", &Create_CustomizeCharacter::Player1Name)
      .Field("Player1FlagImage", &Create_CustomizeCharacter::Player1FlagImage)
      .Field("WeightImageList", &Create_CustomizeCharacter::WeightImageList)
      .Field("Player1GO", &Create_CustomizeCharacter::Player1GO);
  b.Method("ShowLightWeight", &Create_CustomizeCharacter::ShowLightWeight);
  b.Method("ShowMiddleWeight", &Create_CustomizeCharacter::ShowMiddleWeight);
  b.Method("ShowHeavyWeight", &Create_CustomizeCharacter::ShowHeavyWeight);
}

namespace {
// Indexed by weight class: 0, 1, 2. The same order holds for RecordOf, TemplateOf and
// WeightImageList. ShowHeader compares these names with the fighter's WeightClassString and also
// saves them, so the spelling matters.
constexpr const char* kClassNames[3] = {"Lightweight", "Middleweight", "Heavyweight"};
const eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const eng::Color kWhite{1, 1, 1, 1};

// Values other than 0 and 1 give the heavyweight record, in step with TemplateOf, so record and
// template belong to the same class.
const char* RecordOf(int weightClass) {
  switch (weightClass) {
    case 0:
      return fighter_record::kMyLightweight;
    case 1:
      return fighter_record::kMyMiddleweight;
    default:
      return fighter_record::kMyHeavyweight;
  }
}
}  // namespace

// Works on stats read from the template and writes nothing if they cannot be read or the name is
// rejected. ColorEnum_Beard is left out on purpose of the tag list: Custom_Hairs_Beards then gives
// the beard the hair's tint until a beard colour is stored.
void Create_CustomizeCharacter::CreateRecord(const eng::Template& tpl, const std::string& record) {
  auto read = fighter_templates::ReadRootComponent<FighterStats>(tpl);
  if (!read || !fighter_templates::CheckName(record, "fighter record")) return;
  FighterStats& f = *read;
  f.Weight_Classes();
  f.Fighting_Style();
  // The face blend and the style value stay unwritten; the hair colour entry starts green.
  const std::vector<std::string_view> tags =
      fighter_record::TagsBut({"ShownName", "ColorEnum_Beard", "Afro", "Chinese", "fightingStyleInt"});
  fighter_record::WriteTags(f, record, tags, {{"ColorEnum", static_cast<int>(HairColor::Green)}});
}

void Create_CustomizeCharacter::PickTemplates() {
  AllFighters = eng::Resources::LoadAll("Fighters");
  // Cleared first, so a slot without a matching template is null and the callers can test for it.
  Light_Weight = Middle_Weight = Heavy_Weight = nullptr;
  for (const eng::Template* tpl : AllFighters) {
    auto f = fighter_templates::ReadRootComponent<FighterStats>(*tpl);
    if (!f) continue;
    if (MultiplayerBool) {
      // In online mode one template fills all three slots, so whichever slot is read gives the
      // online fighter. The continue keeps the weight-class flags below from replacing it.
      if (f->Your_Customize_Fighter_Multiplayer) Light_Weight = Middle_Weight = Heavy_Weight = tpl;
      continue;
    }
    if (f->Your_Customize_Fighter_LW) Light_Weight = tpl;
    if (f->Your_Customize_Fighter_MW) Middle_Weight = tpl;
    if (f->Your_Customize_Fighter_HW) Heavy_Weight = tpl;
  }
}

const eng::Template* Create_CustomizeCharacter::TemplateOf(int weightClass) const {
  switch (weightClass) {
    case 0:
      return Light_Weight;
    case 1:
      return Middle_Weight;
    default:
      return Heavy_Weight;
  }
}

// Looks up the stats component anew at each load. Without one DummyFighter is null, and ShowHeader
// then leaves out the texts and the model.
void Create_CustomizeCharacter::LoadDummy(const std::string& record) {
  DummyFighter = TestDummyGO ? TestDummyGO->GetComponent<FighterStats>() : nullptr;
  if (!DummyFighter) return;
  fighter_record::Read(*DummyFighter, record, fighter_record::kCustomizeDummy);
}

// At most one flag ends up set; a value outside 0 to 2 clears all three.
void Create_CustomizeCharacter::SetWeightFlags(int weightClass) {
  auto* body = GetComponent<Customize_Body>();
  if (!body) return;
  body->Lightweightbool = weightClass == 0;
  body->MiddleweightBool = weightClass == 1;
  body->HeavyweightBool = weightClass == 2;
}

void Create_CustomizeCharacter::ShowHeader() {
  if (DummyFighter) {
    const FighterStats& f = *DummyFighter;
    if (Player1Country) Player1Country->text = f.CountryName;
    if (Player1Style) Player1Style->text = f.FightinStyle_String;
    if (Player1Name) Player1Name->text = f.Name + " " + f.Surname;
  }
  // All icons go grey first, so that the class shown before does not stay lit beside the new one.
  for (eng::Image* icon : WeightImageList) {
    if (icon) icon->color = kGrey;
  }
  int lit = -1;
  // Online, the lit class comes from the preference and is also saved into the record: a stored 1
  // lights the second icon and saves "Middleweight". Otherwise the class name loaded into the
  // dummy decides, and a name that matches none leaves lit at -1 and every icon grey.
  if (MultiplayerBool) {
    const int chosen = eng::Prefs::GetInt(pref::Current_Custom_Fighter);
    if (chosen >= 0 && chosen <= 2) {
      lit = chosen;
      SaveFiles::Save(customize::Tag(fighter_record::kMyMultiplayer, "weightclass"), kClassNames[chosen]);
    }
  } else if (DummyFighter) {
    for (int i = 0; i < 3; ++i) {
      if (DummyFighter->WeightClassString == kClassNames[i]) lit = i;
    }
  }
  // The icon list is filled from outside, so it may be shorter than three or hold null entries.
  if (lit >= 0 && lit < static_cast<int>(WeightImageList.size()) && WeightImageList[static_cast<size_t>(lit)]) {
    WeightImageList[static_cast<size_t>(lit)]->color = kWhite;
  }
  // Comes last, so texts and icons are drawn even when there is no model to dress.
  if (!Player1GO || !DummyFighter) return;
  eng::GameObject* mesh = eng::FindDeepChild(*Player1GO, "Mesh");
  auto* skinned = mesh ? mesh->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
  ChangeTextures(skinned, *DummyFighter, Player1GO, appearance::CreateCharacter());
}

void Create_CustomizeCharacter::Start() {
  PickTemplates();
  const int chosen = eng::Prefs::GetInt(pref::Current_Custom_Fighter);
  const std::string record = customize::EditedRecord(MultiplayerBool);
  if (!record.empty()) {
    const eng::Template* tpl = MultiplayerBool ? Light_Weight : TemplateOf(chosen);
    // Creation has to come before LoadDummy, which reads the record from the save. An existing
    // record is left alone.
    if (!customize::RecordExists(record) && tpl) CreateRecord(*tpl, record);
    LoadDummy(record);
    SetWeightFlags(MultiplayerBool ? 2 : chosen);
  }
  ShowHeader();
}

// Online, the record stays the same whichever button is pressed and only the class changes; no
// online record is created here. Otherwise the first press for a class creates its record from the
// template, so each class gets one only once it is chosen.
void Create_CustomizeCharacter::Switch(int weightClass) {
  const std::string record = MultiplayerBool ? fighter_record::kMyMultiplayer : RecordOf(weightClass);
  if (!MultiplayerBool && !customize::RecordExists(record)) {
    if (const eng::Template* tpl = TemplateOf(weightClass)) CreateRecord(*tpl, record);
  }
  LoadDummy(record);
  // Stored before ShowHeader, which reads it for the online fighter, and before the panels, which
  // look up the edited record again in their RefreshAll.
  eng::Prefs::SetInt(pref::Current_Custom_Fighter, weightClass);
  ShowHeader();
  if (auto* info = GetComponent<PlayerInfoScript>()) info->RefreshAll();
  if (auto* body = GetComponent<Customize_Body>()) body->RefreshAll();
  if (auto* clothes = GetComponent<Custom_Clothes>()) clothes->RefreshAll();
  if (auto* hairs = GetComponent<Custom_Hairs_Beards>()) hairs->RefreshAll();
  SetWeightFlags(weightClass);
}

void Create_CustomizeCharacter::ShowLightWeight() { Switch(0); }
void Create_CustomizeCharacter::ShowMiddleWeight() { Switch(1); }
void Create_CustomizeCharacter::ShowHeavyWeight() { Switch(2); }
