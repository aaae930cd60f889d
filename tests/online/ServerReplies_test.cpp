/*
 * Feeds hand-written reply texts to the online readers and checks what each one makes of them. The
 * replies are built in memory, so no request goes out and no state is shared between the tests.
 * Most readers report one of three outcomes: a value that was read, a marker text the server uses
 * in place of data, or text that cannot be read. A value is looked at once read() holds, since the
 * checks that index into lists would otherwise run on nothing.
 */
#include "online/ServerReplies.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using online::ReplyState;

// Sets up a reply that came in with status 200 and no failure, so the outcome of a test depends on
// the text alone. Both strings are taken by value and moved into the reply.
online::ServerReply Arrived(std::string text, std::string endpointName = "test") {
  online::ServerReply r;
  r.endpoint = std::move(endpointName);
  r.arrived = true;
  r.failed = false;
  r.status = 200;
  r.text = std::move(text);
  return r;
}

TEST(ServerReplies, TheLoginGivesItsRankAndUserFromTwoGluedArrays) {
  // The body is two JSON arrays with nothing between them, which is not one valid JSON document.
  // The reader has to split it first: the first array gives the rank, the second the user.
  const auto login = online::ReadLogin(Arrived(
      R"([{"rank":"4"}][{"id":"5","boxing_device_id":"d","username":"Ana","email":"a@b.c","fighter_name":"Ana K","belts_won":"1","total_wins":12,"total_lost":3,"total_mxp":840.7}])"));
  ASSERT_TRUE(login.read());
  EXPECT_EQ(login.value.rank.rank, "4");
  EXPECT_EQ(login.value.user.id, 5);  // digits as text read as the integer
  EXPECT_EQ(login.value.user.username, "Ana");
  EXPECT_EQ(login.value.user.fighter_name, "Ana K");
  // This count stays text, while the ladder rows further down read a field of the same name as a
  // number.
  EXPECT_EQ(login.value.user.belts_won, "1");
  EXPECT_EQ(login.value.user.total_wins, 12);
  EXPECT_EQ(login.value.user.total_mxp, 840);  // cut toward zero

  EXPECT_EQ(online::ReadLogin(Arrived("device cant be empty")).state, ReplyState::Marker);
  EXPECT_EQ(online::ReadLogin(Arrived("device cant be empty")).marker, online::marker::kNoAccount);
  // Empty text: nothing to do, which is not the no-account marker.
  EXPECT_EQ(online::ReadLogin(Arrived("")).state, ReplyState::Marker);
  EXPECT_EQ(online::ReadLogin(Arrived("")).marker, "");
  // A user record without its rank piece stops the reading.
  EXPECT_EQ(online::ReadLogin(Arrived(R"([][{"id":5}])")).state, ReplyState::Unreadable);
}

TEST(ServerReplies, MissingAndNullFieldsKeepTheirDefaults) {
  // The all-time ladder with nulls: a null reads as the field's default, and a user name holding
  // "null" stays as it is.
  const auto ladder = online::ReadOnlineAllTimeLadder(Arrived(
      R"([{"rank":null}][{"username":"Annulla","belts_won":null,"total_fights_won":4,"win_rate":null}][{"username":"nullnull","belts_won":null,"total_wins":null,"total_lost":2,"total_mxp":9}])"));
  ASSERT_TRUE(ladder.read());
  EXPECT_EQ(ladder.value.rank.at(0).rank, 0);
  EXPECT_EQ(ladder.value.own.at(0).username, "Annulla");
  EXPECT_EQ(ladder.value.own.at(0).belts_won, 0);
  EXPECT_EQ(ladder.value.own.at(0).total_fights_won, 4);
  EXPECT_EQ(ladder.value.own.at(0).win_rate, 0.0f);
  // Replacing the letters null throughout the reply before parsing would get the null fields right
  // but spoil this name.
  EXPECT_EQ(ladder.value.board.at(0).username, "nullnull");
  EXPECT_EQ(ladder.value.board.at(0).total_wins, 0);
  EXPECT_EQ(ladder.value.board.at(0).total_lost, 2);

  // Four records cover null, a missing field, the number 0 and digits as text. The empty object
  // still counts as a record, so the list keeps its length of four and the positions match the
  // input.
  const auto claim = online::ReadAffiliate(Arrived(R"([{"total_reward":null},{},{"total_reward":0},{"total_reward":"250"}])"));
  ASSERT_TRUE(claim.read());
  ASSERT_EQ(claim.value.size(), 4u);
  EXPECT_FALSE(claim.value[0].total_reward);
  EXPECT_FALSE(claim.value[1].total_reward);
  EXPECT_EQ(claim.value[2].total_reward, 0);
  EXPECT_EQ(claim.value[3].total_reward, 250);
}

