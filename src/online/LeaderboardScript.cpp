/*
 * Fills the leaderboard screen: the player's own line, the rows of a ladder, the countdown and the
 * table of rewards. A tab goes through StartFill to the routine Fill, which raises the overlay,
 * asks the server and hands the parsed reply to Show for drawing. CheckLeaderboardRewards builds
 * the reward table under the same routine name, so starting one stops the other. The preference
 * kShownKey, written by Fill, tells FixedUpdate which countdown to show and the reward table which
 * period to list. After an unreadable reply the overlay stays until HideSyncBG.
 */
#include "online/LeaderboardScript.h"

#include <charconv>
#include <cstdio>

#include "online/GameServer.h"
#include "online/LadderClock.h"
#include "online/LogPanel.h"
#include "online/MultiplayerOnlineStats.h"
#include "online/ServerReplies.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/World.h"

using eng::Prefs;

// The JSON library finds this function by its name and parameter types. A missing key gives an
// empty text or 0 and does not throw.
void from_json(const nlohmann::json& j, DateTimeForm& f) {
  f.type = j.value("type", "");
  f.day = j.value("day", 0);
  f.month = j.value("month", 0);
  f.year = j.value("year", 0);
  f.hour = j.value("hour", 0);
  f.minute = j.value("minute", 0);
  f.second = j.value("second", 0);
}

namespace {

constexpr float kFirstWait = 1.0f;
constexpr float kCancelAfter = 8.0f;
constexpr float kRowHeight = 100.0f;
constexpr float kRewardSlotHeight = 227.61f;
constexpr const char* kNoMatchesMessage = "No matches recorded. Return later.";
constexpr eng::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr eng::Color kWhite{1, 1, 1, 1};

// Takes the number of a Ladder value, so the order here must match that enum. The names are also
// what kShownKey stores, and FixedUpdate and the reward table compare against them.
const char* LadderName(int i) {
  static constexpr const char* kNames[] = {"DAILY", "WEEKLY", "MONTHLY", "ALLTIME"};
  return kNames[i];
}

// Does nothing when the root, the named child or its text is missing, so callers can pass a row
// that AddRow could not make.
void SetText(eng::GameObject* root, std::string_view name, const std::string& value) {
  if (!root) return;
  if (eng::GameObject* o = eng::FindDeepChild(*root, name))
    if (auto* t = o->GetComponent<eng::Text>()) t->text = value;
}

void Tint(eng::GameObject* o, const eng::Color& c) {
  if (!o) return;
  if (auto* image = o->GetComponent<eng::Image>()) image->color = c;
}

void Grow(eng::RectTransform* grid, float by) {
  if (grid) grid->sizeDelta.y += by;
}

std::string Num(int v) { return std::to_string(v); }

// The grid has no layout of its own: each copy sits `down` below where its template sits.
void PlaceBelow(const eng::GameObject& tpl, eng::GameObject& copy, float down) {
  const auto* from = tpl.GetComponent<eng::RectTransform>();
  auto* to = copy.GetComponent<eng::RectTransform>();
  if (from && to) to->anchoredPosition = {from->anchoredPosition.x, from->anchoredPosition.y - down};
}

// Wins, losses, points and belts of a row, whichever ladder it comes from.
struct RowStats {
  int wins, losses, points, belts;
};
// These overloads let the Show template read any row type without knowing its field names. Legends
// rows have no belts and give 0.
RowStats Stats(const online::Leaderboard& e) { return {e.total_fights_won, e.total_fights_lost, e.total_mxp, e.belts_won}; }
RowStats Stats(const online::LeaderboardGlobal& e) { return {e.total_wins, e.total_lost, e.total_mxp, e.belts_won}; }
RowStats Stats(const online::ClashLeaderboardData& e) {
  return {e.cwl_total_wins, e.cwl_total_lost, e.cwl_total_points, 0};
}

}  // namespace

// No fights at all gives "-%", which also avoids a division by zero. 2 wins and 1 loss give
// "66.67%".
std::string LeaderboardScript::RateText(int wins, int losses) {
  if (wins + losses == 0) return "-%";
  char buf[32];
  const float rate = static_cast<float>(wins) / static_cast<float>(wins + losses) * 100.0f;
  std::snprintf(buf, sizeof buf, "%.2f%%", static_cast<double>(rate));
  return buf;
}

