/*
 * Exercises NetProbe against real sockets on the loopback interface. Constructing a probe with an
 * address, or calling Start on one, begins the attempt; the tests then poll finished() until it
 * settles and read done(), failed(), timeMs() and error(). The timeout comes from Settings, which
 * outlives a single test, so the fixture clears overrides after each one.
 */
#include "platform/NetProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/Settings.h"
#include "support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using eng::NetProbe;
using eng::Settings;

// Polls like a timed routine looking every frame; true when it answered.
bool PollUntilFinished(const NetProbe& probe, std::chrono::milliseconds limit = 3000ms) {
  // A probe still running at the limit returns false here just like a failed one, so tests that
  // need a real failure also check failed().
  const auto end = Clock::now() + limit;
  while (!probe.finished() && Clock::now() < end) std::this_thread::sleep_for(1ms);
  return probe.done();
}

class NetProbeTest : public ::testing::Test {
 protected:
  void TearDown() override { Settings::ClearOverrides(); }
  testsupport::LoopbackServer server;
};

TEST_F(NetProbeTest, ReachableAddressesAnswer) {
  ASSERT_TRUE(server.ok());
  const std::string port = std::to_string(server.port());
  for (const std::string& address : {"127.0.0.1:" + port, "localhost:" + port,
                                     "http://127.0.0.1:" + port + "/boxing/get.php", " 127.0.0.1:" + port}) {
    SCOPED_TRACE(address);
    const NetProbe probe(address);
    ASSERT_TRUE(PollUntilFinished(probe)) << probe.error();
    EXPECT_FALSE(probe.failed());
    EXPECT_GE(probe.timeMs(), 0);
    EXPECT_LT(probe.timeMs(), 1000);
  }
  EXPECT_EQ(server.RequestCount(), 0u);  // a connection only, no request
}

TEST_F(NetProbeTest, UnreachableAddressesFail) {
  // Keeps the silent listener case short: it must give up near 300 ms, inside the 1500 ms bound
  // below.
  Settings::Set("NetProbeTimeoutMs", "300");
  const testsupport::SilentListener silent;
  const struct {
    // The closed port may be refused at once, hence 0 ms; the silent one has to run out the
    // timeout, with 50 ms of slack.
    std::string address;
    std::chrono::milliseconds atLeast;
  } cases[] = {
      {"127.0.0.1:" + std::to_string(testsupport::ClosedPort()), 0ms},
      {"127.0.0.1:" + std::to_string(silent.port()), 250ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    const auto start = Clock::now();
    const NetProbe probe(c.address);
    EXPECT_FALSE(probe.done());
    EXPECT_FALSE(PollUntilFinished(probe));
    EXPECT_TRUE(probe.failed());
    EXPECT_GE(Clock::now() - start, c.atLeast);
    EXPECT_LT(Clock::now() - start, 1500ms);
    EXPECT_EQ(probe.timeMs(), -1);
    EXPECT_FALSE(probe.error().empty());
  }
}

TEST_F(NetProbeTest, BadAddressesFailAtOnce) {
  for (const char* address : {"", "   ", "host:notaport", "host:0", "host:70000", "a b", "ftp://127.0.0.1/", "[::1",
                              "[::1]x", "http://", "host;rm -rf", "ex ample.com:80"}) {
    SCOPED_TRACE(address);
    const NetProbe probe(address);
    // No polling here: a malformed address must already have failed when the constructor returns.
    EXPECT_TRUE(probe.failed());
    EXPECT_FALSE(probe.done());
    EXPECT_FALSE(probe.error().empty());
  }
  const NetProbe never;  // not started: neither done nor failed
  EXPECT_FALSE(never.finished());
}

TEST_F(NetProbeTest, StartAgainForgetsTheLastProbe) {
  ASSERT_TRUE(server.ok());
  NetProbe probe("127.0.0.1:" + std::to_string(testsupport::ClosedPort()));
  PollUntilFinished(probe);
  ASSERT_TRUE(probe.failed());
  probe.Start("127.0.0.1:" + std::to_string(server.port()));
  EXPECT_TRUE(PollUntilFinished(probe));
  EXPECT_TRUE(probe.error().empty());
}

}  // namespace
