#include "fighters/FighterRecord.h"

#include "fighters/FighterTemplates.h"
#include "platform/SaveStore.h"

using eng::SaveFiles;

namespace fighter_record {

std::string Path(std::string_view file, std::string_view tag) {
  std::string p(file);
  p += ".txt?tag=";
  p += tag;
  return p;
}

std::string File(std::string_view file) { return std::string(file) + ".txt"; }

void Write(FighterStats& f, std::string_view fileName, bool finalValues, bool writeEyes) {
  if (!fighter_templates::CheckName(fileName, "fighter record")) return;
  const auto tag = [fileName](std::string_view t) { return Path(fileName, t); };
  SaveFiles::Save(tag("Name"), f.Name);
  SaveFiles::Save(tag("ShownName"), f.ShownName);
  SaveFiles::Save(tag("Skin_Name"), f.Skin_Name);
  SaveFiles::Save(tag("Surname"), f.Surname);
  SaveFiles::Save(tag("CountryName"), f.CountryName);
  SaveFiles::Save(tag("Prefab_MeshName"), f.Prefab_MeshName);
  SaveFiles::Save(tag("PantsBool"), f.PantsBool);
  SaveFiles::Save(tag("Shorts_Name"), f.Shorts_Name);
  SaveFiles::Save(tag("Gloves_Name"), f.Gloves_Name);
  if (writeEyes) SaveFiles::Save(tag("Eyes_Name"), f.Eyes_Name);
  SaveFiles::Save(tag("ColorEnum"), static_cast<int>(f.haircolor));
  SaveFiles::Save(tag("ColorEnum_Beard"), static_cast<int>(f.haircolor));
  SaveFiles::Save(tag("NormalMap_Name"), f.NormalMap_Name);
  SaveFiles::Save(tag("SpecularMap_Name"), f.SpecularMap_Name);
  SaveFiles::Save(tag("Tattoo_Name"), f.Tattoo_Name);
  SaveFiles::Save(tag("Hair_Name"), f.Hair_Name);
  SaveFiles::Save(tag("Beard_Name"), f.Beard_Name);
  SaveFiles::Save(tag("Height"), static_cast<int>(f.Height));
  SaveFiles::Save(tag("Fat"), f.Fat);
  SaveFiles::Save(tag("Muscle"), f.Muscle);
  SaveFiles::Save(tag("Afro"), f.Afrof);
  SaveFiles::Save(tag("Chinese"), f.Chinesef);
  SaveFiles::Save(tag("Health"), finalValues ? f.Health : f.Health / 10.0f);
  SaveFiles::Save(tag("Power"), finalValues ? f.Power : f.Power / 10.0f);
  SaveFiles::Save(tag("Speed"), finalValues ? f.Speed : f.Speed / 10.0f);
  SaveFiles::Save(tag("Stamina"), finalValues ? f.Stamina : f.Stamina / 10.0f);
  SaveFiles::Save(tag("Defense"), finalValues ? f.Defense : f.Defense / 10.0f);
  SaveFiles::Save(tag("IdleFloat"), f.IdleFloat);
  f.Weight_Classes();
  SaveFiles::Save(tag("weightclass"), f.WeightClassString);
  f.Fighting_Style();
  SaveFiles::Save(tag("fightingStyleInt"), static_cast<int>(f.fightingStyle));
  SaveFiles::Save(tag("fightingStyle"), f.FightinStyle_String);
  SaveFiles::Save(tag("haircolor"), static_cast<int>(f.haircolor));
}

namespace {
bool NoShorts(const std::string& shorts, PantsRule rule) {
  switch (rule) {
    case PantsRule::EmptyOrNoShorts:
      return shorts.empty() || shorts == "NoShorts";
    case PantsRule::EmptyOnly:
      return shorts.empty();
    case PantsRule::EmptyOrNoPants:
      return shorts.empty() || shorts == "NoPants";
  }
  return shorts.empty();
}

bool SetsOwnFlags(std::string_view fileName, OwnFlags rule) {
  switch (rule) {
    case OwnFlags::UnlessOnline:
      return fileName != kMyMultiplayer && fileName != kMultiplayerOpponent;
    case OwnFlags::UnlessMyMultiplayerOnly:
      return fileName != kMyMultiplayer;
    case OwnFlags::Always:
      return true;
  }
  return true;
}

// Reads one tag into a field; a missing tag keeps the field's value.
class TagReader {
 public:
  explicit TagReader(std::string_view file) : file_(file) {}
  void Text(std::string_view tag, std::string& field) const { field = SaveFiles::LoadString(Path(file_, tag), field); }
  void Number(std::string_view tag, float& field) const { field = SaveFiles::LoadFloat(Path(file_, tag), field); }
  void Number(std::string_view tag, std::int32_t& field) const { field = SaveFiles::LoadInt(Path(file_, tag), field); }
  void Flag(std::string_view tag, bool& field) const { field = SaveFiles::LoadBool(Path(file_, tag), field); }
  template <class E>
  void Enum(std::string_view tag, E& field) const {
    field = static_cast<E>(SaveFiles::LoadInt(Path(file_, tag), static_cast<int>(field)));
  }

