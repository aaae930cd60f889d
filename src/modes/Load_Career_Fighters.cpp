/*
 * Fills the scenes shown around a fight, before it and at the celebration, with one or two
 * fighters. Start sets the flags for celebration, press and online play, then takes the names from
 * the preferences or the career save, spawns the fighters and passes them to CreatePlayer1 and
 * CreatePlayer2. Those write the texts and pictures, replace the preview model and, outside the
 * celebration, store the shown names as the current pair. Since they read the flags, Start must
 * set them before creating anyone. Online, a timed routine then asks the LoadLevel on the same
 * object for the fight.
 */
#include "modes/Load_Career_Fighters.h"

#include <algorithm>

#include "fighters/FighterAppearance.h"
#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "fighters/NumberFormat.h"
#include "fighters/OpponentScaling.h"
#include "modes/CareerStageSwiping.h"
#include "modes/GameMode.h"
#include "modes/LoadLevel.h"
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

namespace {

// This scene's record reader: no tattoo, no shorts only for an empty name, every fighter read
// counts as the player's own.
constexpr fighter_record::ReaderVariant kPreFightScenes{
    .tattoo = false, .pants = fighter_record::PantsRule::EmptyOnly, .ownFlags = fighter_record::OwnFlags::Always};

void Picture(eng::Image* image, const std::string& sprite) {
  // Picture slots are optional; an unassigned one is skipped.
  if (image) image->SetSprite(sprite);
}

bool IsCelebration(const std::string& scene) {
  return scene == "CelebrationScene" || scene == "CelebrationScene_Multiplayer";
}

}  // namespace

float Load_Career_Fighters::CareerOpponentTotal(int careerStage) {
  // The stage is clamped to the career's range first, so a stage outside it gets the target of the
  // nearest valid one.
  return opponent_scaling::CareerTarget(opponent_scaling::ClampStage(game_mode::kCareer, careerStage));
}

eng::GameObject* Load_Career_Fighters::Spawn(const std::string& name, bool withRecord) {
  const eng::Template* tpl = fighter_templates::LoadNamed("Fighters", name);
  if (!tpl) {
    eng::Log::Warning("Pre-fight scene: no fighter template \"" + name + "\"");
    return nullptr;
  }
  eng::GameObject* copy = gameObject()->world().Instantiate(*tpl, gameObject());
  FighterStats* stats = copy ? copy->GetComponent<FighterStats>() : nullptr;
  if (!stats) return nullptr;
  // The record is looked up under the Name on the spawned copy, not under the template name asked
  // for.
  if (withRecord) fighter_record::Read(*stats, stats->Name, kPreFightScenes);
  return copy;
}

eng::GameObject* Load_Career_Fighters::SpawnOwnIfYours(const std::string& name) {
  // The template's stats are read before anything is spawned, because its YourFighter flag decides
  // whether the saved record is applied. If no stats can be read, Spawn is called without a
  // record.
  const auto stats = fighter_templates::ReadFighter(name);
  return Spawn(name, stats && stats->YourFighter);
}

