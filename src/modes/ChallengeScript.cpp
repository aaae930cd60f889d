/*
 * Draws the ladder or the knockout bracket of the stored game mode and starts the fight of a
 * pressed stage button. CheckGameMode picks one of three draws; each loads the entered fighter and
 * its opponents through the StatsOf cache, reads the reached stage into YourStageInt and sets
 * buttons, stars and names from it. The ladder ends up in ChallengeSorted_List, the brackets in
 * the three Tournament_Stage lists, and StartDelay later takes the opponent from these, so a draw
 * must have succeeded before a fight can start. ChangeGameMode stores another mode and either
 * redraws or loads the scene where a fighter is chosen.
 */
#include "modes/ChallengeScript.h"

#include <algorithm>
#include <cmath>

#include "fighters/FighterRecord.h"
#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "modes/GameMode.h"
#include "modes/LoadLevel.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"

using eng::SaveFiles;
namespace pref = mma::keys::pref;

namespace {

constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};
// Tint of ladder stages above the reached one; their buttons and animators are switched off as
// well.
constexpr eng::Color kLocked{0.5f, 0.5f, 0.5f, 0.7f};
// Tint ResetBtns gives all three round buttons before DrawBracket whitens the current one.
constexpr eng::Color kFaded{1, 1, 1, 0.5f};
// My_Cyber_League here and MY_Cyber_League further down are two separate key constants: the stage
// is read under the first, the fighter's name and opponent under the second. The difference in
// case matters.
constexpr const char* kPlayOffStageEntry = mma::keys::Entry<mma::keys::save::My_Cyber_League, "PlayOffStage">;

// Bounds-checked access: an index past the end gives null, so a layout with fewer buttons, stars
// or labels than there are stages is drawn as far as it goes. A negative index cast to size_t
// becomes huge and gives null too.
template <class T>
T* At(const std::vector<T*>& list, size_t i) {
  return i < list.size() ? list[i] : nullptr;
}

// One stage or round button: its button, its animator and the tint of its image.
void SetStageButton(eng::GameObject* b, bool buttonOn, bool animatorOn, const eng::Color& tint) {
  if (!b) return;
  if (auto* button = b->GetComponent<eng::Button>()) button->SetEnabled(buttonOn);
  if (auto* animator = b->GetComponent<eng::Animator>()) animator->SetEnabled(animatorOn);
  if (auto* image = b->GetComponent<eng::Image>()) image->color = tint;
}

// The player's created fighters show the surname the player gave them, kept in their record.
std::string SurnameOf(const FighterStats* f) {
  // A missing fighter shows as a dash, the same mark CalcNames uses for a round not yet reached.
  if (!f) return "-";
  if (f->Your_Customize_Fighter_LW || f->Your_Customize_Fighter_MW || f->Your_Customize_Fighter_HW) {
    const std::string saved = fighter_record::Path(f->Name, "Surname");
    if (SaveFiles::Exists(saved)) return SaveFiles::LoadString(saved);
  }
  // Reached for ordinary fighters, and for created ones whose record holds no surname yet.
  return f->Surname;
}

// Sorting compares whole numbers, so 410.9 and 410.1 count as equal. ClacWhoWin compares the
// untruncated totals instead.
long long TruncatedTotal(const FighterStats* f) { return static_cast<long long>(std::trunc(f->TotalStrength())); }

}  // namespace

void ChallengeScript::Start() { CheckGameMode(game_mode::Read()); }

// Looks the template up by pointer in byTemplate_ and reads it only on the first request, so every
// list holding the same template shares one stats object. The cache and the lists keep pointers
// into loaded_, so its elements must not move when it grows.
const FighterStats* ChallengeScript::StatsOf(const eng::Template* tpl) {
  if (!tpl) return nullptr;
  for (const auto& [t, f] : byTemplate_) {
    if (t == tpl) return f;
  }
  const FighterStats* stats = nullptr;
  if (auto read = fighter_templates::ReadRootComponent<FighterStats>(*tpl)) {
    loaded_.push_back(*read);
    stats = &loaded_.back();
  }
  // A failed read is cached as null too, so the template is not read again on the next request.
  byTemplate_.emplace_back(tpl, stats);
  return stats;
}