TEST(ServerReplies, LadderReadsFollowTheMarkerAndTheSplitRuleOfEachLadder) {
  using online::LadderKind;
  const std::string normal =
      R"([{"rank":2}][{"username":"Ana","total_fights_won":3}][{"username":"Bo","cwl_total_points":7},{"username":"Ana"}])";
  const std::string noOwnRow = R"([{"rank":0}]["No matches"][{"username":"Bo"}])";
  const std::string empty = R"([{"rank":0}]["No matches","There are no matches in this ladder"][])";
  // Each row gives the ladder, the text and the expected result. A second piece that starts with
  // "No matches" sets noMatches, and the further sentence in that piece sets emptyLadder too. In
  // the normal text Ana is both the own row and a board row, and the board still counts two.
  const struct {
    LadderKind kind;
    std::string text;
    bool noMatches, emptyLadder;
    std::size_t own, board;
  } cases[] = {
      {LadderKind::Online, normal, false, false, 1, 2},
      {LadderKind::Online, noOwnRow, true, false, 0, 1},
      {LadderKind::Online, empty, true, true, 0, 0},
      {LadderKind::OnlineAllTime, normal, false, false, 1, 2},
      {LadderKind::OnlineAllTime, empty, true, true, 0, 0},
      {LadderKind::Clash, normal, false, false, 1, 2},
      {LadderKind::Clash, empty, true, true, 0, 0},
      {LadderKind::ClashAllTime, normal, false, false, 1, 2},
      {LadderKind::ClashAllTime, noOwnRow, true, false, 0, 1},
      {LadderKind::ClashAllTime, empty, true, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // One reader serves the four kinds, the online ladders included; the kind passed in selects
    // the rules.
    const auto p = online::ReadClashLadder(c.kind, Arrived(c.text));
    ASSERT_TRUE(p.read());
    EXPECT_EQ(p.value.noMatches, c.noMatches);
    EXPECT_EQ(p.value.emptyLadder, c.emptyLadder);
    EXPECT_EQ(p.value.own.size(), c.own);
    EXPECT_EQ(p.value.board.size(), c.board);
    // The empty text has to reach three pieces as well, although its last list holds nothing.
    EXPECT_EQ(p.value.pieces.size() >= 3, true);
  }
  // Under the bracket-pair split an empty own row vanishes and the board moves into its place:
  // only two pieces, which a normal reply cannot be read from.
  EXPECT_EQ(online::ReadClashLadder(LadderKind::Clash, Arrived(R"([{"rank":1}][][{"username":"Bo"}])")).state,
            ReplyState::Unreadable);
  // A normal reply whose own list or rank list is empty stops the fill.
  EXPECT_EQ(online::ReadOnlineLadder(Arrived(R"([{"rank":1}][][{"username":"Bo"}])")).state, ReplyState::Unreadable);
}

TEST(ServerReplies, LadderRowsDropDevicesAddressesAndAccountIds) {
  const auto p = online::ReadClashLadder(
      online::LadderKind::Clash,
      Arrived(R"([{"rank":1}][{"username":"Ana","mpb_user_id":5,"boxing_device_id":"d1","email":"a@b.c"}][{"username":"Bo","mpb_user_id":6,"boxing_device_id":"d2"}])"));
  ASSERT_TRUE(p.read());
  int fields = 0;
  // A copy that can be changed, since p is const; the visitor takes each field by reference.
  online::ClashLeaderboardData row = p.value.board.at(0);
  online::ClashLeaderboardData::Fields(row, [&](std::string_view name, auto&) {
    ++fields;
    EXPECT_NE(name, "mpb_user_id");
    EXPECT_NE(name, "boxing_device_id");
    EXPECT_NE(name, "email");
  });
  // The count proves that the visitor ran: with no fields visited, the name checks above would
  // pass without being made. A field added to the row changes this number.
  EXPECT_EQ(fields, 5);
  EXPECT_EQ(row.username, "Bo");
}

TEST(ServerReplies, MarkersAndItemZero) {
  EXPECT_EQ(online::ReadProgressCopy(Arrived("User does not exists")).state, ReplyState::Marker);
  EXPECT_EQ(online::ReadProgressCopy(Arrived("[]")).state, ReplyState::Unreadable);
  // With two records in the list the first one counts, so the device is "d" and not "e". That
  // record has no Fighters field, which reads as empty text.
  const auto copy = online::ReadProgressCopy(Arrived(R"([{"DeviceID":"d","GameProgress":"Gold/5/"},{"DeviceID":"e"}])"));
  ASSERT_TRUE(copy.read());
  EXPECT_EQ(copy.value.DeviceID, "d");
  EXPECT_EQ(copy.value.Fighters, "");

  EXPECT_EQ(online::ReadVersion(Arrived(R"([{"type":"game_version","value":"1.4.2"}])")).value, "1.4.2");

  // White space around the number and a leading zero are accepted, so " 01 " is one. A second
  // number, trailing letters or a decimal part is refused, even where the value would equal one,
  // as in "1.0".
  for (const char* text : {"1", "1\n", " 01 "}) EXPECT_TRUE(online::ReadDeveloper(Arrived(text))) << text;
  for (const char* text : {"0", "", " ", "1 1", "01x", "true", "2", "1.0"})
    EXPECT_FALSE(online::ReadDeveloper(Arrived(text))) << text;

  EXPECT_TRUE(online::ReadRegistration(Arrived("registered")).value);
  EXPECT_EQ(online::ReadRegistration(Arrived("You have to fill all fields")).marker, online::marker::kFillAllFields);
  EXPECT_EQ(online::ReadRegistration(Arrived("registered!")).state, ReplyState::Unreadable);

  // Only the success marker counts as a stored profile edit.
  EXPECT_TRUE(online::ReadProfileEdit(Arrived("updated")).read());
  for (const char* text : {"", "ok", "Email already exists", "Username already exists", "You have to fill all fields"})
    EXPECT_FALSE(online::ReadProfileEdit(Arrived(text)).read()) << text;

  EXPECT_EQ(online::ReadRewards(Arrived("device id not found or user has 0 rewards to claim")).state, ReplyState::Marker);
  // The reply also carries columns the test does not look at, and the amount is kept as text
  // although it is made of digits.
  const auto rewards = online::ReadClashRewards(
      Arrived(R"([{"boxing_cwl_rewards_won_id":3,"mpb_rewards_won_id":9,"reward_name":"GOLD","amount_name":"500","ladder":"d"}])"));
  ASSERT_TRUE(rewards.read());
  EXPECT_EQ(rewards.value.at(0).boxing_cwl_rewards_won_id, 3);
  EXPECT_EQ(rewards.value.at(0).amount_name, "500");

  // An empty first list is a normal answer here and leaves the user empty, whereas the ladders
  // above treat an empty rank or own list as unreadable.
  const auto menu = online::ReadClashMenu(Arrived(R"([][{"id":3,"category":"LW","event_week":51}])"));
  ASSERT_TRUE(menu.read());
  EXPECT_TRUE(menu.value.user.empty());
  ASSERT_EQ(menu.value.events.size(), 1u);
  EXPECT_EQ(menu.value.events[0].event_week, 51);

  EXPECT_EQ(online::ReadRandomName(Arrived(R"([{"username":"Ana"}])")), "Ana");
  EXPECT_EQ(online::ReadRandomName(Arrived("[]")), std::nullopt);
  // Left as constructed, without the arrived flag or a text. This reader gives an optional name,
  // so a missing reply and an empty list look the same to its caller.
  online::ServerReply notArrived;
  EXPECT_EQ(online::ReadRandomName(notArrived), std::nullopt);
}

}  // namespace
