/*
 * Checks how the debug console gathers log lines and which switch its visibility follows. A
 * console collects from its construction to its destruction, shown or hidden, and drops the oldest
 * lines once full. While a game console model is active, Toggle and visible() work on that model;
 * otherwise they use the console's own switch.
 */
#include "window/DebugConsole.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/Log.h"

namespace {

TEST(DebugConsole, KeepsTheLogSinceItOpenedUpToItsBound) {
  eng::Log::Info("before the console");
  {
    eng::DebugConsole console;
    EXPECT_FALSE(console.visible());
    console.Toggle();
    EXPECT_TRUE(console.visible());
    eng::Log::Info("first");
    eng::Log::Warning("second");
    // The line logged before construction is not counted.
    ASSERT_EQ(console.lineCount(), 2u);
    EXPECT_EQ(console.Line(0), "first");
    EXPECT_EQ(console.Line(1), "second");
    // An index past the end gives an empty string.
    EXPECT_EQ(console.Line(2), "");

    for (size_t i = 0; i < eng::DebugConsole::kMaxLines + 5; ++i) eng::Log::Info("line " + std::to_string(i));
    EXPECT_EQ(console.lineCount(), eng::DebugConsole::kMaxLines);
    EXPECT_EQ(console.Line(0), "line 5");
    console.Clear();
    EXPECT_EQ(console.lineCount(), 0u);
  }
  // Gone, it no longer listens.
  eng::Log::Info("after the console");
}

TEST(DebugConsole, LinesFromOtherThreadsArriveWhole) {
  eng::DebugConsole console;
  std::thread a([] {
    for (int i = 0; i < 200; ++i) eng::Log::Info("worker a");
  });
  std::thread b([] {
    for (int i = 0; i < 200; ++i) eng::Log::Error("worker b");
  });
  a.join();
  b.join();
  // Counted after both joins, so no writer is left. All 400 lines fit only while kMaxLines is at
  // least 400. Their order is left open, as the threads may interleave.
  ASSERT_EQ(console.lineCount(), 400u);
  for (size_t i = 0; i < console.lineCount(); ++i) {
    const std::string l = console.Line(i);
    EXPECT_TRUE(l == "worker a" || l == "worker b") << l;
  }
}

}  // namespace

namespace {

TEST(DebugConsole, WhileTheGamesConsoleRunsTheKeySwitchesItsTextBox) {
  eng::DebugConsole console;
  eng::DebugConsoleModel model;
  eng::DebugConsoleModel::SetActive(&model);
  EXPECT_TRUE(console.visible()) << "the game's console starts visible";
  console.Toggle();
  EXPECT_FALSE(model.visible);
  EXPECT_FALSE(console.visible());
  // The model is a local, so it is deactivated before it goes out of scope. The earlier Toggle
  // changed only the model, so the console's own switch is still off.
  eng::DebugConsoleModel::SetActive(nullptr);
  EXPECT_FALSE(console.visible()) << "the window's own view keeps its own switch";
  console.Toggle();
  EXPECT_TRUE(console.visible());
  EXPECT_FALSE(model.visible);
}

}  // namespace