const FighterStats* ChallengeScript::StatsOf(const std::string& templateName) {
  return StatsOf(fighter_templates::LoadNamed("Fighters", templateName));
}

// Null means either that no fighter is entered for the mode or that the saved name gives no
// readable template; callers treat both alike.
const FighterStats* ChallengeScript::EnteredFighter(const std::string& mode) {
  const std::string entry = game_mode::ModeEntry(mode, "Name");
  return SaveFiles::Exists(entry) ? StatsOf(SaveFiles::LoadString(entry)) : nullptr;
}

std::vector<const eng::Template*>* ChallengeScript::LadderOf(const std::string& mode) {
  const game_mode::WeightClass* c = game_mode::ClassOf(mode);
  if (!c) return nullptr;
  // The order must match the tab numbers of game_mode::WeightClass: 0 to 2 for the three weights,
  // 3 for the rumble. SubstituteOf and the ChallengeImages icons are indexed by the same number.
  std::vector<const eng::Template*>* lists[] = {&Challange_Fighters_LW, &Challange_Fighters_MW, &Challange_Fighters_HW,
                                                &Challange_Fighters_Rumble};
  return lists[c->tab];
}

const eng::Template* ChallengeScript::SubstituteOf(const std::string& mode) const {
  const game_mode::WeightClass* c = game_mode::ClassOf(mode);
  if (!c) return nullptr;
  const eng::Template* subs[] = {DummyFighter_LW, DummyFighter_MW, DummyFighter_HW, DummyFighter_Rumble};
  return subs[c->tab];
}

// A mode that is none of the three kinds draws nothing and leaves the screen as it is.
void ChallengeScript::CheckGameMode(std::string mode) {
  if (game_mode::IsChallenge(mode)) {
    DrawLadder(mode);
  } else if (game_mode::IsTournament(mode)) {
    DrawTournament(mode);
  } else if (mode == game_mode::kCyberLeaguePlayOffs) {
    DrawPlayOffs();
  }
}

std::vector<const FighterStats*> ChallengeScript::SortFunction(const std::vector<const FighterStats*>& fighters) {
  // Nulls are dropped first because the comparison dereferences both sides. The result can
  // therefore be shorter than the input.
  std::vector<const FighterStats*> sorted;
  for (const FighterStats* f : fighters) {
    if (f) sorted.push_back(f);
  }
  // One entry per fighter: equal totals keep the layout's order instead of repeating each other.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const FighterStats* a, const FighterStats* b) { return TruncatedTotal(a) < TruncatedTotal(b); });
  // Weakest first: totals of 410.9, 398.2 and 410.1 come out as 398.2, 410.9, 410.1, the two equal
  // ones in their incoming order.
  return sorted;
}

