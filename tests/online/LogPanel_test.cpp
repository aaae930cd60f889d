/*
 * Builds a LogPanel from its template in a fresh world, drives it with Show, Hide and a simulated
 * press of its button, and reads the outcome back through shown, message and closeable. The tests
 * pin two rules: the later of two Show calls decides both the text and whether the panel can be
 * closed, and a message shown as not closable refuses the button and does not time out.
 */
#include "online/LogPanel.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"

namespace {

// The panel as the screens get it: the template "UI/LogPanel".
class LogPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const eng::Template* tpl = eng::Resources::Load("UI/LogPanel");
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use panel without
    // checking it.
    ASSERT_NE(tpl, nullptr);
    panel = world.Instantiate(*tpl)->GetComponent<LogPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->logPanel, nullptr);
    ASSERT_NE(panel->log, nullptr);
    world.Step(1.0f / 60);
  }
  bool PressClose() { return eng::Widgets::Press(world, "Panel"); }

  eng::World world{1};
  LogPanel* panel = nullptr;
};

TEST_F(LogPanelTest, StartsHiddenAndAClosablePanelClosesWithItsButton) {
  EXPECT_FALSE(panel->shown());
  panel->Show("Rewards Shown!", true);
  EXPECT_TRUE(panel->shown());
  EXPECT_EQ(panel->message(), "Rewards Shown!");
  EXPECT_TRUE(PressClose());
  EXPECT_FALSE(panel->shown());
}

TEST_F(LogPanelTest, TwoCallsInOneFrameShowTheSecond) {
  panel->Show("Syncing data...", false);
  panel->Show("Data Synced!", true);
  world.Step(1.0f / 60);
  EXPECT_EQ(panel->message(), "Data Synced!");
  EXPECT_TRUE(panel->closeable());
  // The closable flag must be able to go back to false too, and both values are read without a
  // step in between.
  panel->Show("Please wait...", true);
  panel->Show("Changing username...", false);
  EXPECT_EQ(panel->message(), "Changing username...");
  EXPECT_FALSE(panel->closeable());
}

TEST_F(LogPanelTest, ANonClosableMessageStaysUntilTheOwnerHidesIt) {
  panel->Show("Syncing data...", false);
  EXPECT_FALSE(PressClose());
  // 120 steps of 1/60 s are two seconds of game time, enough to expose a quick automatic hide.
  for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
  EXPECT_TRUE(panel->shown());
  EXPECT_EQ(panel->message(), "Syncing data...");
  panel->Hide();
  EXPECT_FALSE(panel->shown());
}

TEST_F(LogPanelTest, AClosableCallEnablesTheButtonAtOnce) {
  panel->Show("Syncing data...", false);
  EXPECT_FALSE(panel->closeable());
  panel->Show("Login Key invalid - Register an account first.", true);
  EXPECT_TRUE(panel->closeable());
  EXPECT_TRUE(PressClose());
  EXPECT_FALSE(panel->shown());
}

}  // namespace
