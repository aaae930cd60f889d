/*
 * Puts a recording launcher in place of the real one, so no program starts, and checks which
 * addresses eng::Links::Open hands on and in what form.
 */
#include "platform/Links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only https and mailto addresses reach the opener, as one argument of an argument list.
TEST(Links, OpensHttpsAndMailtoOnlyAsOneArgument) {
  std::vector<std::vector<std::string>> started;
  // The recorder refers to a local vector, so it must be taken out again before the test returns.
  eng::Links::SetLauncher([&](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  struct Case {
    const char* address;
    bool opened;
  };
  // The right scheme is not enough: a space or line break in the address, or nothing after
  // "mailto:", also gets it refused.
  for (const Case& c :
       {Case{"https://store.example.com/app?id=1", true}, Case{"mailto:support@example.com?subject=Hi%20there", true},
        Case{"http://store.example.com/", false}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
        Case{"--help", false}, Case{"https://example.com/a b", false}, Case{"https://example.com/\n; rm -rf ~", false},
        Case{"mailto:", false}, Case{"", false}}) {
    SCOPED_TRACE(c.address);
    started.clear();
    EXPECT_EQ(eng::Links::Open(c.address), c.opened);
    if (c.opened) {
      ASSERT_EQ(started.size(), 1u);
      EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.address}));
    } else {
      EXPECT_TRUE(started.empty());
    }
  }
  EXPECT_FALSE(eng::Links::HasLaunchIntent("com.example.sibling.three"));
  eng::Links::SetLauncher(nullptr);
}

}  // namespace