void ChallengeScript::DrawLadder(const std::string& mode) {
  YourFighter = EnteredFighter(mode);
  // ClassOf has to know every challenge mode, since the list is dereferenced directly.
  std::vector<const eng::Template*>& ladder = *LadderOf(mode);
  if (!YourFighter) {
    eng::Log::Warning("No fighter entered in " + mode + "; the ladder is not drawn");
    return;
  }
  // The player's own fighter never fights itself: the class's stand-in takes its place.
  const size_t before = ladder.size();
  std::erase_if(ladder, [&](const eng::Template* t) {
    const FighterStats* f = StatsOf(t);
    return f && f->Name == YourFighter->Name;
  });
  ladder.insert(ladder.end(), before - ladder.size(), SubstituteOf(mode));

  std::vector<const FighterStats*> stats;
  for (const eng::Template* t : ladder) stats.push_back(StatsOf(t));
  ChallengeSorted_List = SortFunction(stats);

  const std::string stageEntry = game_mode::StageEntry(mode);
  // Without a saved stage YourStageInt keeps its present value, which is why ChangeGameMode zeroes
  // it before a redraw.
  if (SaveFiles::Exists(stageEntry)) YourStageInt = SaveFiles::LoadInt(stageEntry);

  // Index i is the stage number, not the fighter at ladder[i]; the opponent of stage i is
  // ChallengeSorted_List[i]. With YourStageInt at 3, stages 0 to 2 are white with a star, 3 is
  // animated and enabled without a star, and 4 onwards are locked.
  for (size_t i = 0; i < ladder.size(); ++i) {
    eng::GameObject* button = At(Challenge_Btns_List, i);
    eng::GameObject* star = At(Stars_List, i);
    const int stage = static_cast<int>(i);
    if (stage > YourStageInt) {
      SetStageButton(button, false, false, kLocked);
      Show(star, false);
      continue;
    }
    // Passed stages keep the button state the layout gave them, so they can be replayed.
    if (button) {
      if (auto* animator = button->GetComponent<eng::Animator>()) animator->SetEnabled(stage == YourStageInt);
      if (auto* image = button->GetComponent<eng::Image>()) image->color = kWhite;
      if (stage == YourStageInt) {
        if (auto* b = button->GetComponent<eng::Button>()) b->SetEnabled(true);
      }
    }
    Show(star, stage != YourStageInt);
  }
  WhitenIcon(game_mode::ClassOf(mode)->tab);
}

void ChallengeScript::DrawTournament(const std::string& mode) {
  std::vector<const eng::Template*>& opponents = *LadderOf(mode);
  // The list is refilled from the saved draw each time. The round lists are emptied before any
  // check can return early, so after a failed draw StartDelay finds no opponent and starts
  // nothing.
  opponents.clear();
  Tournament_Stage1_List.clear();
  Tournament_Stage2_List.clear();
  Tournament_Stage3_List.clear();
  const std::string stageEntry = game_mode::StageEntry(mode);
  if (SaveFiles::Exists(stageEntry)) YourStageInt = SaveFiles::LoadInt(stageEntry);
  if (mode == game_mode::kLwTournament) eng::Log::Info("YEH TOURNAMENT");
  if (mode == game_mode::kMwTournament) eng::Log::Info("Middleweight TOURNAMENT");
  if (mode == game_mode::kHwTournament) eng::Log::Info("HeavyWeight TOURNAMENT");

  YourFighter = EnteredFighter(mode);
  for (int i = 1; i <= 7; ++i) {
    const std::string entry = game_mode::TournamentOpponentEntry(mode, i);
    // Missing slots are skipped here, and the count of seven below then rejects the whole draw.
    if (!SaveFiles::Exists(entry)) continue;
    if (const eng::Template* t = fighter_templates::LoadNamed("Fighters", SaveFiles::LoadString(entry))) {
      opponents.push_back(t);
    }
  }
  if (!YourFighter || opponents.size() != 7) {
    eng::Log::Warning("The " + mode + " draw is incomplete (" + std::to_string(opponents.size()) +
                      " opponents); the bracket is not drawn");
    return;
  }
  // In every class the lightweight stand-in takes the player's own place among the opponents.
  const size_t before = opponents.size();
  std::erase_if(opponents, [&](const eng::Template* t) {
    const FighterStats* f = StatsOf(t);
    return f && f->Name == YourFighter->Name;
  });
  opponents.insert(opponents.end(), before - opponents.size(), DummyFighter_LW);

  std::vector<const FighterStats*> seeded;
  for (const eng::Template* t : opponents) seeded.push_back(StatsOf(t));
  // DrawBracket dereferences the seeded fighters to work out winners, so one null stops the draw
  // here.
  if (std::find(seeded.begin(), seeded.end(), nullptr) != seeded.end()) {
    eng::Log::Warning("A " + mode + " opponent has no fighter template; the bracket is not drawn");
    return;
  }
  DrawBracket(seeded);
  WhitenIcon(game_mode::ClassOf(mode)->tab);
}

