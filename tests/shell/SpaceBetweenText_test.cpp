/*
 * Checks that waking the component logs two lines about the text of its own label, one with the
 * counts of blanks and words, and leaves the text unchanged.
 */
#include "shell/SpaceBetweenText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

TEST(SpaceBetweenText, LogsTheBlanksAndWordsOfItsLabel) {
  std::vector<std::string> lines;
  const int id = eng::Log::AddListener([&lines](const eng::LogLine& l) { lines.push_back(l.text); });
  eng::World world;
  eng::GameObject* o = world.CreateObject("Label");
  o->SetActive(false);
  o->AddComponent<eng::Text>()->text = "a b";
  o->AddComponent<SpaceBetweenText>();
  o->SetActive(true);
  // The listener holds a reference to the local vector, so it is removed before the first ASSERT,
  // which could leave the test early.
  eng::Log::RemoveListener(id);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "There are 1 spaces in this sentence, and 2 words, not counting spaces");
  EXPECT_EQ(lines[1], "Current space letter is 1 ");
  EXPECT_EQ(o->GetComponent<eng::Text>()->text, "a b");
}

}  // namespace
