/*
 * Dresses a fighter model once, in Start, from a stored fighter record. The game mode chooses the
 * record, which is read over the defaults of currentFighter_; textures, hair colour and head
 * pieces are then taken from that one member. The colour has to be settled before the pieces are
 * shown, because ShowHeadPiece tints with it.
 */
#include "match/CinematicScript.h"


#include "fighters/FighterAppearance.h"
#include "fighters/FighterRecord.h"
#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Texture.h"
#include "platform/World.h"

namespace pref = mma::keys::pref;
namespace save = mma::keys::save;

namespace mma {

std::optional<eng::Color> CinematicHairColor(int index) { return appearance::HairPaletteColor(index); }

// A copy dresses from its own fresh record.
CinematicScript::CinematicScript(const CinematicScript& other)
    : eng::Component(other), player(other.player), stageVisitors(other.stageVisitors), visitorInfo(other.visitorInfo) {}

std::string CinematicScript::FighterFile() {
  const std::string mode = eng::SaveFiles::LoadString(save::GameModeName);
  return eng::Prefs::GetString(mode == "Career" ? pref::Current_Career_Fighter : pref::Player1);
}

bool CinematicScript::ReadRecord(const std::string& file) {
  // A missing record leaves currentFighter_ untouched, and Start then stops with a warning and the
  // model as the scene has it.
  if (!fighter_record::Exists(file)) return false;
  // Entries missing from an older record keep the fresh fighter's values.
  fighter_record::Read(currentFighter_, file, fighter_record::kCinematic);
  return true;
}

void CinematicScript::Start() {
  const std::string file = FighterFile();
  if (!ReadRecord(file)) {
    eng::Log::Warning("CinematicScript: no fighter record '" + file + "' to dress the model with");
    return;
  }
  const std::string& scene = gameObject()->world().ActiveSceneName();
  if (scene == "Cinematics" || scene == "LockerRoom") DressSkinAndGloves();
  currentFighter_.HairColorSwitch();
  // Runs after HairColorSwitch so that this scene's palette has the last word on HairColorSetup.
  ColorSwitchFunc();
  ShowHeadPiece(currentFighter_.Hair_Name);
  ShowHeadPiece(currentFighter_.Beard_Name);
  eng::Log::Info("Cinematic fighter dressed: " + currentFighter_.Name);
}

void CinematicScript::ColorSwitchFunc() {
  // An index outside the palette yields no colour, and HairColorSetup keeps what it held.
  if (const auto color = CinematicHairColor(currentFighter_.ColorSwitchInt)) currentFighter_.HairColorSetup = *color;
}

void CinematicScript::DressSkinAndGloves() {
  eng::GameObject* mesh = player ? eng::FindDeepChild(*player, "Mesh") : nullptr;
  auto* skin = mesh ? mesh->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
  if (!skin) return;
  const auto& materials = skin->materials();
  // Slot 0 takes the skin and slot 2 the gloves. Each is checked against the list's size, so a
  // mesh with one or two materials gets its skin only.
  if (!materials.empty()) materials[0]->SetMainTexture(eng::Textures::Load("Skins/" + currentFighter_.Skin_Name));
  if (materials.size() > 2) materials[2]->SetMainTexture(eng::Textures::Load("Gloves/" + currentFighter_.Gloves_Name));
}

void CinematicScript::ShowHeadPiece(const std::string& pieceName) {
  eng::GameObject* head = player ? eng::FindDeepChild(*player, "mixamorig:Head") : nullptr;
  if (!head) return;
  // There is no break after a match, so several children sharing the name are all shown and
  // tinted. Only direct children of the head are searched.
  for (eng::Transform* child : head->transform().children()) {
    eng::GameObject* piece = child->gameObject();
    if (piece->name != pieceName) continue;
    piece->SetActive(true);
    eng::Renderer* r = piece->GetComponent<eng::MeshRenderer>();
    // A piece may be a rigid or a skinned mesh; the skinned renderer is tried when there is no
    // plain one.
    if (!r) r = piece->GetComponent<eng::SkinnedMeshRenderer>();
    if (r && r->material()) r->material()->SetColor(currentFighter_.HairColorSetup);
  }
}

MMA_REGISTER_COMPONENT(CinematicScript) {
  b.Field("player", &CinematicScript::player)
      .Field("stageVisitors", &CinematicScript::stageVisitors)
      .Field("visitorInfo", &CinematicScript::visitorInfo);
  b.Method("ColorSwitchFunc", &CinematicScript::ColorSwitchFunc);
}

}  // namespace mma
