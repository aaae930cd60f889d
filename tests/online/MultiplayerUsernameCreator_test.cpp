/*
 * Runs the account panel against a scripted server: registering, logging in, and changing the
 * username, e-mail or fighter name. The tests type into the input fields, call a method of the
 * panel, let time pass with Run, and then compare the message, the requests sent and the stored
 * preferences and records. The central rule is that an account or a change is stored only on the
 * server's success marker, and that a failed attempt leaves a message the player can close. Local
 * checks refuse bad input before a request goes out.
 */
#include "online/MultiplayerUsernameCreator.h"

#include <gtest/gtest.h>

#include <string>

#include "online/GameServer.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "support/OnlineScreen.h"

namespace {

using eng::Prefs;
using eng::SaveFiles;

constexpr const char* kSign = "/boxing/mp_sign.php";
constexpr const char* kUpdate = "/boxing/mp_update_user.php";
// Two arrays back to back, rank and then user. The 3 wins and 1 loss are the source of the total
// of 4 and the rate of 75.00% checked after the login.
constexpr const char* kLoginReply =
    "[{\"rank\":\"4\"}][{\"id\":5,\"boxing_device_id\":\"feedc0de12345678\",\"username\":\"Ana\","
    "\"email\":\"ana@example.com\",\"fighter_name\":\"Ana Kovac\",\"belts_won\":\"1\",\"total_wins\":3,"
    "\"total_lost\":1,\"total_mxp\":840}]";

std::string Field(const testsupport::RecordedRequest& r, const std::string& name) {
  for (const auto& [k, v] : r.fields)
    if (k == name) return v;
  // Tells a field that was not sent from one sent empty.
  return "<none>";
}

class AccountPanelTest : public testsupport::OnlineScreen {
 protected:
  void SetUp() override {
    OnlineScreen::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is checked here
    // before the world is used.
    if (HasFatalFailure()) return;
    auto* o = world->CreateObject("AccountPanel");
    auto field = [&](const char* name) { return world->CreateObject(name, o)->AddComponent<eng::InputField>(); };
    auto text = [&](const char* name) { return world->CreateObject(name, o)->AddComponent<eng::Text>(); };
    panelUi = o->AddComponent<MultiplayerUsernameCreator>();
    panelUi->usernameField = field("Username");
    panelUi->emailField = field("Email");
    panelUi->fighterNameField = field("FighterName");
    panelUi->fighterSurnameField = field("FighterSurname");
    panelUi->username = text("UsernameText");
    panelUi->matchesTotal = text("Total");
    panelUi->matchesWon = text("Won");
    panelUi->matchesLost = text("Lost");
    panelUi->winRate = text("WinRate");
    // This text sits outside the panel's own object: it stands for the name shown in the lobby,
    // which a successful change of username must update too.
    panelUi->MOSusername = world->CreateObject("LobbyName")->AddComponent<eng::Text>();
    // The panel writes its messages to the fixture's log panel, the one the tests read.
    panelUi->logPanel = panel;
    // All references are assigned before the component gets its first frames.
    Run(0.05f);
  }
  void Type(eng::InputField* f, const std::string& s) { f->SetText(s); }
  std::size_t Sent(const char* path) const {
    std::size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& r : server.Requests()) n += r.path == path;
    return n;
  }

  MultiplayerUsernameCreator* panelUi = nullptr;
};

TEST(AccountText, WinRateHasTwoDecimalsOrADash) {
  EXPECT_EQ(online::WinRateText(3, 1), "75.00%");
  EXPECT_EQ(online::WinRateText(2, 1), "66.67%");
  // Without fights there is no rate to show, which differs from the 0.00% of a player who has only
  // lost.
  EXPECT_EQ(online::WinRateText(0, 0), "-");
  EXPECT_EQ(online::WinRateText(0, 7), "0.00%");
}

