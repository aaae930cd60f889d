// The back-to-lobby button of the moves screen: shown only in the online mode.
#include "online/ActivateMultiplayer.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"

namespace {

// Mode and saves are set before the world is built, because the button's state is settled while
// the scene starts.
TEST(ActivateMultiplayer, ShowsTheWayBackToTheLobbyOnlyInTheOnlineMode) {
  struct Case {
    const char* mode;
    bool shown;
  };
  // The null case stores no mode at all, which must hide the button just as another mode does.
  for (const Case c : {Case{"Multiplayer", true}, Case{"Career", false}, Case{nullptr, false}}) {
    SCOPED_TRACE(c.mode ? c.mode : "no mode");
    eng::Prefs::DeleteAll();
    eng::SaveFiles::DeleteAll();
    if (c.mode) eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", c.mode);
    eng::World world(1);
    ASSERT_TRUE(world.LoadSceneNow("Moves"));
    world.Step(1.0f / 60);
    // A hidden button shows up here as a failed lookup by path.
    EXPECT_EQ(world.Find("Moves/Canvas/BackBtnMultiplayer") != nullptr, c.shown);
  }
}

}  // namespace
