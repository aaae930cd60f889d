/*
 * Settles the lobby's account state at start: without a stored user name the registration panel
 * opens, with the connected mark set only the name is shown, and otherwise the login routine runs.
 * That routine posts the device id, polls the request and passes the reply through the marker,
 * readability and rule checks before Apply spreads it over texts, preferences and save file.
 * ReSync runs the same routine again under the same name after stopping the former one.
 */
#include "online/MultiplayerOnlineStats.h"

#include <charconv>
#include <cstdio>

#include "fighters/GameKeys.h"
#include "modes/GameMode.h"
#include "online/GameServer.h"
#include "online/LadderRewardChecks.h"
#include "online/LogPanel.h"
#include "online/MultiplayerStats.h"
#include "online/ServerReplies.h"
#include "online/UploadDB.h"
#include "online/wire/AccountRules.h"
#include "platform/GameObject.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/World.h"

using eng::Prefs;
using eng::SaveFiles;
namespace pref = mma::keys::pref;

namespace {

constexpr int kMaxFights = 10'000'000;
constexpr int kMaxExperience = 1'000'000'000;
constexpr int kMaxBelts = 1'000'000;
constexpr int kGiftPoints = 100;
constexpr float kLoginLimitSeconds = 10.0f;
constexpr const char* kFighterFile = mma::keys::FileOf<mma::keys::save::My_Multiplayer_Fighter>;

std::string Tag(const char* tag) { return mma::keys::Path(mma::keys::save::My_Multiplayer_Fighter, tag); }

}  // namespace

// from_chars stops at the first character that is not a digit, so the end test turns down "12a",
// and a number too large for int is reported in ec. The sign test also catches "-0", which would
// otherwise parse as 0. "12" gives 12; "", "+5" and "1000001" give -1.
int CheckedBelts(const online::UserInfo& u) {
  const std::string& s = u.belts_won;
  int belts = -1;
  const char* end = s.data() + s.size();
  const auto [p, ec] = std::from_chars(s.data(), end, belts);
  if (s.empty() || s[0] == '-' || s[0] == '+' || ec != std::errc() || p != end || belts > kMaxBelts) return -1;
  return belts;
}

// The bounds on wins and losses also keep their later int sum at 20,000,000 at most, well inside
// the range.
bool LoginFitsRules(const online::UserInfo& u) {
  return u.id > 0 && online::wire::IsValidUsername(u.username) && u.total_wins >= 0 && u.total_wins <= kMaxFights &&
         u.total_lost >= 0 && u.total_lost <= kMaxFights && u.total_mxp >= 0 && u.total_mxp <= kMaxExperience &&
         CheckedBelts(u) >= 0;
}

// The sum is taken in 64 bits, so two large counts cannot overflow it. 3 wins and 1 loss give
// "75.00%", 1 win and 2 losses "33.33%".
std::string WinRateText(int wins, int losses) {
  const long long fights = static_cast<long long>(wins) + losses;
  if (fights <= 0) return "-";
  const float rate = static_cast<float>(wins) / static_cast<float>(fights) * 100.0f;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f%%", static_cast<double>(rate));
  return buf;
}

