#pragma once
// One ladder screen of the lobby: the own line on top, the rows of the ladder below, tabs for the
// day, week, month and all time, and a fifth tab for the reward table of the ladder shown last.
// `clash` switches it to the legends ladders. Each fill posts its request, takes the glued reply
// apart (online/ServerReplies.h) and builds the rows from the row template.
//
// Fills are serialised: a tab pressed while a fill or the reward table runs stops that routine, so
// its reply, when it comes, is dropped and never mixes its rows with the new ones.
#include <string>
#include <vector>

#include "fighters/GameKeys.h"
#include "online/ServerRecords.h"
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng
class LogPanel;

// One countdown record (set in the scene, written by CountdownTimer).
struct DateTimeForm {
  std::string type;
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
};
void from_json(const nlohmann::json& j, DateTimeForm& f);

class LeaderboardScript : public eng::Component {
  MMA_COMPONENT(LeaderboardScript)

  static constexpr const char* kShownKey = mma::keys::pref::MP_LEADERBOARD;

  bool clash = false;
  eng::Text* leaderboardTimer = nullptr;
  std::vector<eng::GameObject*> buttons;  // day, week, month, all time ("Text" inside each), reward table
  std::vector<online::Rank> rank;
  std::vector<online::PersonalLeaderboard> personalLeaderboard;
  std::vector<online::Leaderboard> leaderboardDaily, leaderboardWeekly, leaderboardMonthly;
  std::vector<online::LeaderboardGlobal> leaderboardAllTime;
  std::vector<online::LeaderboardRewards> leaderboardRewards;
  eng::GameObject* leaderboardSlot = nullptr;
  eng::RectTransform* leaderboardGrid = nullptr;
  eng::GameObject* leaderboardRewardView = nullptr;
  eng::GameObject* rewardLeaderboardSlot = nullptr;
  eng::RectTransform* leaderboardRewardGrid = nullptr;
  std::vector<online::LeaderboardRewards> leaderboardRDaily, leaderboardRWeekly, leaderboardRMonthly;
  eng::GameObject* ourLeaderboardSlot = nullptr;
  eng::GameObject* rewardLeaderboardBG = nullptr;
  eng::GameObject* syncBG = nullptr;  // the overlay; its descendant "Cancel" hides it
  ::LogPanel* logPanel = nullptr;
  std::vector<DateTimeForm> NextDailyCountDown, NextWeeklyCountDown, NextMonthlyCountDown;
  std::vector<eng::GameObject*> slots, slotsRewards;
  std::vector<std::string> jsonSet;
  eng::Vec2 resetSize, resetSizeReward;
  std::vector<online::PersonalClashLeaderboardData> personalClashData;
  std::vector<online::GlobalClashLeaderboardData> globalClashData;

  void Start() override;
  void FixedUpdate() override;

  void ChooseDaily();
  void ChooseWeekly();
  void ChooseMonthly();
  void ChooseAllTime();
  void CheckRewards();
  void CancelSyncBG(float waitTime);
  void HideSyncBG();
  void LogPanel(const std::string& logMessage, bool isCloseable);

  // The rate text: "-%" without fights, else the share of wins with two decimals and "%".
  static std::string RateText(int wins, int losses);

 private:
  enum class Ladder { Daily, Weekly, Monthly, AllTime };
  void StartFill(Ladder ladder);
  bool NeedsAccount();
  eng::Routine Fill(Ladder ladder);
  // Takes a parsed reply into the lists, the own line and the rows; false when it did not read.
  template <class Parsed, class Board, class Own>
  bool Show(Parsed& parsed, Board& board, Own& own, bool tells);
  eng::Routine CheckLeaderboardRewards();
  eng::Routine ShowCancel(float waitTime);
  void TabLook(int chosen);
  void ClearRows();
  void OwnLine(const std::string& pos, const std::string& name, const std::string& belts, const std::string& won,
               const std::string& lost, const std::string& mxp, const std::string& rate);
  eng::GameObject* AddRow(std::size_t i);
  void EndOfDayText();
  void SyncDone();
  char timerText_[32] = {};
};
