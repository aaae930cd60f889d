#include "platform/DebugConsoleModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::ConsoleMessageType;
using eng::DebugConsoleModel;

std::string Words(size_t length) {
  // "aaaa aaaa ..." : a blank after every four letters.
  std::string s;
  while (s.size() < length) s += (s.size() % 5 == 4) ? ' ' : 'a';
  return s;
}

TEST(DebugConsoleModel, TruncateMessageOnATableOfLengths) {
  struct Case {
    std::string message;
    int limit;
    std::string expected;
  } const cases[] = {
      {std::string(12000, 'a'), 12000, std::string(12000, 'a')},                // exactly the limit: whole
      {std::string(12001, 'a'), 12000, std::string(12000, 'a') + "..."},        // no blank: a hard cut
      {Words(12001), 12000, Words(11999) + "..."},                              // cut back to the last blank
      {Words(12000) + " tail", 12000, Words(12000) + "..."},                    // the cut falls on a blank: kept
      {"short", 5, "short"},
      {"abc def", 0, "abc def"},                                                // no limit
      {"abc def", -3, "abc def"},
      {"abcdefgh", 3, "abc..."},
      {"ab cdefgh", 4, "ab..."},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9..."},                   // counts characters, not bytes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DebugConsoleModel::TruncateMessage(c.message, c.limit), c.expected)
        << "length " << c.message.size() << " limit " << c.limit;
  }
  // Character 12000 is the blank at index 11999 of Words: the kept part ends before it.
  ASSERT_EQ(Words(12001)[11999], ' ');
}

TEST(DebugConsoleModel, TheOutputDropsItsOldestLinesWholeOnceOverTheBound) {
  DebugConsoleModel model;
  const std::string line(999, 'x');  // 1000 units with its line break
  for (int i = 0; i < 15; ++i) model.AddMessage(line);
  EXPECT_EQ(model.messageString().size(), 1u + 15 * 1000) << "under the bound: whole";
  model.AddMessage("y");
  model.AddMessage(line);  // 16003 units: the oldest line goes
  const std::string out = model.messageString();
  EXPECT_EQ(out.size(), 15003u);
  EXPECT_EQ(out.front(), '\n');
  EXPECT_EQ(out.substr(out.size() - 1000 - 2, 2), "y\n");
  // Every kept line is whole.
  for (size_t at = 1; at + 1002 < out.size(); at += 1000) EXPECT_EQ(out.substr(at, 1000), line + "\n") << at;

  EXPECT_EQ(DebugConsoleModel::TruncateOutput("abc", 0, 1), "abc");
  EXPECT_EQ(DebugConsoleModel::TruncateOutput("ab\ncd\nef\n", 6, 3), "\nef\n");
}

TEST(DebugConsoleModel, CapturesByTypeWithoutWarningsAndClears) {
  DebugConsoleModel model;
  model.CaptureLog("boom", "at A", ConsoleMessageType::Error);
  model.CaptureLog("careful", "at B", ConsoleMessageType::Warning);
  model.CaptureLog("why", "at C", ConsoleMessageType::Assert);
  model.CaptureLog("hello", "", ConsoleMessageType::Log);
  model.CaptureLog("thrown", "at D", ConsoleMessageType::Exception);
  EXPECT_EQ(model.messageString(),
            "\n<color=red>Error: </color>boom\nat A\n"
            "<color=red>Assert: </color>why\nat C\n"
            "<color=#58FA58>Output: </color>hello\n\n"
            "<color=red>Exception: </color>thrown\nat D\n");
  EXPECT_TRUE(model.NewLineAdded);
  model.Clear();
  EXPECT_EQ(model.messageString(), "\n");
  model.ClearOutput();
  EXPECT_EQ(model.messageString(), "");
}

}  // namespace
