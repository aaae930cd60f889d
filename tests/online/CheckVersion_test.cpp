/*
 * Checks how the app's version decides on entry to the online mode. Versions are compared part by
 * part, then a scripted server reply is fed to the button's gate and to the separate notice. The
 * gate asks the server when it starts and keeps the answer; a later press either hands over to the
 * scene switcher or shows a message that fits the reason. A missing or unreadable answer refuses
 * entry but is not reported as an outdated app.
 */
#include "online/CheckVersion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "modes/LoadLevel.h"
#include "online/AppVersion.h"
#include "online/GameServer.h"
#include "online/VersionControl.h"
#include "support/OnlineScreen.h"

namespace {

constexpr const char* kMisc = "/boxing/mp_misc.php";

// The reply is a JSON list with one row. The version goes in unescaped, so it must not contain
// quotes.
std::string Published(const std::string& v) { return "[{\"type\":\"game_version\",\"value\":\"" + v + "\"}]"; }

TEST(AppVersion, ComparesPartByPartAsNumbers) {
  struct Case {
    const char* a;
    const char* b;
    std::optional<int> order;
  };
  // No value means that one side cannot be parsed. Missing parts count as zero, so "1.0" equals
  // "1.0.0", while an empty part, a blank or a letter is refused. The overlong part of zeros is
  // refused for its length although its value is 0.
  const Case cases[] = {
      {"1.0.5", "1.0.5", 0},         {"1.0.4", "1.0.5", -1},        {"1.0.6", "1.0.5", 1},
      {"1.2.10", "1.3.0", -1},  // the digits glued together would say 1210 > 130
      {"1.2.10", "1.2.9", 1},        {"1.0", "1.0.0", 0},           {"2", "1.99.99", 1},
      {"1.0.0.1", "1.0.0", 1},       {"1.x", "1.0", std::nullopt},  {"", "1.0", std::nullopt},
      {"1..0", "1.0", std::nullopt}, {"1.0.", "1.0", std::nullopt}, {"1.0", "1.0000000000", std::nullopt},
      {" 1.0", "1.0", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(online::CompareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
  // Tests below use the parsed app version without checking it, so it has to be readable.
  EXPECT_TRUE(online::ParseVersion(online::AppVersion()).has_value());
}

class VersionGateTest : public testsupport::OnlineScreen {
 protected:
  // Puts the switcher and the gate on one button, as the gate hands an accepted press to the
  // switcher. Script the server reply before running frames, because the check starts without a
  // press.
  CheckVersion* Gate(bool connected = true) {
    auto* button = world->CreateObject("OnlineBtn");
    switcher = button->AddComponent<LoadLevel>();
    switcher->Connected_Bool = connected;
    switcher->PleaseConnectToGoogleplayBorder = world->CreateObject("ConnectPanel");
    switcher->PleaseConnectToGoogleplayBorder->SetActive(false);
    auto* gate = button->AddComponent<CheckVersion>();
    gate->LL = switcher;
    gate->logPanel = panel;
    return gate;
  }
  LoadLevel* switcher = nullptr;
};

// Versions around the app's own: only one that is not newer than the app lets it in.
TEST_F(VersionGateTest, EntryFollowsThePartByPartComparison) {
  const auto app = *online::ParseVersion(online::AppVersion());
  // The cases below index three parts, so stop here if the app's version has another length.
  ASSERT_EQ(app.size(), 3u);
  const auto v = [](int a, int b, int c) {
    return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c);
  };
  struct Case {
    std::string published;
    bool enters;
  };
  const Case cases[] = {
      {std::string(online::AppVersion()), true},
      {v(app[0], app[1], app[2] + 1), false},
      {v(app[0], app[1] + 1, 0), false},
      {v(app[0], app[1], app[2] + 10), false},
      {std::string(online::AppVersion()) + ".1", false},
      {v(app[0] - 1, app[1] + 10, app[2] + 10), true},  // more digits, still older
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.published);
    Fresh();
    server.Reply(kMisc, 200, Published(c.published));
    CheckVersion* gate = Gate();
    Run(2.0f);
    EXPECT_TRUE(gate->checkEnded());
    EXPECT_EQ(gate->latestVersion, c.enters);
    EXPECT_EQ(panel->shown(), !c.enters);  // an older app is told at once, closeably
    if (!c.enters) {
      EXPECT_EQ(panel->message(), online::kUpdateOutMessage);
    }
    // Hides the first message, so what is checked after the press comes from the press.
    panel->Hide();
    gate->CheckBuildVersion("Multiplayer");
    // Long enough for the scene change. Refused cases wait just as long, so still being in the
    // main menu means that no change was under way.
    Run(1.6f);
    EXPECT_EQ(world->ActiveSceneName(), c.enters ? "Multiplayer" : "MainMenu");
    if (!c.enters) {
      EXPECT_EQ(panel->message(), online::kUpdateToPlayMessage);
      EXPECT_TRUE(panel->closeable());
    }
  }
}

TEST_F(VersionGateTest, NoAnswerInTimeRefusesWithTheConnectionMessage) {
  struct Case {
    const char* what;
    testsupport::ScriptedReply reply;
  };
  // The late reply carries a very old version that would let the app in, so its refusal comes from
  // the time alone: 2500 ms against a run of two seconds.
  const Case cases[] = {
      {"late", testsupport::Late(Published("0.0.1"), 2500)},
      {"garbled", testsupport::Body(Published("1.x"))},
      {"empty list", testsupport::Body("[]")},
      {"not json", testsupport::Body("<html>busy</html>")},
      {"server error", testsupport::Body("busy", 503)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    server.Reply(kMisc, c.reply);
    CheckVersion* gate = Gate();
    Run(2.0f, c.reply.delayMs ? 0 : 2000);
    ASSERT_TRUE(gate->checkEnded());
    // A failed check stays silent until the player presses the button.
    EXPECT_FALSE(panel->shown());
    gate->CheckBuildVersion("Multiplayer");
    Run(1.6f);
    EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
    EXPECT_EQ(panel->message(), online::kUnreachableMessage);
    EXPECT_TRUE(panel->closeable());
  }
}

TEST_F(VersionGateTest, APressBeforeTheAnswerIsRefusedWithoutTellingAnUpToDateAppToUpdate) {
  server.Reply(kMisc, 200, Published(std::string(online::AppVersion())));
  CheckVersion* gate = Gate();
  // Too short for the check to have ended, so the press meets an undecided gate.
  Run(0.1f);
  gate->CheckBuildVersion("Multiplayer");
  EXPECT_EQ(panel->message(), online::kVersionPendingMessage);
  EXPECT_TRUE(panel->closeable());
  // The answer arrives in this time, yet the scene stays the same: a refused press is not
  // remembered and carried out later.
  Run(2.0f);
  EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
  // Once answered the same press goes in.
  gate->CheckBuildVersion("Multiplayer");
  Run(1.6f);
  EXPECT_EQ(world->ActiveSceneName(), "Multiplayer");
}

// Passing the version check does not replace the switcher's own condition. Without a connection
// the press opens the connect panel, and the version message panel stays closed.
TEST_F(VersionGateTest, AnUpToDateAppStillMeetsTheOnlineGate) {
  server.Reply(kMisc, 200, Published(std::string(online::AppVersion())));
  CheckVersion* gate = Gate(false);
  Run(2.0f);
  gate->CheckBuildVersion("Multiplayer");
  Run(1.6f);
  EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
  EXPECT_TRUE(switcher->PleaseConnectToGoogleplayBorder->activeSelf());
  EXPECT_FALSE(panel->shown());
}

TEST_F(VersionGateTest, TheNoticeStopsOnlyAnOlderApp) {
  const auto app = *online::ParseVersion(online::AppVersion());
  const std::string newer = std::to_string(app[0]) + "." + std::to_string(app[1]) + "." + std::to_string(app[2] + 1);
  // The unreadable version must count as no news: the notice blocks the screen only when the
  // published version is known to be newer.
  for (const std::string& published : {newer, std::string(online::AppVersion()), std::string("garbage")}) {
    SCOPED_TRACE(published);
    Fresh();
    server.Reply(kMisc, 200, Published(published));
    auto* notice = world->CreateObject("Notice")->AddComponent<VersionControl>();
    notice->logPanel = panel;
    Run(1.0f);
    EXPECT_EQ(panel->shown(), published == newer);
    if (published == newer) {
      EXPECT_EQ(panel->message(), online::kUpdateOutMessage);
      // Unlike the gate's messages this one cannot be closed, which is what stops an older app
      // here.
      EXPECT_FALSE(panel->closeable());
      ASSERT_EQ(notice->db_misc.size(), 1u);
      EXPECT_EQ(notice->db_misc[0].value, newer);
    }
  }
}

}  // namespace
