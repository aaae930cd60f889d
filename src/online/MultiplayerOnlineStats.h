#pragma once
// The lobby's account component on "MultiplayerScripts": the start-up steps of the lobby (game
// mode, first-time intro and gift, registration panel or login) and the login routine CheckData,
// which asks the server for the account once per run of the app, checks the reply and writes the
// server's totals into the texts, the preferences and the online fighter's record.
//
// A login that fails, gets no reply within 10 s, comes back empty or can't be read, or carries a name or number
// outside the account rules, writes nothing and ends with a closeable message that offers the
// lobby's sync button (ReSync); the panel is never left on "Syncing data..." with its button off.
// The reply is never logged: it carries the account's own identifier and address.
#include <string>
#include <vector>

#include "fighters/GameKeys.h"
#include "online/ServerRecords.h"
#include "platform/Component.h"
#include "platform/Routine.h"

class LogPanel;
class UploadDB;
namespace eng {
class Text;
}

class MultiplayerOnlineStats : public eng::Component {
  MMA_COMPONENT(MultiplayerOnlineStats)

  eng::GameObject* firstTimeMP = nullptr;
  UploadDB* udb = nullptr;
  eng::Text* username = nullptr;
  eng::Text* globalRank = nullptr;
  eng::Text* totalXP = nullptr;
  eng::Text* matchesTotal = nullptr;
  eng::Text* matchesWon = nullptr;
  eng::Text* matchesLost = nullptr;
  eng::Text* winPCT = nullptr;
  eng::GameObject* firstTimePanel = nullptr;
  LogPanel* logPanel = nullptr;
  std::string android_id;
  std::vector<online::AccountRank> rank;
  std::vector<online::UserInfo> database_json;
  std::vector<std::string> djson;

  static constexpr const char* kSyncing = "Syncing data...";
  static constexpr const char* kSynced = "Data Synced!";
  static constexpr const char* kNoAccount = "Login Key invalid - Register an account first.";
  static constexpr const char* kNotReached = "The game server could not be reached. Press SYNC to try again.";
  static constexpr const char* kUnlockedFile = mma::keys::FileOf<mma::keys::save::Multiplayer_Unlocked_Stages>;

  void Awake() override;

  void ReSync();
  eng::Routine CheckData(float waitTime);
  eng::Routine CheckStages(float waitTime);

 private:
  void Say(const std::string& message, bool closeable);
  void Apply(const online::AccountRank& r, const online::UserInfo& u, int belts);
};

// What a login reply may carry before anything is written: a name by the shared account rule and
// totals from 0 to their bounds; the belts as a plain whole number. Returns the belts, or -1.
int CheckedBelts(const online::UserInfo& u);
bool LoginFitsRules(const online::UserInfo& u);
// W / (W + L) x 100 in single precision with two decimals and "%"; "-" without fights.
std::string WinRateText(int wins, int losses);
