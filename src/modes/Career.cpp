/*
 * Runs the career screen's fighter preview, swipe selection and win record. Start gathers the
 * player's fighters into Light_Weight_list, and LoadNewFighter finds the saved one in it. Every
 * change of fighter then goes through CreatePlayer1, which fills the texts and replaces the model.
 * Player1Counter is the position in the list, while the Current_Career_Fighter preference names
 * the fighter whose record is shown; the two swipe methods move both, the Check_WeightClass
 * methods only the first. LoadCustomPlayers must have filled its list before Start runs, or there
 * is nothing to show.
 */
#include "modes/Career.h"

#include <cmath>

#include "fighters/FighterAppearance.h"
#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "modes/CareerSpecialAbillities.h"
#include "modes/CareerStageSwiping.h"
#include "modes/LoadCustomPlayers.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/Boosts.h"

using eng::Prefs;
using eng::SaveFiles;
namespace pref = mma::keys::pref;


// A missing file shows as a dash, while a stored zero shows as 0 as long as its file exists. Seven
// wins and two losses give 9 fights and 7 / 9 = 77.8, shown as 78%. With no fights the percentage
// is a dash, which also avoids dividing by zero.
Career::Record Career::RecordOf(const std::string& fighter) {
  const std::string winsPath = fighter_record::Path(fighter, "Career_Wins");
  const std::string losesPath = fighter_record::Path(fighter, "Career_Loses");
  const bool hasWins = SaveFiles::Exists(winsPath), hasLoses = SaveFiles::Exists(losesPath);
  const long long w = hasWins ? SaveFiles::LoadInt(winsPath) : 0;
  const long long l = hasLoses ? SaveFiles::LoadInt(losesPath) : 0;
  Record r;
  r.wins = hasWins ? std::to_string(w) : "-";
  r.loses = hasLoses ? std::to_string(l) : "-";
  const long long fights = w + l;
  r.fights = fights == 0 ? "-" : std::to_string(fights);
  r.pct = fights == 0 ? "-" : std::to_string(std::llround(static_cast<double>(w) / static_cast<double>(fights) * 100)) + "%";
  return r;
}

void Career::Start() {
  // Records where the preview stands when the scene opens, so that Select_New_CareerFighter can
  // bring it back from the selection view.
  if (PortraitPos && Player1GO) {
    PortraitPos->transform().SetPosition(Player1GO->transform().position());
    PortraitPos->transform().SetRotation(Player1GO->transform().rotation());
  }
  Light_Weight_list.clear();
  if (const auto* loader = GetComponent<LoadCustomPlayers>()) {
    for (eng::GameObject* copy : loader->All_MY_Avaible_CustomFighters) {
      FighterStats* stats = copy ? copy->GetComponent<FighterStats>() : nullptr;
      // Copies without FighterStats stay out of the list; the swipe methods and LoadNewFighter
      // rely on this when they use an entry's stats without a null check.
      if (!stats) continue;
      stats->Weight_Classes();
      Light_Weight_list.push_back(copy);
    }
  }
  // Needs the finished list, and must come before CheckFighterStats because it may replace the
  // saved name that the record is looked up by.
  LoadNewFighter();
  CheckFighterStats();
}

void Career::LoadNewFighter() {
  std::string f = Prefs::GetString(pref::Current_Career_Fighter);
  // With no saved fighter, or with the multiplayer one, the screen falls back to the lightweight
  // and saves that choice, so later reads of the preference agree with the preview.
  if (f.empty() || f == fighter_record::kMyMultiplayer) {
    f = fighter_record::kMyLightweight;
    Prefs::SetString(pref::Current_Career_Fighter, f);
  }
  if (f == fighter_record::kMyLightweight) {
    if (auto* abilities = GetComponent<CareerSpecialAbillities>()) abilities->CheckIfYourFighter();
  }
  // This copy of the stats is used for the log line alone; the preview takes its stats from the
  // list entry.
  if (auto stats = fighter_templates::ReadFighter(f)) {
    stats->Weight_Classes();
    eng::Log::Info("TEST" + stats->WeightClassString);
  }
  if (auto* ladder = GetComponent<CareerStageSwiping>()) {
    ladder->LightWeightBool = true;
    ladder->MiddleWeightBool = ladder->HeavyWeightBool = false;
  }
  // A career fighter the list does not hold (sold, or never listed) leaves the preview empty.
  for (size_t i = 0; i < Light_Weight_list.size(); ++i) {
    // The first entry with the name wins, and the cursor moves to it so that swiping continues
    // from the fighter shown.
    if (Light_Weight_list[i]->GetComponent<FighterStats>()->Name != f) continue;
    Player1Counter = static_cast<int>(i);
    CreatePlayer1(Light_Weight_list[i], Player1GO);
    return;
  }
}

