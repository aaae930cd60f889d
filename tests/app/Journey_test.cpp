/*
 * Checks journey scripts at two levels. Journey::Parse is called directly to compare its error
 * text and the steps it fills in, then whole journeys go through the runner as a separate launch,
 * judged by exit code and output. Those launches share one data folder within a test, so what one
 * journey stores is there for the next.
 */
#include "app/Journey.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/RunRunner.h"
#include "support/TempDir.h"

namespace {

using app::Journey;

TEST(Journey, BadScriptsNameEveryBadLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"jump MainMenu", "line 1: unknown step 'jump'\n"},
      {"# fine\npress\n", "line 2: press takes one object\n"},
      {"wait Career -1", "line 1: the limit must be a positive number\n"},
      {"print colour GoldCounter", "line 1: print takes text, pref, save or object and a path or key\n"},
      {"expect pref Gold", "line 1: expect takes text, pref, save or object with a path or key and a value, or scene and a name\n"},
      {"press \"Canvas/Open", "line 1: a quoted word is not closed\n"},
      {"fight QuitBTN RematchBTN", "line 1: fight takes an optional board button and an optional limit\n"},
      {"fight QuitBTN retry", "line 1: fight takes an optional board button and an optional limit\n"},
      {"fight QuitBTN retry RematchBTN 0", "line 1: fight <button> retry <button> takes an optional limit\n"},
      {"touch 10", "line 1: touch takes x y, an optional x2 y2 and optional seconds\n"},
      {"touch 10 x", "line 1: touch takes numbers\n"},
      {"touch 1 2 3 4 60", "line 1: the seconds of a touch must be 0 to 10\n"},
      {"show", "line 1: show takes an object and an optional limit\n"},
      {"app nap", "line 1: app takes pause, resume, focus, unfocus or quit\n"},
      {"app pause now", "line 1: app takes pause, resume, focus, unfocus or quit\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A new Journey and error string for each row keep one row's result out of the next.
    Journey j;
    std::string error;
    EXPECT_FALSE(Journey::Parse(c.text, j, error));
    EXPECT_EQ(error, c.error);
  }
  Journey j;
  std::string error;
  ASSERT_TRUE(Journey::Parse("press \"Main Menu/Start\"\nfight QuitBTN 600\nset pref Gold 5\nexpect scene Career\n"
                             "fight QuitBTN retry RematchBTN 900\n",
                             j, error))
      << error;
  // Must stop the test on a mismatch, since the checks below index up to steps[4].
  ASSERT_EQ(j.steps.size(), 5u);
  EXPECT_EQ(j.steps[4].target, "QuitBTN");
  // With retry, the second button goes into value while target keeps the board button, and the
  // limit of 900 still lands in seconds.
  EXPECT_EQ(j.steps[4].value, "RematchBTN");
  EXPECT_EQ(j.steps[4].seconds, 900);
  EXPECT_EQ(j.steps[0].target, "Main Menu/Start");
  EXPECT_EQ(j.steps[1].target, "QuitBTN");
  EXPECT_EQ(j.steps[1].seconds, 600);
  EXPECT_EQ(j.steps[3].line, 4);
}

class JourneyRun : public ::testing::Test {
 protected:
  // Rewrites the same journey.txt on each call but keeps the data folder, so a second Walk in one
  // test is a later launch on the same stores.
  testsupport::RunResult Walk(const std::string& text) {
    const std::string file = (dir.path() / "journey.txt").string();
    std::ofstream(file) << text;
    return testsupport::RunRunner("--journey " + file + " --data-dir " + (dir.path() / "data").string());
  }
  // The framework builds a new fixture for each test, so no test sees another's data.
  testsupport::TempDir dir;
};

// A journey stops at the first step that fails, with its line and exit code 1; a bad one never starts.
TEST_F(JourneyRun, StopsAtTheFailingStepWithItsLine) {
  const struct {
    const char* text;
    int code;
    const char* says;
  } cases[] = {
      {"press NoSuchButton\n", 1, "journey stopped: line 1: nothing pressable at NoSuchButton"},
      {"run 0.1\nwait Career 0.5\n", 1, "journey stopped: line 2: no scene Career within 0.5 s (still in MainMenu)"},
      {"expect pref Gold 99\n", 1, "journey stopped: line 1: expected pref Gold = 99, got 100"},
      {"expect text NoSuchText 1\n", 1, "journey stopped: line 1: no text widget at NoSuchText"},
      {"show NoSuchPanel 0.5\n", 1, "journey stopped: line 1: no NoSuchPanel shown within 0.5 s"},
      {"fight\n", 1, "journey stopped: line 1: no fight to play in MainMenu"},
      {"wiggle\n", 2, "line 1: unknown step 'wiggle'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const testsupport::RunResult r = Walk(c.text);
    EXPECT_EQ(r.code, c.code) << r.output;
    // Searches for a part only, as the output may hold other lines around the message.
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

// A prepared state set by the journey is what the next screen reads, and a later launch on the same
// data changes no currency.
TEST_F(JourneyRun, SetValuesReachTheScreensAndASecondLaunchKeepsTheCurrencies) {
  testsupport::RunResult r = Walk("set pref Gold 12345\npress CareerBtn\npress CareerStartBtn\nwait Career\nprint text GoldCounter\n");
  ASSERT_EQ(r.code, 0) << r.output;
  // The pref holds plain 12345, while the counter groups thousands with a dot and shows 12.345.
  EXPECT_NE(r.output.find("text GoldCounter = 12.345"), std::string::npos) << r.output;

  // No journey here sets Silver, so 2500 comes from the game itself, and Gold must still be the
  // 12345 stored by the first journey.
  r = Walk("expect pref Gold 12345\nexpect pref Silver 2500\nexpect text GoldCounter 12.345\n");
  EXPECT_EQ(r.code, 0) << r.output;
}

}  // namespace
