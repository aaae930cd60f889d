// Ladders from the fight history, the closing of their periods, the reward table, reward checks and
// claims into the progress copy, and the legends event.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "server/ServerProcess.h"

namespace {

using servertest::Rows;
using servertest::ServerProcess;

// Three devices with an account each. Ana and Bo fight and win rewards, while Cy has no fights and
// stands for a player without a row on a ladder.
const std::string kAna = "0a1b2c3d4e5f6071", kBo = "1122334455667788", kCy = "99aa99aa99aa99aa";
// A progress copy with names listed after their section markers, then Gold 100 and Silver 7. The
// claim test works out its expected copy from these amounts.
const std::string kCopy = "_V2/_SKINS/_CLOTHES/Gloves Red/_SHORTS/_HAIRS/_TATTOOS/_END/Gold/100/Silver/7/";

// Gives each test a fresh server with three registered accounts. The helpers follow the life of a
// reward: publish a table, post fights and move them into the past, close the periods as of a
// chosen time, then read what was won. Since the closing time is passed in, results do not depend
// on the day the tests run.
class ServerLadders : public ::testing::Test {
 protected:
  // A failed ASSERT in here keeps gtest from running the test body, so the tests can rely on the
  // accounts being there.
  void SetUp() override {
    ASSERT_TRUE(s.ok());
    for (const auto& [device, name] : {std::pair{kAna, "Ana"}, std::pair{kBo, "Bo"}, std::pair{kCy, "Cy"}})
      ASSERT_EQ(s.Post("mp_sign", {{"boxing_device_id", device},
                                   {"username", name},
                                   {"email", std::string(name) + "@example.com"},
                                   {"registration", "registration"}}),
                "registered");
    ana = Id("Ana");
    bo = Id("Bo");
  }
  // The id stays text, ready to be put into SQL; the form builders take a number, hence the
  // std::stoi at their calls.
  std::string Id(const std::string& name) { return s.One("SELECT id FROM accounts WHERE username = '" + name + "'"); }
  // A counted result, then moved to the given UTC time.
  void FightAt(const std::string& device, const std::string& account, bool won, int mxp, const std::string& at) {
    // The fight goes through the real endpoint, so the server does its usual counting before the
    // time is changed. A failed ASSERT leaves just this helper, and the calling test goes on.
    ASSERT_EQ(s.Post("mp_fight", online::FightForm(std::stoi(account), won ? 1 : 0, mxp, device)), "ok");
    // With an empty time the fight keeps the server's own time and so falls into the current day,
    // week and month.
    if (!at.empty())
      // Every moved time lies before now, so the newest row is the one just posted.
      s.Query("UPDATE fights SET fought_at = '" + at + "' WHERE fought_at = (SELECT MAX(fought_at) FROM fights)");
  }
  void Table(const std::string& family, const std::string& json) {
    const std::string path = (s.dataDir().parent_path() / "table.json").string();
    std::ofstream(path) << json;
    std::string out;
    ASSERT_EQ(s.Admin({"set-reward-table", family, path}, &out), 0) << out;
  }
  // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
  std::string Close(const std::string& at) {
    std::string out;
    EXPECT_EQ(s.Admin({"close-periods", "--at", at}, &out), 0) << out;
    return out;
  }
  // The full ORDER BY gives a fixed order for comparing whole results: by family first, then the
  // ladders as d, m, w, then by period and place.
  Rows Won() {
    return s.Query(
        "SELECT a.username, w.family, w.ladder, w.period_start, w.place, w.reward_name, w.amount_name FROM rewards_won w "
        "JOIN accounts a ON a.id = w.account_id ORDER BY w.family, w.ladder, w.period_start, w.place, w.reward_name");
  }
  std::vector<std::int32_t> RewardIdsOf(const std::string& account) {
    std::vector<std::int32_t> ids;
    for (const auto& r : s.Query("SELECT id FROM rewards_won WHERE account_id = " + account + " ORDER BY id"))
      ids.push_back(std::stoi(r[0]));
    return ids;
  }