 private:
  std::string_view file_;
};
}  // namespace

void Read(FighterStats& f, std::string_view fileNameIn, const ReaderVariant& v) {
  // A copy: the caller may pass the fighter's own Name, which the first tag overwrites.
  const std::string fileName(fileNameIn);
  if (!fighter_templates::CheckName(fileName, "fighter record")) return;
  const TagReader r(fileName);
  r.Text("Name", f.Name);
  r.Text("ShownName", f.ShownName);
  r.Text("Skin_Name", f.Skin_Name);
  r.Text("Surname", f.Surname);
  r.Text("CountryName", f.CountryName);
  r.Text("Prefab_MeshName", f.Prefab_MeshName);
  r.Flag("PantsBool", f.PantsBool);
  if (v.shorts) r.Text("Shorts_Name", f.Shorts_Name);
  if (v.afroChinese) {
    r.Number("Afro", f.Afrof);
    r.Number("Chinese", f.Chinesef);
  }
  if (v.eyes && v.eyesAfterFace) r.Text("Eyes_Name", f.Eyes_Name);
  if (v.shorts) f.PantsBool = NoShorts(f.Shorts_Name, v.pants);
  r.Text("Gloves_Name", f.Gloves_Name);
  if (v.eyes && !v.eyesAfterFace) r.Text("Eyes_Name", f.Eyes_Name);
  r.Enum("ColorEnum", f.haircolor);
  r.Text("NormalMap_Name", f.NormalMap_Name);
  r.Text("SpecularMap_Name", f.SpecularMap_Name);
  if (v.tattoo) r.Text("Tattoo_Name", f.Tattoo_Name);
  r.Text("Hair_Name", f.Hair_Name);
  r.Text("Beard_Name", f.Beard_Name);
  r.Number("Height", f.Height);
  r.Number("Fat", f.Fat);
  r.Number("Muscle", f.Muscle);
  r.Number("Health", f.Health);
  r.Number("Power", f.Power);
  r.Number("Speed", f.Speed);
  r.Number("Stamina", f.Stamina);
  r.Number("Defense", f.Defense);
  r.Number("IdleFloat", f.IdleFloat);
  r.Text("weightclass", f.WeightClassString);
  r.Text("fightingStyle", f.FightinStyle_String);
  if (v.styleInt) r.Enum("fightingStyleInt", f.fightingStyle);
  if (SetsOwnFlags(fileName, v.ownFlags)) {
    f.QuickFight = true;
    f.YourFighter = true;
  }
}

bool Exists(std::string_view fileName) {
  return fighter_templates::CheckName(fileName, "fighter record") && SaveFiles::Exists(Path(fileName, "Name"));
}

}  // namespace fighter_record

namespace owned_fighters {

namespace {
std::string Entry(std::string_view name) { return std::string(kFile) + "?tag=" + std::string(name); }
}  // namespace

bool IsOwned(std::string_view name) {
  return fighter_templates::CheckName(name, "fighter") && SaveFiles::Exists(Entry(name));
}

void Add(std::string_view name) {
  if (!fighter_templates::CheckName(name, "fighter")) return;
  if (!SaveFiles::Exists(Entry(name))) SaveFiles::Save(Entry(name), std::string(name));
}

std::vector<std::string> Names() { return SaveFiles::LoadStringsOf(kFile); }

}  // namespace owned_fighters