void Career::CheckFighterStats() {
  // The name comes from the preference and not from the cursor, so callers must save a new fighter
  // before calling this.
  const Record r = RecordOf(Prefs::GetString(pref::Current_Career_Fighter));
  Show(C_TotalWins, r.wins);
  Show(C_TotalLoses, r.loses);
  Show(C_TotalFights, r.fights);
  Show(C_TotalPCT, r.pct);
}

void Career::CreatePlayer1(eng::GameObject* fighter, eng::GameObject* holder) {
  FighterStats* f = fighter ? fighter->GetComponent<FighterStats>() : nullptr;
  // A fighter without stats changes nothing: the old model, texts and preference all stay.
  if (!f) return;
  Script_Prefab_Player1 = f;
  const int p = Prefs::GetInt(Boosts::PermanentKey(f->Name));
  const std::string level = Boosts::LevelPath(f->Name);
  // The level boosts come from a save file and count as 0 until one exists; the permanent boost
  // above comes from the preferences.
  Load_All_Boosts = SaveFiles::Exists(level) ? SaveFiles::LoadInt(level) : 0;

  Show(Player1Country2, f->CountryName);
  // Called before FightinStyle_String is read on the next line.
  f->Fighting_Style();
  Show(Player1Style, f->FightinStyle_String);
  Show(Player1Name, f->ShownName);
  Show(Player1Name2, f->ShownName);
  Show(Player1SurName, f->Surname);
  Show(Player1SurName2, f->Surname);
  Boosts::ShowBoosted({Player1Health, Player1Stamina, Player1Power, Player1Defence, Player1Speed, Player1TotalStrength},
                      *f, Load_All_Boosts, p);
  // Copies the finished text, so it has to follow ShowBoosted.
  if (Player1TotalStrength2 && Player1TotalStrength) Player1TotalStrength2->text = Player1TotalStrength->text;
  if (Player1FlagImage) Player1FlagImage->SetSprite("Flags/" + f->CountryName);

  eng::World& world = gameObject()->world();
  if (PreviousPlayer1GO) world.Destroy(PreviousPlayer1GO);
  // The spawn may give null, which is why the model is checked for null before each use.
  PreviousPlayer1GO = SpawnPreviewModel(*f, holder, appearance::CareerScreen(), "PoseAnimator");
  if (PreviousPlayer1GO) {
    if (auto* animator = PreviousPlayer1GO->GetComponentInChildren<eng::Animator>(true)) animator->SetEnabled(true);
  }
  if (holder) {
    // Switching the holder off and on puts it through a fresh activation with the new model in
    // place; it ends up active even if it was hidden before.
    holder->SetActive(false);
    holder->SetActive(true);
  }
  // Written for each fighter previewed. Current_Career_Fighter is left to the callers, since not
  // every preview is a choice.
  Prefs::SetString(pref::Player1, f->Name);
  // With the selection view open the model idles with root motion; otherwise it holds the portrait
  // pose without it.
  if (CareerSelectionGO && CareerSelectionGO->activeSelf()) {
    Pose("KB_Idle_1", true);
  } else {
    Pose("PoseAnimation", false);
  }
  ShowBoosts();
}

void Career::Pose(const char* state, bool rootMotion) {
  if (!PreviousPlayer1GO) return;
  if (auto* animator = PreviousPlayer1GO->GetComponentInChildren<eng::Animator>(true)) {
    animator->applyRootMotion = rootMotion;
    animator->Play(state);
  }
}