  // Ana posts three results in a row in the first test and all of them must count, so the interval
  // between results is set to 0.
  ServerProcess s{{"--result-interval", "0"}};
  std::string ana, bo;
};

TEST_F(ServerLadders, RepliesForARowNoRowAndAnEmptyLadder) {
  // The reply is several JSON lists written one after the other, not one document, so it is
  // compared as text here and split before parsing below.
  const std::string empty = R"([{"rank":0}]["No matches","There are no matches in this ladder"][])";
  for (const char* l : {"d", "w", "m"}) EXPECT_EQ(s.Post("mp_get", online::LadderForm("Ana", l)), empty) << l;
  EXPECT_EQ(s.Post("mp_get_all_time", online::AllTimeLadderForm("Ana")), empty);
  EXPECT_EQ(s.Post("cwl_get_daily_leaderboard", online::ClashAccountForm(std::stoi(ana), kAna)), empty);

  // Ana ends with two wins and one loss: 2 of 3 is a rate of 66.67, and her points are 40 + 20 =
  // 60 because the 99 of the lost fight does not count. Bo's single win of 100 puts him ahead of
  // her.
  FightAt(kAna, ana, true, 40, "");
  FightAt(kAna, ana, true, 20, "");
  FightAt(kAna, ana, false, 99, "");
  FightAt(kBo, bo, true, 100, "");
  for (const char* l : {"d", "w", "m"}) {
    const std::string reply = s.Post("mp_get", online::LadderForm("ana", l));  // the name in any case
    const auto pieces = online::SplitClosingBracket(reply);
    // The reply holds the rank, the player's own row and the board. This splitter gives a fourth
    // piece after them, where SplitBracketPair gives three for the legends' ladders.
    ASSERT_EQ(pieces.size(), 4u) << reply;
    EXPECT_EQ(pieces[0], R"([{"rank":2}])");
    EXPECT_EQ(pieces[1],
              R"([{"username":"Ana","belts_won":0,"total_fights_won":2,"total_fights_lost":1,"win_rate":66.67,"total_mxp":60}])");
    const auto board = nlohmann::json::parse(pieces[2]);
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0]["username"], "Bo");
    EXPECT_EQ(board[1]["username"], "Ana");
  }
  // The case in between: the ladder has rows but none for Cy. The first 27 characters are the rank
  // list with 12, the "No matches" list with 14 and the bracket that opens the board; the second
  // sentence belongs to an empty ladder alone.
  const std::string noRow = s.Post("mp_get", online::LadderForm("Cy", "d"));
  EXPECT_EQ(noRow.substr(0, 27), R"([{"rank":0}]["No matches"][)");
  EXPECT_EQ(noRow.find("There are no matches"), std::string::npos);

  const auto allTime = online::SplitClosingBracket(s.Post("mp_get_all_time", online::AllTimeLadderForm("Bo")));
  ASSERT_EQ(allTime.size(), 4u);
  EXPECT_EQ(allTime[0], R"([{"rank":1}])");
  // Bo asks, but the second row of the board is Ana's with her two wins.
  EXPECT_EQ(nlohmann::json::parse(allTime[2])[1]["total_wins"], 2);

  // Rows name players and numbers, nothing that identifies a device or an account.
  for (const std::string& reply : {s.Post("mp_get", online::LadderForm("Ana", "d")),
                                   s.Post("mp_get_all_time", online::AllTimeLadderForm("Ana"))}) {
    for (const std::string& secret : {kAna, kBo, ana, bo, std::string("example.com"), std::string("device")})
      EXPECT_EQ(reply.find(secret), std::string::npos) << secret;
  }
}