void LeaderboardScript::Start() { StartFill(Ladder::Daily); }

void LeaderboardScript::ChooseDaily() { StartFill(Ladder::Daily); }
void LeaderboardScript::ChooseWeekly() { StartFill(Ladder::Weekly); }
// There is no legends monthly ladder: the monthly tab shows the online one on either screen.
void LeaderboardScript::ChooseMonthly() { StartFill(Ladder::Monthly); }
void LeaderboardScript::ChooseAllTime() { StartFill(Ladder::AllTime); }

// Without an account there is no ladder line to ask for: the lobby's registration comes first.
bool LeaderboardScript::NeedsAccount() {
  if (Prefs::HasKey("!MP_USERNAME")) return false;
  LogPanel(MultiplayerOnlineStats::kNoAccount, true);
  return true;
}

// Shares the routine name "Fill" with the ladders, so a ladder still loading is stopped and cannot
// draw over the reward table.
void LeaderboardScript::CheckRewards() {
  if (NeedsAccount()) return;
  StopRoutine("Fill");
  StartRoutine("Fill", CheckLeaderboardRewards());
}

void LeaderboardScript::StartFill(Ladder ladder) {
  if (NeedsAccount()) return;
  // The running fill stops here, so its late reply is never read.
  StopRoutine("Fill");
  StartRoutine("Fill", Fill(ladder));
}

// Starts the wait anew on each call, so a second fill does not inherit the time that the first one
// has used up.
void LeaderboardScript::CancelSyncBG(float waitTime) {
  StopRoutine("Cancel");
  StartRoutine("Cancel", ShowCancel(waitTime));
}

eng::Routine LeaderboardScript::ShowCancel(float waitTime) {
  co_await eng::Wait::Seconds(waitTime);
  if (syncBG) eng::Show(eng::FindDeepChild(*syncBG, "Cancel"), true);
}

// Ends the running fill or reward check along with the overlay; without the stop, its reply would
// still be drawn after the player had cancelled.
void LeaderboardScript::HideSyncBG() {
  StopRoutine("Fill");
  SyncDone();
}

// Hides the cancel control too, since ShowCancel is what brings it up again for a later wait.
// Calling this twice does no harm.
void LeaderboardScript::SyncDone() {
  if (!syncBG) return;
  eng::Show(eng::FindDeepChild(*syncBG, "Cancel"), false);
  syncBG->SetActive(false);
}

void LeaderboardScript::LogPanel(const std::string& logMessage, bool isCloseable) {
  if (logPanel) logPanel->Show(logMessage, isCloseable);
}

// The first four buttons are the ladders in Ladder order and show the choice in their text colour.
// The fifth is the reward button, chosen with 4, and is tinted as an image.
void LeaderboardScript::TabLook(int chosen) {
  for (int i = 0; i < 4 && i < static_cast<int>(buttons.size()); ++i) {
    if (!buttons[i]) continue;
    if (eng::GameObject* text = eng::FindDeepChild(*buttons[i], "Text"))
      if (auto* t = text->GetComponent<eng::Text>()) t->color = i == chosen ? kYellow : kWhite;
  }
  if (buttons.size() > 4) Tint(buttons[4], chosen == 4 ? kYellow : kWhite);
}

// Must run before new rows are added: AddRow grows the grid by 100 per row and places rows from
// the top, so leftovers would overlap and the height would add up.
void LeaderboardScript::ClearRows() {
  for (eng::GameObject* o : slots)
    if (o) gameObject()->world().Destroy(o);
  slots.clear();
  if (leaderboardGrid) leaderboardGrid->sizeDelta = resetSize;
  jsonSet.clear();
}

// Takes ready texts, not numbers, so that a player without matches can be shown dashes. The belts
// are left alone on the legends screen.
void LeaderboardScript::OwnLine(const std::string& pos, const std::string& name, const std::string& belts,
                                const std::string& won, const std::string& lost, const std::string& mxp,
                                const std::string& rate) {
  SetText(ourLeaderboardSlot, "POS", pos);
  SetText(ourLeaderboardSlot, "USERNAME", name);
  if (!clash) SetText(ourLeaderboardSlot, "BELTS_WON", belts);
  SetText(ourLeaderboardSlot, "WON", won);
  SetText(ourLeaderboardSlot, "LOST", lost);
  SetText(ourLeaderboardSlot, "MXP", mxp);
  SetText(ourLeaderboardSlot, "WIN_RATE", rate);
}

