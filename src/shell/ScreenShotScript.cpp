/*
 * Turns a loaded stage into a batch of PNG icons, driven by one coroutine from start to end. Start
 * picks glove or fighter mode, gathers the templates and starts TakeScreenShot, which moves
 * playerID up the chosen list, changes the stage and waits for Capture before it changes anything
 * again. The run's settings are shared by all instances and not kept in the component, so
 * Configure has to come before Start. A configured run quits the world at the end of its list;
 * otherwise only finished is set.
 */
#include "shell/ScreenShotScript.h"

#include <filesystem>

#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "platform/DataFolder.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Resources.h"
#include "platform/SafeName.h"
#include "platform/ScreenCapture.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Text.h"
#include "platform/Texture.h"
#include "platform/Transform.h"

namespace {
// Can turn EQ on in Start but never off, so a layout with EQ set stays in glove mode.
bool gGloveMode = false;
bool gConfigured = false;  // a run of its own: it ends with the last icon
std::string gOutputRoot;

// A missing renderer, slot, material or texture leaves the material as it was, so callers needn't
// check how many materials a mesh has.
void SetTexture(eng::Renderer* r, size_t index, const char* property, const std::string& name) {
  if (!r || name.empty()) return;
  const auto& materials = r->materials();
  if (index >= materials.size() || !materials[index]) return;
  if (const eng::Texture* t = eng::Textures::Find(name)) materials[index]->SetTexture(property, t);
}

// The hair or beard's colour, on a mesh or a skinned mesh.
void Tint(eng::GameObject& part, const eng::Color& color) {
  // The skinned renderer is tried first, the plain one only when there is none. Every material of
  // the one found gets the colour.
  eng::Renderer* r = part.GetComponent<eng::SkinnedMeshRenderer>();
  if (!r) r = part.GetComponent<eng::MeshRenderer>();
  if (!r) return;
  for (eng::Material* m : r->materials()) {
    if (m) m->SetColor(color);
  }
}
}  // namespace

void ScreenShotScript::Configure(bool gloveMode, std::string outputFolder) {
  gGloveMode = gloveMode;
  gConfigured = true;
  gOutputRoot = std::move(outputFolder);
}

// An empty folder name counts as not configured.
std::string ScreenShotScript::OutputRoot() {
  return gOutputRoot.empty() ? eng::DataFolder::AssetsPath().string() : gOutputRoot;
}

// Switches the label on as well as writing to it. Capture hides it for the shot and puts it back
// afterwards.
void ScreenShotScript::Progress(const std::string& text, float r, float g, float b) {
  if (!progressText) return;
  progressText->gameObject()->SetActive(true);
  progressText->text = text;
  progressText->color = eng::Color(r, g, b, 1);
}

void ScreenShotScript::Start() {
  if (gGloveMode) EQ = true;
  // One model on the stage at a time.
  if (fighter) fighter->SetActive(!EQ);
  if (EQ_Mesh) EQ_Mesh->SetActive(EQ);
  if (EQ) {
    for (const eng::Template* t : eng::Resources::LoadAll("GlovesPrefab")) allEQ.push_back(t);
    // The screen itself is captured, so it is made square before the first shot.
    eng::Screen::SetResolution(512, 512);
    for (const eng::Template* t : allEQ) {
      // The glove's item data names its texture.
      const eng::Json& comps = t->data().value("components", eng::Json::array());
      for (const eng::Json& c : comps) {
        if (c.value("type", std::string()) != "SkinScript") continue;
        const std::string name = c.value("fields", eng::Json::object()).value("NameString", std::string());
        EQTex.push_back(eng::Textures::Find("Gloves/" + name));
        // At most one texture for each template, because playerID later indexes EQTex and allEQ
        // alike.
        break;
      }
    }
  } else {
    eng::Screen::SetResolution(512, 512);
    for (const eng::Template* t : eng::Resources::LoadAll("Fighters")) {
      if (withoutGenerics) {
        // With the filter on, a template needs readable fighter data with QuickFight set. Without
        // it, templates are listed unread, and TakeScreenShot passes over those that have no
        // fighter data.
        const auto stats = fighter_templates::ReadRootComponent<FighterStats>(*t);
        if (!stats || !stats->QuickFight) continue;
      }
      AllFighters.push_back(t);
    }
  }
  Progress("Starting...", 1, 0, 0);
  StartRoutine("TakeScreenShot", TakeScreenShot(3));
}

// Null when there is no staged fighter or its skeleton lacks this bone; both callers then leave
// the head alone.
eng::GameObject* ScreenShotScript::HeadBone() const {
  return fighter ? eng::FindDeepChild(*fighter, "mixamorig:Head") : nullptr;
}

