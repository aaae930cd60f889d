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
constexpr const char* kClassNames[3] = {"Lightweight", "Middleweight", "Heavyweight"};
const eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const eng::Color kWhite{1, 1, 1, 1};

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

void Create_CustomizeCharacter::CreateRecord(const eng::Template& tpl, const std::string& record) {
  auto read = fighter_templates::ReadRootComponent<FighterStats>(tpl);
  if (!read || !fighter_templates::CheckName(record, "fighter record")) return;
  FighterStats& f = *read;
  const auto tag = [&record](const char* t) { return customize::Tag(record, t); };
  SaveFiles::Save(tag("Name"), f.Name);
  SaveFiles::Save(tag("Skin_Name"), f.Skin_Name);
  SaveFiles::Save(tag("Surname"), f.Surname);
  SaveFiles::Save(tag("CountryName"), f.CountryName);
  SaveFiles::Save(tag("Prefab_MeshName"), f.Prefab_MeshName);
  SaveFiles::Save(tag("PantsBool"), f.PantsBool);
  SaveFiles::Save(tag("Shorts_Name"), f.Shorts_Name);
  SaveFiles::Save(tag("Gloves_Name"), f.Gloves_Name);
  SaveFiles::Save(tag("Eyes_Name"), f.Eyes_Name);
  SaveFiles::Save(tag("ColorEnum"), static_cast<int>(HairColor::Green));
  SaveFiles::Save(tag("NormalMap_Name"), f.NormalMap_Name);
  SaveFiles::Save(tag("SpecularMap_Name"), f.SpecularMap_Name);
  SaveFiles::Save(tag("Tattoo_Name"), f.Tattoo_Name);
  SaveFiles::Save(tag("Hair_Name"), f.Hair_Name);
  SaveFiles::Save(tag("Beard_Name"), f.Beard_Name);
  SaveFiles::Save(tag("Height"), static_cast<int>(f.Height));
  SaveFiles::Save(tag("Fat"), f.Fat);
  SaveFiles::Save(tag("Muscle"), f.Muscle);
  SaveFiles::Save(tag("Health"), f.Health);
  SaveFiles::Save(tag("Power"), f.Power);
  SaveFiles::Save(tag("Speed"), f.Speed);
  SaveFiles::Save(tag("Stamina"), f.Stamina);
  SaveFiles::Save(tag("Defense"), f.Defense);
  SaveFiles::Save(tag("IdleFloat"), f.IdleFloat);
  f.Weight_Classes();
  SaveFiles::Save(tag("weightclass"), f.WeightClassString);
  f.Fighting_Style();
  SaveFiles::Save(tag("fightingStyle"), f.FightinStyle_String);
  SaveFiles::Save(tag("haircolor"), static_cast<int>(f.haircolor));
}

void Create_CustomizeCharacter::PickTemplates() {
  AllFighters = eng::Resources::LoadAll("Fighters");
  Light_Weight = Middle_Weight = Heavy_Weight = nullptr;
  for (const eng::Template* tpl : AllFighters) {
    auto f = fighter_templates::ReadRootComponent<FighterStats>(*tpl);
    if (!f) continue;
    if (MultiplayerBool) {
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

void Create_CustomizeCharacter::LoadDummy(const std::string& record) {
  DummyFighter = TestDummyGO ? TestDummyGO->GetComponent<FighterStats>() : nullptr;
  if (!DummyFighter) return;
  FighterStats& f = *DummyFighter;
  const auto has = [&record](const char* t) { return SaveFiles::Exists(customize::Tag(record, t)); };
  const auto text = [&](const char* t, std::string& field) {
    if (has(t)) field = SaveFiles::LoadString(customize::Tag(record, t));
  };
  const auto number = [&](const char* t, float& field) {
    if (has(t)) field = SaveFiles::LoadFloat(customize::Tag(record, t));
  };
  text("Name", f.Name);
  text("Skin_Name", f.Skin_Name);
  text("Surname", f.Surname);
  text("CountryName", f.CountryName);
  text("Prefab_MeshName", f.Prefab_MeshName);
  if (has("PantsBool")) f.PantsBool = SaveFiles::LoadBool(customize::Tag(record, "PantsBool"));
  text("Shorts_Name", f.Shorts_Name);
  text("Gloves_Name", f.Gloves_Name);
  text("Eyes_Name", f.Eyes_Name);
  if (has("ColorEnum")) f.haircolor = static_cast<HairColor>(SaveFiles::LoadInt(customize::Tag(record, "ColorEnum")));
  text("NormalMap_Name", f.NormalMap_Name);
  text("SpecularMap_Name", f.SpecularMap_Name);
  text("Tattoo_Name", f.Tattoo_Name);
  text("Hair_Name", f.Hair_Name);
  text("Beard_Name", f.Beard_Name);
  if (has("Height")) f.Height = SaveFiles::LoadInt(customize::Tag(record, "Height"));
  number("Fat", f.Fat);
  number("Muscle", f.Muscle);
  number("Health", f.Health);
  number("Power", f.Power);
  number("Speed", f.Speed);
  number("Stamina", f.Stamina);
  number("Defense", f.Defense);
  number("IdleFloat", f.IdleFloat);
  text("weightclass", f.WeightClassString);
  text("fightingStyle", f.FightinStyle_String);
}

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
  for (eng::Image* icon : WeightImageList) {
    if (icon) icon->color = kGrey;
  }
  int lit = -1;
  if (MultiplayerBool) {
    const int chosen = eng::Prefs::GetInt(mma::keys::pref::Current_Custom_Fighter);
    if (chosen >= 0 && chosen <= 2) {
      lit = chosen;
      SaveFiles::Save(customize::Tag(fighter_record::kMyMultiplayer, "weightclass"), kClassNames[chosen]);
    }
  } else if (DummyFighter) {
    for (int i = 0; i < 3; ++i) {
      if (DummyFighter->WeightClassString == kClassNames[i]) lit = i;
    }
  }
  if (lit >= 0 && lit < static_cast<int>(WeightImageList.size()) && WeightImageList[static_cast<size_t>(lit)]) {
    WeightImageList[static_cast<size_t>(lit)]->color = kWhite;
  }
  if (!Player1GO || !DummyFighter) return;
  eng::GameObject* mesh = eng::FindDeepChild(*Player1GO, "Mesh");
  auto* skinned = mesh ? mesh->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
  ChangeTextures(skinned, *DummyFighter, Player1GO, appearance::CreateCharacter());
}

void Create_CustomizeCharacter::Start() {
  PickTemplates();
  const int chosen = eng::Prefs::GetInt(mma::keys::pref::Current_Custom_Fighter);
  const std::string record = customize::EditedRecord(MultiplayerBool);
  if (!record.empty()) {
    const eng::Template* tpl = MultiplayerBool ? Light_Weight : TemplateOf(chosen);
    if (!customize::RecordExists(record) && tpl) CreateRecord(*tpl, record);
    LoadDummy(record);
    SetWeightFlags(MultiplayerBool ? 2 : chosen);
  }
  ShowHeader();
}

void Create_CustomizeCharacter::Switch(int weightClass) {
  const std::string record = MultiplayerBool ? fighter_record::kMyMultiplayer : RecordOf(weightClass);
  if (!MultiplayerBool && !customize::RecordExists(record)) {
    if (const eng::Template* tpl = TemplateOf(weightClass)) CreateRecord(*tpl, record);
  }
  LoadDummy(record);
  eng::Prefs::SetInt(mma::keys::pref::Current_Custom_Fighter, weightClass);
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
