// Fight results: ownership, the experience cap, the interval between results, the streak and belts.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "server/ServerProcess.h"

namespace {

using servertest::ServerProcess;

const std::string kAna = "0a1b2c3d4e5f6071", kBo = "1122334455667788";

// Gives each test its own server with two registered accounts. Ana's is the one whose totals are
// followed; Bo's supplies a valid device that does not own her account.
class ServerFights : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.ok());
    for (const auto& [device, name] : {std::pair{kAna, "Ana"}, std::pair{kBo, "Bo"}})
      ASSERT_EQ(s.Post("mp_sign", {{"boxing_device_id", device},
                                   {"username", name},
                                   {"email", std::string(name) + "@example.com"},
                                   {"registration", "registration"}}),
                "registered");
    ana = s.One("SELECT id FROM accounts WHERE username = 'Ana'");
  }
  // An empty account means Ana's id, so a test varies the device or the account separately.
  std::string Fight(const std::string& device, const std::string& status, const std::string& mxp,
                    const std::string& account = "") {
    return s.Post("mp_fight", {{"mpb_user_id", account.empty() ? ana : account},
                               {"fight_status", status},
                               {"mxp", mxp},
                               {"boxing_device_id", device}});
  }
  std::string Belt(const std::string& device) {
    return s.Post("mp_belt_fight", online::BeltFightForm(std::stoi(ana), device));
  }
  // The next result comes a whole interval after the last one.
  void Later() {
    // Moves the stored times back by 60000 ms instead of sleeping. Both the result and the belt
    // times are shifted.
    s.Query("UPDATE accounts SET last_result_ms = last_result_ms - 60000, last_belt_ms = last_belt_ms - 60000");
  }
  servertest::Rows Totals() {
    return s.Query(
        "SELECT total_wins, total_lost, total_mxp, win_streak, belts_won FROM accounts WHERE username = 'Ana'");
  }

  // Explicit limits keep these tests independent of the server's defaults; the cap of 500 is what
  // the expected totals below are computed from.
  ServerProcess s{{"--result-interval", "30", "--max-mxp", "500"}};
  std::string ana;
};

// Totals carry over from case to case. The win with 99999 adds the cap, 350 + 500 = 850, and the
// negative one adds 0 but still counts as a win. The loss adds no experience and resets the streak
// from 3 to 0.
TEST_F(ServerFights, OnlyTheOwningDeviceCountsAndExperienceIsCapped) {
  struct Case {
    const char* what;
    std::string device, status, mxp, reply;
    servertest::Rows totals;  // wins, losses, mxp, streak, belts afterwards
  } cases[] = {
      {"win from the owner", kAna, "1", "350", "ok", {{"1", "0", "350", "1", "0"}}},
      {"win from another device", kBo, "1", "350", "refused", {{"1", "0", "350", "1", "0"}}},
      {"no device field", "", "1", "350", "refused", {{"1", "0", "350", "1", "0"}}},
      {"experience over the highest reward", kAna, "1", "99999", "ok", {{"2", "0", "850", "2", "0"}}},
      {"negative experience", kAna, "1", "-40", "ok", {{"3", "0", "850", "3", "0"}}},
      {"a loss carries no experience", kAna, "0", "200", "ok", {{"3", "1", "850", "0", "0"}}},
      {"status neither won nor lost", kAna, "2", "0", "<status 400>", {{"3", "1", "850", "0", "0"}}},
      {"experience not a number", kAna, "1", "1e9", "<status 400>", {{"3", "1", "850", "0", "0"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fight(c.device, c.status, c.mxp), c.reply) << c.what;
    // Compared after refused posts as well, to show that they changed nothing.
    EXPECT_EQ(Totals(), c.totals) << c.what;
    // Lets the interval pass, so that no case is answered "too soon" in place of the reply it is
    // meant to get.
    Later();
  }
  EXPECT_EQ(Fight(kAna, "1", "10", "12345"), "refused");  // no such account
  // Four accepted posts leave four rows, with experience stored after capping. Refused and
  // malformed posts leave none. The explicit order makes the comparison independent of how rows
  // are stored.
  EXPECT_EQ(s.Query("SELECT won, mxp FROM fights ORDER BY won DESC, mxp DESC"),
            (servertest::Rows{{"1", "500"}, {"1", "350"}, {"1", "0"}, {"0", "0"}}));
  // Checks the shape of a "YYYY-MM-DD HH:MM:SS" time: 19 characters, a dash at index 4 and a space
  // at index 10.
  for (const auto& row : s.Query("SELECT fought_at FROM fights"))
    EXPECT_TRUE(row[0].size() == 19 && row[0][4] == '-' && row[0][10] == ' ') << row[0];
  EXPECT_EQ(s.One("SELECT total_wins FROM accounts WHERE username = 'Bo'"), "0");
}

TEST_F(ServerFights, OneResultPerInterval) {
  EXPECT_EQ(Fight(kAna, "1", "100"), "ok");
  EXPECT_EQ(Fight(kAna, "1", "100"), "too soon");
  // The interval covers losses too, so a loss cannot follow a win at once.
  EXPECT_EQ(Fight(kAna, "0", "0"), "too soon");
  EXPECT_EQ(Totals(), (servertest::Rows{{"1", "0", "100", "1", "0"}}));
  Later();
  EXPECT_EQ(Fight(kAna, "1", "100"), "ok");
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM fights"), "2");
}

TEST_F(ServerFights, BeltCountsOnlyAtTheServersStreakInEitherOrderOfThePosts) {
  EXPECT_EQ(Belt(kAna), "no belt fight");
  // Ten wins in a row are what opens a belt fight; with no wins the belt post above was turned
  // down.
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(Fight(kAna, "1", "50"), "ok");
    Later();
  }
  EXPECT_EQ(Totals(), (servertest::Rows{{"10", "0", "500", "10", "0"}}));
  EXPECT_EQ(Belt(kBo), "refused");
  // The belt fight's result first, then its belt post.
  EXPECT_EQ(Fight(kAna, "1", "50"), "ok");
  // The result brings the streak to 11 and the belt post closes it to 0. It needs no waiting after
  // the result, so the two posts do not share one interval.
  EXPECT_EQ(Belt(kAna), "ok");
  EXPECT_EQ(Totals(), (servertest::Rows{{"11", "0", "550", "0", "1"}}));
  EXPECT_EQ(Belt(kAna), "no belt fight");
  Later();

  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(Fight(kAna, "1", "50"), "ok");
    Later();
  }
  // The belt post overtakes the result of the same fight: the streak stays closed.
  EXPECT_EQ(Belt(kAna), "ok");
  // Here the belt closes the streak at 10 and the winning result arrives afterwards. It counts as
  // win 22 with its 50 experience, but the streak stays 0 instead of starting again at 1.
  EXPECT_EQ(Fight(kAna, "1", "50"), "ok");
  EXPECT_EQ(Totals(), (servertest::Rows{{"22", "0", "1100", "0", "2"}}));
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM belts"), "2");
  Later();

  // A lost belt fight ends the streak without a belt.
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(Fight(kAna, "1", "50"), "ok");
    Later();
  }
  // The loss resets the streak, so the belt post after it finds nothing to claim. Experience stays
  // at 32 wins * 50 = 1600.
  EXPECT_EQ(Fight(kAna, "0", "0"), "ok");
  EXPECT_EQ(Belt(kAna), "no belt fight");
  EXPECT_EQ(Totals(), (servertest::Rows{{"32", "1", "1600", "0", "2"}}));
}