void ChallengeScript::DrawPlayOffs() {
  if (tournamentBG) tournamentBG->sprite = playOffBGSprite;
  Show(starsButton, false);
  Show(legendsButton, false);
  Show(rumbleButton, false);
  // The play-offs borrow the rumble list for their seven opponents, and the rumble tab's icon is
  // the one whitened at the end.
  Challange_Fighters_Rumble.clear();
  Tournament_Stage1_List.clear();
  Tournament_Stage2_List.clear();
  Tournament_Stage3_List.clear();
  if (SaveFiles::Exists(kPlayOffStageEntry)) YourStageInt = SaveFiles::LoadInt(kPlayOffStageEntry);

  // The player's league entry as the owned fighter of this scene, with its record applied; the
  // template when the scene holds no such copy.
  const std::string ours =
      SaveFiles::LoadString(mma::keys::Entry<mma::keys::save::My_Cyber_League_Opponents, "Opponent15">);
  // Cleared first so that a fighter from an earlier draw cannot survive when the scene copy is
  // absent or has no FighterStats.
  YourFighter = nullptr;
  if (eng::GameObject* copy = gameObject()->world().Find(ours + "(Clone)")) YourFighter = copy->GetComponent<FighterStats>();
  if (!YourFighter) YourFighter = StatsOf(ours);

  // The player's finals entry moves to number 0, found by the league fighter's name: "Player1"
  // is rewritten by other screens.
  const std::string leagueFighter = SaveFiles::LoadString(mma::keys::Entry<mma::keys::save::MY_Cyber_League, "Name">);
  const auto finals = [](int i) {
    return mma::keys::Path(mma::keys::save::My_CyberLeague_PlayOffs_Finals, "Opponent" + std::to_string(i));
  };
  // The swap comes before the read, so slot i already holds the displaced name when it is loaded.
  // If the league fighter is in slot 3, it moves to 0, the former holder of 0 goes to 3 and is
  // added as an opponent from there. On the next draw it is found at 0 and nothing changes.
  for (int i = 0; i < 8; ++i) {
    if (!SaveFiles::Exists(finals(i))) continue;
    if (!leagueFighter.empty() && SaveFiles::LoadString(finals(i)) == leagueFighter) {
      const std::string first = SaveFiles::LoadString(finals(0));
      SaveFiles::Save(finals(0), leagueFighter);
      SaveFiles::Save(finals(i), first);
    }
    // Slot 0 is the player's and is never added as an opponent.
    if (i >= 1) {
      if (const eng::Template* t = fighter_templates::LoadNamed("Fighters", SaveFiles::LoadString(finals(i)))) {
        Challange_Fighters_Rumble.push_back(t);
      }
    }
  }
  // With all seven present, p[k] is finals slot k + 1 and so place k + 2: p[0] is second and p[6]
  // is eighth. The seeding below relies on this.
  std::vector<const FighterStats*> p;
  for (const eng::Template* t : Challange_Fighters_Rumble) p.push_back(StatsOf(t));
  if (!YourFighter || p.size() != 7 || std::find(p.begin(), p.end(), nullptr) != p.end()) {
    eng::Log::Warning("The play-off field is incomplete (" + std::to_string(p.size()) + " entrants); the bracket is not drawn");
    return;
  }
  // First against eighth, fourth against fifth, third against sixth, second against seventh.
  sortedPlayOffFighters = {p[6], p[2], p[3], p[1], p[4], p[0], p[5]};
  DrawBracket(sortedPlayOffFighters);
  // Has to follow DrawBracket, whose ResetBtns call would turn these buttons back to the faded
  // tint. In round 2 both earlier buttons are grey; tournaments leave them faded.
  for (int passed = 0; passed < YourStageInt && passed < 2; ++passed) {
    SetStageButton(At(Challenge_Btns_List, static_cast<size_t>(passed)), false, false, kGrey);
  }
  WhitenIcon(3);
}