void MultiplayerOnlineStats::Awake() {
  if (game_mode::Exists()) game_mode::Write(game_mode::kMultiplayer);
  if (!Prefs::HasKey(pref::MP_FIRSTTIME)) {
    if (firstTimeMP) firstTimeMP->SetActive(true);
    Prefs::SetInt(pref::MP_FIRSTTIME, 1);
  }
  if (!Prefs::HasKey(pref::MP_MAPGIFT)) {
    // The mark is set together with the points, so later visits find the key and add nothing.
    Prefs::Batch([] {
      Prefs::AddInt(pref::MultiplayerAbillityPoints, kGiftPoints);
      Prefs::SetInt(pref::MP_MAPGIFT, 1);
    });
  }
  // Filled before the early return below, so that a ReSync after a registration already has the id
  // to post.
  android_id = online::GameServer::Device();
  if (!Prefs::HasKey(pref::MP_USERNAME)) {
    if (firstTimePanel) firstTimePanel->SetActive(true);
    online::LogInfo("Multiplayer: no account on this device, registration panel shown");
    return;
  }
  const std::string name = Prefs::GetString(pref::MP_USERNAME);
  // The mark stands from a login that went through, so coming back to the lobby sends no request.
  // The second mark limits the greeting to one until it is cleared.
  if (Prefs::GetInt(pref::MP_Connected) == 1) {
    if (Prefs::GetInt(pref::MP_WelcomeBack) != 1) {
      Say("Welcome back, " + name + "!", true);
      Prefs::SetInt(pref::MP_WelcomeBack, 1);
    }
    eng::Show(username, name);
    return;
  }
  Say(kSyncing, false);
  StartRoutine("CheckData", CheckData(1.0f));
}

void MultiplayerOnlineStats::ReSync() {
  // Without an account there is nothing to sync: the way on is the registration panel.
  if (!Prefs::HasKey(pref::MP_USERNAME)) {
    if (firstTimePanel) firstTimePanel->SetActive(true);
    return;
  }
  Say(kSyncing, false);
  // Stopping the running login first keeps two of them from writing their results over each other.
  StopRoutine("CheckData");
  StartRoutine("CheckData", CheckData(1.0f));
}

void MultiplayerOnlineStats::Say(const std::string& message, bool closeable) {
  if (logPanel) logPanel->Show(message, closeable);
  online::LogInfo("Multiplayer: " + message);
}

eng::Routine MultiplayerOnlineStats::CheckData(float waitTime) {
  Say(kSyncing, false);
  co_await eng::Wait::Seconds(waitTime);
  const online::ServerRequest req = online::GameServer::Post(online::endpoint::kSign, online::LoginForm(android_id));
  // Looked at every frame, but not for ever: a reply later than this ends the login as a failure.
  for (float waited = 0; !req.done() && waited < kLoginLimitSeconds; waited += eng::Time::deltaTime()) {
    co_await eng::Wait::NextFrame();
  }
  // req.done() is still false here when the time limit, and not a reply, ended the loop.
  const online::ServerReply reply = online::GameServer::Take(req, req.done());
  const online::Parsed<online::Login> login = online::ReadLogin(reply);
  // Tested first, so that a device without an account gets its own message and not the one for an
  // unreachable server.
  if (login.state == online::ReplyState::Marker && login.marker == online::marker::kNoAccount) {
    Say(kNoAccount, true);
    co_return;
  }
  if (!login.read()) {
    online::LogWarning("Multiplayer: the login " + std::string(!reply.arrived ? "got no reply in time" : reply.failed ? "failed" : "reply was empty or unreadable"));
    Say(kNotReached, true);
    co_return;
  }
  const online::UserInfo& u = login.value.user;
  // A reply that reads well can still carry values out of range; leaving here keeps the lists,
  // texts, preferences and save file untouched.
  if (!LoginFitsRules(u)) {
    online::LogWarning("Multiplayer: the login reply breaks the account rules; nothing stored");
    Say(kNotReached, true);
    co_return;
  }
  rank = {login.value.rank};
  database_json = {u};
  Apply(login.value.rank, u, CheckedBelts(u));
  online::LogInfo("Multiplayer: logged in as " + u.username + ": " + std::to_string(u.total_wins) + " wins, " +
                  std::to_string(u.total_lost) + " losses, " + std::to_string(u.total_mxp) + " XP, " +
                  std::to_string(CheckedBelts(u)) + " belts, rank " + login.value.rank.rank);
  Say(kSynced, false);
  Prefs::SetString(pref::CurrentGameVersion, eng::Settings::Get("AppVersion", "1.0"));
  // Started as a routine of its own, so its delay does not hold up the rest of the login.
  StartRoutine("CheckStages", CheckStages(0.1f));
  // The ladder rewards check their periods after each login.
  if (auto* rewards = gameObject()->world().FindObjectOfType<LadderRewardChecks>()) rewards->CheckTime();
  // Set only after Apply has stored the totals: from now on Awake skips the login until the mark
  // is cleared.
  Prefs::SetInt(pref::MP_Connected, 1);
  // Leaves the success message up for a second. It was shown without a working close button, so
  // the Hide below has to take it down.
  co_await eng::Wait::Seconds(1.0f);
  if (logPanel) logPanel->Hide();
}

