/*
 * Steps through lists of fighters, one list per weight class, and shows the fighter it lands on as
 * a preview with boosted stats, style, flag, class picture and career stage. The swipes go through
 * Step, which moves the shared cursor Player1Counter and hands the entry to CreatePlayer1; a
 * challenge loads its fighter by a saved name and goes straight to CreatePlayer1. Showing a
 * fighter also selects it, since its name goes into the Player1 preference. The lists must hold
 * their fighters before Start runs.
 */
#include "modes/CareerSelection.h"

#include <algorithm>

#include "fighters/FighterAppearance.h"
#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "modes/CareerStageSwiping.h"
#include "modes/GameMode.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/Boosts.h"


// One step back and one forward end on the entry the cursor started from, now drawn and stored as
// the selection: with five fighters, cursor 0 goes to 4 and back to 0.
void CareerSelection::Start() {
  Player1SwipeL();
  Player1SwipeR();
}

std::vector<eng::GameObject*>* CareerSelection::List(int weightClass) {
  switch (weightClass) {
    case 0: return &Light_Weight_list;
    case 1: return &Middle_Weight_list;
    case 2: return &Heavy_Weight_list;
    default: return nullptr;
  }
}

void CareerSelection::Step(int weightClass, int by) {
  std::vector<eng::GameObject*>* list = List(weightClass);
  // An empty list has nothing to show: the preview and the start stay as they are.
  if (!list || list->empty()) return;
  const int n = static_cast<int>(list->size());
  // Player1Counter is shared by the three lists, so it can lie past the end of this one and is
  // clamped before the step. With a cursor of 8 and five fighters, a step of 1 goes from 4 to 5
  // and wraps to 0, while a step of -1 goes to 3.
  Player1Counter = std::clamp(Player1Counter, 0, n - 1) + by;
  if (Player1Counter >= n) Player1Counter = 0;
  if (Player1Counter < 0) Player1Counter = n - 1;
  CreatePlayer1((*list)[Player1Counter], Player1GO);
}

void CareerSelection::Check_WeightClass_Left(int weightClass) { Step(weightClass, -1); }
void CareerSelection::Check_WeightClass_Right(int weightClass) { Step(weightClass, 1); }

void CareerSelection::ShowBoosts() {
  if (!RecalcBoosts) return;
  if (auto* boosts = RecalcBoosts->GetComponent<Boosts>()) boosts->CalcAndShow_Boosts();
}

void CareerSelection::Player1SwipeL() {
  Check_WeightClass_Left(WeightClass_Counter);
  ShowBoosts();
}

void CareerSelection::Player1SwipeR() {
  Check_WeightClass_Right(WeightClass_Counter);
  ShowBoosts();
}

// The class wraps from 0 to 2, and the forward step then shows a fighter of the new class. If that
// class has no fighters, the class still changes but the old preview stays.
void CareerSelection::SwipeL_WeightClass_player1() {
  WeightClass_Counter = WeightClass_Counter <= 0 ? 2 : WeightClass_Counter - 1;
  Player1SwipeR();
}

void CareerSelection::SwipeR_WeightClass_player1() {
  WeightClass_Counter = WeightClass_Counter >= 2 ? 0 : WeightClass_Counter + 1;
  Player1SwipeR();
}

void CareerSelection::CheckGameMode(std::string mode) {
  if (mode == game_mode::kQuickFight) {
    // The ninth fighter when there are nine, else the last one: the list of a new player is short.
    Player1Counter = 8;
    // With twelve fighters 8 goes to 7 and returns to 8; with five it is clamped to 4, goes to 3
    // and ends on 4.
    Player1SwipeL();
    Player1SwipeR();
  } else if (mode == game_mode::kCareer) {
    // A single step back, so from cursor 0 the last entry of the list is shown.
    Player1SwipeL();
  } else if (game_mode::IsChallenge(mode)) {
    const std::string word = mode == game_mode::kLwChallenge   ? "Lightweight"
                             : mode == game_mode::kMwChallenge ? "Middleweight"
                             : mode == game_mode::kHwChallenge ? "Heavyweight"
                                                               : "Rumble";
    const std::string name =
        eng::SaveFiles::LoadString(mma::keys::Path(mma::keys::Named(mma::keys::save::MY_Challange_, word), "Name"));
    const eng::Template* tpl = fighter_templates::LoadNamed("Fighters", name);
    if (!tpl) return;
    // CreatePlayer1 reads the stats from a component on a game object, so the template is
    // instantiated under this object first.
    CreatePlayer1(gameObject()->world().Instantiate(*tpl, gameObject()), Player1GO);
    ShowBoosts();
  }
}