void Career::ShowBoosts() {
  if (!RecalcBoosts) return;
  if (auto* boosts = RecalcBoosts->GetComponent<Boosts>()) boosts->CalcAndShow_Boosts();
}

void Career::StepCursor(int by) {
  const int n = static_cast<int>(Light_Weight_list.size());
  Player1Counter += by;
  // Wraps at both ends: with three fighters, 2 + 1 becomes 0 and 0 - 1 becomes 2. An empty list
  // would turn a step to the left into -1, so callers return early when there are no fighters.
  if (Player1Counter >= n) Player1Counter = 0;
  if (Player1Counter < 0) Player1Counter = n - 1;
}

void Career::ReloadLadder() {
  if (auto* ladder = GetComponent<CareerStageSwiping>()) ladder->Load_On_Start();
}

void Career::Player1SwipeR() {
  if (Light_Weight_list.empty()) return;
  StepCursor(1);
  CreatePlayer1(Light_Weight_list[Player1Counter], Player1GO);
  ShowBoosts();
  const std::string name = Light_Weight_list[Player1Counter]->GetComponent<FighterStats>()->Name;
  // Saved before the ladder or the scene is loaded, because a reopened scene picks its fighter
  // from this preference.
  Prefs::SetString(pref::Current_Career_Fighter, name);
  // A stored opponent at entry 0 is taken as the sign that this fighter already has a ladder.
  if (SaveFiles::Exists(CareerStageSwiping::OpponentEntry(name, 0))) {
    ReloadLadder();
  } else {
    // The scene builds the new fighter's ladder when it opens.
    gameObject()->world().LoadScene("Career");
  }
  CheckFighterStats();
}

void Career::Player1SwipeL() {
  if (Light_Weight_list.empty()) return;
  StepCursor(-1);
  CreatePlayer1(Light_Weight_list[Player1Counter], Player1GO);
  Prefs::SetString(pref::Current_Career_Fighter, Light_Weight_list[Player1Counter]->GetComponent<FighterStats>()->Name);
  ShowBoosts();
  ReloadLadder();
  CheckFighterStats();
}

// Previews the neighbour without saving it as the career fighter, so the record and the ladder
// stay as they were. The argument is ignored.
void Career::Check_WeightClass_Left(int) {
  if (Light_Weight_list.empty()) return;
  StepCursor(-1);
  CreatePlayer1(Light_Weight_list[Player1Counter], Player1GO);
}

void Career::Check_WeightClass_Right(int) {
  if (Light_Weight_list.empty()) return;
  StepCursor(1);
  CreatePlayer1(Light_Weight_list[Player1Counter], Player1GO);
}

void Career::PlacePreview(eng::GameObject* place) {
  if (!place || !Player1GO) return;
  eng::Transform& holder = Player1GO->transform();
  // Moves the holder and not the model, so models spawned later appear at the same place.
  holder.SetPosition(place->transform().position());
  holder.SetRotation(place->transform().rotation());
  holder.localScale = place->transform().localScale;
}

void Career::OpenSelectionView() {
  Show(BtnRightSwipe, true);
  Show(CareerSelectionGO, true);
  PlacePreview(SelectionPos);
}

void Career::RootMotionOn() {
  if (!PreviousPlayer1GO) return;
  if (auto* animator = PreviousPlayer1GO->GetComponentInChildren<eng::Animator>(true)) animator->applyRootMotion = true;
}

// Opens the selection view on the fighter already shown: the model is posed again but not
// replaced.
void Career::ShowCurrentFighter() {
  if (auto* ladder = GetComponent<CareerStageSwiping>()) {
    ladder->LightWeightBool = true;
    ladder->MiddleWeightBool = ladder->HeavyWeightBool = false;
  }
  Show(BtnLeftSwipe, true);
  OpenSelectionView();
  Pose("KB_Idle_1", true);
}

