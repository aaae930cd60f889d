// The runner's --input option, end to end: a good script runs, a bad one stops the run with the
// reasons and their line numbers.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/RunRunner.h"
#include "support/TempDir.h"

namespace {

using testsupport::RunResult;

// Hands the arguments to the runner and returns its exit code and output, which the test checks
// for a good, a malformed and a missing script.
RunResult Runner(const std::string& args) { return testsupport::RunRunner(args); }

TEST(InputScriptLoaderTest, GoodScriptRunsAndBadScriptFailsWithLineNumbers) {
  testsupport::TempDir dir;
  // Half a second of play outlasts both script times, 0.1 and 0.2.
  const std::string data = "--scene Demo --data-dir " + (dir.path() / "data").string() + " --seconds 0.5";
  const auto good = dir.path() / "good.txt";
  // The unnamed stream closes at the end of this statement, so the script is on disk before the
  // runner starts.
  std::ofstream(good) << "# taps and a key\n0.1 tap 0 1500 600\n0.2 key Escape tap\n";
  const RunResult ok = Runner(data + " --input " + good.string());
  EXPECT_EQ(ok.code, 0) << ok.output;
  // Two command lines make 4 events, two for each tap; the # line adds none.
  EXPECT_NE(ok.output.find("Input script " + good.string() + ": 4 events"), std::string::npos) << ok.output;

  const auto bad = dir.path() / "bad.txt";
  std::ofstream(bad) << "0.1 down 0 10 10\n0.2 jab 0\n0.3 move 1 5 5\n";
  const RunResult failed = Runner(data + " --input " + bad.string());
  EXPECT_EQ(failed.code, 2);
  EXPECT_NE(failed.output.find("line 2: unknown command 'jab'"), std::string::npos) << failed.output;

  const RunResult missing = Runner(data + " --input " + (dir.path() / "none.txt").string());
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.output.find("can't read"), std::string::npos) << missing.output;
}

}  // namespace