void Load_Career_Fighters::Start() {
  // The three member flags are set before any branch, as CreatePlayer1 and CreatePlayer2 behave
  // differently by them. Quick fights count as staged: like challenges and tournaments, they take
  // both names from the preferences.
  const std::string scene = gameObject()->world().ActiveSceneName();
  celebration_ = IsCelebration(scene);
  press_ = scene == "CareerPress";
  const std::string mode = game_mode::Read();
  online_ = mode == game_mode::kMultiplayer;
  const bool staged = game_mode::IsChallenge(mode) || game_mode::IsTournament(mode) || mode == game_mode::kQuickFight;

  if (celebration_) {
    Prefs::SetInt(pref::FinalStageMatch, 0);
    eng::GameObject* p1 = nullptr;
    if (online_) {
      // Must come before CreatePlayer1, which reads this flag to show the belt and then clears it.
      // An online celebration therefore asks for the belt every time, while the other modes rely
      // on the value already stored.
      Prefs::SetInt(pref::Career_IsBelt, 1);
      p1 = Spawn(Prefs::GetString(pref::Player1), true);
    } else if (mode == game_mode::kCareer) {
      p1 = Spawn(CareerStageSwiping::CareerFighter(), true);
    } else if (staged || mode == game_mode::kCyberLeague || mode == game_mode::kCyberLeaguePlayOffs) {
      p1 = SpawnOwnIfYours(Prefs::GetString(pref::Player1));
    }
    if (p1) CreatePlayer1(p1, Player1GO);
    return;
  }

  if (mode == game_mode::kCareer) {
    const std::string career = CareerStageSwiping::CareerFighter();
    if (eng::GameObject* p1 = Spawn(career, true)) CreatePlayer1(p1, Player1GO);
    if (RecalcBoosts) {
      if (auto* boosts = RecalcBoosts->GetComponent<Boosts>()) boosts->CalcAndShow_Boosts();
    }
    // The opponent's name is found by career fighter and opponent number. When the entry is
    // missing, the player's side stays on show and the other is left empty.
    const std::string entry =
        CareerStageSwiping::OpponentEntry(career, Prefs::GetInt(pref::Current_Career_Opponent_Int));
    if (!SaveFiles::Exists(entry)) {
      eng::Log::Warning("Pre-fight scene: no career opponent at " + entry);
      return;
    }
    // Spawned without a record, so the opponent starts from its template stats; CreatePlayer2 then
    // scales them.
    if (eng::GameObject* p2 = Spawn(SaveFiles::LoadString(entry), false)) CreatePlayer2(p2, Player2GO);
  } else if (online_) {
    if (eng::GameObject* p1 = Spawn(Prefs::GetString(pref::Player1), true)) CreatePlayer1(p1, Player1GO);
    // Online both sides get their saved record, and CreatePlayer2 leaves the opponent's stats
    // unscaled.
    if (eng::GameObject* p2 = Spawn(Prefs::GetString(pref::Player2), true)) CreatePlayer2(p2, Player2GO);
    StartRoutine("AutoJoinMatch", AutoJoinMatch(kAutoJoinSeconds));
  } else if (staged) {
    if (eng::GameObject* p1 = SpawnOwnIfYours(Prefs::GetString(pref::Player1))) CreatePlayer1(p1, Player1GO);
    if (eng::GameObject* p2 = Spawn(Prefs::GetString(pref::Player2), false)) CreatePlayer2(p2, Player2GO);
  }
}

eng::GameObject* Load_Career_Fighters::Preview(FighterStats& f, eng::GameObject* anchor, const char* controller) {
  eng::GameObject* model = SpawnPreviewModel(f, anchor, appearance::Preview(), controller);
  if (!model) return nullptr;
  // The search passes true and the animator is switched on explicitly, so the pose does not depend
  // on how the model was set up.
  if (auto* animator = model->GetComponentInChildren<eng::Animator>(true)) animator->SetEnabled(true);
  if (anchor) {
    // Rebinding waits until the new model has been made. The switch off and on afterwards leaves
    // the anchor active even if it was off before.
    if (auto* a = anchor->GetComponent<eng::Animator>()) a->Rebind();
    anchor->SetActive(false);
    anchor->SetActive(true);
  }
  return model;
}