void Career::Select_New_CareerFighter() {
  // Only the view closes; the cursor and the model stay, so the fighter last swiped to remains the
  // one shown.
  PlacePreview(PortraitPos);
  Show(CareerSelectionGO, false);
  Pose("PoseAnimation", false);
}

void Career::ChangeWeightClass(int weightClass) {
  auto* ladder = GetComponent<CareerStageSwiping>();
  // All three flags are cleared first, so at most one is set afterwards, and none for a value
  // outside 0 to 2.
  if (ladder) ladder->LightWeightBool = ladder->MiddleWeightBool = ladder->HeavyWeightBool = false;
  if (weightClass >= 0 && weightClass <= 2) {
    // The nested choice yields the flag itself and not a copy, so the assignment writes to the
    // ladder: 1 sets MiddleWeightBool.
    if (ladder) (weightClass == 0 ? ladder->LightWeightBool : weightClass == 1 ? ladder->MiddleWeightBool : ladder->HeavyWeightBool) = true;
    Show(BtnLeftSwipe, true);
    OpenSelectionView();
    if (weightClass == 2) {
      // RootMotionOn looks up the model when it runs, so the delayed call acts on whichever model
      // is shown by then, possibly the one spawned by the swipe below.
      Invoke("RootMotionOn", 0.25f);
    } else {
      RootMotionOn();
    }
    Pose("KB_Idle_1", weightClass != 2);
  }
  // Runs for every value, so a change of class also steps to the next fighter and saves it; with a
  // single fighter the cursor wraps back to the same one.
  Player1SwipeR();
}

MMA_REGISTER_COMPONENT(Career) {
  b.Field("C_TotalFights", &Career::C_TotalFights)
      .Field("C_TotalWins", &Career::C_TotalWins)
      .Field("C_TotalLoses", &Career::C_TotalLoses)
      .Field("C_TotalPCT", &Career::C_TotalPCT)
      .Field("Player1GO", &Career::Player1GO)
      .Field("Player1Name", &Career::Player1Name)
      .Field("Player1SurName", &Career::Player1SurName)
      .Field("Player1Name2", &Career::Player1Name2)
      .Field("Player1SurName2", &Career::Player1SurName2)
      .Field("Player1Power", &Career::Player1Power)
      .Field("Player1Health", &Career::Player1Health)
      .Field("Player1Speed", &Career::Player1Speed)
      .Field("Player1Stamina", &Career::Player1Stamina)
      .Field("Player1Defence", &Career::Player1Defence)
      .Field("Player1TotalStrength", &Career::Player1TotalStrength)
      .Field("Player1TotalStrength2", &Career::Player1TotalStrength2)
      .Field("Player1Country2", &Career::Player1Country2)
      .Field("Player1Style", &Career::Player1Style)
      .Field("Player1FlagImage", &Career::Player1FlagImage)
      .Field("PortraitPos", &Career::PortraitPos)
      .Field("SelectionPos", &Career::SelectionPos)
      .Field("RecalcBoosts", &Career::RecalcBoosts)
      .Field("CareerSelectionGO", &Career::CareerSelectionGO)
      .Field("BtnLeftSwipe", &Career::BtnLeftSwipe)
      .Field("BtnRightSwipe", &Career::BtnRightSwipe)
      .Field("Main_CamGO", &Career::Main_CamGO)
      .Field("Canvas_GO", &Career::Canvas_GO);
  // Bound by these strings, so renaming a method in C++ must leave its string unchanged. The list,
  // the cursor and the preview model are not registered above because they are built while the
  // scene runs.
  b.Method("Player1SwipeR", &Career::Player1SwipeR)
      .Method("Player1SwipeL", &Career::Player1SwipeL)
      .Method("Check_WeightClass_Left", &Career::Check_WeightClass_Left)
      .Method("Check_WeightClass_Right", &Career::Check_WeightClass_Right)
      .Method("ChangeWeightClass", &Career::ChangeWeightClass)
      .Method("ShowCurrentFighter", &Career::ShowCurrentFighter)
      .Method("Select_New_CareerFighter", &Career::Select_New_CareerFighter)
      .Method("RootMotionOn", &Career::RootMotionOn);
}
