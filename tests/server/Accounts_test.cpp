// Registration, login and profile edits against the running server, checked in its replies and rows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/ServerProcess.h"

namespace {

using servertest::ServerProcess;

// Device identifiers as a client sends them. kCy is never registered through mp_sign, so it stands
// for an unknown device until the admin test adds it.
const std::string kAna = "0a1b2c3d4e5f6071", kBo = "1122334455667788", kCy = "99aabbccddeeff00";

std::string Register(const ServerProcess& s, const std::string& device, const std::string& name,
                     const std::string& email) {
  return s.Post("mp_sign", online::RegistrationForm(device, name, email));
}

std::string Login(const ServerProcess& s, const std::string& device) {
  return s.Post("mp_sign", online::LoginForm(device));
}

// The cases run in order against one server. The first creates Ana, and the later collisions are
// measured against that account. The last case reuses Bo's device and address, so it also proves
// that the refused attempts before it reserved nothing.
TEST(ServerAccounts, RegistrationTakesEachNameAddressAndDeviceOnceInAnyCase) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  struct Case {
    std::string device, name, email, reply;
  } cases[] = {
      {kAna, "Ana", "ana@example.com", "registered"},
      {kBo, "aNA", "bo@example.com", "Username, deviceID or email exists"},        // name in other case
      {kAna, "Other", "other@example.com", "Username, deviceID or email exists"},  // device has one
      {kBo, "Bo", "ANA@Example.com", "Username, deviceID or email exists"},        // address in other case
      {kBo, "B o", "bo@example.com", "You have to fill all fields"},               // outside the safe set
      {kBo, "Bo/x", "bo@example.com", "You have to fill all fields"},
      {kBo, "Bo]", "bo@example.com", "You have to fill all fields"},
      {kBo, std::string(21, 'b'), "bo@example.com", "You have to fill all fields"},
      {kBo, "Bo", "not-an-address", "You have to fill all fields"},
      {kBo, "Bo", "", "You have to fill all fields"},
      {kBo, "", "bo@example.com", "You have to fill all fields"},
      {"", "Bo", "bo@example.com", "You have to fill all fields"},
      {kBo, "Bo_1.x-y", "bo@example.com", "registered"},
  };
  for (const Case& c : cases) EXPECT_EQ(Register(s, c.device, c.name, c.email), c.reply) << c.name << " " << c.email;
  // Two accounts remain: those of the first and last cases.
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM accounts"), "2");
}

TEST(ServerAccounts, DeviceIsStoredAndLoggedOnlyAsHashAndIdsAreRandom) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  ASSERT_EQ(Register(s, kAna, "Ana", "ana@example.com"), "registered");
  ASSERT_EQ(Register(s, kBo, "Bo", "bo@example.com"), "registered");
  // SHA-256 of kAna, computed outside the server.
  EXPECT_EQ(s.One("SELECT device_hash FROM accounts WHERE username = 'Ana'"),
            "879cc99ac2f36672d35c73595ecc1e2d61324a910021db1e74ddd2d506b54fb4");
  // Looks through every column, not just device_hash, so a raw identifier copied into another
  // field would be caught as well.
  for (const auto& row : s.Query("SELECT * FROM accounts"))
    for (const auto& col : row) EXPECT_EQ(col.find(kAna), std::string::npos) << col;
  EXPECT_EQ(s.Log().find(kAna), std::string::npos);
  const auto ids = s.Query("SELECT id FROM accounts ORDER BY id");
  // The query sorts by id, so b is the larger. Consecutive ids would differ by exactly 1, which
  // the next check rejects.
  const long long a = std::stoll(ids[0][0]), b = std::stoll(ids[1][0]);
  EXPECT_GT(b - a, 1) << "ids look sequential";
  // The upper bound is the largest signed 32-bit value, so an id fits in an int.
  EXPECT_LE(b, 2147483647LL);
}