// Hides the direct children of the head bone, which is where Dress looks for hair and beards by
// name.
void ScreenShotScript::HideHeadParts() {
  eng::GameObject* head = HeadBone();
  if (!head) return;
  for (int i = 0; i < head->transform().childCount(); ++i) head->transform().GetChild(i)->gameObject()->SetActive(false);
}

// Only switches head parts on, so HideHeadParts has to run first or the last fighter's hair and
// beard would stay visible.
void ScreenShotScript::Dress(FighterStats& look, bool playerFighterMode) {
  if (!fighter) return;
  eng::GameObject* meshObject = eng::FindDeepChild(*fighter, "Mesh");
  auto* mesh = meshObject ? meshObject->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
  // The mesh's material slots are fixed: 0 takes the three skin maps, 1 the eyes and 2 the gloves.
  SetTexture(mesh, 0, "_BaseMap", "Skins/" + look.Skin_Name);
  SetTexture(mesh, 0, "_BumpMap", "Normalmap/" + look.NormalMap_Name);
  SetTexture(mesh, 0, "_Spec", "SpecularMap/" + look.SpecularMap_Name);
  SetTexture(mesh, 1, "_BaseMap", "Eyes/" + look.Eyes_Name);
  SetTexture(mesh, 2, "_BaseMap", "Gloves/" + look.Gloves_Name);
  if (mesh) {
    mesh->SetBlendShapeWeight(2, look.Fat);
    mesh->SetBlendShapeWeight(3, look.Muscle);
    mesh->SetBlendShapeWeight(5, look.Afrof);
    mesh->SetBlendShapeWeight(6, look.Chinesef);
  }
  eng::GameObject* head = HeadBone();
  if (!head) return;
  // These calls work on the caller's copy of the look and must come before HairColorSetup is read
  // for the tint below. Player fighters skip them and use the colour as their template gives it.
  if (!playerFighterMode) {
    look.HairColorSwitch();
    look.ColorSwitchFunc();
  }
  for (int i = 0; i < head->transform().childCount(); ++i) {
    eng::GameObject* part = head->transform().GetChild(i)->gameObject();
    // The empty test keeps a look without hair from matching a part that has no name; the beard
    // test does the same.
    const bool hair = !look.Hair_Name.empty() && part->name == look.Hair_Name;
    const bool beard = !look.Beard_Name.empty() && part->name == look.Beard_Name;
    if (!hair && !beard) continue;
    part->SetActive(true);
    Tint(*part, look.HairColorSetup);
    // A skinned beard copies the body mesh's weight for shape 8 into its own shape 0, so the two
    // deform together.
    if (beard && mesh) {
      if (auto* skinnedBeard = part->GetComponent<eng::SkinnedMeshRenderer>()) {
        skinnedBeard->SetBlendShapeWeight(0, mesh->GetBlendShapeWeight(8));
      }
    }
    eng::Log::Info(part->name);
  }
}

// Both strings are taken by value because a coroutine outlives the full expression that starts it;
// references to temporaries could dangle after the first wait.
eng::Routine ScreenShotScript::Capture(std::string folder, std::string name) {
  co_await eng::Wait::Seconds(0.5f);
  // Names become file names: one that could reach another file is left out.
  if (!eng::IsSafeName(name) || name.empty()) {
    eng::Log::Warning("Icon skipped: the name '" + name + "' can't be a file name");
    co_return;
  }
  const std::filesystem::path dir = std::filesystem::path(OutputRoot()) / folder;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The progress line stays out of the picture.
  eng::GameObject* label = progressText ? progressText->gameObject() : nullptr;
  // The label's state is remembered, so one that was hidden before the shot isn't switched on
  // after it.
  const bool labelShown = label && label->activeSelf();
  if (label) label->SetActive(false);
  // The request is only finished once Pending turns false. Waiting here keeps the label hidden and
  // stops the caller from changing the stage too early.
  if (eng::ScreenCapture::Request((dir / (name + ".png")).string())) {
    while (eng::ScreenCapture::Pending()) co_await eng::Wait::NextFrame();
  }
  if (label) label->SetActive(labelShown);
}