// Both fighters must be non-null. On equal totals the second one advances. The result depends on
// nothing but the totals, so redrawing the same field gives the same later rounds.
const FighterStats* ChallengeScript::ClacWhoWin(const FighterStats* first, const FighterStats* second) {
  return first->TotalStrength() > second->TotalStrength() ? first : second;
}

// Expects the seven opponents in bracket order: the player meets seeded[0], then come the pairs 1
// and 2, 3 and 4, 5 and 6. Computed winners fill the other places, and the player is taken to win
// every round.
void ChallengeScript::DrawBracket(const std::vector<const FighterStats*>& seeded) {
  if (!YourFighter || seeded.size() != 7) return;
  Show(At(Tournament_Stage1_Names, 0), SurnameOf(YourFighter));
  for (size_t k = 0; k < seeded.size(); ++k) Show(At(Tournament_Stage1_Names, k + 1), SurnameOf(seeded[k]));

  // In each round list the player is at index 0 and the next opponent at index 1; StartDelay
  // depends on that.
  Tournament_Stage1_List.assign({YourFighter});
  Tournament_Stage1_List.insert(Tournament_Stage1_List.end(), seeded.begin(), seeded.end());
  Tournament_Stage2_List.assign({YourFighter, ClacWhoWin(seeded[1], seeded[2]), ClacWhoWin(seeded[3], seeded[4]),
                                 ClacWhoWin(seeded[5], seeded[6])});
  // The final opponent is the winner of the other semi-final, between entries 2 and 3 of the
  // second round.
  Tournament_Stage3_List.assign({YourFighter, ClacWhoWin(Tournament_Stage2_List[2], Tournament_Stage2_List[3])});

  // All rounds are switched off first, then only the current one is switched on. In round 1,
  // button 0 stays disabled, button 1 becomes white and animated, and button 2 stays faded.
  ResetBtns();
  for (int i = 0; i <= YourStageInt && i < static_cast<int>(Challenge_Btns_List.size()); ++i) {
    eng::GameObject* button = Challenge_Btns_List[static_cast<size_t>(i)];
    Show(button, true);
    if (i == YourStageInt) {
      SetStageButton(button, true, true, kWhite);
    } else if (auto* b = button ? button->GetComponent<eng::Button>() : nullptr) {
      b->SetEnabled(false);
    }
  }
  // Needs the round lists filled above.
  CalcNames();
}

void ChallengeScript::ResetBtns() {
  SetStageButton(At(Challenge_Btns_List, 0), false, false, kFaded);
  SetStageButton(At(Challenge_Btns_List, 1), false, false, kFaded);
  Show(At(Challenge_Btns_List, 2), true);
  SetStageButton(At(Challenge_Btns_List, 2), false, false, kFaded);
}

void ChallengeScript::CalcNames() {
  // Labels are reset first so that no names remain from a bracket drawn before; the fighters of a
  // later round appear only once YourStageInt reaches it.
  for (eng::Text* t : Tournament_Stage2_Names) Show(t, "-");
  for (eng::Text* t : Tournament_Stage3_Names) Show(t, "-");
  if (YourStageInt > 0) {
    for (size_t k = 0; k < Tournament_Stage2_List.size(); ++k) {
      Show(At(Tournament_Stage2_Names, k), SurnameOf(Tournament_Stage2_List[k]));
    }
  }
  if (YourStageInt == 2) {
    for (size_t k = 0; k < Tournament_Stage3_List.size(); ++k) {
      Show(At(Tournament_Stage3_Names, k), SurnameOf(Tournament_Stage3_List[k]));
    }
  }
}