// Adds the row for the zero-based index i and returns it for the caller to fill, or null when the
// template or grid is missing. Rows must come in order from 0, because the grid grows by one row
// height per call while the position follows from i.
eng::GameObject* LeaderboardScript::AddRow(std::size_t i) {
  if (!leaderboardSlot || !leaderboardGrid) return nullptr;
  eng::GameObject* row = gameObject()->world().Instantiate(*leaderboardSlot, leaderboardGrid->gameObject());
  slots.push_back(row);
  row->SetActive(true);
  static constexpr eng::Color kTop{0, 0.22352941f, 0.6745098f, 1}, kNext{0, 0.11764706f, 0.47058824f, 1},
      kRest{0, 0.039215688f, 0.3137255f, 1};
  static constexpr const char* kTopLooks[] = {"FirstPlace", "SecondPlace", "ThirdPlace"};
  // Colour and look go by place: i = 0 to 2 have a look each, i = 3 to 9 (places 4 to 10) share
  // one, and the rest have the general one.
  Tint(row, i < 3 ? kTop : i < 10 ? kNext : kRest);
  eng::Show(eng::FindDeepChild(*row, i < 3 ? kTopLooks[i] : i < 10 ? "OtherPlaces" : "General"), true);
  SetText(row, "POS", clash ? Num(static_cast<int>(i + 1)) + "." : Num(static_cast<int>(i + 1)));
  PlaceBelow(*leaderboardSlot, *row, static_cast<float>(i) * kRowHeight);
  Grow(leaderboardGrid, kRowHeight);
  return row;
}

// Writes the time left in the UTC day once, counted to 23:59:59: at 21:15:30 it shows 02:44:29.
// The text lasts only while the countdown list of the shown ladder is empty, because FixedUpdate
// otherwise writes its own over it.
void LeaderboardScript::EndOfDayText() {
  const online::ladder_clock::Civil c = online::ladder_clock::ToCivil(online::ladder_clock::NowUtc());
  if (!leaderboardTimer) return;
  std::snprintf(timerText_, sizeof timerText_, "%02d:%02d:%02d", 23 - c.hour, 59 - c.minute, 59 - c.second);
  leaderboardTimer->text = timerText_;
}

// Shows the first entry of the countdown list that belongs to the ladder named in kShownKey. The
// all-time ladder has none, and an empty list leaves the text as it is.
void LeaderboardScript::FixedUpdate() {
  if (!leaderboardTimer) return;
  const std::string shown = Prefs::GetString(kShownKey);
  const std::vector<DateTimeForm>* list = shown == "DAILY"     ? &NextDailyCountDown
                                          : shown == "WEEKLY"  ? &NextWeeklyCountDown
                                          : shown == "MONTHLY" ? &NextMonthlyCountDown
                                                               : nullptr;
  if (!list || list->empty()) return;
  const DateTimeForm& r = list->front();
  // The daily countdown has no day part; the weekly and monthly ones start with the days.
  if (list == &NextDailyCountDown)
    std::snprintf(timerText_, sizeof timerText_, "%02d:%02d:%02d", r.hour, r.minute, r.second);
  else
    std::snprintf(timerText_, sizeof timerText_, "%02d:%02d:%02d:%02d", r.day, r.hour, r.minute, r.second);
  // This runs at every fixed step, so the text is assigned only when it has changed.
  if (leaderboardTimer->text != timerText_) leaderboardTimer->text = timerText_;
}

