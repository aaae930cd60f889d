/*
 * Checks the text handling between the client and the game server: cutting a reply into its
 * arrays, recognising marker texts, listing reward ids, telling loopback hosts apart and hiding
 * private values in log lines. The two splits are tested in three ways: against fixed tables,
 * against simple versions written here, and with brackets inside user names. The simple versions
 * ignore quoting, so they serve as a reference only for replies whose text values hold no
 * brackets. Those replies are read from the protocol document, which ties the tests to its
 * examples.
 */
#include "online/ServerProtocol.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Resources.h"

namespace {

using Pieces = std::vector<std::string>;

// The plain text rules the scanning splits must agree with on replies without brackets in their
// text values.
Pieces PlainClosingSplit(const std::string& text) {
  // Cuts after every "]" and gives the rest a "]" as well, even when nothing is left. "[a][b]"
  // becomes "[a]", "[b]" and "]", and an empty text still yields one piece.
  Pieces out;
  std::size_t start = 0;
  for (std::size_t at = text.find(']'); at != std::string::npos; at = text.find(']', start)) {
    out.push_back(text.substr(start, at - start) + "]");
    start = at + 1;
  }
  out.push_back(text.substr(start) + "]");
  return out;
}

// Cuts at each "][", drops empty pieces, then restores the brackets the cut removed. "[a][][c]"
// splits into "[a", "" and "c]"; the empty one goes and the others become "[a]" and "[c]".
Pieces PlainBracketPairSplit(const std::string& text) {
  Pieces raw;
  std::size_t start = 0;
  for (std::size_t at = text.find("]["); at != std::string::npos; at = text.find("][", start)) {
    raw.push_back(text.substr(start, at - start));
    start = at + 2;
  }
  raw.push_back(text.substr(start));
  Pieces kept;
  for (const auto& p : raw)
    if (!p.empty()) kept.push_back(p);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // The first piece lost only its closing bracket, the last only its opening one, and those
    // between lost both. A reply without any "][" would get one bracket too many here: "[a]" would
    // turn into "[a]]".
    if (i == 0) {
      kept[i] += "]";
    } else if (i + 1 == kept.size()) {
      kept[i] = "[" + kept[i];
    } else {
      kept[i] = "[" + kept[i] + "]";
    }
  }
  return kept;
}

// Every reply example of the protocol document: the lines of its ```reply blocks.
std::vector<std::string> DocumentedReplies() {
  const auto doc = eng::Resources::FullPath("settings").parent_path().parent_path() / "docs" / "game-server-protocol.md";
  // If the document cannot be opened the loop reads nothing and the list stays empty, which the
  // minimum count in the calling test turns into a failure.
  std::ifstream in(doc);
  std::vector<std::string> out;
  bool inBlock = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "```reply") {
      inBlock = true;
    } else if (line == "```") {
      inBlock = false;
    } else if (inBlock && !line.empty()) {
      out.push_back(line);
    }
  }
  return out;
}

// The last piece is whatever follows the final "]" with a "]" added, so code that counts pieces
// must allow for one more than there are arrays.
TEST(ServerProtocol, ClosingBracketSplitKeepsTheTrailingLoneBracket) {
  const struct {
    std::string text;
    Pieces pieces;
  } cases[] = {
      // A login reply of two arrays: both back with their "]", then a lone "]".
      {R"([{"rank":"4"}][{"id":5}])", {R"([{"rank":"4"}])", R"([{"id":5}])", "]"}},
      {"[a][b][c]", {"[a]", "[b]", "[c]", "]"}},
      {"[][]", {"[]", "[]", "]"}},
      {"", {"]"}},
      {"User does not exists", {"User does not exists]"}},
      // Markers between the arrays stay at the start of the next piece.
      {"[1]No matches[2]", {"[1]", "No matches[2]", "]"}},
      // A "]" inside a text value, escaped quotes included, cuts nothing.
      {R"([{"username":"Bo]x"}][{"username":"a\"]b"}])",
       {R"([{"username":"Bo]x"}])", R"([{"username":"a\"]b"}])", "]"}},
  };
  for (const auto& c : cases) EXPECT_EQ(online::SplitClosingBracket(c.text), c.pieces) << c.text;
}

// An empty array vanishes only between two others. At either end it keeps one of its own brackets
// after the cut, so "[][b]" still gives "[]" first.
TEST(ServerProtocol, BracketPairSplitDropsEmptyPieces) {
  const struct {
    std::string text;
    Pieces pieces;
  } cases[] = {
      {"[a][b][c]", {"[a]", "[b]", "[c]"}},
      // An empty array in the middle disappears: the third array is read in the second place.
      {"[a][][c]", {"[a]", "[c]"}},
      {"[][b]", {"[]", "[b]"}},
      {"[a][]", {"[a]", "[]"}},
      {"", {}},
      {"[a]", {"[a]"}},
      {R"([{"username":"x]["}][{"n":1}])", {R"([{"username":"x]["}])", R"([{"n":1}])"}},
  };
  for (const auto& c : cases) EXPECT_EQ(online::SplitBracketPair(c.text), c.pieces) << c.text;
}

