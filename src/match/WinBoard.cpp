/*
 * Settles a finished fight and reveals the result: it moves the mode's progress, decides winner
 * and loser, pays the rewards and shows the board step by step. Start runs these stages in a fixed
 * order, because CheckGameMode sets the final-stage flag that PickButtons reads, and
 * OpenOnlineFight needs the stored win streak before DeclareResult changes it. ShowWinBoard then
 * carries on over several seconds, paying silver and writing the statistics from the fighters'
 * strike counts. Progress and rewards live in preferences and save entries that outlast the board.
 * Missions and the reset after a loss are separate entry points, reachable by name.
 */
#include "match/WinBoard.h"

#include <string_view>

#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/GameKeys.h"
#include "fighters/InputScript.h"
#include "fighters/NumberFormat.h"
#include "fighters/SpawnScript.h"
#include "match/BoardRewards.h"
#include "match/Ending.h"
#include "match/ModeProgress.h"
#include "online/GameServer.h"
#include "online/OnlineEvents.h"
#include "platform/AudioSource.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/NetProbe.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/SafeNumber.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/World.h"
// The mission templates are progression data; the board judges them against the fight.
#include "match/MissionPrefab.h"

namespace pref = mma::keys::pref;
namespace save = mma::keys::save;
using mma::keys::Entry;

using eng::Prefs;
using eng::SaveFiles;