// Expects values that passed LoginFitsRules: the int sum of fights and the belts are used without
// another check.
void MultiplayerOnlineStats::Apply(const online::AccountRank& r, const online::UserInfo& u, int belts) {
  const int fights = u.total_wins + u.total_lost;
  eng::Show(username, u.username);
  eng::Show(matchesTotal, std::to_string(fights));
  eng::Show(matchesWon, std::to_string(u.total_wins));
  eng::Show(matchesLost, std::to_string(u.total_lost));
  eng::Show(globalRank, r.rank);
  eng::Show(winPCT, WinRateText(u.total_wins, u.total_lost));
  eng::Show(totalXP, std::to_string(u.total_mxp));
  // The belts label belongs to MultiplayerStats on the same object and shows the server's own
  // text, while the preference below takes the parsed number: "007" is shown as sent and stored as
  // 7.
  if (auto* stats = GetComponent<MultiplayerStats>()) eng::Show(stats->wonBeltsText, u.belts_won);
  Prefs::Batch([&] {
    Prefs::SetInt(pref::MP_USERID, u.id);
    Prefs::SetInt(pref::Multiplayer_WonBelts, belts);
    Prefs::SetInt(pref::Experience, u.total_mxp);
  });
  // Only an existing fighter file is updated, so a login never starts a record that holds just
  // these four values.
  if (SaveFiles::Exists(kFighterFile)) {
    SaveFiles::Batch([&] {
      SaveFiles::Save(Tag("Multiplayer_Wins"), u.total_wins);
      SaveFiles::Save(Tag("Multiplayer_Loses"), u.total_lost);
      SaveFiles::Save(Tag("Experience"), u.total_mxp);
      SaveFiles::Save(Tag("Multiplayer_TotalFights"), fights);
    });
  }
}

eng::Routine MultiplayerOnlineStats::CheckStages(float waitTime) {
  co_await eng::Wait::Seconds(waitTime);
  if (Prefs::HasKey(pref::MP_RefreshStages)) co_return;
  // Once per installation, at the first login: a file from before it is rebuilt from scratch; one
  // made after it is the player's own and stays.
  if (SaveFiles::Exists(kUnlockedFile)) SaveFiles::Delete(kUnlockedFile);
  // Set after the deletion, so a routine stopped before this point does its work again at the next
  // login.
  Prefs::SetInt(pref::MP_RefreshStages, 1);
}

MMA_REGISTER_COMPONENT(MultiplayerOnlineStats) {
  b.Field("firstTimeMP", &MultiplayerOnlineStats::firstTimeMP)
      .Field("udb", &MultiplayerOnlineStats::udb)
      .Field("username", &MultiplayerOnlineStats::username)
      .Field("globalRank", &MultiplayerOnlineStats::globalRank)
      .Field("totalXP", &MultiplayerOnlineStats::totalXP)
      .Field("matchesTotal", &MultiplayerOnlineStats::matchesTotal)
      .Field("matchesWon", &MultiplayerOnlineStats::matchesWon)
      .Field("matchesLost", &MultiplayerOnlineStats::matchesLost)
      .Field("winPCT", &MultiplayerOnlineStats::winPCT)
      .Field("firstTimePanel", &MultiplayerOnlineStats::firstTimePanel)
      .Field("logPanel", &MultiplayerOnlineStats::logPanel);
  b.Method("ReSync", &MultiplayerOnlineStats::ReSync);
}
