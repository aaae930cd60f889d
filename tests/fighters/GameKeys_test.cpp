#include "fighters/GameKeys.h"

#include <gtest/gtest.h>

#include <string>

#include "fighters/FighterRecord.h"

namespace {

namespace keys = mma::keys;
namespace save = mma::keys::save;

// Entries spelled when the game is built read the same tag as the run-time helper builds, odd
// spellings and all, so both kinds of call site reach one entry.
TEST(GameKeys, BuiltEntriesMatchTheRuntimePathHelper) {
  struct Case {
    const char* built;
    std::string runtime;
  };
  const Case cases[] = {
      {save::GameModeName, fighter_record::Path("Current_GameMode", "Name")},
      {keys::Entry<save::MY_Challange_Middleweight, "Name">, fighter_record::Path("MY_Challange_Middleweight", "Name")},
      {keys::Entry<save::My_Cyber_League, "PlayOffStage">, fighter_record::Path("My_Cyber_League", "PlayOffStage")},
      {keys::FileOf<save::My_CyberLeague_PlayOffs_Finals>, fighter_record::File("My_CyberLeague_PlayOffs_Finals")},
      {keys::FileOf<save::ALL_MY_FIGHTERS>, fighter_record::File("ALL_MY_FIGHTERS")},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(c.built), c.runtime);
  EXPECT_STREQ(save::GameModeName, "Current_GameMode.txt?tag=Name");
}

}  // namespace
