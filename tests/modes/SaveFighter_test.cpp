/*
 * Checks that saving from the selection screen writes the stats of the fighter on show to that
 * fighter's own save file, and that nothing is written when no fighter is shown.
 */
#include "modes/SaveFighter.h"

#include <gtest/gtest.h>

#include "fighters/FighterStats.h"
#include "modes/ChallengeSelection.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/World.h"

namespace {

TEST(SaveFighter, SavesTheShownFighterAsFinalValuesUnderPlayer1) {
  eng::SaveFiles::DeleteAll();
  eng::World world(1);
  eng::GameObject* screen = world.CreateObject("Selection");
  auto* selection = screen->AddComponent<ChallengeSelection>();
  auto* shown = world.CreateObject("Shown")->AddComponent<FighterStats>();
  shown->Name = "Bastien_Dufresne";
  shown->Health = 777;
  selection->Script_Prefab_Player1 = shown;
  auto* saver = world.CreateObject("Start")->AddComponent<SaveFighter>();
  saver->selection = screen;
  eng::Prefs::SetString("Player1", "Bastien_Dufresne");

  saver->SaveCurrentFighter();
  EXPECT_EQ(eng::SaveFiles::LoadFloat("Bastien_Dufresne.txt?tag=Health"), 777);
  // Saving the stats must not also enter the fighter in the list of owned ones.
  EXPECT_FALSE(eng::SaveFiles::Exists("ALL_MY_FIGHTERS.txt"));

  // Nothing shown, nothing written.
  selection->Script_Prefab_Player1 = nullptr;
  // The name changes to one that has no file yet, so a write based on the preference alone would
  // be noticed.
  eng::Prefs::SetString("Player1", "Other");
  saver->SaveCurrentFighter();
  EXPECT_FALSE(eng::SaveFiles::Exists("Other.txt"));
}

}  // namespace