template <class Parsed, class Board, class Own>
bool LeaderboardScript::Show(Parsed& parsed, Board& board, Own& own, bool tells) {
  // False tells Fill to leave the overlay up; the rows are already cleared at that point, and
  // nothing else has been changed here.
  if (!parsed.read()) return false;
  jsonSet = parsed.value.pieces;
  const std::string username = Prefs::GetString("!MP_USERNAME");
  // The player has no matches of their own, so the own line gets dashes. The reply may still carry
  // other players' rows: a board that was read replaces the old one and is drawn below.
  if (parsed.value.noMatches) {
    online::LogInfo("There have been no matches today.");
    if (parsed.value.pieces.size() > 1) {
      // Ladders that tell the player so put up a message; the others just empty the board.
      if (tells && parsed.value.emptyLadder) {
        LogPanel(kNoMatchesMessage, true);
        SyncDone();
      } else if (parsed.value.boardRead) {
        board = std::move(parsed.value.board);
      } else if (parsed.value.emptyLadder) {
        board.clear();
      }
    }
    OwnLine("-", username, "-", "-", "-", "-", "-%");
  } else {
    // Both rank and own must hold an entry, since their first ones are read below; this branch
    // relies on the parsed reply for that. The lists are moved, so parsed must not be used for
    // them afterwards.
    rank = std::move(parsed.value.rank);
    own = std::move(parsed.value.own);
    board = std::move(parsed.value.board);
    const RowStats st = Stats(own.front());
    OwnLine(Num(rank.front().rank) + ".", own.front().username, Num(st.belts), Num(st.wins), Num(st.losses),
            Num(st.points), RateText(st.wins, st.losses));
  }
  // One line per fill tells support what the player saw: places, names and points only.
  std::string shownRows = "Ladder " + Prefs::GetString(kShownKey) + " rows:";
  // The log line stops after 20 rows; the loop below draws the whole board.
  for (std::size_t i = 0; i < board.size() && i < 20; ++i)
    shownRows += " " + Num(static_cast<int>(i + 1)) + ". " + board[i].username + " " + Num(Stats(board[i]).points);
  online::LogInfo(shownRows);
  for (std::size_t i = 0; i < board.size(); ++i) {
    const RowStats st = Stats(board[i]);
    eng::GameObject* row = AddRow(i);
    SetText(row, "USERNAME", board[i].username);
    if (!clash) SetText(row, "BELTS_WON", Num(st.belts));
    SetText(row, "WON", Num(st.wins));
    SetText(row, "LOST", Num(st.losses));
    SetText(row, "MXP", Num(st.points));
    SetText(row, "WIN_RATE", RateText(st.wins, st.losses));
  }
  return true;
}

// Loads one ladder from start to finish. Each co_await is a point where StopRoutine can end it, so
// what precedes a wait must be a state the screen can stay in.
eng::Routine LeaderboardScript::Fill(Ladder ladder) {
  const int index = static_cast<int>(ladder);
  // Step 1: the overlay, the cancel control after a while, the shown ladder, the countdown text.
  eng::Show(syncBG, true);
  CancelSyncBG(kCancelAfter);
  eng::Show(leaderboardRewardView, false);
  // Set before the wait, so FixedUpdate turns to the new ladder's countdown at once.
  Prefs::SetString(kShownKey, LadderName(index));
  if (leaderboardTimer) leaderboardTimer->gameObject()->SetActive(ladder != Ladder::AllTime);
  co_await eng::Wait::Seconds(kFirstWait);

  TabLook(index);
  // The old rows go only after the first wait, so a cancel within that second leaves them on
  // screen.
  ClearRows();
  // On the legends screen the monthly tab takes the online path below, for both the request and
  // the parsing.
  const bool legends = clash && ladder != Ladder::Monthly;
  if (clash) {
    personalClashData.clear();
    globalClashData.clear();
  }

  const std::string username = Prefs::GetString("!MP_USERNAME");
  namespace ep = online::endpoint;
  online::ServerReply reply;
  // Legends ladders are asked for by user id and device, the online ones by user name. The
  // all-time ladder is looked at once after a second, while the others are polled.
  if (legends) {
    const std::string_view path = ladder == Ladder::Daily    ? ep::kClashDaily
                                  : ladder == Ladder::Weekly ? ep::kClashWeekly
                                                             : ep::kClashAllTime;
    reply = co_await online::GameServer::Polled(online::GameServer::Post(
        path, online::ClashAccountForm(Prefs::GetInt("!MP_USERID"), online::GameServer::Device())));
  } else if (ladder == Ladder::AllTime) {
    reply = co_await online::GameServer::LookAfter(
        online::GameServer::Post(ep::kLadderAllTime, online::AllTimeLadderForm(username)), 1.0f);
    if (!reply.arrived) co_return;  // not complete at the look: the overlay stays for the cancel control
  } else {
    const char* letter = ladder == Ladder::Daily ? "d" : ladder == Ladder::Weekly ? "w" : "m";
    reply = co_await online::GameServer::Polled(
        online::GameServer::Post(ep::kLadder, online::LadderForm(username, letter)));
  }
  // Logged before parsing, so a reply that turns out to be unreadable still leaves its status and
  // size in the log.
  online::LogInfo("Ladder " + std::string(LadderName(index)) + ": status " + std::to_string(reply.status) + ", " +
                  std::to_string(reply.text.size()) + " bytes");

  // The ladders whose empty case tells the player so.
  const bool tells = legends || ladder == Ladder::Daily || ladder == Ladder::AllTime;
  bool shown = false;
  // The branches must match those of the request above, because each kind of reply has its own
  // reader and row type. The board passed to Show is the member that keeps that ladder's rows.
  if (legends) {
    auto parsed = online::ReadClashLadder(
        ladder == Ladder::AllTime ? online::LadderKind::ClashAllTime : online::LadderKind::Clash, reply);
    shown = Show(parsed, globalClashData, personalClashData, tells);
  } else if (ladder == Ladder::AllTime) {
    auto parsed = online::ReadOnlineAllTimeLadder(reply);
    shown = Show(parsed, leaderboardAllTime, personalLeaderboard, tells);
  } else {
    auto parsed = online::ReadOnlineLadder(reply);
    shown = Show(parsed, ladder == Ladder::Daily    ? leaderboardDaily
                         : ladder == Ladder::Weekly ? leaderboardWeekly
                                                    : leaderboardMonthly,
                 personalLeaderboard, tells);
  }
  if (!shown) co_return;  // unreadable: the overlay stays for the cancel control
  // Show may already have done this for an empty ladder; the second call changes nothing.
  SyncDone();
  if (ladder == Ladder::Daily || (legends && ladder == Ladder::Weekly)) EndOfDayText();
}

