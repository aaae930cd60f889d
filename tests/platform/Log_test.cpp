/*
 * Checks the order in which eng::Log hands lines to three listeners while one removes itself and
 * another logs a line from inside its call.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Listeners may leave and write lines of their own while a line is handed out; every listener
// still gets every line whole and in order.
TEST(Log, ListenersMayLeaveAndWriteWhileALineIsHandedOut) {
  std::vector<std::string> seen;
  int leaving = 0;
  // Captured by reference because the id is known only after AddListener returns.
  leaving = eng::Log::AddListener([&](const eng::LogLine& l) {
    seen.push_back("leaving: " + l.text);
    eng::Log::RemoveListener(leaving);
  });
  const int echo = eng::Log::AddListener([&](const eng::LogLine& l) {
    seen.push_back("echo: " + l.text);
    // The text check keeps echo from answering its own answer without end.
    if (l.text == "a blow landed on the second fighter") eng::Log::Warning("answered");
  });
  const int tail = eng::Log::AddListener([&](const eng::LogLine& l) { seen.push_back("tail: " + l.text); });
  eng::Log::Info("a blow landed on the second fighter");
  eng::Log::Info("the round is over");
  eng::Log::RemoveListener(echo);
  eng::Log::RemoveListener(tail);
  eng::Log::Info("nobody listens");

  // The answer goes out in full before the first line reaches tail, so tail sees "answered" first.
  const std::vector<std::string> expected = {"leaving: a blow landed on the second fighter",
                                             "echo: a blow landed on the second fighter",
                                             "echo: answered",
                                             "tail: answered",
                                             "tail: a blow landed on the second fighter",
                                             "echo: the round is over",
                                             "tail: the round is over"};
  EXPECT_EQ(seen, expected);
}

}  // namespace