void ChallengeScript::ResetIcons() {
  for (eng::Image* icon : ChallengeImages) {
    if (icon) icon->color = kGrey;
  }
}

void ChallengeScript::WhitenIcon(int tab) {
  if (eng::Image* icon = At(ChallengeImages, static_cast<size_t>(tab))) icon->color = kWhite;
}

// Finds the save entry that proves a fighter is entered for the mode, and the scene to load when
// there is none. An unknown mode returns before anything is stored.
void ChallengeScript::ChangeGameMode(std::string mode) {
  std::string entry, choice;
  if (game_mode::IsChallenge(mode)) {
    entry = game_mode::ModeEntry(mode, "Name");
    choice = "Ch_Selection";
  } else if (game_mode::IsTournament(mode)) {
    entry = game_mode::ModeEntry(mode, "Name");
    choice = "TournamentSelection";
  } else if (mode == game_mode::kCyberLeaguePlayOffs) {
    entry = mma::keys::Entry<mma::keys::save::MY_Cyber_League, "Name">;
    choice = "TournamentSelection";
  } else {
    eng::Log::Info("No class tab for " + mode);
    return;
  }
  // Stored either way: the fighter choice lists for, and writes the entry of, the requested class.
  game_mode::Write(mode);
  if (!SaveFiles::Exists(entry)) {
    Load(choice);
    return;
  }
  // Every icon goes grey and a draw whitens its own only after it succeeds, so a failed draw
  // leaves no tab lit.
  ResetIcons();
  YourStageInt = 0;
  CheckGameMode(game_mode::Read());
}

void ChallengeScript::StartChallenge(int stage) { StartRoutine(StartDelay(stage)); }

// The mode is read after the wait, so the fight belongs to whichever mode is stored then, not when
// the button was pressed.
eng::Routine ChallengeScript::StartDelay(int stage) {
  co_await eng::Wait::Seconds(kStartDelay);
  const std::string mode = game_mode::Read();
  if (game_mode::IsChallenge(mode)) {
    const FighterStats* opponent = stage >= 0 ? At(ChallengeSorted_List, static_cast<size_t>(stage)) : nullptr;
    if (!opponent) {
      eng::Log::Warning("No ladder opponent at stage " + std::to_string(stage));
      co_return;
    }
    SaveFiles::Save(game_mode::ModeEntry(mode, "MyOpponent"), opponent->Name);
    eng::Prefs::SetInt(pref::My_Slected_Opponent_Stage, stage);
    Load("Ch_Show_Fighter");
  } else if (game_mode::IsTournament(mode)) {
    const std::vector<const FighterStats*>* rounds[] = {&Tournament_Stage1_List, &Tournament_Stage2_List,
                                                        &Tournament_Stage3_List};
    // The round comes from YourStageInt, not from the pressed button, whose number is only saved
    // for the next scene.
    const auto* round = YourStageInt >= 0 && YourStageInt < 3 ? rounds[YourStageInt] : nullptr;
    // Fewer than two entries means the bracket was not drawn.
    if (!round || round->size() < 2) {
      eng::Log::Warning("No bracket opponent in round " + std::to_string(YourStageInt));
      co_return;
    }
    SaveFiles::Save(game_mode::ModeEntry(mode, "MyOpponent"), (*round)[1]->Name);
    eng::Prefs::SetInt(pref::My_Slected_Opponent_Stage_Tournament, stage);
    Load("TournamentShow");
  } else if (mode == game_mode::kCyberLeaguePlayOffs) {
    const std::vector<const FighterStats*>* rounds[] = {&Tournament_Stage1_List, &Tournament_Stage2_List,
                                                        &Tournament_Stage3_List};
    const auto* round = YourStageInt >= 0 && YourStageInt < 3 ? rounds[YourStageInt] : nullptr;
    if (!round || round->size() < 2) {
      eng::Log::Warning("No play-off opponent in round " + std::to_string(YourStageInt));
      co_return;
    }
    SaveFiles::Save(mma::keys::Entry<mma::keys::save::MY_Cyber_League, "MyOpponent">, (*round)[1]->Name);
    eng::Prefs::SetString(pref::Player2,
                          SaveFiles::LoadString(mma::keys::Entry<mma::keys::save::MY_Cyber_League, "MyOpponent">));
    // Unlike the tournament branch, this saves the reached round rather than the button's number.
    eng::Prefs::SetInt(pref::My_Slected_Opponent_Stage_League, YourStageInt);
    Load("TournamentShow");
  }
}