eng::Routine ScreenShotScript::TakeScreenShot(float waitSeconds) {
  co_await eng::Wait::Seconds(waitSeconds);
  if (EQ) {
    // Counting starts from the field's value, so a layout can begin partway through the list.
    for (;; ++playerID) {
      // Tested before any work, so an empty list goes straight to "Finished".
      if (playerID >= static_cast<int>(EQTex.size())) {
        Progress("Finished", 0, 1, 0);
        co_await eng::Wait::Seconds(1);
        finished = true;
        if (gConfigured) gameObject()->world().Quit();
        co_return;
      }
      if (EQ_Mesh) {
        // Each direct child with a mesh renderer gets the texture, so a pair of gloves changes
        // together. A null texture leaves the last one on.
        for (int i = 0; i < EQ_Mesh->transform().childCount(); ++i) {
          auto* r = EQ_Mesh->transform().GetChild(i)->gameObject()->GetComponent<eng::MeshRenderer>();
          if (r && !r->materials().empty() && r->materials()[0] && EQTex[static_cast<size_t>(playerID)]) {
            r->materials()[0]->SetTexture("_BaseMap", EQTex[static_cast<size_t>(playerID)]);
          }
        }
      }
      // The count starts at zero: of 20 gloves the first reads "0 of 20" and the last "19 of 20".
      Progress(std::to_string(playerID) + " of " + std::to_string(allEQ.size()), 1, 235.0f / 255.0f, 4.0f / 255.0f);
      // Stays empty when no name is found, and Capture then skips the icon.
      std::string name;
      if (playerID < static_cast<int>(allEQ.size())) {
        const eng::Json& comps = allEQ[static_cast<size_t>(playerID)]->data().value("components", eng::Json::array());
        for (const eng::Json& c : comps) {
          if (c.value("type", std::string()) == "SkinScript") {
            name = c.value("fields", eng::Json::object()).value("NameString", std::string());
          }
        }
      }
      co_await Capture(directoryNameEQ, name);
      co_await eng::Wait::Seconds(1);
    }
  }
  HideHeadParts();
  const bool byName = specificFighters && !specificName.empty();
  // The first true case wins: a specific name searches AllFighters, specificFighters alone takes
  // its own list, isDebug takes AllFighters, and with none set playerFighters is used. All four
  // are members, so this binds to one without copying it.
  const std::vector<const eng::Template*>& list = byName                ? AllFighters
                                                  : specificFighters    ? specificFighterList
                                                  : isDebug             ? AllFighters
                                                                        : playerFighters;
  const bool playerMode = !specificFighters && !isDebug;
  for (;; ++playerID) {
    if (playerID >= static_cast<int>(list.size())) {
      Progress("Finished", 0, 1, 0);
      if (playerMode) co_await eng::Wait::Seconds(1);
      finished = true;
      if (gConfigured) gameObject()->world().Quit();
      co_return;
    }
    const eng::Template* tpl = list[static_cast<size_t>(playerID)];
    auto look = tpl ? fighter_templates::ReadRootComponent<FighterStats>(*tpl) : std::nullopt;
    // Skipping still advances playerID through the loop header, so an unreadable template can't
    // stall the run.
    if (!look || (byName && look->Name != specificName)) continue;
    HideHeadParts();
    Dress(*look, playerMode);
    Progress(std::to_string(playerID) + " of " + std::to_string(list.size()), 1, 235.0f / 255.0f, 4.0f / 255.0f);
    co_await Capture(directoryName, look->Name);
    // The scan goes on after a match: other templates of the same name are captured too, and the
    // run ends at the end of the list as in the other modes.
    if (byName) {
      Progress("Finished", 0, 1, 0);
    } else {
      co_await eng::Wait::Seconds(playerMode ? 0.5f : 1.0f);
    }
  }
}

MMA_REGISTER_COMPONENT(ScreenShotScript) {
  b.Field("AllFighters", &ScreenShotScript::AllFighters)
      .Field("playerFighters", &ScreenShotScript::playerFighters)
      .Field("fighter", &ScreenShotScript::fighter)
      .Field("directoryName", &ScreenShotScript::directoryName)
      .Field("directoryNameEQ", &ScreenShotScript::directoryNameEQ)
      .Field("progressText", &ScreenShotScript::progressText)
      .Field("EQ", &ScreenShotScript::EQ)
      .Field("allEQ", &ScreenShotScript::allEQ)
      .Field("EQTex", &ScreenShotScript::EQTex)
      .Field("EQ_Mesh", &ScreenShotScript::EQ_Mesh)
      .Field("playerPos", &ScreenShotScript::playerPos)
      .Field("playerID", &ScreenShotScript::playerID)
      .Field("isDebug", &ScreenShotScript::isDebug)
      .Field("withoutGenerics", &ScreenShotScript::withoutGenerics)
      .Field("specificFighters", &ScreenShotScript::specificFighters)
      .Field("specificName", &ScreenShotScript::specificName)
      .Field("specificFighterList", &ScreenShotScript::specificFighterList);
}
