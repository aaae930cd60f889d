/*
 * Steps through a circular list of fighters, shows one at a time and turns the one on screen into
 * save entries when the choice is confirmed. CheckGameMode fills the list and makes the first
 * step; both swipes move Player1Counter and hand the entry to CreatePlayer1, which records it in
 * Script_Prefab_Player1. Save_Player_When_Click_On_Start works from that pointer, so what gets
 * entered is the fighter last shown. For a tournament it also draws the opponents, which reorders
 * the candidate list in place.
 */
#include "modes/ChallengeSelection.h"

#include "fighters/FighterAppearance.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "fighters/NumberFormat.h"
#include "modes/FighterPanel.h"
#include "modes/GameMode.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/Boosts.h"

namespace {

// The value is multiplied as a double before the division, so fractions survive: 50 at 5 percent
// gives 52.5.
double WithBoost(double value, int percent) { return value + value * percent / 100; }

}  // namespace

void ChallengeSelection::StartChallange() { CheckGameMode(game_mode::Read()); }

// Appends to the list without clearing it, so entries already in the field stay ahead of the owned
// fighters.
void ChallengeSelection::CheckGameMode(std::string mode) {
  using namespace game_mode;
  // Heavyweights never reach the owned list, so the heavy class offers nobody.
  const bool offersOwned = mode == kLwChallenge || mode == kMwChallenge || mode == kRumbleChallenge ||
                           mode == kLwTournament || mode == kMwTournament || mode == kRumbleTournament ||
                           mode == kCyberLeague;
  if (offersOwned) {
    All_Avaible_In_This_Category.insert(All_Avaible_In_This_Category.end(), YourFighters.begin(), YourFighters.end());
  }
  // Leaves before both the empty check and the first step, so in this scene neither the notice nor
  // a preview appears and the stored "Player1" stays as it was.
  if (gameObject()->world().ActiveSceneName() == "Tournament_Tree") return;
  if (All_Avaible_In_This_Category.empty()) {
    ShowNoFighter();
    return;
  }
  // Stepping back from the initial counter 0 wraps round, so with three fighters the first one
  // shown is index 2, the last in the list.
  Player1SwipeL();
}

// Clearing the chosen fighter matters as much as hiding the button: with a null pointer the save
// step writes no entry even if it is still called.
void ChallengeSelection::ShowNoFighter() {
  eng::Log::Info("No fighter can enter " + game_mode::Read());
  Script_Prefab_Player1 = nullptr;
  for (eng::Text* t : {Player1Name, Player1SurName, Player1Power, Player1Health, Player1Speed, Player1Stamina,
                       Player1Defence, Player1TotalStrength, Player1Country, Player1Style}) {
    Show(t, "");
  }
  if (StartButton) StartButton->gameObject()->SetActive(false);
  if (NoFighterGO) NoFighterGO->SetActive(true);
}

void ChallengeSelection::Player1SwipeL() {
  // With an empty list the wrap below would give -1, which becomes a huge index once cast to
  // size_t.
  if (All_Avaible_In_This_Category.empty()) return;
  if (--Player1Counter < 0) Player1Counter = static_cast<int>(All_Avaible_In_This_Category.size()) - 1;
  CreatePlayer1(All_Avaible_In_This_Category[static_cast<size_t>(Player1Counter)], Player1GO);
}

void ChallengeSelection::Player1SwipeR() {
  if (All_Avaible_In_This_Category.empty()) return;
  // The size is cast to int so that the comparison is signed. With three fighters the counter goes
  // 2, 3 and back to 0.
  if (++Player1Counter >= static_cast<int>(All_Avaible_In_This_Category.size())) Player1Counter = 0;
  CreatePlayer1(All_Avaible_In_This_Category[static_cast<size_t>(Player1Counter)], Player1GO);
}