// Deleting the name makes the mode count as not entered, so the next ChangeGameMode to it leads to
// the fighter choice. The screen is not redrawn here, and the play-offs are left untouched.
void ChallengeScript::Reset_Challenge() {
  const std::string mode = game_mode::Read();
  if (!game_mode::IsChallenge(mode) && !game_mode::IsTournament(mode)) return;
  SaveFiles::Delete(game_mode::ModeEntry(mode, "Name"));
  SaveFiles::Delete(game_mode::StageEntry(mode));
}

void ChallengeScript::Load(const std::string& scene) {
  if (auto* switcher = LoadLevelGO ? LoadLevelGO->GetComponent<LoadLevel>() : nullptr) {
    switcher->LoadLevelFunc(scene);
  } else {
    eng::Log::Warning("The ladder screen has no scene switcher; " + scene + " is not loaded");
  }
}

MMA_REGISTER_COMPONENT(ChallengeScript) {
  // ChallengeSorted_List and the three round lists are not registered, as the draws fill them.
  // YourStageInt is, and its value holds until a saved stage replaces it.
  b.Field("tournamentBG", &ChallengeScript::tournamentBG)
      .Field("playOffBGSprite", &ChallengeScript::playOffBGSprite)
      .Field("starsButton", &ChallengeScript::starsButton)
      .Field("legendsButton", &ChallengeScript::legendsButton)
      .Field("rumbleButton", &ChallengeScript::rumbleButton)
      .Field("YourStageInt", &ChallengeScript::YourStageInt)
      .Field("Stars_List", &ChallengeScript::Stars_List)
      .Field("Challenge_Btns_List", &ChallengeScript::Challenge_Btns_List)
      .Field("Tournament_Stage1_Names", &ChallengeScript::Tournament_Stage1_Names)
      .Field("Tournament_Stage2_Names", &ChallengeScript::Tournament_Stage2_Names)
      .Field("Tournament_Stage3_Names", &ChallengeScript::Tournament_Stage3_Names)
      .Field("Challange_Fighters_LW", &ChallengeScript::Challange_Fighters_LW)
      .Field("Challange_Fighters_MW", &ChallengeScript::Challange_Fighters_MW)
      .Field("Challange_Fighters_HW", &ChallengeScript::Challange_Fighters_HW)
      .Field("Challange_Fighters_Rumble", &ChallengeScript::Challange_Fighters_Rumble)
      .Field("DummyFighter_LW", &ChallengeScript::DummyFighter_LW)
      .Field("DummyFighter_MW", &ChallengeScript::DummyFighter_MW)
      .Field("DummyFighter_HW", &ChallengeScript::DummyFighter_HW)
      .Field("DummyFighter_Rumble", &ChallengeScript::DummyFighter_Rumble)
      .Field("ChallengeImages", &ChallengeScript::ChallengeImages)
      .Field("LoadLevelGO", &ChallengeScript::LoadLevelGO);
  b.Method("CheckGameMode", &ChallengeScript::CheckGameMode)
      .Method("ChangeGameMode", &ChallengeScript::ChangeGameMode)
      .Method("StartChallenge", &ChallengeScript::StartChallenge)
      .Method("Reset_Challenge", &ChallengeScript::Reset_Challenge);
}