TEST_F(AccountPanelTest, RegistrationCountsTheNameAsTypedAndSendsItWithoutSpaces) {
  struct Case {
    const char* typed;
    const char* message;  // the refusal, or none: sent
    const char* sent;
  };
  // The limits apply to the text before spaces are removed. "a  b" has four characters and passes,
  // though only the two of "ab" are sent, while "ab" typed as such is refused. The longest case
  // has exactly 15 characters and is already too long.
  const Case cases[] = {
      {"", "Username can't be empty.", nullptr},
      {"ab", "Username must contain more than 2 (two) characters.", nullptr},
      {"abcdefghijklmno", "Username must contain less than 15 (fifteen) characters.", nullptr},
      {"abc", nullptr, "abc"},
      {"a b c", nullptr, "abc"},  // five characters typed, three sent
      {"a  b", nullptr, "ab"},
      {"ab", "Username must contain more than 2 (two) characters.", nullptr},  // after an accepted one
  };
  // With this answer no account is ever stored, so the cases can follow one another on the same
  // panel.
  server.Reply(kSign, 200, "Username, deviceID or email exists");
  std::size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(panelUi->usernameField, c.typed);
    Type(panelUi->emailField, "ana@example.com");
    panelUi->CheckInfo(false);
    Run(3.5f);
    if (c.message) {
      EXPECT_EQ(panel->message(), c.message);
      EXPECT_EQ(Sent(kSign), sent);
    } else {
      // The expected count grows only for accepted names. Refused ones compare with the unchanged
      // count, which proves that nothing was sent.
      ASSERT_EQ(Sent(kSign), ++sent);
      EXPECT_EQ(Field(server.Requests().back(), "username"), c.sent);
      EXPECT_EQ(panel->message(), "Username is already taken. Please try with another username.");
    }
    EXPECT_TRUE(panel->closeable());
    EXPECT_FALSE(Prefs::HasKey("!MP_USERNAME"));
  }
}