// Makes List_Player the current choice and redraws texts and model. An entry that is null or has
// no FighterStats changes nothing here, so the previous choice stays on screen and remains the one
// that would be saved.
void ChallengeSelection::CreatePlayer1(eng::GameObject* List_Player, eng::GameObject* Player_GO) {
  FighterStats* f = List_Player ? List_Player->GetComponent<FighterStats>() : nullptr;
  if (!f) return;
  Script_Prefab_Player1 = f;

  // The percentage is looked up by fighter name and applied to the displayed numbers only; the
  // stats in f keep their unboosted values, so showing a fighter again does not add the boost
  // twice.
  const int p = eng::Prefs::GetInt(Boosts::PermanentKey(f->Name));
  Show(Player1Health, FormatWhole(WithBoost(f->Health, p)));
  Show(Player1Stamina, FormatWhole(WithBoost(f->Stamina, p)));
  Show(Player1Power, FormatWhole(WithBoost(f->Power, p)));
  Show(Player1Defence, FormatWhole(WithBoost(f->Defense, p)));
  Show(Player1Speed, FormatWhole(WithBoost(f->Speed, p)));
  Show(Player1TotalStrength, FormatWhole(WithBoost(f->TotalStrength(), p)));

  fighter_panel::Show(*f, {Player1Name, Player1SurName, Player1Country, Player1Style, Player1FlagImage,
                           Player1WeightClassImage});

  eng::World& world = gameObject()->world();
  // The old model goes before the pointer is overwritten, as nothing else here remembers it. If
  // the spawn yields null, the pointer is null too and the next step has nothing to destroy.
  if (PreviousPlayer1GO) world.Destroy(PreviousPlayer1GO);
  PreviousPlayer1GO = SpawnPreviewModel(*f, Player_GO, appearance::ChallengeScreen());
  if (PreviousPlayer1GO) {
    if (auto* animator = PreviousPlayer1GO->GetComponentInChildren<eng::Animator>(true)) {
      animator->applyRootMotion = true;
      animator->SetEnabled(true);
    }
  }
  if (Player_GO) {
    if (auto* anchor = Player_GO->GetComponent<eng::Animator>()) anchor->Rebind();
    Player_GO->SetActive(false);
    Player_GO->SetActive(true);
  }
  // Stored on every browsing step, not only on start, so the pre-fight panel, which reads this key
  // outside career mode, finds the fighter last shown.
  eng::Prefs::SetString(mma::keys::pref::Player1, f->Name);
}

// The leading :: is required: inside the class the plain name finds this three-parameter member,
// and the four-argument call would not compile.
void ChallengeSelection::ChangeTextures(eng::SkinnedMeshRenderer* PlayerMesh, FighterStats& Playerer_Script,
                                        eng::GameObject* PlayerGO) {
  ::ChangeTextures(PlayerMesh, Playerer_Script, PlayerGO, appearance::ChallengeScreen());
}

// Hands out the member list itself, not a copy, so the shuffle in EnterTournament changes the
// field's order. Modes other than the four tournaments give nullptr.
std::vector<const eng::Template*>* ChallengeSelection::CandidatesOf(const std::string& mode) {
  using namespace game_mode;
  if (mode == kLwTournament) return &TournamentFighters_LW;
  if (mode == kMwTournament) return &TournamentFighters_MW;
  if (mode == kHwTournament) return &TournamentFighters_HW;
  if (mode == kRumbleTournament) return &TournamentFighters_Rumble;
  return nullptr;
}

// Reads the mode again instead of relying on the one CheckGameMode was given. A challenge or the
// league stores just the fighter's name; a mode outside the three branches writes nothing.
void ChallengeSelection::Save_Player_When_Click_On_Start() {
  using namespace game_mode;
  const std::string mode = Read();
  if (!Script_Prefab_Player1) {
    eng::Log::Info("No fighter chosen for " + mode + "; nothing is entered");
    return;
  }
  const std::string& name = Script_Prefab_Player1->Name;
  if (IsChallenge(mode)) {
    eng::SaveFiles::Save(ModeEntry(mode, "Name"), name);
  } else if (IsTournament(mode)) {
    EnterTournament(mode, name);
  } else if (mode == kCyberLeague) {
    eng::SaveFiles::Save(mma::keys::Entry<mma::keys::save::MY_Cyber_League, "Name">, name);
  }
}