// The highest experience reward of the lobby's events, as the lobby and the results board read them.
int HighestEventReward() {
  std::ifstream in(std::string(MMA_SOURCE_DIR) + "/assets/Online/OnlineEvents.json");
  // Parsing without exceptions turns a missing or malformed file into a discarded value, which the
  // walk ignores. The result is then -1 and the caller's check for a positive reward fails.
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  int highest = -1;
  // A std::function, because the lambda has to call itself by name.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      for (const auto& [k, v] : j.items()) {
        if (k == "XP_Reward_Int" && v.is_array())
          for (const auto& x : v) highest = std::max(highest, x.get<int>());
        // Values are walked whatever their key, so rewards nested at any depth are found.
        walk(v);
      }
    } else if (j.is_array()) {
      for (const auto& v : j) walk(v);
    }
  };
  walk(doc);
  return highest;
}

TEST(ServerFightsDefaults, ExperienceCapMatchesTheHighestEventReward) {
  const int highest = HighestEventReward();
  ASSERT_GT(highest, 0);
  // Started without options, so the server's default cap applies.
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  ASSERT_EQ(s.Post("mp_sign", {{"boxing_device_id", kAna},
                               {"username", "Ana"},
                               {"email", "ana@example.com"},
                               {"registration", "registration"}}),
            "registered");
  const std::string id = s.One("SELECT id FROM accounts");
  EXPECT_EQ(
      s.Post(
          "mp_fight",
          {{"mpb_user_id", id}, {"fight_status", "1"}, {"mxp", std::to_string(highest)}, {"boxing_device_id", kAna}}),
      "ok");
  s.Query("UPDATE accounts SET last_result_ms = last_result_ms - 60000");
  EXPECT_EQ(s.Post("mp_fight", {{"mpb_user_id", id},
                                {"fight_status", "1"},
                                {"mxp", std::to_string(highest + 1)},
                                {"boxing_device_id", kAna}}),
            "ok");
  // The second post asks for one more than the highest reward. A sum of exactly twice that reward
  // pins the cap: a larger cap would give one more, a smaller one less.
  EXPECT_EQ(s.One("SELECT total_mxp FROM accounts"), std::to_string(2 * highest));
}

}  // namespace