TEST(ServerAccounts, LoginGivesRankAndOwnRecordOrTheNoAccountMarker) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  // An unregistered device and an empty one get the same marker, so the reply alone does not tell
  // them apart.
  EXPECT_EQ(Login(s, kAna), "device cant be empty");
  EXPECT_EQ(Login(s, ""), "device cant be empty");
  ASSERT_EQ(Register(s, kAna, "Ana", "ana@example.com"), "registered");
  ASSERT_EQ(Register(s, kBo, "Bo", "bo@example.com"), "registered");
  // Sets Bo's totals directly in the table, so the two accounts have different experience and a
  // definite order: Bo ranks 1 and Ana 2.
  s.Query("UPDATE accounts SET total_mxp = 900, total_wins = 3, total_lost = 1, belts_won = 2 WHERE username = 'Bo'");

  const std::string reply = Login(s, kAna);
  // Two glued arrays, nothing between them.
  const std::size_t cut = reply.find("][");
  ASSERT_NE(cut, std::string::npos) << reply;
  // Cutting one past the found position leaves the closing bracket with the first array and the
  // opening one with the second. For "[a][b]" the match is at 2, giving "[a]" and "[b]".
  const auto rank = nlohmann::json::parse(reply.substr(0, cut + 1));
  const auto info = nlohmann::json::parse(reply.substr(cut + 1));
  EXPECT_EQ(rank[0]["rank"], "2");
  EXPECT_EQ(info[0]["username"], "Ana");
  // The table holds a hash of the device, yet the reply carries the identifier itself, just as the
  // client sent it.
  EXPECT_EQ(info[0]["boxing_device_id"], kAna);
  EXPECT_EQ(info[0]["email"], "ana@example.com");
  // The JSON types matter here: rank and belts_won are strings, while total_wins, total_mxp and id
  // are numbers. A comparison with the other type would fail.
  EXPECT_EQ(info[0]["belts_won"], "0");
  EXPECT_EQ(info[0]["total_wins"], 0);
  EXPECT_EQ(info[0]["id"].get<long long>(), std::stoll(s.One("SELECT id FROM accounts WHERE username = 'Ana'")));

  const auto bo = nlohmann::json::parse(Login(s, kBo).substr(Login(s, kBo).find("][") + 1));
  EXPECT_EQ(bo[0]["belts_won"], "2");
  EXPECT_EQ(bo[0]["total_mxp"], 900);
  EXPECT_EQ(nlohmann::json::parse(Login(s, kBo).substr(0, Login(s, kBo).find("][") + 1))[0]["rank"], "1");
}

// Edits run in order on the same two accounts, and each request names its sender by device. A new
// letter case of one's own name passes, but another account's name is taken in any case. A request
// with two fields at once is refused, as is one with none. An unknown device gets the same reply
// as a bad field.
TEST(ServerAccounts, ProfileEditsChangeOnlyTheSendersAccount) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  ASSERT_EQ(Register(s, kAna, "Ana", "ana@example.com"), "registered");
  ASSERT_EQ(Register(s, kBo, "Bo", "bo@example.com"), "registered");
  struct Case {
    servertest::Fields fields;
    std::string reply;
  } cases[] = {
      {{{"boxing_device_id", kAna}, {"username", "BO"}}, "Username already exists"},
      {{{"boxing_device_id", kAna}, {"username", "aNa"}}, "updated"},  // own name, new letter case
      {{{"boxing_device_id", kAna}, {"username", "Ana Two"}}, "You have to fill all fields"},
      {{{"boxing_device_id", kAna}, {"email", "BO@example.com"}}, "Email already exists"},
      {{{"boxing_device_id", kAna}, {"email", "no-at-sign"}}, "You have to fill all fields"},
      {{{"boxing_device_id", kAna}, {"email", "ana2@example.com"}}, "updated"},
      {{{"boxing_device_id", kAna}, {"fighter_name", "Ana/Kovac"}}, "You have to fill all fields"},
      {{{"boxing_device_id", kAna}, {"fighter_name", "Ana [K]"}}, "You have to fill all fields"},
      {{{"boxing_device_id", kAna}, {"fighter_name", "Ana\tKovac"}}, "You have to fill all fields"},
      {{{"boxing_device_id", kAna}, {"fighter_name", std::string(41, 'k')}}, "You have to fill all fields"},
      {{{"boxing_device_id", kAna}, {"fighter_name", "Zoë Kovač"}}, "updated"},
      {{{"boxing_device_id", kAna}, {"username", "X1"}, {"email", "x@example.com"}}, "You have to fill all fields"},
      {{{"boxing_device_id", kAna}}, "You have to fill all fields"},
      {{{"boxing_device_id", kCy}, {"username", "Cy"}}, "You have to fill all fields"},  // no account
  };
  for (const Case& c : cases)
    EXPECT_EQ(s.Post("mp_update_user", c.fields), c.reply) << servertest::FormEncode(c.fields);
  // The lookup uses username_key, which is still "ana" although the displayed name became "aNa".
  // The row holds the three accepted edits and nothing from the refused ones.
  EXPECT_EQ(s.Query("SELECT username, email, fighter_name FROM accounts WHERE username_key = 'ana'"),
            (servertest::Rows{{"aNa", "ana2@example.com", "Zoë Kovač"}}));
  // Bo's row is as registered, with the fighter name still empty.
  EXPECT_EQ(s.Query("SELECT username, email, fighter_name FROM accounts WHERE username_key = 'bo'"),
            (servertest::Rows{{"Bo", "bo@example.com", ""}}));
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM accounts"), "2");
}

TEST(ServerAccounts, AdminAddsAnAccountThatLogsIn) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  std::string out;
  // Exit status 0 means the account was added, 1 that it clashes with an existing one (here the
  // device), and 2 that a field is invalid. The last call has both a used device and a bad name
  // and still gives 2.
  EXPECT_EQ(s.Admin({"add-account", kCy, "Cy", "cy@example.com"}, &out), 0) << out;
  EXPECT_NE(Login(s, kCy).find("\"username\":\"Cy\""), std::string::npos);
  EXPECT_EQ(s.Admin({"add-account", kCy, "Cy2", "cy2@example.com"}, &out), 1) << out;
  EXPECT_EQ(s.Admin({"add-account", kCy, "bad name", "cy3@example.com"}, &out), 2) << out;
}

}  // namespace