TEST(ServerProtocol, SplitsAgreeWithThePlainRulesOnEveryDocumentedReply) {
  const std::vector<std::string> replies = DocumentedReplies();
  ASSERT_GE(replies.size(), 15u);
  for (const std::string& reply : replies) {
    EXPECT_EQ(online::SplitClosingBracket(reply), PlainClosingSplit(reply)) << reply;
    // The plain pair rule holds only where a "][" exists, because it adds a "]" to a single piece
    // that already has one.
    if (reply.find("][") != std::string::npos)
      EXPECT_EQ(online::SplitBracketPair(reply), PlainBracketPairSplit(reply)) << reply;
  }
}

// One name even contains "][", the exact text the second split cuts at. Both splits must give as
// many pieces as for the ordinary names, or every later array would be read from the wrong place.
TEST(ServerProtocol, ABracketInAUserNameDoesNotMoveThePieces) {
  const std::string clean = R"([{"rank":2}][{"username":"Ana"}][{"username":"Bo"},{"username":"Cy"}])";
  const std::string odd = R"([{"rank":2}][{"username":"A]n[a"}][{"username":"B][o"},{"username":"Cy"}])";
  for (const auto split : {&online::SplitClosingBracket, &online::SplitBracketPair}) {
    const Pieces a = split(clean);
    const Pieces b = split(odd);
    ASSERT_EQ(a.size(), b.size());
    // Guards the indexing below. The closing split returns four pieces and the pair split three,
    // so only the first three are compared.
    ASSERT_GE(a.size(), 3u);
    EXPECT_EQ(b[0], R"([{"rank":2}])");
    EXPECT_EQ(b[1], R"([{"username":"A]n[a"}])");
    EXPECT_EQ(b[2], R"([{"username":"B][o"},{"username":"Cy"}])");
  }
}

// The comma follows each id, the last one included, so 12 and 13 give "12,13," and an empty list
// gives no text.
TEST(ServerProtocol, RewardIdsEachCarryTheirComma) {
  const std::int32_t ids[] = {12, 13};
  EXPECT_EQ(online::RewardIds(ids), "12,13,");
  EXPECT_EQ(online::RewardIds({}), "");
}

// IsMarker needs the whole text to be equal, so one trailing space is enough to fail. HasMarker
// finds the marker anywhere in a longer reply.
TEST(ServerProtocol, MarkersCompareByEqualityOrContainment) {
  EXPECT_TRUE(online::IsMarker("registered", online::marker::kRegistered));
  EXPECT_FALSE(online::IsMarker("registered ", online::marker::kRegistered));
  EXPECT_FALSE(online::IsMarker("not registered", online::marker::kRegistered));
  EXPECT_TRUE(online::HasMarker(R"([{"rank":0}]["No matches"][])", online::marker::kNoMatches));
  // Letter case counts: the empty-ladder text does not hold "No matches".
  EXPECT_FALSE(online::HasMarker("There are no matches in this ladder", online::marker::kNoMatches));
}

// The whole 127 range counts, but the name must match from end to end: a loopback address followed
// by a domain, an extra leading digit or a missing fourth part is refused.
TEST(ServerProtocol, OnlyLoopbackHostsCountAsLoopback) {
  for (const char* host : {"127.0.0.1", "127.1.2.3", "localhost", "::1"}) EXPECT_TRUE(online::IsLoopbackHost(host)) << host;
  for (const char* host : {"", "127.0.0.1.example.com", "128.0.0.1", "localhost.example.com", "10.0.0.1",
                           "1127.0.0.1", "127.0.0", "::2", "example.com"})
    EXPECT_FALSE(online::IsLoopbackHost(host)) << host;
}

// Values are hidden by their key, by their form as an e-mail address or long hexadecimal id, or
// because the caller lists them as known. "x1" is not in the known list, so its row proves the
// rule by key. The last row shows that an ordinary status line passes unchanged.
TEST(ServerProtocol, RedactionHidesDevicesAddressesAndProgress) {
  const std::vector<std::string> known = {"devA"};
  const struct {
    std::string line, redacted;
  } cases[] = {
      {"mp_sign: posting boxing_device_id=devA&login=login", "mp_sign: posting boxing_device_id=[hidden]&login=login"},
      {"posting DeviceID=x1&GameProgress=Gold%2F5%2F&Fighters=F&Others=O",
       "posting DeviceID=[hidden]&GameProgress=[hidden]&Fighters=[hidden]&Others=[hidden]"},
      {R"([{"email": "ana@example.com","username":"Ana"}])", R"([{"email": "[hidden]","username":"Ana"}])"},
      {"write to zoe.k+1@mail.example.org now", "write to [hidden] now"},
      {"id 0123456789abcdef0 seen", "id [hidden] seen"},
      {"known devA twice devA", "known [hidden] twice [hidden]"},
      {"mp_fight: 200, 2 bytes", "mp_fight: 200, 2 bytes"},
  };
  for (const auto& c : cases) EXPECT_EQ(online::RedactForLog(c.line, known), c.redacted) << c.line;
}

}  // namespace
