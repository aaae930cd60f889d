/*
 * Turns the fighter entered in the running challenge into a dressed model on screen. Control goes
 * from Start through CheckGameMode, which resolves the mode's saved entry to a template, to
 * CreatePlayer1, which keeps its own copy in shown_, sets the images, replaces the model and
 * stores the name as a preference. The boost display is refreshed last, after shown_ and the
 * preference are written.
 */
#include "modes/Show_Your_Fighter.h"

#include "fighters/FighterAppearance.h"
#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "modes/GameMode.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/World.h"
#include "progression/Boosts.h"

void Show_Your_Fighter::Start() { CheckGameMode(game_mode::Read()); }

void Show_Your_Fighter::CheckGameMode(std::string mode) {
  if (!game_mode::IsChallenge(mode)) return;
  const std::string entry = game_mode::ModeEntry(mode, "Name");
  if (!eng::SaveFiles::Exists(entry)) {
    eng::Log::Warning("No fighter entered in " + mode + "; nothing to show");
    return;
  }
  const auto fighter = fighter_templates::ReadFighter(eng::SaveFiles::LoadString(entry));
  if (!fighter) return;
  CreatePlayer1(fighter->Name, Player1GO);
  if (auto* boosts = RecalcBoosts ? RecalcBoosts->GetComponent<Boosts>() : nullptr) boosts->CalcAndShow_Boosts();
}

void Show_Your_Fighter::CreatePlayer1(std::string Player_To_Load, eng::GameObject* Player_GO) {
  auto read = fighter_templates::ReadFighter(Player_To_Load);
  if (!read) return;
  // Reached only once the template has been read, so an unknown name leaves the previous fighter
  // in place. Script_Prefab_Player1 points into shown_ and is valid only while shown_ holds a
  // value.
  shown_.reset();
  shown_.emplace(*read);
  FighterStats& f = *shown_;
  Script_Prefab_Player1 = &f;

  if (Player_GO) Player_GO->transform().localScale = HolderScale(f.Height);
  f.Fighting_Style();
  if (Player1FlagImage) Player1FlagImage->SetSprite("Flags/" + f.CountryName);
  f.Weight_Classes();
  for (eng::Image* image : {Player1WeightClassImage, Player1_WeightClassImage}) {
    if (image) image->SetSprite("Weights/" + f.WeightClassString);
  }

  eng::World& world = gameObject()->world();
  // The old model goes even when no new one can be built; clearing the pointer keeps a later call
  // from destroying it twice.
  if (PreviousPlayer1GO) world.Destroy(PreviousPlayer1GO);
  PreviousPlayer1GO = nullptr;
  // A null holder leaves mesh null, so the block below can use Player_GO unchecked.
  const eng::Template* mesh = Player_GO ? fighter_templates::LoadNamed("PrefabMeshes", f.Prefab_MeshName) : nullptr;
  if (mesh) {
    eng::Transform& at = Player_GO->transform();
    eng::GameObject* model = world.Instantiate(*mesh, at.position(), at.rotation());
    if (model) {
      PreviousPlayer1GO = model;
      // A 1920 x 1080 screen gives 16.875 * 1920 / 1080 = 30.
      const float s = ModelScale(eng::Screen::width(), eng::Screen::height());
      eng::GameObject* skin = eng::FindDeepChild(*model, "Mesh");
      ChangeTextures(skin ? skin->GetComponent<eng::SkinnedMeshRenderer>() : nullptr, f, model);
      if (auto* animator = model->GetComponentInChildren<eng::Animator>(true)) {
        animator->SetController("SelectionAnimP1");
        animator->SetEnabled(true);
      }
      // Parented keeping its world scale s: the holder's own (height) scale is divided out.
      model->transform().SetParent(&at, true);
      // With s = 30 and a holder scale of 15 on an axis, the local scale is 2; an axis of 0 takes
      // s itself to avoid the division.
      const eng::Vec3 holder = at.lossyScale();
      model->transform().localScale = {holder.x != 0 ? s / holder.x : s, holder.y != 0 ? s / holder.y : s,
                                       holder.z != 0 ? s / holder.z : s};
    }
    if (auto* anchor = Player_GO->GetComponent<eng::Animator>()) anchor->Rebind();
    Player_GO->SetActive(false);
    Player_GO->SetActive(true);
  }
  eng::Prefs::SetString(mma::keys::pref::Player1, f.Name);
}

// The leading :: is needed: inside the class the plain name finds this member, which hides the
// free function with four parameters.
void Show_Your_Fighter::ChangeTextures(eng::SkinnedMeshRenderer* PlayerMesh, FighterStats& Playerer_Script,
                                       eng::GameObject* PlayerGO) {
  ::ChangeTextures(PlayerMesh, Playerer_Script, PlayerGO, appearance::ShowYourFighter());
}

MMA_REGISTER_COMPONENT(Show_Your_Fighter) {
  b.Field("Player1GO", &Show_Your_Fighter::Player1GO)
      .Field("Player1WeightClassImage", &Show_Your_Fighter::Player1WeightClassImage)
      .Field("Player1FlagImage", &Show_Your_Fighter::Player1FlagImage)
      .Field("PreviousPlayer1GO", &Show_Your_Fighter::PreviousPlayer1GO)
      .Field("RecalcBoosts", &Show_Your_Fighter::RecalcBoosts)
      .Field("Player1_WeightClassImage", &Show_Your_Fighter::Player1_WeightClassImage);
}
