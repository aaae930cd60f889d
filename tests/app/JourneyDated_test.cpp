// Journeys that need a time source: each runs the runner on a fresh data folder with the setting
// OnlineDateTimeUrl on a loopback server whose replies carry one fixed Date header.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/LoopbackServer.h"
#include "support/RunRunner.h"
#include "support/TempDir.h"

namespace {

TEST(JourneyDated, EveryDatedJourneyPasses) {
  testsupport::LoopbackServer server;
  ASSERT_TRUE(server.ok());
  testsupport::ScriptedReply reply;
  reply.headers = {{"Date", "Mon, 07 Dec 2026 10:00:00 GMT"}};
  server.Reply("/date", reply);
  // The runner inherits the setting from the environment.
  ::setenv("MMA_SETTING_OnlineDateTimeUrl", (server.url() + "/date").c_str(), 1);
  const std::filesystem::path dir = std::filesystem::path(MMA_SOURCE_DIR) / "tests/journeys/dated";
  int walked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(entry.path().filename().string());
    testsupport::TempDir data;
    const testsupport::RunResult r = testsupport::RunRunner("--journey " + entry.path().string() +
                                                            " --seed 1 --data-dir " + data.path().string());
    EXPECT_EQ(r.code, 0) << r.output;
    ++walked;
  }
  ::unsetenv("MMA_SETTING_OnlineDateTimeUrl");
  EXPECT_GT(walked, 0);
}

}  // namespace
