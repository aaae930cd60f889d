/*
 * Checks the life of the single debug console: created on first request, returned again on the
 * next, kept when a scene brings a copy, and unregistered once destroyed. In between, log lines
 * sent through the engine's log must reach the console's model.
 */
#include "shell/QuillonDebugConsole.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace {

TEST(QuillonDebugConsole, OneConsoleCollectsTheLogWithoutWarningsAndIsTheOneDrawn) {
  eng::World world;
  QuillonDebugConsole& console = QuillonDebugConsole::instance(world);
  EXPECT_EQ(console.gameObject()->name, QuillonDebugConsole::kObjectName);
  EXPECT_EQ(eng::DebugConsoleModel::Active(), &console.model);
  EXPECT_EQ(&QuillonDebugConsole::instance(world), &console);

  // A scene's copy next to the running one removes itself.
  eng::GameObject* copy = world.Instantiate(*eng::Resources::Load("Shell/DebugConsoleController"));
  world.Step(1 / 60.0f);
  EXPECT_TRUE(copy->destroyed());
  EXPECT_EQ(QuillonDebugConsole::s_Instance, &console);

  // Empties the model first, so that the exact text comparison below sees just these three lines;
  // the warning is left out of it.
  QuillonDebugConsole::Clear();
  eng::Log::Info("plain");
  eng::Log::Warning("careful");
  eng::Log::Error("broken");
  EXPECT_EQ(console.model.messageString(),
            "\n<color=#58FA58>Output: </color>plain\n\n<color=red>Error: </color>broken\n\n");
  EXPECT_TRUE(QuillonDebugConsole::isVisible());
  QuillonDebugConsole::SetVisible(false);
  EXPECT_FALSE(console.model.visible);

  world.Destroy(console.gameObject());
  // The step lets the destruction take effect; afterwards neither static pointer may still refer
  // to the dead console.
  world.Step(1 / 60.0f);
  EXPECT_EQ(eng::DebugConsoleModel::Active(), nullptr);
  EXPECT_EQ(QuillonDebugConsole::s_Instance, nullptr);
}

}  // namespace