TEST_F(ServerLadders, ClosingRanksEachPeriodOnceWithTheWeekEndingSunday) {
  // A position may be given as text or as a number. There is no second place for d or w, so a
  // runner-up gets something on the monthly ladder only.
  Table("online", R"([{"ladder":"d","position":"1","reward_name":"GOLD","amount_name":"100"},
                      {"ladder":"w","position":1,"reward_name":"GOLD","amount_name":"300"},
                      {"ladder":"m","position":"1","reward_name":"EQ","amount_name":"Gloves Gold"},
                      {"ladder":"m","position":"2","reward_name":"SILVER","amount_name":"50"}])");
  FightAt(kAna, ana, true, 40, "2026-12-26 23:59:59");  // Saturday: last second of its week
  FightAt(kBo, bo, true, 100, "2026-12-27 00:00:00");   // Sunday: the next week
  // The number fits one period for each ladder: d, w and m online and two for the legends, which
  // have no monthly one. Bo's fight is a second old and its day is still open, so he has won
  // nothing yet.
  EXPECT_NE(Close("2026-12-27 00:00:01").find("closed 5 "), std::string::npos);
  EXPECT_EQ(Won(), (Rows{{"Ana", "mp", "d", "2026-12-26 00:00:00", "1", "GOLD", "100"},
                         {"Ana", "mp", "w", "2026-12-20 00:00:00", "1", "GOLD", "300"}}));
  // Closing again at the same time finds nothing left to close, so running the command twice does
  // not hand out rewards twice.
  EXPECT_NE(Close("2026-12-27 00:00:01").find("closed 0 "), std::string::npos);
  EXPECT_EQ(Won().size(), 2u);

  // Across the turn of the month the days in between close too; the month ranks Bo before Ana.
  Close("2027-01-01 00:00:05");
  // In December Bo's 100 points beat Ana's 40. The weekly ladder gains no row, since the week that
  // began on Sunday the 27th is still running on Friday, January 1st.
  EXPECT_EQ(Won(), (Rows{{"Ana", "mp", "d", "2026-12-26 00:00:00", "1", "GOLD", "100"},
                         {"Bo", "mp", "d", "2026-12-27 00:00:00", "1", "GOLD", "100"},
                         {"Bo", "mp", "m", "2026-12-01 00:00:00", "1", "EQ", "Gloves Gold"},
                         {"Ana", "mp", "m", "2026-12-01 00:00:00", "2", "SILVER", "50"},
                         {"Ana", "mp", "w", "2026-12-20 00:00:00", "1", "GOLD", "300"}}));
  // The six days from December 26 to 31. Days without a fight are recorded as closed too, although
  // they bring no reward.
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM period_closes WHERE family = 'mp' AND ladder = 'd'"), "6");
}

TEST_F(ServerLadders, RewardTableRefusesBadEntriesAndKeepsTheOldOne) {
  // A valid table goes in first, so that the check at the end can tell a refused table from one
  // that wiped the old entries.
  Table("online", R"([{"ladder":"d","position":"1","reward_name":"GOLD","amount_name":"100"}])");
  const std::string path = (s.dataDir().parent_path() / "bad.json").string();
  // Each text is wrong in one way: an unknown ladder, place 0, an unknown reward, an amount of 0,
  // an amount of 100001, a path as the item name, and an object where a list is expected.
  for (const char* bad : {R"([{"ladder":"x","position":"1","reward_name":"GOLD","amount_name":"1"}])",
                          R"([{"ladder":"d","position":"0","reward_name":"GOLD","amount_name":"1"}])",
                          R"([{"ladder":"d","position":"1","reward_name":"RUBY","amount_name":"1"}])",
                          R"([{"ladder":"d","position":"1","reward_name":"GOLD","amount_name":"0"}])",
                          R"([{"ladder":"d","position":"1","reward_name":"GOLD","amount_name":"100001"}])",
                          R"([{"ladder":"d","position":"1","reward_name":"EQ","amount_name":"../Gloves"}])",
                          R"({"ladder":"d"})"}) {
    std::ofstream(path) << bad;
    EXPECT_EQ(s.Admin({"set-reward-table", "online", path}), 2) << bad;
  }
  // Online tables may have this ladder, so it is the family that gets the entry refused.
  std::ofstream(path) << R"([{"ladder":"m","position":"1","reward_name":"GOLD","amount_name":"1"}])";
  EXPECT_EQ(s.Admin({"set-reward-table", "legends", path}), 2) << "the legends have no monthly ladder";
  EXPECT_EQ(s.Post("mp_get_ladder_rewards", {}),
            R"([{"ladder":"d","position":"1","reward_name":"GOLD","amount_name":"100"}])");
  // With an empty form this gives the legends' table, still empty after the refusal above. With a
  // device in the form the same endpoint checks for rewards, as the claim test does.
  EXPECT_EQ(s.Post("cwl_get_rewards", {}), "[]");
}