namespace mma {

namespace {
void ShowWidget(const eng::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
// A count of the statistics: a 0 leaves the text as laid out.
void SetCount(eng::Text* t, int n) {
  if (n != 0) eng::Show(t, std::to_string(n));
}
// Currency and counters hold at the top of the range; the store adds in one transaction.
void AddPref(const char* key, int amount) { Prefs::AddInt(key, amount); }

// Entry `tier` of an online reward list; a tier the list does not cover pays nothing.
int TierEntry(const std::vector<int>& list, int tier, const char* listName) {
  if (tier >= 0 && tier < static_cast<int>(list.size())) return list[static_cast<size_t>(tier)];
  eng::Log::Warning(std::string("WinBoard: no ") + listName + " entry for online event tier " + std::to_string(tier));
  return 0;
}

// Copies the counts out of the fighter's script so that the statistics code works without it; with
// no script, default counts are returned.
AttackCounts CountsOf(const InputScript* input) {
  AttackCounts c;
  if (!input) return c;
  c.punches = input->TotalPunches;
  c.kicks = input->TotalKicks;
  c.punchesStarted = input->TotalPunchesStarted;
  c.kicksStarted = input->TotalKicksStarted;
  return c;
}

std::string NameOf(const FighterStats* fighter) { return fighter ? fighter->Name : std::string(); }
}  // namespace

// Wired references win over looked-up ones, and the two controller references fill in for each
// other. The input scripts are looked up anew on each call, so a repeated call follows a changed
// fighter object.
void WinBoard::FindFightComponents() {
  eng::World& world = gameObject()->world();
  // The board is laid out apart from the fight scene's objects; what the scene did not wire is
  // found by the fight's fixed names and tags.
  if (!GameLogicGO) GameLogicGO = ControllerGO ? ControllerGO : world.Find("Controller");
  if (!ControllerGO) ControllerGO = GameLogicGO;
  if (!Player1) Player1 = world.FindWithTag("Player1");
  if (!Player2) Player2 = world.FindWithTag("Player2");
  // Both controllers are searched in this order and the first hit is kept, so a component on
  // GameLogicGO takes precedence over one on ControllerGO.
  for (eng::GameObject* controller : {GameLogicGO, ControllerGO}) {
    if (!controller) continue;
    if (!ending_) ending_ = controller->GetComponent<Ending>();
    if (!spawn_) spawn_ = controller->GetComponent<SpawnScript>();
  }
  input1_ = Player1 ? Player1->GetComponentInChildren<InputScript>(true) : nullptr;
  input2_ = Player2 ? Player2->GetComponentInChildren<InputScript>(true) : nullptr;
}

// Without an Ending this is false, so the fight is then treated as lost for progress and rewards.
bool WinBoard::Player1Won() const { return ending_ && ending_->Player1WinsBool; }

// Unlike eng::Show, this also records the button. Start hides the recorded buttons and
// ShowWinBoard brings them back at the end; a button switched on with eng::Show takes no part in
// that and is visible at once.
void WinBoard::Show(eng::GameObject* button) {
  if (!button) return;
  button->SetActive(true);
  winboardButtons.push_back(button);
}

// ---------------------------------------------------------------------------------------------
// Opening

void WinBoard::Start() {
  FindFightComponents();
  CheckGameMode();
  const std::string mode = progress::GameMode();
  PickButtons(mode);
  if (mode == "Multiplayer") OpenOnlineFight();
  DeclareResult();
  // The player cannot leave through these buttons until ShowWinBoard shows them again, after
  // silver has been paid and the statistics written.
  for (eng::GameObject* b : winboardButtons) eng::Show(b, false);
  StartRoutine("ShowWinBoard", ShowWinBoard());
}

// Chooses the way out for each offline mode; online fights match no branch here and get their
// button in OpenOnlineFight. In the challenge and tournament modes the choice hangs on the
// final-stage flag and not on the winner, so a lost fight there offers QuitGO and no rematch.
void WinBoard::PickButtons(const std::string& mode) {
  const bool celebration = Prefs::GetInt(pref::FinalStageMatch) == 1;
  if (mode == "Career") {
    Show(Player1Won() ? (celebration ? celebrateButton : QuitGO) : RematchGO);
  } else if (mode == "QuickFight") {
    // A clash is a quick fight whose result PaySilver also sends to the server, so it can be left
    // but not repeated from the board.
    if (spawn_ && spawn_->clashBool) {
      eng::Show(RematchGO, false);
      Show(QuitGO);
    } else {
      Show(RematchGO);
    }
  } else if (mode == "QuickBrawl") {
    Show(RematchGO);
  } else if (mode == "LW_Challenge" || mode == "HW_Challenge" || mode == "Rumble_Challenge" ||
             mode == "LW_Tournament" || mode == "HW_Tournament" || mode == "Rumble_Tournament") {
    Show(celebration ? celebrateButton : QuitGO);
  } else if (mode == "MW_Challenge" || mode == "MW_Tournament") {
    Show(celebration ? FinalCareerCelebration130 : QuitGO);
  } else if (mode == "CyberLeague") {
    Show(ContinueLeagueBTN);
  } else if (mode == "CyberLeague_PlayOffs") {
    Show(ContinueLeaguePlayOffBTN);
  }
}

// MultiplayerBool is set here and gates the online branches of the rest of the class, so this has
// to run before DeclareResult; otherwise WonMultiplayer and LooseMultiplayer would return without
// booking anything.
void WinBoard::OpenOnlineFight() {
  MultiplayerBool = true;
  // The lobby shows the same file, so the board pays what the player was promised.
  const online::OnlineEvents& events = online::EventTable();
  Gold_Prices_Int = events.Gold_Prices_Int;
  XP_Reward_Int = events.XP_Reward_Int;
  Abillity_Int = events.Abillity_Int;
  eng::Show(RematchGO, false);
  if (QuitGO) {
    QuitGO->SetActive(true);
    // Leaving a finished online fight through the board costs no quit loss.
    eng::Component* loadLevel = QuitGO->GetComponent("LoadLevel");
    // The flag is set by field name through the type table, so the board does not depend on the
    // component's class. If the component or the field is absent, the step is skipped.
    const eng::FieldInfo* field = loadLevel ? loadLevel->Type().FindField("DoNotCalcLooseBool") : nullptr;
    if (field && field->read) field->read(*loadLevel, eng::Json(true));
  }
  ShowWidget(OldImage1, false);
  ShowWidget(OldImage2, false);
  if (Player1Flag) {
    Player1Flag->SetSprite("Flags/" + SaveFiles::LoadString(Entry<save::My_Multiplayer_Fighter, "CountryName">));
    ShowWidget(Player1Flag, true);
  }
  if (Player2Flag) {
    Player2Flag->SetSprite("Flags/" + SaveFiles::LoadString(Entry<save::MultiplayerOpponent, "CountryName">));
    ShowWidget(Player2Flag, true);
  }
  // The streak stored before this fight: at 10 this was the belt fight.
  if (Prefs::GetInt(pref::MultiplayerWinStreak) == 10 && Player1Won()) {
    Prefs::SetInt(pref::Career_IsBelt, 1);
    Prefs::SetInt(pref::FinalStageMatch, 1);
    Show(celebrateButtonMP);
    // QuitGO was switched on above without being recorded, so hiding it here is enough to keep it
    // off the board. The other branch records it, and it appears with the remaining buttons.
    eng::Show(QuitGO, false);
  } else {
    Show(QuitGO);
  }
}

// A decision on points is judged by the cards and any other ending by the Ending flag: cards of 28
// and 28 give a win, 27 and 28 a loss. The outcome is kept in lost_, which HandleLooseAfterFight
// reads when the player leaves.
void WinBoard::DeclareResult() {
  booked_ = true;
  // A decision with equal cards is the player's, as the scorecards give it.
  lost_ = WinningByPointsBool ? Player1_WinningByPoints < Player2_WinningByPoints : !Player1Won();
  if (lost_) {
    LooseMultiplayer();
    if (!MultiplayerBool) eng::Show(SuperiorBoost, true);
    // This word and its counterpart below are data as well as display: ShowWinBoard and PaySilver
    // compare the label's text with them. Translating or rewording one here means changing those
    // comparisons too.
    eng::Show(VictoryLooseText, "LOSER");
  } else {
    WonMultiplayer();
    if (WinningByPointsBool) YouWonByPointsBool = true;
    eng::Show(VictoryLooseText, "WINNER");
  }
}

// ---------------------------------------------------------------------------------------------
// Online results

void WinBoard::WonMultiplayer() {
  if (!MultiplayerBool) return;
  if (auto* board = GetComponent<eng::Image>()) board->sprite = multiplayerWinboard;
  RewardOFMultiplayer();
  const int streak = Prefs::GetInt(pref::MultiplayerWinStreak);
  // A win at 10 or more counts as a belt and starts the streak over; any other win adds one. A
  // stored 4 becomes 5, a stored 10 becomes 0.
  if (streak >= 10) {
    AddPref("Multiplayer_WonBelts", 1);
    StartRoutine("MultiplayerServer_BeltWin", MultiplayerServer_BeltWin(0.2f));
    Prefs::SetInt(pref::MultiplayerWinStreak, 0);
  } else {
    Prefs::SetInt(pref::MultiplayerWinStreak, eng::AddSaturated(streak, 1));
  }
  AddPref("MultiplayerWins", 1);
  const std::string fighter = NameOf(spawn_ ? spawn_->Script_Prefab_Player1 : nullptr);
  if (!fighter.empty()) {
    progress::CountUp(progress::RecordTag(fighter, "Multiplayer_WinStreak"));
    progress::CountUp(progress::RecordTag(fighter, "Multiplayer_Wins"));
    progress::CountUp(progress::RecordTag(fighter, "Multiplayer_TotalFights"));
    // A fighter who has not lost yet still gets a losses entry, so the record has both sides from
    // the first fight on.
    progress::CreateAtZero(progress::RecordTag(fighter, "Multiplayer_Loses"));
  }
  AddPref(pref::StageCounterMultiplayer, 1);
}

// The stored event tier indexes three parallel lists: tier 2 pays the third gold, experience and
// ability entry. A list too short for the tier pays 0 for its part while the others still pay. The
// amounts are credited locally at once, and the experience is passed to the server post that
// follows.
void WinBoard::RewardOFMultiplayer() {
  const int tier = Prefs::GetInt(pref::MultiplayerEvent);
  const int gold = TierEntry(Gold_Prices_Int, tier, "Gold_Prices_Int");
  const int experience = TierEntry(XP_Reward_Int, tier, "XP_Reward_Int");
  const int points = TierEntry(Abillity_Int, tier, "Abillity_Int");
  const std::string goldText = std::to_string(gold);
  eng::Show(GoldText, goldText);
  eng::Show(TotalGoldText, goldText);
  eng::Show(totalGoldMP, goldText);
  eng::Show(GoldIcon, false);
  ShowWidget(TotalGoldText, false);
  ShowWidget(totalGoldMP, true);
  ShowWidget(totalXP, true);
  ShowWidget(TotalPointsText, false);
  eng::Show(totalXP, std::to_string(experience));
  AddPref("Experience", experience);
  AddPref("MultiplayerAbillityPoints", points);
  Prefs::SetInt(pref::ShowMpAbilityAmount, points);
  Prefs::SetInt(pref::ShowMPAbillity, 1);
  AddPref("Gold", gold);
  StartRoutine("MultiplayerServer_Win", MultiplayerServer_Win(0.2f, experience));
}

// The counterpart of WonMultiplayer: the streak drops to 0 whatever it was, and the stage counter
// goes down by one where a win raises it. No experience is credited, and the post carries 0.
void WinBoard::LooseMultiplayer() {
  if (!MultiplayerBool) return;
  if (auto* board = GetComponent<eng::Image>()) board->sprite = multiplayerWinboard;
  Prefs::SetInt(pref::MultiplayerWinStreak, 0);
  AddPref(pref::MultiplayerLooses, 1);
  AddPref(pref::StageCounterMultiplayer, -1);
  const std::string fighter = NameOf(spawn_ ? spawn_->Script_Prefab_Player1 : nullptr);
  if (!fighter.empty()) {
    progress::CountUp(progress::RecordTag(fighter, "Multiplayer_Loses"));
    progress::CountUp(progress::RecordTag(fighter, "Multiplayer_TotalFights"));
    progress::CreateAtZero(progress::RecordTag(fighter, "Multiplayer_Wins"));
  }
  for (eng::Text* t : {GoldText, TotalGoldText, totalGoldMP, totalXP}) eng::Show(t, "0");
  ShowWidget(TotalGoldText, false);
  ShowWidget(TotalPointsText, false);
  ShowWidget(totalGoldMP, true);
  ShowWidget(totalXP, true);
  StartRoutine("MultiplayerServer_Lose", MultiplayerServer_Lose(0.2f, 0));
}

void WinBoard::PostFight(int fightStatus, int experience) const { online::PostFight(fightStatus, experience); }

// The short wait lets the board finish opening before the request goes out. A status of 1 reports
// a win; the loss routine below sends 0, as does StartScript when the player quits.
eng::Routine WinBoard::MultiplayerServer_Win(float waitTime, int currentExperience) {
  co_await eng::Wait::Seconds(waitTime);
  PostFight(1, currentExperience);
  co_await eng::Wait::Seconds(3.0f);
}

eng::Routine WinBoard::MultiplayerServer_Lose(float waitTime, int currentExperience) {
  co_await eng::Wait::Seconds(waitTime);
  PostFight(0, currentExperience);
  co_await eng::Wait::Seconds(3.0f);
}

eng::Routine WinBoard::MultiplayerServer_BeltWin(float waitTime) {
  co_await eng::Wait::Seconds(waitTime);
  online::PostBeltFight();
  co_await eng::Wait::Seconds(3.0f);
}

// Suspends until the polled request has ended, so the second log line marks the end of the
// exchange and not its start. The board's reveal runs on meanwhile, since PaySilver starts this as
// a routine of its own.
eng::Routine WinBoard::ClashMatchResult(bool win) {
  const std::string result = win ? "[Won]" : "[Lost]";
  eng::Log::Info(result + " Sending progress...");
  co_await online::GameServer::Polled(online::PostClashFight(win));
  eng::Log::Info(result + " Sent progress to server!");
}

// ---------------------------------------------------------------------------------------------
// Reveal

eng::Routine WinBoard::ShowWinBoard() {
  // Counted from the start of this routine, the probe takes 2.0 s, punches appear at about 2.65 s,
  // kicks at 3.3 s, total strikes with the verdict at 3.95 s, points at 4.6 s and the buttons at
  // 6.6 s.
  if (MultiplayerBool) ShowWidget(silverIcon, false);
  probe_ = std::make_shared<eng::NetProbe>(eng::Settings::Get("ConnectivityPingAddress"));
  const float probeEnd = eng::Time::time() + 2.0f;
  // Polling moves the probe on; its answer counts only when it came within the two seconds.
  co_await eng::Wait::Until([this, probeEnd] {
    // Called for its effect; the returned value is dropped on purpose. The wait ends by time
    // alone, so a quick answer does not shorten it and the reveal keeps the same pace with or
    // without a connection.
    probe_->finished();
    return eng::Time::time() >= probeEnd;
  });
  if (probe_->done()) {
    eng::Log::Info("Ping!");
    if (updateToDB) updateToDB->SendMessage("UpdateToDatabase");
  } else {
    eng::Log::Info("No Ping!");
    // Not uploaded: the fight's progress is pending, so no later restore overwrites it.
    eng::Prefs::SetInt(mma::keys::pref::ChangedData, 1);
  }
  probe_.reset();
  // Must come after DeclareResult, whose label it reads, and before the points are shown below,
  // because it sets TotalPointsF.
  PaySilver();
  if (!MultiplayerBool && progress::HasGameMode()) {
    const std::string mode = progress::GameMode();
    const bool winner = VictoryLooseText && VictoryLooseText->text == "WINNER";
    SendAnalyticsMatchEvent(mode, winner ? "Won" : "Lost");
    SendAnalyticsMatchEvent(mode, "Played");
  }
  co_await eng::Wait::Seconds(0.65f);
  WriteStatLines(0);
  co_await eng::Wait::Seconds(0.65f);
  WriteStatLines(1);
  co_await eng::Wait::Seconds(0.65f);
  WriteStatLines(2);
  ShowWidget(VictoryLooseText, true);
  co_await eng::Wait::Seconds(0.65f);
  // When gold was won, the points text has been hidden in favour of the gold amount, so it is not
  // filled in either.
  if (!You_Won_Gold) eng::Show(TotalPointsText, FormatWhole(TotalPointsF));
  co_await eng::Wait::Seconds(2.0f);
  for (eng::GameObject* b : winboardButtons) eng::Show(b, true);
}

// Silver is paid in every mode, online included, where just the icon is hidden. The whole-number
// amount goes into the store, while TotalPointsF keeps the unconverted prize for the text shown
// later.
void WinBoard::PaySilver() {
  const std::string mode = progress::GameMode();
  SilverFight fight;
  if (spawn_) {
    fight.strengthP1 = spawn_->TotalStrengthP1;
    fight.strengthP2 = spawn_->TotalStrengthP2;
  }
  if (input1_) {
    fight.kicks = input1_->TotalKicks;
    fight.punches = input1_->TotalPunches;
  }
  // The label decides when there is one; lost_ is the fallback for a board laid out without it.
  fight.lost = VictoryLooseText ? VictoryLooseText->text == "LOSER" : lost_;
  fight.quickFight = mode == "QuickFight";
  const float prize = SilverPrize(fight);
  if (fight.quickFight && spawn_ && spawn_->clashBool) {
    StartRoutine("ClashMatchResult", ClashMatchResult(Player1Won()));
  }
  if (MultiplayerBool) ShowWidget(silverIcon, false);
  const int paid = eng::ToIntSaturated(prize);
  AddPref("Silver", paid);
  Prefs::SetInt(pref::ShowCoins, paid);
  TotalPointsF = prize;
}

namespace {
// Filled by position in WriteStatLines, so the member order has to match the order of the texts
// there.
struct LineTexts {
  eng::Text* landed;
  eng::Text* thrown;
  eng::Text* accuracy;
};
// One fighter's line of the board: landed, thrown and the share that landed.
void ShowLine(const LineTexts& t, const StatCounts& c) {
  eng::Show(t.landed, std::to_string(c.landed));
  eng::Show(t.thrown, std::to_string(c.thrown));
  eng::Show(t.accuracy, Accuracy(c.landed, c.thrown));
}
}  // namespace

// Computes both fighters' statistics afresh on each call and writes one group of them: 0 for
// punches, 1 for kicks, any other value for all strikes. ShowWinBoard calls it with 0, 1 and 2 in
// turn.
void WinBoard::WriteStatLines(int line) {
  const FighterStatLines p1 = StatLines(CountsOf(input1_), false);
  const FighterStatLines p2 = StatLines(CountsOf(input2_), true);
  switch (line) {
    case 0:
      // Kept beyond the display, because MissionCheck compares the two totals. They have to be
      // written before a mission that asks for more hits can be judged.
      Player1TotalPunches = p1.punch.landed;
      Player2TotalPunches = p2.punch.landed;
      // Punch counts go through SetCount, which leaves the laid-out text in place for a 0; the
      // kick and strike lines below write a 0 out.
      SetCount(TotalPunchesPlayer1, p1.punch.landed);
      SetCount(TotalPunchesStartedPlayer1, p1.punch.thrown);
      SetCount(TotalPunchesPlayer2, p2.punch.landed);
      SetCount(TotalPunchesStartedPlayer2, p2.punch.thrown);
      eng::Show(PunchPercentagePlayer1, Accuracy(p1.punch.landed, p1.punch.thrown));
      eng::Show(PunchPercentagePlayer2, Accuracy(p2.punch.landed, p2.punch.thrown));
      break;
    case 1:
      ShowLine({TotalKicksPlayer1, TotalKicksStartedPlayer1, KicksPercentagePlayer1}, p1.kick);
      ShowLine({TotalKicksPlayer2, TotalKicksStartedPlayer2, KicksPercentagePlayer2}, p2.kick);
      break;
    default:
      ShowLine({TotalStrikesPlayer1, TotalStrikesStartedPlayer1, TotalStrikesPercentagePlayer1}, p1.strike);
      ShowLine({TotalStrikesPlayer2, TotalStrikesStartedPlayer2, TotalStrikesPercentagePlayer2}, p2.strike);
      break;
  }
}

void WinBoard::SendAnalyticsMatchEvent(const std::string& matchString, const std::string& matchStatus) {
  // The analytics hook; no service is wired to it.
  static_cast<void>(matchString);
  static_cast<void>(matchStatus);
}

void WinBoard::CashSoundFunc() {
  if (auto* source = GetComponent<eng::AudioSource>()) {
    source->clip = CashSound;
    source->Play();
  }
}

// ---------------------------------------------------------------------------------------------
// Missions

void WinBoard::MissionSystem_Varo() {
  // The templates are instantiated once, inactive and as children of the board; later calls reuse
  // the same objects. An empty template folder leaves the list empty, so the next call tries
  // again.
  if (MissionList.empty()) {
    eng::World& world = gameObject()->world();
    for (const eng::Template* tpl : eng::Resources::LoadAll("Missions")) {
      eng::GameObject* mission = world.Instantiate(*tpl, gameObject());
      mission->name = tpl->name();  // the mission record is named after the template
      mission->SetActive(false);
      MissionList.push_back(mission);
    }
  }
  // The category lists are rebuilt from MissionList each time; without the clearing, a second call
  // would enter each mission twice and could pay it twice.
  for (auto* list : {&QuickFightList, &TournamentList, &ChallangeList, &SpecialList, &MultiplayerList}) list->clear();
  for (eng::GameObject* o : MissionList) {
    auto* mission = o ? o->GetComponent<MissionPrefab>() : nullptr;
    if (!mission) continue;
    // The category is read after this call. The spellings compared below are those of the mission
    // data, so correcting one here alone would drop its missions from the check.
    mission->CatetegoryFunc();
    const std::string& c = mission->CatergoryString;
    if (c == "QuickFight") {
      QuickFightList.push_back(o);
    } else if (c == "Tournament") {
      TournamentList.push_back(o);
    } else if (c == "Challanges") {
      ChallangeList.push_back(o);
    } else if (c == "Special") {
      SpecialList.push_back(o);
    } else if (c == "Multiplayer") {
      MultiplayerList.push_back(o);
    }
  }
  // The second argument is the number of missions done plus one. With 4 quick fights done it is 5,
  // and a list of 4 missions is skipped as finished. The saturated sum keeps a counter at the top
  // of its range from wrapping to a negative number.
  MissionCheck(QuickFightList, eng::AddSaturated(Prefs::GetInt(pref::QuickFightsDone), 1));
  MissionCheck(TournamentList, eng::AddSaturated(Prefs::GetInt(pref::TournamentDone), 1));
  MissionCheck(ChallangeList, eng::AddSaturated(Prefs::GetInt(pref::ChallangeDone), 1));
  MissionCheck(SpecialList, eng::AddSaturated(Prefs::GetInt(pref::SpecialDone), 1));
  MissionCheck(MultiplayerList, eng::AddSaturated(Prefs::GetInt(pref::MultiplayerDone), 1));
}

// Judges one category against the fight just ended and pays what was fulfilled. It relies on the
// YouWonBy flags, the punch totals and the current mode, so these must be set before the call.
void WinBoard::MissionCheck(const std::vector<eng::GameObject*>& missions, int MaxCount) {
  if (missions.empty() || static_cast<int>(missions.size()) < MaxCount) return;
  if (!spawn_) FindFightComponents();
  const std::string mode = progress::GameMode();
  const std::string player1 = NameOf(spawn_ ? spawn_->Script_Prefab_Player1 : nullptr);
  const std::string player2 = NameOf(spawn_ ? spawn_->Script_Prefab_Player2 : nullptr);
  const float strength1 = spawn_ ? spawn_->TotalStrengthP1 : 0.0f;
  const float strength2 = spawn_ ? spawn_->TotalStrengthP2 : 0.0f;

  for (eng::GameObject* o : missions) {
    auto* m = o ? o->GetComponent<MissionPrefab>() : nullptr;
    if (!m) continue;
    const std::string record = fighter_record::Path(save::MissionName, o->name);
    const bool recorded = SaveFiles::Exists(record);
    // The record decides whether a mission is judged at all: without one it is open, a plain
    // mission with one is finished, and a mission in a row is open until its record reads 999. The
    // flag is a member, so it has to be set again for each mission.
    CalcIt = true;
    if (recorded) {
      Get_Wins_Of_This_Mission_Int2 = SaveFiles::LoadInt(record);
      if (Get_Wins_Of_This_Mission_Int2 == 999) CalcIt = false;
    }
    if (recorded && !m->In_A_Row) continue;  // done for good
    if (!CalcIt) continue;

    m->Game_Modes();
    // Both counters restart for each mission. One counts the conditions the mission sets and the
    // other those that hold, and the mission is fulfilled when they are equal: 3 set and 2 held is
    // a miss, while a mission that sets none passes with 0 and 0.
    CondtionsInMissionInt = 0;
    MissionConditionsInt = 0;
    const auto condition = [this](bool set, bool holds) {
      if (!set) return;
      ++CondtionsInMissionInt;
      if (holds) ++MissionConditionsInt;
    };
    condition(m->WinningBy_KO_Bool, YouWonByKOBool);
    condition(m->WinningBy_Points_Bool, YouWonByPointsBool);
    condition(m->WinningBy_Submission_Bool, YouWonBySubmissionBool);
    // Here the text "None" stands for any mode; for the names below an empty string means that no
    // particular fighter is asked for.
    condition(m->GameModeString != "None", m->GameModeString == mode);
    condition(!m->YourFighterName.empty(), m->YourFighterName == player1);
    condition(!m->OpponentName.empty(), m->OpponentName == player2);
    condition(m->Your_TotalStrength_Advantage != 0, strength1 < strength2 + m->Your_TotalStrength_Advantage);
    const float hits1 = static_cast<float>(Player1TotalPunches);
    condition(m->PercentageMoreHits != 0,
              hits1 * m->PercentageMoreHits / 100.0f + hits1 >= static_cast<float>(Player2TotalPunches));
    if (MissionConditionsInt != CondtionsInMissionInt) continue;

    if (m->In_A_Row) {
      // The first fulfilled fight stores 1, and later ones add to it. With Wins_In_A_Row at 3 the
      // record goes 1, 2, 3, and on reaching 3 it is replaced by 999 and the reward is paid.
      if (!recorded) {
        eng::Log::Info("MISSION COMPLETED Step " + o->name);
        SaveFiles::Save(record, 1);
        continue;
      }
      const int wins = eng::AddSaturated(Get_Wins_Of_This_Mission_Int2, 1);
      SaveFiles::Save(record, wins);
      if (wins != m->Wins_In_A_Row) continue;
      // Written before the payment, so the next check finds the mission closed and does not pay it
      // again.
      SaveFiles::Save(record, 999);
      PayMission(*m);
    } else {
      eng::Log::Info("MISSION COMPLETE " + o->name);
      // The mere existence of the record closes a plain mission; the stored number is not looked
      // at for it.
      SaveFiles::Save(record, 1);
      CashSoundFunc();
      PayMission(*m);
    }
  }
}

// Credits the reward and shows it for a moment. If one check fulfils several missions, each is
// credited, but they share the border and its texts, so the last amounts written are the ones
// seen.
void WinBoard::PayMission(const MissionPrefab& mission) {
  eng::Show(MissionBorderGO, true);
  eng::Show(GoldMIssionText, std::to_string(mission.RewardGold));
  eng::Show(BoostMissionText, std::to_string(mission.RewardBoost));
  eng::Show(AbilityText, std::to_string(mission.RewardAbiilityPoints));
  AddPref("AbillityPoints", mission.RewardAbiilityPoints);
  AddPref("Boosts", mission.RewardBoost);
  AddPref("Gold", mission.RewardGold);
  StartRoutine(DelayHide());
}

eng::Routine WinBoard::DelayHide() {
  co_await eng::Wait::Seconds(1.5f);
  eng::Show(MissionBorderGO, false);
}

// ---------------------------------------------------------------------------------------------
// Mode progression

void WinBoard::CheckGameMode() {
  // This method can also be called by name, without Start having run, so it looks the fight up
  // itself when nothing has been found yet.
  if (!ending_ && !spawn_) FindFightComponents();
  const std::string mode = progress::GameMode();
  // Modes in the staged table advance through one shared path and the career has its own. A mode
  // that is neither keeps no stage, so nothing is stored for it here.
  if (progress::FindStagedMode(mode)) {
    CheckStagedMode(mode);
  } else if (mode == "Career") {
    CheckCareer();
  }
}

// The table entry is dereferenced without a check, so the mode has to be a staged one;
// CheckGameMode makes sure of that before calling.
void WinBoard::CheckStagedMode(const std::string& mode) {
  using Kind = progress::StagedMode::Kind;
  const progress::StagedMode& m = *progress::FindStagedMode(mode);
  const bool won = Player1Won();
  const bool playOffs = m.kind == Kind::PlayOffs;
  // Only a win moves a run on: a lost fight keeps its stage, so leaving the app before the loss
  // reset cannot carry the run past the fight it lost. The play-offs start at the quarter-final
  // without their entry.
  if (!SaveFiles::Exists(m.stageEntry) && !playOffs) {
    // The first fight of a run has no entry to compare with: a win creates it at 1, a loss leaves
    // it absent, and in both cases no prize is considered.
    YourStageInt = won ? 1 : 0;
    if (won) SaveFiles::Save(m.stageEntry, 1);
    return;
  }
  // Play-offs without an entry continue here as stage 0.
  const int stage = SaveFiles::Exists(m.stageEntry) ? SaveFiles::LoadInt(m.stageEntry) : 0;
  YourStageInt = stage;
  // Progress and prizes need the fight to be at the stage the run has reached. With stage 3 stored
  // and stage 2 selected, nothing below is executed.
  if (stage != Prefs::GetInt(m.selectedStage)) return;  // a replayed stage

  const int share = PlayOffShare(Prefs::GetInt(pref::LeaguePlayerStrength));
  // A play-off round pays only when it is won: a lost round that stayed on would pay again.
  if (playOffs && won) {
    // The rounds pay rising multiples of the same share: with a share of 100, stage 0 gives 300,
    // stage 1 gives 400 and a won final 600, the last through EndPlayOffs.
    if (stage == 0) GiveGoldReward(share * 3);
    if (stage == 1) GiveGoldReward(share * 4);
  }
  const int next = eng::AddSaturated(stage, 1);
  if (won) {
    SaveFiles::Save(m.stageEntry, next);
    YourStageInt = next;
  }
  // A lost play-off ends the league as the final does; kept, it would leave a table at its last
  // matchday for the next season.
  if (playOffs && !won) {
    EndPlayOffs(m, false, share);
    return;
  }
  // With a final stage of 5, a fight at stage 3 gives 4 and stops here, while one at stage 4 gives
  // 5 and goes on. A fight lost before the final also stops here with its stage kept;
  // ChallengeHandleLoose clears the run later.
  if (next < m.finalStage) return;

  // The final ends the run, won or lost.
  if (playOffs) {
    EndPlayOffs(m, won, share);
    return;
  }
  if (won) {
    (m.kind == Kind::Challenge ? ChallangeGoldBool : TournamentGoldBool) = true;
    // The flag set just above selects the prize formula, so it has to be in place before this
    // call.
    CalcGoldPrice();
    // PickButtons runs after this in Start and offers the celebration in place of the plain quit
    // because of it.
    Prefs::SetInt(pref::FinalStageMatch, 1);
    Prefs::SetInt(pref::Career_IsBelt, 1);
    Prefs::SetInt(m.completionFlag, 1);
  }
  // Reached after a lost final as well, so the run starts over in both cases; the prize and the
  // completion flag above depend on the win.
  progress::DeleteAll(m.finalDeletes);
  if (m.quitAtFinal) eng::Show(QuitGO, true);
}

// Closes the league both after the final and after any lost play-off round. Gold, belt and
// completion flag need a won final, whereas the saved entries and the league counters are cleared
// in either case, so that the next season starts from the beginning.
void WinBoard::EndPlayOffs(const progress::StagedMode& m, bool wonFinal, int share) {
  if (wonFinal) {
    const int gold = share * 6;
    GiveGoldReward(gold);
    eng::Show(leagueEventWonPanel, true);
    eng::Show(leaguePOGoldText, FormatWhole(gold));
    Prefs::SetInt(pref::Career_IsBelt, 1);
    Prefs::SetInt(pref::CyberLeague_Completed, 1);
    eng::Show(FinalCareerCelebration130, true);
  }
  progress::DeleteAll(m.finalDeletes);
  Prefs::SetInt(pref::LeagueStage, 0);
  Prefs::SetInt(pref::League_NextMatch, 0);
  Prefs::SetInt(pref::GotLeagueReward, 0);
  eng::Show(ContinueLeaguePlayOffBTN, false);
  eng::Show(QuitGO, true);
}

// Moves the career on when the fight was at the stage reached. With stage 4 stored and selected, a
// win adds 20 ability points, counts a win and a fight and stores 5; a loss counts a loss and a
// fight and stores 4 again. With stage 2 selected, neither the record nor the stage changes.
void WinBoard::CheckCareer() {
  // The fight has its result now (booked below, or not at all for a replayed stage): leaving
  // through the board must not book a quit loss on top of it.
  Prefs::SetInt(mma::keys::pref::AlreadyLost, 1);
  const std::string fighter = Prefs::GetString(progress::kCareerFighterPref);
  const std::string entry = progress::CareerStageEntry(fighter);
  const bool won = Player1Won();
  if (!SaveFiles::Exists(entry)) {
    // As in the staged modes, a lost fight does not count as a stage passed.
    if (won) SaveFiles::Save(entry, 1);
    return;
  }
  int stage = SaveFiles::LoadInt(entry);
  YourStageInt = stage;
  if (stage != Prefs::GetInt(progress::kCareerSelectedStagePref)) return;
  if (won) {
    AddPref("AbillityPoints", 20);
    progress::CountUp(progress::RecordTag(fighter, "Career_Wins"));
    Prefs::SetInt(pref::CareerMatchWon, 1);
    Prefs::SetInt(pref::ShowAbillity, 1);
    stage = eng::AddSaturated(stage, 1);
  } else {
    progress::CountUp(progress::RecordTag(fighter, "Career_Loses"));
  }
  progress::CountUp(progress::RecordTag(fighter, "Career_TotalFights"));
  YourStageInt = stage;
  SaveFiles::Save(entry, stage);
}

// Looks the prize up by player 1's strength, adjusts it for the mode and credits it. Each call
// adds the gold again, so it belongs to a single won final.
void WinBoard::CalcGoldPrice() {
  const int k = GoldTableIndex(spawn_ ? spawn_->TotalStrengthP1 : 0.0f);
  eng::Log::Info(std::to_string(k));
  // Refilled on each call, because the prize is changed in place through a reference into this
  // table; without the fresh copy a second call would adjust an already adjusted amount.
  Gold = GoldTable();
  const std::string mode = progress::GameMode();
  int& prize = Gold[static_cast<size_t>(k)];
  // CheckStagedMode sets one of the two flags. Were both set, the challenge formula would work on
  // the tournament's result and not on the table value.
  if (TournamentGoldBool) {
    prize = TournamentFinalGold(prize, mode);
    eng::Log::Info(std::to_string(prize));
  }
  if (ChallangeGoldBool) {
    prize = ChallengeFinalGold(prize, mode);
    eng::Log::Info(std::to_string(prize));
  }
  eng::Show(TotalGoldText, std::to_string(prize));
  eng::Show(GoldText, std::to_string(prize));
  AddPref("Gold", prize);
  ShowWidget(TotalGoldText, true);
  eng::Show(ChallengeBorderGO, true);
  ShowWidget(TotalPointsText, false);
  // Tells ShowWinBoard to leave the points text alone, since the gold amount has taken its place.
  You_Won_Gold = true;
  eng::Show(GoldIcon, true);
}

// Pays an amount the caller has worked out, with no table involved; the play-offs use it. It
// credits on every call, so the caller has to see to it that a round is paid once.
void WinBoard::GiveGoldReward(int Amount) {
  ShowWidget(TotalPointsText, false);
  eng::Show(TotalGoldText, FormatWhole(Amount));
  eng::Show(GoldText, FormatWhole(Amount));
  AddPref("Gold", Amount);
  ShowWidget(TotalGoldText, true);
  eng::Show(GoldIcon, true);
  You_Won_Gold = true;
  ShowWidget(silverIcon, false);
}

void WinBoard::HandleLooseAfterFight() {
  // The reset sits on buttons that also leave won fights; a won run must go on.
  if (!lost_) return;
  ChallengeHandleLoose();
}

// Clears the run of the current mode without asking who won; that check is in
// HandleLooseAfterFight. Modes outside the staged table, the career among them, lose nothing here.
void WinBoard::ChallengeHandleLoose() {
  const std::string mode = progress::GameMode();
  eng::Log::Info(mode);
  eng::Log::Info("RESET CHALLENGE!");
  const progress::StagedMode* m = progress::FindStagedMode(mode);
  if (!m) return;
  // Removes what the mode lists for a loss. Until then the stage of the lost fight stays stored,
  // because CheckStagedMode writes it only after a win.
  progress::DeleteAll(m->lossDeletes);
  if (m->kind == progress::StagedMode::Kind::Challenge) {
    eng::Log::Info(mode == "MW_Challenge" ? "MW_Challenge" : "RESET CHALLENGE!");
  }
}

// These strings are the names by which fields are found from outside, in the way OpenOnlineFight
// finds one on another component. They have to keep their spelling even if a member is renamed, or
// the data that refers to them no longer matches.
MMA_REGISTER_COMPONENT(WinBoard) {
  b.Field("updateToDB", &WinBoard::updateToDB)
      .Field("leagueEventWonPanel", &WinBoard::leagueEventWonPanel)
      .Field("leaguePOGoldText", &WinBoard::leaguePOGoldText)
      .Field("silverIcon", &WinBoard::silverIcon)
      .Field("totalXP", &WinBoard::totalXP)
      .Field("totalGoldMP", &WinBoard::totalGoldMP)
      .Field("SuperiorBoost", &WinBoard::SuperiorBoost)
      .Field("Player1", &WinBoard::Player1)
      .Field("Player2", &WinBoard::Player2)
      .Field("GameLogicGO", &WinBoard::GameLogicGO)
      .Field("CashSound", &WinBoard::CashSound)
      .Field("VictoryLooseText", &WinBoard::VictoryLooseText)
      .Field("TotalPunchesPlayer1", &WinBoard::TotalPunchesPlayer1)
      .Field("TotalPunchesPlayer2", &WinBoard::TotalPunchesPlayer2)
      .Field("TotalPunchesStartedPlayer1", &WinBoard::TotalPunchesStartedPlayer1)
      .Field("TotalPunchesStartedPlayer2", &WinBoard::TotalPunchesStartedPlayer2)
      .Field("PunchPercentagePlayer1", &WinBoard::PunchPercentagePlayer1)
      .Field("PunchPercentagePlayer2", &WinBoard::PunchPercentagePlayer2)
      .Field("TotalKicksPlayer1", &WinBoard::TotalKicksPlayer1)
      .Field("TotalKicksPlayer2", &WinBoard::TotalKicksPlayer2)
      .Field("TotalKicksStartedPlayer1", &WinBoard::TotalKicksStartedPlayer1)
      .Field("TotalKicksStartedPlayer2", &WinBoard::TotalKicksStartedPlayer2)
      .Field("KicksPercentagePlayer1", &WinBoard::KicksPercentagePlayer1)
      .Field("KicksPercentagePlayer2", &WinBoard::KicksPercentagePlayer2)
      .Field("TotalStrikesPlayer1", &WinBoard::TotalStrikesPlayer1)
      .Field("TotalStrikesPlayer2", &WinBoard::TotalStrikesPlayer2)
      .Field("TotalStrikesStartedPlayer1", &WinBoard::TotalStrikesStartedPlayer1)
      .Field("TotalStrikesStartedPlayer2", &WinBoard::TotalStrikesStartedPlayer2)
      .Field("TotalStrikesPercentagePlayer1", &WinBoard::TotalStrikesPercentagePlayer1)
      .Field("TotalStrikesPercentagePlayer2", &WinBoard::TotalStrikesPercentagePlayer2)
      .Field("TotalPointsText", &WinBoard::TotalPointsText)
      .Field("TotalPointsF", &WinBoard::TotalPointsF)
      .Field("TotalGoldText", &WinBoard::TotalGoldText)
      .Field("multiplayerWinboard", &WinBoard::multiplayerWinboard)
      .Field("WinningByPointsBool", &WinBoard::WinningByPointsBool)
      .Field("Player1_WinningByPoints", &WinBoard::Player1_WinningByPoints)
      .Field("Player2_WinningByPoints", &WinBoard::Player2_WinningByPoints)
      .Field("celebrateButtonMP", &WinBoard::celebrateButtonMP)
      .Field("celebrateButton", &WinBoard::celebrateButton)
      .Field("RematchGO", &WinBoard::RematchGO)
      .Field("QuitGO", &WinBoard::QuitGO)
      .Field("ChallengeBorderGO", &WinBoard::ChallengeBorderGO)
      .Field("GoldText", &WinBoard::GoldText)
      .Field("MultiplayerBool", &WinBoard::MultiplayerBool)
      .Field("Gold_Prices_Int", &WinBoard::Gold_Prices_Int)
      .Field("XP_Reward_Int", &WinBoard::XP_Reward_Int)
      .Field("Abillity_Int", &WinBoard::Abillity_Int)
      .Field("Player1Flag", &WinBoard::Player1Flag)
      .Field("Player2Flag", &WinBoard::Player2Flag)
      .Field("OldImage1", &WinBoard::OldImage1)
      .Field("OldImage2", &WinBoard::OldImage2)
      .Field("winboardButtons", &WinBoard::winboardButtons)
      .Field("YouWonByPointsBool", &WinBoard::YouWonByPointsBool)
      .Field("YouWonBySubmissionBool", &WinBoard::YouWonBySubmissionBool)
      .Field("YouWonByKOBool", &WinBoard::YouWonByKOBool)
      .Field("ControllerGO", &WinBoard::ControllerGO)
      .Field("Player1TotalPunches", &WinBoard::Player1TotalPunches)
      .Field("Player2TotalPunches", &WinBoard::Player2TotalPunches)
      .Field("You_Won_Gold", &WinBoard::You_Won_Gold)
      .Field("GoldIcon", &WinBoard::GoldIcon)
      .Field("MissionList", &WinBoard::MissionList)
      .Field("QuickFightList", &WinBoard::QuickFightList)
      .Field("TournamentList", &WinBoard::TournamentList)
      .Field("ChallangeList", &WinBoard::ChallangeList)
      .Field("SpecialList", &WinBoard::SpecialList)
      .Field("MultiplayerList", &WinBoard::MultiplayerList)
      .Field("MissionConditionsInt", &WinBoard::MissionConditionsInt)
      .Field("CondtionsInMissionInt", &WinBoard::CondtionsInMissionInt)
      .Field("CalcIt", &WinBoard::CalcIt)
      .Field("Get_Wins_Of_This_Mission_Int2", &WinBoard::Get_Wins_Of_This_Mission_Int2)
      .Field("MissionBorderGO", &WinBoard::MissionBorderGO)
      .Field("GoldMIssionText", &WinBoard::GoldMIssionText)
      .Field("BoostMissionText", &WinBoard::BoostMissionText)
      .Field("AbilityText", &WinBoard::AbilityText)
      .Field("ContinueLeagueBTN", &WinBoard::ContinueLeagueBTN)
      .Field("ContinueLeaguePlayOffBTN", &WinBoard::ContinueLeaguePlayOffBTN)
      .Field("FinalCareerCelebration130", &WinBoard::FinalCareerCelebration130)
      .Field("YourStageInt", &WinBoard::YourStageInt)
      .Field("Gold", &WinBoard::Gold)
      .Field("TournamentGoldBool", &WinBoard::TournamentGoldBool)
      .Field("ChallangeGoldBool", &WinBoard::ChallangeGoldBool);
  // Methods listed here can be invoked by name. HandleLooseAfterFight and MissionSystem_Varo are
  // not called by the other methods above, so removing their entries would cut them off from
  // callers that use the name.
  b.Method("WonMultiplayer", &WinBoard::WonMultiplayer)
      .Method("LooseMultiplayer", &WinBoard::LooseMultiplayer)
      .Method("RewardOFMultiplayer", &WinBoard::RewardOFMultiplayer)
      .Method("MissionSystem_Varo", &WinBoard::MissionSystem_Varo)
      .Method("CashSoundFunc", &WinBoard::CashSoundFunc)
      .Method("HandleLooseAfterFight", &WinBoard::HandleLooseAfterFight)
      .Method("CheckGameMode", &WinBoard::CheckGameMode)
      .Method("CalcGoldPrice", &WinBoard::CalcGoldPrice)
      .Method("GiveGoldReward", &WinBoard::GiveGoldReward)
      .Method("ChallengeHandleLoose", &WinBoard::ChallengeHandleLoose);
}

}  // namespace mma
