/*
 * Checks that the ability point counter shows 0 and leaves the stored balance alone until a game
 * mode record exists, and that it then charges a cost and redraws.
 */
#include "progression/GlobalAbillityPoints.h"

#include <gtest/gtest.h>

#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

TEST(GlobalAbillityPoints, CountsOnlyWhileAGameModeIsStored) {
  eng::Prefs::DeleteAll();
  eng::SaveFiles::DeleteAll();
  eng::Prefs::SetInt("AbillityPoints", 40);
  eng::World world(1);
  auto* o = world.CreateObject("Points");
  auto* text = o->AddComponent<eng::Text>();
  auto* counter = o->AddComponent<GlobalAbillityPoints>();
  world.Step(1.0f / 60);
  EXPECT_EQ(text->text, "0");
  counter->CalcAbillityPoints(0);
  EXPECT_EQ(text->text, "0");
  EXPECT_EQ(eng::Prefs::GetInt("AbillityPoints"), 40);

  eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "Career");
  // 40 stored less a cost of 15 leaves 25, in the text and in the store.
  counter->CalcAbillityPoints(15);
  EXPECT_EQ(text->text, "25");
  EXPECT_EQ(eng::Prefs::GetInt("AbillityPoints"), 25);
}

}  // namespace