void Load_Career_Fighters::CreatePlayer1(eng::GameObject* fighter, eng::GameObject* anchor) {
  FighterStats* f = fighter ? fighter->GetComponent<FighterStats>() : nullptr;
  if (!f) return;
  Script_Prefab_Player1 = f;
  // The stored boost is a whole percentage: 5 gives a factor of 1.05, so a Health of 80 is shown
  // as 84. Dividing by 100.0 matters, since whole-number division would turn anything below 100
  // into 0. The factor goes into the texts alone; the stats on the fighter stay as they are,
  // unlike the scaling in CreatePlayer2.
  const double boost = 1.0 + Prefs::GetInt(Boosts::PermanentKey(f->Name)) / 100.0;
  Show(Player1Health, FormatWhole(f->Health * boost));
  Show(Player1Stamina, FormatWhole(f->Stamina * boost));
  Show(Player1Power, FormatWhole(f->Power * boost));
  Show(Player1Defence, FormatWhole(f->Defense * boost));
  Show(Player1Speed, FormatWhole(f->Speed * boost));
  Show(Player1TotalStrength, FormatWhole(static_cast<double>(f->TotalStrength()) * boost));
  Show(Player1Country, f->CountryName);

  if (UnlockBorder_Challenge) {
    // Hidden first, so a badge left from the fighter shown before does not stay when this one has
    // none.
    UnlockBorder_Challenge->SetActive(false);
    if (!owned_fighters::IsOwned(f->Name) && f->ChallengeUnlock) {
      int picture = -1;
      const bool flags[] = {f->Lightweight_Challange, f->Middleweight_Challange, f->Heavyweight_Challange,
                            f->Rumble_Challange};
      for (int i = 0; i < 4; ++i) {
        // The last flag set wins: a fighter marked for both the lightweight and the rumble
        // challenge gets picture 3, not 0. With no flag set, picture stays -1 and the border
        // remains hidden.
        if (flags[i]) picture = i;
      }
      if (picture >= 0) {
        UnlockBorder_Challenge->SetActive(true);
        auto* image = UnlockBorder_Challenge->GetComponent<eng::Image>();
        // The range test covers a sprite list shorter than four; the border then shows with the
        // picture it already had.
        if (image && picture < static_cast<int>(Unlock_Challange_Sprites.size())) image->sprite = Unlock_Challange_Sprites[picture];
      }
    }
  }
  // The style call comes before its string is read, and Weight_Classes likewise before
  // WeightClassString; keep both pairs in this order.
  f->Fighting_Style();
  Show(Player1Style, f->FightinStyle_String);
  Show(Player1Name, f->ShownName);
  Show(Player1SurName, f->Surname);
  Picture(Player1FlagImage, "Flags/" + f->CountryName);
  f->Weight_Classes();
  Picture(Player1WeightClassImage, "Weights/" + f->WeightClassString);
  // Copies the sprite loaded on the line before, so the second picture must be set after the
  // first.
  if (Player1_WeightClassImage && Player1WeightClassImage) Player1_WeightClassImage->sprite = Player1WeightClassImage->sprite;

  eng::World& world = gameObject()->world();
  // The old model goes before its pointer is overwritten; afterwards nothing here would refer to
  // it and it would stay in the scene.
  if (PreviousPlayer1GO) world.Destroy(PreviousPlayer1GO);
  if (celebration_) {
    PreviousPlayer1GO = SpawnPreviewModel(*f, anchor, appearance::Preview(), "VictoryArmsUP");
    // Leaves before the belt flag is looked at, so a failed model does not use the flag up.
    if (!PreviousPlayer1GO) return;
    // Shown where it was made, not under the anchor.
    PreviousPlayer1GO->transform().SetParent(nullptr);
    if (auto* animator = PreviousPlayer1GO->GetComponentInChildren<eng::Animator>(true)) animator->SetEnabled(true);
    eng::GameObject* belt = eng::FindDeepChild(*PreviousPlayer1GO, "Belt");
    if (Prefs::GetInt(pref::Career_IsBelt) == 1) {
      if (belt) belt->SetActive(true);
      // The belt is granted for one showing. The flag is cleared even when the model has no "Belt"
      // object, so it does not carry over to a later celebration.
      Prefs::SetInt(pref::Career_IsBelt, 0);
    }
    return;
  }
  PreviousPlayer1GO = Preview(*f, anchor, "SelectionAnimP1");
  // Start takes the career fighter's name from the career save, so this is where it also becomes
  // the stored Player1. The celebration returned earlier and leaves the stored pair unchanged.
  Prefs::SetString(pref::Player1, f->Name);
  if (press_ && PreviousPlayer1GO) {
    // Replaces the selection controller that Preview has just given the model, so it has to come
    // after that call.
    if (auto* animator = PreviousPlayer1GO->GetComponentInChildren<eng::Animator>(true)) animator->SetController("Taunts Press P1");
  }
}

void Load_Career_Fighters::CreatePlayer2(eng::GameObject* fighter, eng::GameObject* anchor) {
  FighterStats* f = fighter ? fighter->GetComponent<FighterStats>() : nullptr;
  if (!f) return;
  Script_Prefab_Player2 = f;
  if (!online_) {
    // Shown as strong as the fight set-up makes it: the career stage's target total.
    const int stage = SaveFiles::LoadInt(CareerStageSwiping::StageEntry(CareerStageSwiping::CareerFighter()));
    const float sum = f->TotalStrength();
    // Guards the division below; a fighter with a total of zero keeps its stats as they are.
    if (sum > 0) {
      // One factor for all five stats keeps the fighter's balance while moving its total. With a
      // sum of 200 and a target of 300, k is 1.5 and a Power of 40 becomes 60. The copy's stats
      // really change here, so the texts below, the total included, show the scaled values.
      const float k = CareerOpponentTotal(stage) / sum;
      f->Health *= k;
      f->Power *= k;
      f->Defense *= k;
      f->Speed *= k;
      f->Stamina *= k;
    }
  }
  Show(Player2Health, FormatWhole(f->Health));
  Show(Player2Stamina, FormatWhole(f->Stamina));
  Show(Player2Power, FormatWhole(f->Power));
  Show(Player2Defence, FormatWhole(f->Defense));
  Show(Player2Speed, FormatWhole(f->Speed));
  Show(Player2TotalStrength, FormatWhole(f->TotalStrength()));
  Show(Player2Country, f->CountryName);
  f->Fighting_Style();
  Show(Player2Style, f->FightinStyle_String);
  Show(Player2Name, f->ShownName);
  Show(Player2SurName, f->Surname);
  Picture(Player2FlagImage, "Flags/" + f->CountryName);
  f->Weight_Classes();
  Picture(Player2WeightClassImage, "Weights/" + f->WeightClassString);
  if (Player2_WeightClassImage && Player2WeightClassImage) Player2_WeightClassImage->sprite = Player2WeightClassImage->sprite;

  // From here on this mirrors CreatePlayer1 without a celebration branch, because Start creates no
  // second fighter there.
  if (PreviousPlayer2GO) gameObject()->world().Destroy(PreviousPlayer2GO);
  PreviousPlayer2GO = Preview(*f, anchor, "SelectionAnimP2");
  Prefs::SetString(pref::Player2, f->Name);
  if (press_ && PreviousPlayer2GO) {
    if (auto* animator = PreviousPlayer2GO->GetComponentInChildren<eng::Animator>(true)) animator->SetController("Taunts Press P2");
  }
}