// Builds the table of rewards per place for the ladder that was shown last. Any early exit after
// the overlay is up, such as an unreadable reply or a bad position, leaves it there for the cancel
// control.
eng::Routine LeaderboardScript::CheckLeaderboardRewards() {
  eng::Show(syncBG, true);
  eng::Show(rewardLeaderboardBG, true);
  CancelSyncBG(kCancelAfter);
  co_await eng::Wait::Seconds(kFirstWait);
  TabLook(4);
  eng::Show(leaderboardRewardView, true);
  // Clears the slots of the previous table and returns the grid to its starting size, since the
  // slots below are placed from the top and grow the grid again.
  for (eng::GameObject* o : slotsRewards)
    if (o) gameObject()->world().Destroy(o);
  slotsRewards.clear();
  if (leaderboardRewardGrid) leaderboardRewardGrid->sizeDelta = resetSizeReward;
  leaderboardRDaily.clear();
  leaderboardRWeekly.clear();
  leaderboardRMonthly.clear();

  const online::ServerReply reply = co_await online::GameServer::Polled(
      online::GameServer::Post(clash ? online::endpoint::kClashGetRewards : online::endpoint::kLadderRewards, {}));
  auto parsed = online::ReadLadderRewards(reply);
  if (!parsed.read()) co_return;
  leaderboardRewards = std::move(parsed.value);
  // Sorts the rewards by ladder letter and keeps the server's order within each. Unknown letters
  // are dropped, as are monthly rewards on the legends screen.
  for (const auto& e : leaderboardRewards) {
    if (e.ladder == "d") leaderboardRDaily.push_back(e);
    else if (e.ladder == "w") leaderboardRWeekly.push_back(e);
    else if (e.ladder == "m" && !clash) leaderboardRMonthly.push_back(e);
  }
  co_await eng::Wait::Seconds(2.0f);
  if (!rewardLeaderboardSlot || !leaderboardRewardGrid) co_return;

  // The whole text must be a number: "3" is accepted, while "3rd" and an empty text are refused.
  auto position = [](const std::string& text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
  };
  struct Slot {
    eng::GameObject* object = nullptr;
    int position = 0;
  };
  const std::vector<online::LeaderboardRewards>* periods[] = {&leaderboardRDaily, &leaderboardRWeekly,
                                                              &leaderboardRMonthly};
  Slot first[3];
  // Each period gets a first slot, which starts with the position of its first reward. Only the
  // chosen period's slot is filled and activated below; all three go into slotsRewards so that the
  // next call can destroy them.
  for (int p = 0; p < 3; ++p) {
    first[p].object = gameObject()->world().Instantiate(*rewardLeaderboardSlot, leaderboardRewardGrid->gameObject());
    slotsRewards.push_back(first[p].object);
    if (!periods[p]->empty() && !position(periods[p]->front().position, first[p].position)) co_return;
  }
  const std::string shown = Prefs::GetString(kShownKey);
  // The all-time ladder has no reward period, so -1 skips the table and just ends the overlay.
  const int chosen = shown == "DAILY" ? 0 : shown == "WEEKLY" ? 1 : shown == "MONTHLY" ? 2 : -1;
  if (chosen >= 0) {
    Slot current = first[chosen];
    int placed = 0;
    // Neighbouring rewards with the same position share a slot, so the list must be grouped by
    // position. Positions 1, 1, 2, 3 give three slots: the first holds two rewards, the second
    // sits 227.61 lower and the third 455.22 lower.
    for (const auto& e : *periods[chosen]) {
      int place = 0;
      if (!position(e.position, place)) co_return;
      if (place != current.position) {
        current.object = gameObject()->world().Instantiate(*rewardLeaderboardSlot, leaderboardRewardGrid->gameObject());
        current.position = place;
        PlaceBelow(*rewardLeaderboardSlot, *current.object, static_cast<float>(++placed) * kRewardSlotHeight);
        Grow(leaderboardRewardGrid, kRewardSlotHeight);
        slotsRewards.push_back(current.object);
      }
      eng::GameObject* kind = eng::FindDeepChild(*current.object, e.reward_name + "Reward");
      // A kind without a matching child in the slot ends the table here; slots filled before it
      // stay visible.
      if (!kind) {
        online::LogWarning("Reward table: no slot look for the reward kind " + e.reward_name);
        co_return;
      }
      eng::Show(kind, true);
      SetText(kind, "REWARD_AMOUNT", e.reward_name == "EQ" ? std::string("1") : e.amount_name);
      current.object->SetActive(true);
    }
  }
  SyncDone();
}

