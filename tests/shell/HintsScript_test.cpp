/*
 * Steps through a short list of hints and checks both the label and the stored position.
 */
#include "shell/HintsScript.h"

#include <gtest/gtest.h>

#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

TEST(HintsScript, ShowsTheNextHintAndWrapsAfterTheLast) {
  eng::Prefs::DeleteAll();
  eng::World world(1);
  auto* hints = world.CreateObject("Hints")->AddComponent<HintsScript>();
  hints->Hints_Text = world.CreateObject("Text")->AddComponent<eng::Text>();
  hints->HintsList = {"Block", "Dodge", "Clinch"};
  // With the prefs empty the first call already moves on to index 1. The four calls visit 1, 2, 0
  // and 1, and HintsText keeps that last 1.
  const char* expected[] = {"Dodge", "Clinch", "Block", "Dodge"};
  for (const char* e : expected) {
    hints->ShowNewHints();
    EXPECT_EQ(hints->Hints_Text->text, e);
  }
  EXPECT_EQ(eng::Prefs::GetInt("HintsText"), 1);

  // An empty list shows nothing and does not fail.
  hints->HintsList.clear();
  hints->ShowNewHints();
  EXPECT_EQ(hints->Hints_Text->text, "Dodge");
}

}  // namespace