TEST_F(AccountPanelTest, EveryRegistrationReplyEndsInAMessageAndOnlyTheMarkerStores) {
  struct Case {
    const char* what;
    testsupport::ScriptedReply reply;
    const char* message;
  };
  // The last two replies carry the success marker but come too late or with status 502. They must
  // count as an unreachable server, so the marker alone is not enough.
  const Case cases[] = {
      {"taken", testsupport::Body("Username, deviceID or email exists"),
       "Username is already taken. Please try with another username."},
      {"refused", testsupport::Body("You have to fill all fields"), "You need to fill all fields correctly!"},
      {"unknown", testsupport::Body("maintenance"), "The server's answer could not be read. Please try again later."},
      {"late", testsupport::Late("registered", 4000), online::kUnreachableMessage.data()},
      {"server down", testsupport::Body("registered", 502), online::kUnreachableMessage.data()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.Reply(kSign, c.reply);
    Type(panelUi->usernameField, "Ana");
    panelUi->CheckInfo(false);
    Run(3.5f, c.reply.delayMs ? 5 : 2000);
    EXPECT_EQ(panel->message(), c.message);
    EXPECT_TRUE(panel->closeable());  // the panel is usable again
    EXPECT_FALSE(Prefs::HasKey("!MP_USERNAME"));
    // The e-mail was not typed here, but a registration wrongly taken as successful would still be
    // caught by the name.
    EXPECT_FALSE(Prefs::HasKey("!MP_EMAIL"));
  }
  eng::Http::Shutdown();
}

TEST_F(AccountPanelTest, ARegistrationStoresTheAccountAndReloadsTheLobby) {
  server.Reply(kSign, 200, "registered");
  // The space is there to show that the stored name is the one sent, "Ana", and not the one typed.
  Type(panelUi->usernameField, "An a");
  Type(panelUi->emailField, "ana@example.com");
  panelUi->CheckInfo(false);
  Run(0.1f);
  // A tenth of a second in, the wait message still stands and cannot be closed, so the player
  // cannot dismiss a running registration.
  EXPECT_EQ(panel->message(), "Please wait...");
  EXPECT_FALSE(panel->closeable());
  Run(3.2f);
  EXPECT_EQ(panel->message(), "Sucessfully registered!");
  EXPECT_EQ(Prefs::GetString("!MP_USERNAME"), "Ana");
  EXPECT_EQ(Prefs::GetString("!MP_EMAIL"), "ana@example.com");
  const auto req = server.Requests().back();
  EXPECT_EQ(Field(req, "registration"), "registration");
  EXPECT_EQ(Field(req, "boxing_device_id"), testsupport::kOnlineDevice);
  // The success message stays readable for a moment before the lobby scene is loaded.
  Run(1.6f);
  EXPECT_EQ(world->ActiveSceneName(), "Multiplayer");
}

TEST_F(AccountPanelTest, LoginFillsTheStatisticsAndNeverShowsTheReplyAsItCame) {
  server.Reply(kSign, 200, kLoginReply);
  // The argument selects login instead of registration. No field is filled in, since the login
  // does not depend on typed input.
  panelUi->CheckInfo(true);
  Run(3.2f);
  EXPECT_EQ(panel->message(), "Data Synced!");
  EXPECT_EQ(Prefs::GetInt("!MP_USERID"), 5);
  EXPECT_EQ(Prefs::GetString("!MP_USERNAME"), "Ana");
  EXPECT_EQ(Prefs::GetInt("Experience"), 840);
  EXPECT_EQ(Prefs::GetInt("!MP_Connected"), 1);
  EXPECT_EQ(panelUi->username->text, "Ana");
  EXPECT_EQ(panelUi->matchesTotal->text, "4");
  EXPECT_EQ(panelUi->winRate->text, "75.00%");
  // About a second after the success both the message and the account panel itself are gone.
  Run(1.1f);
  EXPECT_FALSE(panel->shown());
  EXPECT_FALSE(panelUi->gameObject()->activeSelf());

  struct Case {
    const char* reply;
    const char* message;
  };
  // The last reply is readable JSON but not the expected pair of arrays. It must end in the
  // general message, without the e-mail address in it reaching the screen.
  const Case failures[] = {
      {"device cant be empty", "Login Key invalid - Register an account first."},
      {"[{\"rank\":\"4\"}][]", "The server's answer could not be read. Please try again later."},
      {"{\"email\":\"ana@example.com\"}", "The server's answer could not be read. Please try again later."},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(c.reply);
    // The successful login stored an id and switched the panel off, so each failure needs a new
    // start for the missing id below to mean anything.
    Fresh();
    server.Reply(kSign, 200, c.reply);
    panelUi->CheckInfo(true);
    Run(3.2f);
    EXPECT_EQ(panel->message(), c.message);
    EXPECT_TRUE(panel->closeable());
    EXPECT_FALSE(Prefs::HasKey("!MP_USERID"));
  }
}

// Each change, on each kind of reply: stored and reported as done only on the success marker.
TEST_F(AccountPanelTest, AChangeIsStoredOnlyWhenTheServerSaysUpdated) {
  struct Reply {
    const char* what;
    testsupport::ScriptedReply reply;
    bool stored;
  };
  // Only the first entry may store anything. "ok" sounds like a success but is not the marker, and
  // the last two carry the marker but arrive late or with status 500.
  const Reply replies[] = {
      {"updated", testsupport::Body("updated"), true},
      {"taken", testsupport::Body("Username already exists"), false},
      {"email taken", testsupport::Body("Email already exists"), false},
      {"refused", testsupport::Body("You have to fill all fields"), false},
      {"anything else", testsupport::Body("ok"), false},
      {"late", testsupport::Late("updated", 4500), false},
      {"server down", testsupport::Body("updated", 500), false},
  };
  enum Edit { Name, Mail, Fighter };
  // Three edits with seven replies each make 21 passes.
  for (const Edit edit : {Name, Mail, Fighter}) {
    for (const Reply& r : replies) {
      SCOPED_TRACE(std::to_string(edit) + " " + r.what);
      Fresh();
      // All three stores get known old values in each pass, so an edit that touches another one's
      // store is noticed as well.
      SaveFiles::Save("My_Multiplayer_Fighter.txt?tag=ShownName", std::string("Old"));
      Prefs::SetString("!MP_USERNAME", "Ana");
      Prefs::SetString("!MP_EMAIL", "ana@example.com");
      server.Reply(kUpdate, r.reply);
      // Counting from here keeps requests of earlier passes out of the comparison.
      const std::size_t before = Sent(kUpdate);
      std::string done;
      if (edit == Name) {
        Type(panelUi->usernameField, "Ana B");
        panelUi->ChangeUsername();
        done = "Username changed successfully!";
      } else if (edit == Mail) {
        Type(panelUi->emailField, "ana@example.org");
        panelUi->ChangeEmail();
        done = "E-mail changed successfully!";
      } else {
        Type(panelUi->fighterNameField, "Ana");
        Type(panelUi->fighterSurnameField, "Kovac");
        panelUi->ChangeFighterName();
        done = "Fighter name changed successfully!";
      }
      // Checked before any frame runs: the change method itself must put up the wait message.
      EXPECT_EQ(panel->message(), "Please wait...");
      Run(4.3f, r.reply.delayMs ? 5 : 2000);
      ASSERT_EQ(Sent(kUpdate), before + 1);
      // Works in both directions: the success text must appear when the change is stored and must
      // not appear when it is not.
      EXPECT_EQ(panel->message() == done, r.stored) << panel->message();
      EXPECT_TRUE(panel->closeable());
      if (std::string(r.what) == "late" || std::string(r.what) == "server down") {
        EXPECT_EQ(panel->message(), online::kUnreachableMessage);
      }
      // "Ana B" loses its space on the way, so the stored name and the lobby text are both "AnaB".
      EXPECT_EQ(Prefs::GetString("!MP_USERNAME"), edit == Name && r.stored ? "AnaB" : "Ana");
      // Nothing has filled this text before the change, so after a refusal it is still empty.
      EXPECT_EQ(panelUi->MOSusername->text, edit == Name && r.stored ? "AnaB" : "");
      EXPECT_EQ(Prefs::GetString("!MP_EMAIL"), edit == Mail && r.stored ? "ana@example.org" : "ana@example.com");
      // The record's shown name takes the first name alone, while the surname goes to its own
      // preference, checked next.
      EXPECT_EQ(SaveFiles::LoadString("My_Multiplayer_Fighter.txt?tag=ShownName"),
                edit == Fighter && r.stored ? "Ana" : "Old");
      EXPECT_EQ(Prefs::HasKey("!MP_FSURNAME"), edit == Fighter && r.stored);
      // Ends what is still in flight, so that a late reply of this pass cannot arrive during the
      // next one.
      eng::Http::Shutdown();
    }
  }
}

TEST_F(AccountPanelTest, TheInputChecksOfTheChangesSendNothing) {
  Prefs::SetString("!MP_USERNAME", "Ana");
  Prefs::SetString("!MP_EMAIL", "ana@example.com");
  Prefs::SetString("!MP_FNAME", "Ana");
  Prefs::SetString("!MP_FSURNAME", "Kovac");
  enum Edit { Name, Mail, Fighter };
  struct Case {
    const char* what;
    Edit edit;
    const char* typed;    // into the edit's field (the surname for the fighter name)
    const char* message;  // none: nothing shown
  };
  // An empty name or e-mail is ignored without a word, but a missing surname is reported. " A na "
  // is compared after its spaces are removed, so it equals the stored "Ana" and is refused as
  // unchanged.
  const Case cases[] = {
      {"empty name", Name, "", nullptr},
      {"same name with spaces", Name, " A na ",
       "Old and entered username are identical. Choose a different username to change it."},
      {"empty e-mail", Mail, "", nullptr},
      {"no @", Mail, "ana.example.com", "Incorrect format. Please type your e-mail correctly."},
      {"same e-mail", Mail, "ana@example.com",
       "Old and entered e-mail are identical. Choose a different username to change it."},
      {"no surname", Fighter, "", "You have not filled both fields correctly. Check again."},
      {"same fighter name", Fighter, "Kovac",
       "Old and entered fighter names are identical. Choose a different fighter name / surname to change it."},
  };
  // The first name stays the stored one throughout, so the surname alone decides the fighter name
  // cases.
  Type(panelUi->fighterNameField, "Ana");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Hidden before each case, so that shown() below tells about this case and not the one before.
    panel->Hide();
    if (c.edit == Name) {
      Type(panelUi->usernameField, c.typed);
      panelUi->ChangeUsername();
    } else if (c.edit == Mail) {
      Type(panelUi->emailField, c.typed);
      panelUi->ChangeEmail();
    } else {
      Type(panelUi->fighterSurnameField, c.typed);
      panelUi->ChangeFighterName();
    }
    Run(1.2f);
    EXPECT_EQ(panel->shown(), c.message != nullptr);
    if (c.message) {
      EXPECT_EQ(panel->message(), c.message);
    }
  }
  EXPECT_TRUE(server.Requests().empty());
  // Only the surname changed: that goes.
  server.Reply(kUpdate, 200, "updated");
  // A change is refused as identical only if both parts match. Here the first name is still "Ana",
  // yet the new surname is enough to send both, joined by a space.
  Type(panelUi->fighterSurnameField, "Novak");
  panelUi->ChangeFighterName();
  Run(4.3f);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(Field(server.Requests()[0], "fighter_name"), "Ana Novak");
  EXPECT_EQ(Prefs::GetString("!MP_FSURNAME"), "Novak");
}

