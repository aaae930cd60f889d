// Requests that race each other: one transaction per write keeps names unique and results single.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "server/ServerProcess.h"

namespace {

using servertest::ServerProcess;

// Runs n requests on n threads and returns the replies by index. The vector has its full size
// before the threads start and each thread writes its own slot, so no lock is needed. Joining
// before the return keeps the captured references valid.
std::vector<std::string> AtOnce(int n, const std::function<std::string(int)>& request) {
  std::vector<std::string> replies(n);
  std::vector<std::thread> threads;
  for (int i = 0; i < n; ++i) threads.emplace_back([&, i] { replies[i] = request(i); });
  for (auto& t : threads) t.join();
  return replies;
}

// Devices and addresses all differ, so the name is the one thing that can collide. Alternating
// "Same" and "SAME" also races the case-insensitive comparison.
TEST(ServerConcurrency, RacingRegistrationsOfOneNameMakeOneAccount) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  const auto replies = AtOnce(8, [&](int i) {
    return s.Post("mp_sign", {{"boxing_device_id", "dev" + std::to_string(i)},
                              {"username", i % 2 ? "Same" : "SAME"},
                              {"email", "e" + std::to_string(i) + "@example.com"},
                              {"registration", "registration"}});
  });
  EXPECT_EQ(std::count(replies.begin(), replies.end(), "registered"), 1);
  EXPECT_EQ(std::count(replies.begin(), replies.end(), "Username, deviceID or email exists"), 7);
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM accounts"), "1");
}

TEST(ServerConcurrency, RacingResultsOfOneAccountCountOnce) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  ASSERT_EQ(s.Post("mp_sign", {{"boxing_device_id", "dev1"},
                               {"username", "Ana"},
                               {"email", "ana@example.com"},
                               {"registration", "registration"}}),
            "registered");
  const std::string id = s.One("SELECT id FROM accounts");
  const auto replies = AtOnce(8, [&](int) {
    return s.Post("mp_fight",
                  {{"mpb_user_id", id}, {"fight_status", "1"}, {"mxp", "100"}, {"boxing_device_id", "dev1"}});
  });
  // One request is counted and the other seven fall inside the interval it starts. The totals show
  // 1 win and 100 experience, not 8 and 800.
  EXPECT_EQ(std::count(replies.begin(), replies.end(), "ok"), 1);
  EXPECT_EQ(std::count(replies.begin(), replies.end(), "too soon"), 7);
  EXPECT_EQ(s.Query("SELECT total_wins, total_mxp FROM accounts"), (servertest::Rows{{"1", "100"}}));
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM fights"), "1");
}

TEST(ServerConcurrency, TwoProcessesOnOneDatabaseKeepNamesUnique) {
  ServerProcess a;
  ASSERT_TRUE(a.ok());
  // Starts after the first process is up, on the same data, so the tables already exist.
  ServerProcess b(a.sameData());
  ASSERT_TRUE(b.ok()) << b.Log();
  const auto replies = AtOnce(8, [&](int i) {
    // Odd requests go to the second process and even ones to the first. A lock inside a single
    // process could not keep the name unique here; the shared database has to.
    return (i % 2 ? a : b)
        .Post("mp_sign", {{"boxing_device_id", "dev" + std::to_string(i)},
                          {"username", "Same"},
                          {"email", "e" + std::to_string(i) + "@example.com"},
                          {"registration", "registration"}});
  });
  EXPECT_EQ(std::count(replies.begin(), replies.end(), "registered"), 1);
  EXPECT_EQ(std::count(replies.begin(), replies.end(), "Username, deviceID or email exists"), 7);
  EXPECT_EQ(a.One("SELECT COUNT(*) FROM accounts"), "1");
  // The second process found the schema in place.
  EXPECT_NE(b.Log().find("0 migration(s) applied"), std::string::npos) << b.Log();
}

}  // namespace