// The size check comes before the first write, so a refused tournament leaves earlier entries as
// they were. After it come the player's name, the shuffle, the removal of old opponents and the
// new draw.
void ChallengeSelection::EnterTournament(const std::string& mode, const std::string& name) {
  std::vector<const eng::Template*>* candidates = CandidatesOf(mode);
  // A short list would leave the bracket with missing opponents: enter nothing rather than half.
  if (!candidates || candidates->size() < static_cast<size_t>(kTournamentOpponents)) {
    eng::Log::Warning("The " + mode + " candidate list holds " +
                      std::to_string(candidates ? candidates->size() : 0) + " fighters, fewer than " +
                      std::to_string(kTournamentOpponents) + "; the tournament is not entered");
    return;
  }
  eng::SaveFiles::Save(game_mode::ModeEntry(mode, "Name"), name);
  Fisher_Yates_CardDeck_Shuffle(*candidates);
  // Clears one slot per candidate, not just seven: with ten candidates Name1 to Name10 are
  // removed, then Name1 to Name7 are written from the first seven of the shuffled list.
  for (size_t k = 1; k <= candidates->size(); ++k) {
    const std::string entry = game_mode::TournamentOpponentEntry(mode, static_cast<int>(k));
    if (eng::SaveFiles::Exists(entry)) eng::SaveFiles::Delete(entry);
  }
  for (int k = 1; k <= kTournamentOpponents; ++k) {
    const eng::Template* tpl = (*candidates)[static_cast<size_t>(k - 1)];
    const auto stats = tpl ? fighter_templates::ReadRootComponent<FighterStats>(*tpl) : std::nullopt;
    const std::string entry = game_mode::TournamentOpponentEntry(mode, k);
    // A null template or one without readable stats still gets its slot, holding an empty name, so
    // the later opponents keep their numbers.
    eng::SaveFiles::Save(entry, stats ? stats->Name : std::string());
    // Logs the value read back from the save, so the log shows what was stored.
    eng::Log::Info(eng::SaveFiles::LoadString(entry));
  }
}

// Returns the same list it was given, so the result can be ignored, as EnterTournament does.
std::vector<const eng::Template*>& ChallengeSelection::Fisher_Yates_CardDeck_Shuffle(
    std::vector<const eng::Template*>& aList) {
  eng::Random::Shuffle(aList);
  return aList;
}

MMA_REGISTER_COMPONENT(ChallengeSelection) {
  b.Field("Player1GO", &ChallengeSelection::Player1GO)
      .Field("All_Avaible_In_This_Category", &ChallengeSelection::All_Avaible_In_This_Category)
      .Field("YourFighters", &ChallengeSelection::YourFighters)
      .Field("Player1Name", &ChallengeSelection::Player1Name)
      .Field("Player1SurName", &ChallengeSelection::Player1SurName)
      .Field("Player1Power", &ChallengeSelection::Player1Power)
      .Field("Player1Health", &ChallengeSelection::Player1Health)
      .Field("Player1Speed", &ChallengeSelection::Player1Speed)
      .Field("Player1Stamina", &ChallengeSelection::Player1Stamina)
      .Field("Player1Defence", &ChallengeSelection::Player1Defence)
      .Field("Player1TotalStrength", &ChallengeSelection::Player1TotalStrength)
      .Field("Player1Country", &ChallengeSelection::Player1Country)
      .Field("Player1Style", &ChallengeSelection::Player1Style)
      .Field("Player1WeightClassImage", &ChallengeSelection::Player1WeightClassImage)
      .Field("Player1FlagImage", &ChallengeSelection::Player1FlagImage)
      .Field("Script_Prefab_Player1", &ChallengeSelection::Script_Prefab_Player1)
      .Field("Player1Counter", &ChallengeSelection::Player1Counter)
      .Field("PreviousPlayer1GO", &ChallengeSelection::PreviousPlayer1GO)
      .Field("TournamentFighters_LW", &ChallengeSelection::TournamentFighters_LW)
      .Field("TournamentFighters_MW", &ChallengeSelection::TournamentFighters_MW)
      .Field("TournamentFighters_HW", &ChallengeSelection::TournamentFighters_HW)
      .Field("TournamentFighters_Rumble", &ChallengeSelection::TournamentFighters_Rumble)
      .Field("StartButton", &ChallengeSelection::StartButton)
      .Field("NoFighterGO", &ChallengeSelection::NoFighterGO);
  // CreatePlayer1 and ChangeTextures are not registered by name; the swipes reach the former
  // through a direct call.
  b.Method("StartChallange", &ChallengeSelection::StartChallange)
      .Method("CheckGameMode", &ChallengeSelection::CheckGameMode)
      .Method("Player1SwipeL", &ChallengeSelection::Player1SwipeL)
      .Method("Player1SwipeR", &ChallengeSelection::Player1SwipeR)
      .Method("Save_Player_When_Click_On_Start", &ChallengeSelection::Save_Player_When_Click_On_Start);
}