TEST_F(AccountPanelTest, TheCountryIconComesFromTheRecordThenThePreference) {
  auto* icon = world->CreateObject("Icon")->AddComponent<eng::Image>();
  struct Case {
    const char* record;
    const char* pref;
    const char* shown;
  };
  // The record's DE wins over the preference's FR, FR is used when the record has none, and with
  // neither the image is left without a sprite.
  const Case cases[] = {{"DE", "FR", "Flags/DE"}, {nullptr, "FR", "Flags/FR"}, {nullptr, nullptr, nullptr}};
  for (const Case& c : cases) {
    SaveFiles::DeleteAll();
    Prefs::DeleteAll();
    if (c.record) SaveFiles::Save("My_Multiplayer_Fighter.txt?tag=CountryName", std::string(c.record));
    if (c.pref) Prefs::SetString("!MP_COUNTRY", c.pref);
    // One image serves all cases, and without this reset the last one would still hold the flag of
    // the case before.
    icon->sprite = nullptr;
    // The icon is picked in a component's first frames, so each case needs a new one. Nothing but
    // the icon is assigned, which means starting up must cope with the other references being
    // null.
    auto* other = world->CreateObject("Panel2")->AddComponent<MultiplayerUsernameCreator>();
    other->countryIcon = icon;
    Run(0.05f);
    if (c.shown) {
      ASSERT_NE(icon->sprite, nullptr);
      EXPECT_EQ(icon->sprite->name, c.shown);
    } else {
      EXPECT_EQ(icon->sprite, nullptr);
    }
  }
}

}  // namespace