eng::Routine Load_Career_Fighters::AutoJoinMatch(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  // Goes through LoadLevelFunc, whose pending check drops this request if a load is already under
  // way. Without a LoadLevel on the same object the wait ends and nothing happens.
  if (auto* switcher = GetComponent<LoadLevel>()) switcher->LoadLevelFunc("MMA_GameScene");
}

MMA_REGISTER_COMPONENT(Load_Career_Fighters) {
  // Registers the anchors, texts, pictures and boost object. The preview models, the current
  // fighters' stats and the scene flags are left out, because Start and the two create methods set
  // them at run time.
  b.Field("Player1GO", &Load_Career_Fighters::Player1GO)
      .Field("Player2GO", &Load_Career_Fighters::Player2GO)
      .Field("Player1Name", &Load_Career_Fighters::Player1Name)
      .Field("Player1SurName", &Load_Career_Fighters::Player1SurName)
      .Field("Player1Power", &Load_Career_Fighters::Player1Power)
      .Field("Player1Health", &Load_Career_Fighters::Player1Health)
      .Field("Player1Speed", &Load_Career_Fighters::Player1Speed)
      .Field("Player1Stamina", &Load_Career_Fighters::Player1Stamina)
      .Field("Player1Defence", &Load_Career_Fighters::Player1Defence)
      .Field("Player1TotalStrength", &Load_Career_Fighters::Player1TotalStrength)
      .Field("Player1Country", &Load_Career_Fighters::Player1Country)
      .Field("Player1Style", &Load_Career_Fighters::Player1Style)
      .Field("Player1WeightClassImage", &Load_Career_Fighters::Player1WeightClassImage)
      .Field("Player1FlagImage", &Load_Career_Fighters::Player1FlagImage)
      .Field("Player1_WeightClassImage", &Load_Career_Fighters::Player1_WeightClassImage)
      .Field("Player2Name", &Load_Career_Fighters::Player2Name)
      .Field("Player2SurName", &Load_Career_Fighters::Player2SurName)
      .Field("Player2Power", &Load_Career_Fighters::Player2Power)
      .Field("Player2Health", &Load_Career_Fighters::Player2Health)
      .Field("Player2Speed", &Load_Career_Fighters::Player2Speed)
      .Field("Player2Stamina", &Load_Career_Fighters::Player2Stamina)
      .Field("Player2Defence", &Load_Career_Fighters::Player2Defence)
      .Field("Player2TotalStrength", &Load_Career_Fighters::Player2TotalStrength)
      .Field("Player2Country", &Load_Career_Fighters::Player2Country)
      .Field("Player2Style", &Load_Career_Fighters::Player2Style)
      .Field("Player2WeightClassImage", &Load_Career_Fighters::Player2WeightClassImage)
      .Field("Player2FlagImage", &Load_Career_Fighters::Player2FlagImage)
      .Field("Player2_WeightClassImage", &Load_Career_Fighters::Player2_WeightClassImage)
      .Field("UnlockBorder_Challenge", &Load_Career_Fighters::UnlockBorder_Challenge)
      .Field("Unlock_Challange_Sprites", &Load_Career_Fighters::Unlock_Challange_Sprites)
      .Field("RecalcBoosts", &Load_Career_Fighters::RecalcBoosts);
}
