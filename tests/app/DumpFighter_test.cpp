/*
 * Checks the dump of one fighter: the first case clears the save files, writes a record and an
 * ownership entry from a template and reads them back out of the parsed JSON, and the second feeds
 * in names that must be refused.
 */
#include "app/DumpFighter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "fighters/FighterRecord.h"
#include "fighters/FighterTemplates.h"
#include "platform/SaveStore.h"

namespace {

TEST(DumpFighter, PrintsTheTemplateAndTheRecordWithTheirDerivedLists) {
  eng::SaveFiles::DeleteAll();
  auto f = fighter_templates::ReadFighter("Bastien_Dufresne");
  ASSERT_TRUE(f);
  // Record and ownership entry must be in the store before the dump runs, because the checks on
  // "record" and "owned" read what it found there.
  fighter_record::Write(*f, "Bastien_Dufresne", false, true);
  owned_fighters::Add("Bastien_Dufresne");

  std::ostringstream out, err;
  ASSERT_EQ(app::DumpFighter("Bastien_Dufresne", out, err), 0);
  const auto j = nlohmann::json::parse(out.str());
  const auto& tpl = j["template"];
  EXPECT_EQ(tpl["stats"]["Name"], "Bastien_Dufresne");
  EXPECT_EQ(tpl["stats"]["FightinStyle_String"], "BRUISER");
  EXPECT_FALSE(tpl["stats"]["SuperPunchesList"].empty());
  EXPECT_EQ(tpl["special_punches"].size(), tpl["stats"]["SuperPunchesList"].size());
  EXPECT_FALSE(tpl["special_punches"][0]["moves"].empty());
  EXPECT_EQ(tpl["style"]["Ground_List"].size(), 10u);
  // The record holds a tenth of the template and marks the fighter as the player's.
  EXPECT_FLOAT_EQ(j["record"]["stats"]["Health"].get<float>(), tpl["stats"]["Health"].get<float>() / 10);
  EXPECT_EQ(j["record"]["stats"]["YourFighter"], true);
  EXPECT_EQ(j["owned"], true);
}

// The second name is a path with separators; it gets the same refusal as a name that does not
// exist.
TEST(DumpFighter, UnknownOrUnsafeNamesAreAnError) {
  for (const char* name : {"No_Such_Fighter", "../Fighters/Sam_Rookie"}) {
    std::ostringstream out, err;
    EXPECT_EQ(app::DumpFighter(name, out, err), 2);
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(err.str().find("no fighter"), std::string::npos);
  }
}

}  // namespace
