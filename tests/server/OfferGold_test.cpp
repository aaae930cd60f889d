// Offer-wall gold: booked by support code with the admin command, paid once by claim_affiliate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/ServerProcess.h"

namespace {

using servertest::ServerProcess;

const std::string kDevice = "0123456789abcdef", kOther = "1122334455667788";
const std::string kCode = "5f76ae26";  // the support code of kDevice, as the game shows it

TEST(OfferGold, EachBookingIsPaidOnceToItsDevice) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  const servertest::Fields claim = {{"boxing_device_id", kDevice}};
  EXPECT_EQ(s.Post("claim_affiliate", claim), R"([{"total_reward":null}])");

  std::string out;
  EXPECT_EQ(s.Admin({"book-offer-gold", kCode, "250"}, &out), 0) << out;
  EXPECT_EQ(out.find(kDevice), std::string::npos);
  EXPECT_EQ(s.Admin({"book-offer-gold", kCode, "40"}, &out), 0) << out;
  EXPECT_EQ(s.Post("claim_affiliate", {{"boxing_device_id", kOther}}), R"([{"total_reward":null}])");
  EXPECT_EQ(s.Post("claim_affiliate", claim), R"([{"total_reward":250},{"total_reward":40}])");
  EXPECT_EQ(s.Post("claim_affiliate", claim), R"([{"total_reward":null}])");
  const auto rows = s.Query("SELECT amount, paid_at IS NOT NULL FROM offer_gold ORDER BY amount");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][1], "1");
  EXPECT_EQ(rows[1][1], "1");

  EXPECT_EQ(s.Post("claim_affiliate", {}), "<status 400>");
}

TEST(OfferGold, BookingsAreChecked) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  std::string out;
  for (const auto& args : std::vector<std::vector<std::string>>{{"book-offer-gold", kCode, "0"},
                                                                {"book-offer-gold", kCode, "-5"},
                                                                {"book-offer-gold", kCode, "1000001"},
                                                                {"book-offer-gold", kCode, "12x"},
                                                                {"book-offer-gold", kDevice, "10"},
                                                                {"book-offer-gold", "5F76AE26", "10"},
                                                                {"book-offer-gold", kCode}}) {
    SCOPED_TRACE(args[1] + (args.size() > 2 ? " " + args[2] : ""));
    EXPECT_EQ(s.Admin(args, &out), 2) << out;
  }
  EXPECT_TRUE(s.Query("SELECT id FROM offer_gold").empty());
}

}  // namespace
