// Offer-wall gold: booked by support code with the admin command, paid once by claim_affiliate.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "server/ServerProcess.h"
#include "support/RunRunner.h"
#include "support/TempDir.h"

namespace {

using servertest::ServerProcess;

// kDevice is the device that gold is booked for, and kOther one that must get none of it. Support
// books by the short code while the game claims by the full device id, so the server has to match
// the two.
const std::string kDevice = "0123456789abcdef", kOther = "1122334455667788";
const std::string kCode = "5f76ae26";  // the support code of kDevice, as the game shows it

TEST(OfferGold, EachBookingIsPaidOnceToItsDevice) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  const servertest::Fields claim = {{"boxing_device_id", kDevice}};
  // Nothing to pay is one entry with null, not 0 and not an empty list.
  EXPECT_EQ(s.Post("claim_affiliate", claim), R"([{"total_reward":null}])");

  std::string out;
  EXPECT_EQ(s.Admin({"book-offer-gold", kCode, "250"}, &out), 0) << out;
  EXPECT_EQ(out.find(kDevice), std::string::npos);
  EXPECT_EQ(s.Admin({"book-offer-gold", kCode, "40"}, &out), 0) << out;
  // Asked while two bookings wait for kDevice: another device sees neither and does not use them
  // up, as the next claim shows.
  EXPECT_EQ(s.Post("claim_affiliate", {{"boxing_device_id", kOther}}), R"([{"total_reward":null}])");
  // Both bookings are paid by one claim, in the order they were booked and as separate entries,
  // not as a sum of 290.
  EXPECT_EQ(s.Post("claim_affiliate", claim), R"([{"total_reward":250},{"total_reward":40}])");
  EXPECT_EQ(s.Post("claim_affiliate", claim), R"([{"total_reward":null}])");
  // Paid bookings stay in the table and are marked by paid_at. The size is asserted first because
  // the rows are then read by index.
  const auto rows = s.Query("SELECT amount, CASE WHEN paid_at IS NULL THEN 0 ELSE 1 END FROM offer_gold ORDER BY amount");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][1], "1");
  EXPECT_EQ(rows[1][1], "1");

  EXPECT_EQ(s.Post("claim_affiliate", {}), "<status 400>");
}

TEST(OfferGold, BookingsAreChecked) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  std::string out;
  // Amounts of 0, below 0, above a million and with a stray letter, then the full device id in
  // place of the code, the right code in capitals, and a missing amount.
  for (const auto& args : std::vector<std::vector<std::string>>{{"book-offer-gold", kCode, "0"},
                                                                {"book-offer-gold", kCode, "-5"},
                                                                {"book-offer-gold", kCode, "1000001"},
                                                                {"book-offer-gold", kCode, "12x"},
                                                                {"book-offer-gold", kDevice, "10"},
                                                                {"book-offer-gold", "5F76AE26", "10"},
                                                                {"book-offer-gold", kCode}}) {
    // The last case has no amount, so args[2] is read only when it is there.
    SCOPED_TRACE(args[1] + (args.size() > 2 ? " " + args[2] : ""));
    EXPECT_EQ(s.Admin(args, &out), 2) << out;
  }
  // A refused booking must not leave a row behind.
  EXPECT_TRUE(s.Query("SELECT id FROM offer_gold").empty());
}

// Reads the Gold value from the runner's preference store as text. The result is empty when the
// store cannot be opened or has no Gold row, so a comparison with a number fails instead of
// passing by chance.
std::string LocalGold(const std::filesystem::path& data) {
  sqlite3* db = nullptr;
  std::string gold;
  if (sqlite3_open((data / "prefs.db").c_str(), &db) == SQLITE_OK) {
    sqlite3_exec(
        db, "SELECT value FROM prefs WHERE key = 'Gold'",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0] ? values[0] : "";
          return 0;
        },
        &gold, nullptr);
  }
  // Outside the if because a failed open can still hand back a handle that has to be closed;
  // closing a null one does nothing.
  sqlite3_close(db);
  return gold;
}

// The game's own claim in the main menu: booked gold is credited once and uploaded, the next claim
// shows the no-reward panel, and the server's copy holds what the phone holds.
TEST(OfferGold, TheMenuClaimCreditsOnceAndUploads) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  std::string out;
  ASSERT_EQ(s.Admin({"book-offer-gold", kCode, "300"}, &out), 0) << out;
  testsupport::TempDir data;
  const std::filesystem::path journey = data.path() / "claim.txt";
  // The gold goes from 1000 to 1000 + 300 = 1300 at the first claim and has to stay at 1300 after
  // the second, which finds the booking already paid.
  std::ofstream(journey) << "set pref Gold 1000\n"
                            "press ClaimGoldBtn\n"
                            "show MainMenu/Canvas/OfferRewardPanel\n"
                            "expect text MainMenu/Canvas/OfferRewardPanel/Amount 300\n"
                            "expect pref Gold 1300\n"
                            "press MainMenu/Canvas/OfferRewardPanel/CloseBtn\n"
                            "run 4\n"
                            "press ClaimGoldBtn\n"
                            "show MainMenu/Canvas/OfferNoRewardPanel\n"
                            "expect object MainMenu/Canvas/OfferRewardPanel inactive\n"
                            "expect pref Gold 1300\n"
                            "run 2\n";
  const std::string url = "http://127.0.0.1:" + std::to_string(s.port());
  setenv("MMA_SETTING_GameServerUrl", url.c_str(), 1);
  setenv("MMA_SETTING_DeviceIdOverride", kDevice.c_str(), 1);
  const auto run =
      testsupport::RunRunner("--journey " + journey.string() + " --data-dir " + (data.path() / "d").string());
  unsetenv("MMA_SETTING_GameServerUrl");
  unsetenv("MMA_SETTING_DeviceIdOverride");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM offer_gold WHERE paid_at IS NOT NULL"), "1");
  EXPECT_EQ(LocalGold(data.path() / "d"), "1300");
  // The highest seq is the newest copy, and it must hold the amount after the claim, the same 1300
  // as the local store.
  const std::string copy = s.One("SELECT game_progress FROM progress_copies ORDER BY seq DESC LIMIT 1");
  EXPECT_NE(copy.find("/Gold/1300/"), std::string::npos) << copy.substr(0, 300);
}

}  // namespace
