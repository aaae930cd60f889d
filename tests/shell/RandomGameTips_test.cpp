/*
 * Checks two components that step through a list of texts and keep their position in the
 * preferences. Both advance the stored index before showing, so a fresh store begins with the
 * second entry and the first comes up after the wrap. The last test starts the real runner twice
 * on one data folder to show that the index survives the process.
 */
#include "shell/RandomGameTips.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/DataFolder.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "shell/HintsScript.h"
#include "support/RunRunner.h"
#include "support/TempDir.h"

namespace {

using eng::Prefs;

// The label is added while the object is inactive, so it exists when the tip component wakes.
// Activation alone fills the text; no frame is stepped.
std::string TipShown(eng::World& world) {
  eng::GameObject* o = world.CreateObject("Tip");
  o->SetActive(false);
  auto* label = o->AddComponent<eng::Text>();
  o->AddComponent<RandomGameTips>();
  o->SetActive(true);
  return label->text;
}

TEST(RandomGameTips, RotatesTheSeventeenTipsFromIndexOneAndWraps) {
  Prefs::DeleteAll();
  eng::World world;
  EXPECT_EQ(TipShown(world), "If the fight is too hard remember to use boost before entering the ring.");
  EXPECT_EQ(Prefs::GetInt("Tips"), 1);
  // Index 15 advances to 16, the last of seventeen tips, and the next call wraps to 0.
  Prefs::SetInt("Tips", 15);
  EXPECT_EQ(TipShown(world), "Speed: It increase the speed of your Fighter and the damage.");
  EXPECT_EQ(TipShown(world), "Don't Forget to Block!");
  EXPECT_EQ(Prefs::GetInt("Tips"), 0);
  // A stored index past the list (a corrupt store) starts again at the first tip.
  Prefs::SetInt("Tips", 400);
  EXPECT_EQ(TipShown(world), "Don't Forget to Block!");
}

TEST(HintsScript, AnEmptyListShowsNothingAndStoresNothing) {
  Prefs::DeleteAll();
  eng::World world;
  auto* hints = world.CreateObject("Hints")->AddComponent<HintsScript>();
  hints->Hints_Text = world.CreateObject("Label")->AddComponent<eng::Text>();
  hints->ShowNewHints();
  EXPECT_EQ(hints->Hints_Text->text, "");
  EXPECT_FALSE(Prefs::HasKey("HintsText"));
  hints->HintsList = {"a", "b"};
  // With two entries the first call shows "b" at index 1 and the second wraps to "a" at 0.
  hints->ShowNewHints();
  hints->ShowNewHints();
  EXPECT_EQ(hints->Hints_Text->text, "a") << "index 1, then back to 0";
}

// The loading screen of "EmptyScene" shows the next tip on every run of the game.
TEST(RandomGameTips, TwoRunsOnOneDataFolderShowConsecutiveTips) {
  testsupport::TempDir dir;
  const std::string args = "--scene EmptyScene --seconds 0.1 --data-dir " + dir.path().string();
  const std::filesystem::path own = eng::DataFolder::Path();
  for (int run = 1; run <= 2; ++run) {
    const testsupport::RunResult r = testsupport::RunRunner(args);
    ASSERT_EQ(r.code, 0) << r.output;
    // The stores are closed before each change of folder, so the read below uses the runner's data
    // and later tests get this process's own folder back.
    eng::Stores::Close();
    eng::DataFolder::Set(dir.path());
    EXPECT_EQ(Prefs::GetInt("Tips"), run);
    eng::Stores::Close();
    eng::DataFolder::Set(own);
  }
}

}  // namespace