TEST_F(ServerLadders, AClaimCreditsOnlyTheDevicesOwnRewardsOnce) {
  // First place has two entries, so one daily win brings Ana two rewards. Bo's second place brings
  // him the silver.
  Table("online", R"([{"ladder":"d","position":"1","reward_name":"GOLD","amount_name":"500"},
                      {"ladder":"d","position":"1","reward_name":"EQ","amount_name":"Gloves Gold"},
                      {"ladder":"d","position":"2","reward_name":"SILVER","amount_name":"200"}])");
  FightAt(kAna, ana, true, 50, "2026-12-26 10:00:00");
  FightAt(kBo, bo, true, 10, "2026-12-26 11:00:00");
  Close("2026-12-27 00:00:01");
  // Rewards are credited into the newest progress copy, so Ana needs one before she can claim.
  ASSERT_EQ(s.Post("upload", {{"DeviceID", kAna}, {"GameProgress", kCopy}, {"Fighters", ""}, {"Others", ""}}),
            "uploaded");

  const auto check = nlohmann::json::parse(s.Post("mp_get_rewards", online::RewardsForm(kAna, "all")));
  ASSERT_EQ(check.size(), 2u);
  for (const auto& r : check) EXPECT_EQ(r["ladder"], "d");
  // Ana's rewards are all from the daily ladder, so asking for w finds none. The two checks after
  // this cover a player without rewards and the other family.
  EXPECT_EQ(s.Post("mp_get_rewards", online::RewardsForm(kAna, "w")), online::marker::kNoRewards);
  EXPECT_EQ(s.Post("mp_get_rewards", online::RewardsForm(kCy, "all")), online::marker::kNoRewards);
  EXPECT_EQ(s.Post("cwl_get_rewards", online::RewardsForm(kAna, "all")), online::marker::kNoRewards);

  // Bo's id, an unknown one and a repeat ride along; only Ana's two count.
  std::vector<std::int32_t> ids = RewardIdsOf(ana);
  ids.push_back(RewardIdsOf(bo).front());
  ids.push_back(ids.front());
  ids.push_back(12345);
  EXPECT_EQ(s.Post("mp_claim_reward", online::ClaimForm(kAna, ids)), "claimed");
  // Gold goes from 100 to 100 + 500 = 600 and the new gloves join the end of the clothes. Silver
  // stays at 7, because the 200 is Bo's although his id was in the claim.
  const std::string credited = "_V2/_SKINS/_CLOTHES/Gloves Red/Gloves Gold/_SHORTS/_HAIRS/_TATTOOS/_END/Gold/600/Silver/7/";
  // The claim adds a second copy and leaves the uploaded one as it was. Both rewards are in that
  // one new copy.
  EXPECT_EQ(s.Query("SELECT seq, game_progress FROM progress_copies ORDER BY seq"),
            (Rows{{"1", kCopy}, {"2", credited}}));
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM rewards_won WHERE claimed_at IS NOT NULL"), "2");
  EXPECT_EQ(s.Post("mp_get_rewards", online::RewardsForm(kAna, "all")), online::marker::kNoRewards);

  // The same ids once more: the rewards are marked as claimed, so no gold is added and no third
  // copy is written.
  EXPECT_EQ(s.Post("mp_claim_reward", online::ClaimForm(kAna, ids)), "nothing to claim");
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM progress_copies"), "2");
  // Bo has no copy yet: his reward waits, unclaimed.
  EXPECT_EQ(s.Post("mp_claim_reward", online::ClaimForm(kBo, RewardIdsOf(bo))), "no progress copy");
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM rewards_won WHERE claimed_at IS NULL AND account_id = " + bo), "1");
  // One id that is not a number refuses the whole form; the valid 12 beside it is not tried.
  EXPECT_EQ(s.Post("mp_claim_reward", {{"boxing_device_id", kAna}, {"reward_ids", "12,x,"}}), "<status 400>");
}