// Fills the texts and pictures from the fighter's stats and replaces the model in the holder. A
// null fighter or one without FighterStats changes nothing, so the former preview and selection
// stand.
void CareerSelection::CreatePlayer1(eng::GameObject* fighter, eng::GameObject* holder) {
  FighterStats* f = fighter ? fighter->GetComponent<FighterStats>() : nullptr;
  if (!f) return;
  Script_Prefab_Player1 = f;
  const int p = eng::Prefs::GetInt(Boosts::PermanentKey(f->Name));
  // The permanent boost alone: the career-start screen leaves the boost level out.
  Boosts::ShowBoosted({Player1Health, Player1Stamina, Player1Power, Player1Defence, Player1Speed, Player1TotalStrength},
                      *f, 0, p);
  Show(Player1Country, f->CountryName);
  // Fighting_Style, and further down Weight_Classes, run before the strings that belong to them
  // are read.
  f->Fighting_Style();
  Show(Player1Style, f->FightinStyle_String);
  Show(Player1Name, f->ShownName);
  Show(Player1SurName, f->Surname);
  if (Player1FlagImage) Player1FlagImage->SetSprite("Flags/" + f->CountryName);
  const std::string stage = CareerStageSwiping::StageEntry(f->Name);
  Show(CareerStage, eng::SaveFiles::Exists(stage) ? std::to_string(eng::SaveFiles::LoadInt(stage)) : "1");
  f->Weight_Classes();
  for (eng::Image* image : {Player1WeightClassImage, Player1_WeightClassImage}) {
    if (image) image->SetSprite("Weights/" + f->WeightClassString);
  }

  eng::World& world = gameObject()->world();
  // The old model is given up before the new one is spawned. If the spawn fails, PreviousPlayer1GO
  // is null and the next call has nothing to destroy.
  if (PreviousPlayer1GO) world.Destroy(PreviousPlayer1GO);
  PreviousPlayer1GO = SpawnPreviewModel(*f, holder, appearance::OlderRig(), "SelectionAnimP1");
  if (PreviousPlayer1GO) {
    if (auto* animator = PreviousPlayer1GO->GetComponentInChildren<eng::Animator>(true)) animator->SetEnabled(true);
  }
  if (holder) {
    if (auto* animator = holder->GetComponent<eng::Animator>()) animator->Rebind();
    holder->SetActive(false);
    holder->SetActive(true);
  }
  eng::Prefs::SetString(mma::keys::pref::Player1, f->Name);
}

MMA_REGISTER_COMPONENT(CareerSelection) {
  b.Field("Player1GO", &CareerSelection::Player1GO)
      .Field("Player1Name", &CareerSelection::Player1Name)
      .Field("Player1SurName", &CareerSelection::Player1SurName)
      .Field("CareerStage", &CareerSelection::CareerStage)
      .Field("Player1Power", &CareerSelection::Player1Power)
      .Field("Player1Health", &CareerSelection::Player1Health)
      .Field("Player1Speed", &CareerSelection::Player1Speed)
      .Field("Player1Stamina", &CareerSelection::Player1Stamina)
      .Field("Player1Defence", &CareerSelection::Player1Defence)
      .Field("Player1TotalStrength", &CareerSelection::Player1TotalStrength)
      .Field("Player1Country", &CareerSelection::Player1Country)
      .Field("Player1Style", &CareerSelection::Player1Style)
      .Field("Player1WeightClassImage", &CareerSelection::Player1WeightClassImage)
      .Field("Player1FlagImage", &CareerSelection::Player1FlagImage)
      .Field("Player1Counter", &CareerSelection::Player1Counter)
      .Field("Middle_Weight_list", &CareerSelection::Middle_Weight_list)
      .Field("Heavy_Weight_list", &CareerSelection::Heavy_Weight_list)
      .Field("RecalcBoosts", &CareerSelection::RecalcBoosts)
      .Field("WeightClass_Counter", &CareerSelection::WeightClass_Counter)
      .Field("Player1_WeightClassImage", &CareerSelection::Player1_WeightClassImage);
  b.Method("Player1SwipeL", &CareerSelection::Player1SwipeL)
      .Method("Player1SwipeR", &CareerSelection::Player1SwipeR)
      .Method("SwipeL_WeightClass_player1", &CareerSelection::SwipeL_WeightClass_player1)
      .Method("SwipeR_WeightClass_player1", &CareerSelection::SwipeR_WeightClass_player1)
      .Method("Check_WeightClass_Left", &CareerSelection::Check_WeightClass_Left)
      .Method("Check_WeightClass_Right", &CareerSelection::Check_WeightClass_Right)
      .Method("CheckGameMode", &CareerSelection::CheckGameMode);
}