MMA_REGISTER_COMPONENT(LeaderboardScript) {
  b.Field("clash", &LeaderboardScript::clash)
      .Field("leaderboardTimer", &LeaderboardScript::leaderboardTimer)
      .Field("buttons", &LeaderboardScript::buttons)
      .Field("leaderboardSlot", &LeaderboardScript::leaderboardSlot)
      .Field("leaderboardGrid", &LeaderboardScript::leaderboardGrid)
      .Field("leaderboardRewardView", &LeaderboardScript::leaderboardRewardView)
      .Field("rewardLeaderboardSlot", &LeaderboardScript::rewardLeaderboardSlot)
      .Field("leaderboardRewardGrid", &LeaderboardScript::leaderboardRewardGrid)
      .Field("ourLeaderboardSlot", &LeaderboardScript::ourLeaderboardSlot)
      .Field("rewardLeaderboardBG", &LeaderboardScript::rewardLeaderboardBG)
      .Field("syncBG", &LeaderboardScript::syncBG)
      .Field("logPanel", &LeaderboardScript::logPanel)
      .Field("NextDailyCountDown", &LeaderboardScript::NextDailyCountDown)
      .Field("NextWeeklyCountDown", &LeaderboardScript::NextWeeklyCountDown)
      .Field("NextMonthlyCountDown", &LeaderboardScript::NextMonthlyCountDown)
      .Field("resetSize", &LeaderboardScript::resetSize)
      .Field("resetSizeReward", &LeaderboardScript::resetSizeReward);
  // The choose methods and CheckRewards go through the account test first, so a press without an
  // account brings up the message and leaves the screen as it was.
  b.Method("ChooseDaily", &LeaderboardScript::ChooseDaily);
  b.Method("ChooseWeekly", &LeaderboardScript::ChooseWeekly);
  b.Method("ChooseMonthly", &LeaderboardScript::ChooseMonthly);
  b.Method("ChooseAllTime", &LeaderboardScript::ChooseAllTime);
  b.Method("CheckRewards", &LeaderboardScript::CheckRewards);
  b.Method("CancelSyncBG", &LeaderboardScript::CancelSyncBG);
  b.Method("HideSyncBG", &LeaderboardScript::HideSyncBG);
}