TEST_F(ServerLadders, LegendsEventBooksPointsPerCategory) {
  std::string out;
  // Each command differs from the good one further down in a single argument, so that argument is
  // what gets it refused. The third has month 13, and the last a path where a fighter's name
  // belongs.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"add-legends-event", "2026-12-20", "51", "Daiki_Kimura", "Igor_Belov", "Nobody"},
        {"add-legends-event", "2026-12-20", "51", "Daiki_Kimura", "Igor_Belov", "Alvaro_Cisneros"},
        {"add-legends-event", "2026-13-20", "51", "Daiki_Kimura", "Igor_Belov", "Trent_Mercer"},
        {"add-legends-event", "2026-12-20", "51", "Daiki_Kimura", "Igor_Belov", "../Fighters/Trent_Mercer"}})
    EXPECT_EQ(s.Admin(bad, &out), 2) << out;
  // Two empty lists, the player's points and the events. It also shows that the refused commands
  // left no event behind.
  EXPECT_EQ(s.Post("cwl_main_menu", online::ClashAccountForm(std::stoi(ana), kAna)), "[][]");
  EXPECT_EQ(s.Post("cwl_fight", online::ClashFightForm(std::stoi(ana), true, "GOLD", kAna)), "refused")
      << "no event yet";

  ASSERT_EQ(s.Admin({"add-legends-event", "2026-12-20", "51", "Daiki_Kimura", "Igor_Belov", "Trent_Mercer"}, &out), 0)
      << out;
  const auto menu = online::SplitBracketPair(s.Post("cwl_main_menu", online::ClashAccountForm(std::stoi(ana), kAna)));
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0], "[]");
  const auto events = nlohmann::json::parse(menu[1]);
  // One command makes three events, one for each fighter in the order given; the last one is GOLD.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["fighter"], "Daiki_Kimura");
  EXPECT_EQ(events[2]["category"], "GOLD");
  EXPECT_EQ(events[2]["cwl_event_date"], "2026-12-20");

  struct Case {
    std::string device, account;
    bool won;
    const char* category;
    // A loss is accepted like a win. The fourth case sends Ana's account from Bo's device and the
    // fifth a category the event does not have; both are refused.
    const char* reply;
  } cases[] = {{kAna, ana, true, "GOLD", "ok"},     {kAna, ana, false, "SILVER", "ok"}, {kAna, ana, true, "BRONZE", "ok"},
               {kBo, ana, true, "GOLD", "refused"}, {kAna, ana, true, "LW", "refused"}};
  for (const Case& c : cases)
    EXPECT_EQ(s.Post("cwl_fight", online::ClashFightForm(std::stoi(c.account), c.won, c.category, c.device)), c.reply)
        << c.category;
  // A win brings 30 in GOLD and 10 in BRONZE, and a loss brings 0. Three rows for five requests
  // show that the refused ones wrote nothing.
  EXPECT_EQ(s.Query("SELECT category, won, points FROM cwl_fights ORDER BY category"),
            (Rows{{"BRONZE", "1", "10"}, {"GOLD", "1", "30"}, {"SILVER", "0", "0"}}));

  const auto own = online::SplitBracketPair(s.Post("cwl_main_menu", online::ClashAccountForm(std::stoi(ana), kAna)));
  // The sum over the categories: 30 + 10 + 0.
  EXPECT_EQ(nlohmann::json::parse(own[0])[0]["cwl_total_points"], 40);
  for (const char* ladder : {"cwl_get_daily_leaderboard", "cwl_get_weekly_leaderboard", "cwl_get_all_time_leaderboard"}) {
    const auto pieces = online::SplitBracketPair(s.Post(ladder, online::ClashAccountForm(std::stoi(ana), kAna)));
    ASSERT_EQ(pieces.size(), 3u) << ladder;
    EXPECT_EQ(pieces[0], R"([{"rank":1}])");
    EXPECT_EQ(nlohmann::json::parse(pieces[1])[0]["cwl_total_points"], 40);
    EXPECT_EQ(pieces[2].find(ana), std::string::npos) << "no account ids in the rows";
  }
  // Another device asking for Ana's ladder sees an empty one.
  EXPECT_EQ(s.Post("cwl_get_daily_leaderboard", online::ClashAccountForm(std::stoi(ana), kBo)),
            R"([{"rank":0}]["No matches","There are no matches in this ladder"][])");
}

}  // namespace
