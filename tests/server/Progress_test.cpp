// Progress copies: get and upload, the bounds of the three strings, the copy history and its
// admin commands.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/ServerProcess.h"

namespace {

using servertest::ServerProcess;

// Two device ids: copies are stored mostly under kDev, while kOther shows that one device neither
// sees nor restores the copy of another.
const std::string kDev = "0a1b2c3d4e5f6071", kOther = "1122334455667788";
// Each token ends in a slash. A marker followed at once by the next marker is an empty list, as
// _SHORTS and _HAIRS are here, and the counters follow as name and value pairs. There is no _V2 in
// front, so the tattoo list needs no _END.
const std::string kGame = "_SKINS/Skin_1/_CLOTHES/Gloves_1/_SHORTS/_HAIRS/_TATTOOS/Gold/120/Silver/5/";
const std::string kFighters = "_FIGHTER/Ana/Ana/Skin_1/";
// Keys and levels alternate: split at the slashes, this gives "Ana.txt?tag=Jab" with 2 and
// "Ana.txt?tag=Cross" with 1.
const std::string kOthers = "Ana.txt?tag=Jab/2/Ana.txt?tag=Cross/1/";

std::string Upload(const ServerProcess& s, const std::string& device, const std::string& game,
                   const std::string& fighters = kFighters, const std::string& others = kOthers) {
  return s.Post("upload", online::UploadForm(device, game, fighters, others));
}

// The reply is a JSON array holding one object, but plain text for a device without a copy, so
// parse it only after an accepted upload.
std::string Get(const ServerProcess& s, const std::string& device) { return s.Post("get", online::GetForm(device)); }

TEST(ServerProgress, VersionedCopiesAreReadWholeBeforeTheyAreKept) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  std::string record = "_FIGHTER/Ana/";
  // The name and these 35 fillers make 36 fields between the _FIGHTER marker and the styles token.
  for (int i = 1; i < 36; ++i) record += "x/";
  const std::string game = "_V2/_SKINS/_CLOTHES/_SHORTS/_HAIRS/_TATTOOS/Tattoo%2F1/_END/Gold/5/";
  EXPECT_EQ(Upload(s, kDev, game, record + "_STYLES-A-/", "Ana.txt?tag=Jab/2/"), "uploaded");
  // The first record is complete and the second stops after its name; one short record refuses the
  // whole upload.
  EXPECT_EQ(Upload(s, kDev, game, record + "_STYLES-A-/_FIGHTER/Bo/", ""), "<status 400>");
  EXPECT_EQ(nlohmann::json::parse(Get(s, kDev))[0]["GameProgress"], game);
}

TEST(ServerProgress, UploadReplacesTheCopyThatGetServesPerDevice) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(Get(s, kDev), "User does not exists");
  EXPECT_EQ(Upload(s, kDev, kGame), "uploaded");
  const auto copy = nlohmann::json::parse(Get(s, kDev));
  ASSERT_EQ(copy.size(), 1u);
  EXPECT_EQ(copy[0]["DeviceID"], kDev);
  EXPECT_EQ(copy[0]["GameProgress"], kGame);
  EXPECT_EQ(copy[0]["Fighters"], kFighters);
  EXPECT_EQ(copy[0]["Others"], kOthers);
  EXPECT_EQ(Get(s, kOther), "User does not exists");

  const std::string later = "_SKINS/_CLOTHES/_SHORTS/_HAIRS/_TATTOOS/Gold/7/";
  // Empty fighters and others are accepted. The newer copy is the one served, while the older row
  // stays in the table, hence the count of 2 below.
  EXPECT_EQ(Upload(s, kDev, later, "", ""), "uploaded");
  const auto now = nlohmann::json::parse(Get(s, kDev));
  EXPECT_EQ(now[0]["GameProgress"], later);
  EXPECT_EQ(now[0]["Fighters"], "");
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM progress_copies"), "2");

  // A whole career of fighters is far beyond the HTTP library's own bound for forms.
  std::string fighters;
  // The shortest record here has 41 characters, and 400 of them come to 17090, just over the size
  // asserted below.
  for (int i = 0; i < 400; ++i) fighters += "_FIGHTER/Fighter_" + std::to_string(i) + "/Shown Name/Skin_1/0,5/";
  ASSERT_GT(fighters.size(), 16000u);
  EXPECT_EQ(Upload(s, kDev, kGame, fighters), "uploaded");
  EXPECT_EQ(nlohmann::json::parse(Get(s, kDev))[0]["Fighters"], fighters);
}

TEST(ServerProgress, MalformedOrOversizeCopiesAreRefusedAndStoreNothing) {
  ServerProcess s;
  ASSERT_TRUE(s.ok());
  ASSERT_EQ(Upload(s, kDev, kGame), "uploaded");
  struct Case {
    const char* what;
    std::string game, fighters, others;
  } cases[] = {
      {"no skins marker", "Gold/120/", kFighters, kOthers},
      {"no closing slash", "_SKINS/Skin_1", kFighters, kOthers},
      {"control character", "_SKINS/Sk\nin/", kFighters, kOthers},
      {"broken UTF-8", "_SKINS/Sk\xC3/", kFighters, kOthers},
      {"fighters without record marker", kGame, "Ana/Ana/", kOthers},
      {"odd move tokens", kGame, kFighters, "Ana.txt?tag=Jab/2/Ana.txt?tag=Cross/"},
      {"level not a number", kGame, kFighters, "Ana.txt?tag=Jab/two/"},
      {"key names no move", kGame, kFighters, "Jab/2/"},
      {"over size", "_SKINS/" + std::string(300 * 1024, 'a') + "/", kFighters, kOthers},
      {"versioned record cut short", "_V2/_SKINS/_CLOTHES/_SHORTS/_HAIRS/_TATTOOS/_END/", "_FIGHTER/Ana/", ""},
      {"versioned tattoo list left open", "_V2/_SKINS/_TATTOOS/Gold/5/", kFighters, kOthers},
  };
  for (const Case& c : cases) EXPECT_EQ(Upload(s, kDev, c.game, c.fighters, c.others), "<status 400>") << c.what;
  // A missing field is refused even though an empty Others is accepted; the device id may not be
  // empty either.
  EXPECT_EQ(s.Post("upload", {{"DeviceID", kDev}, {"GameProgress", kGame}, {"Fighters", kFighters}}), "<status 400>");
  EXPECT_EQ(s.Post("upload", {{"DeviceID", ""}, {"GameProgress", kGame}, {"Fighters", ""}, {"Others", ""}}),
            "<status 400>");
  // Still the one copy from the start of the test: the refused uploads neither added a row nor
  // replaced what Get serves.
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM progress_copies"), "1");
  EXPECT_EQ(nlohmann::json::parse(Get(s, kDev))[0]["GameProgress"], kGame);
  // A whole body over the server's bound never reaches the store.
  const std::string huge = "DeviceID=" + kDev + "&GameProgress=" + std::string(1100 * 1024, 'a');
  EXPECT_EQ(s.PostRaw("upload", huge), "<status 400>");
  // Even at about 5 MiB the client must receive a status; a connection dropped midway would read
  // "<no reply>" instead.
  EXPECT_EQ(s.PostRaw("upload", huge + std::string(4 * 1024 * 1024, 'a')), "<status 400>");
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM progress_copies"), "1");
}

TEST(ServerProgress, HistoryKeepsTheLastCopiesAndAdminRestoresAnEarlierOne) {
  ServerProcess s({"--keep-copies", "3"});
  ASSERT_TRUE(s.ok());
  for (int i = 1; i <= 5; ++i)
    ASSERT_EQ(Upload(s, kDev, "_SKINS/_CLOTHES/_SHORTS/_HAIRS/_TATTOOS/Gold/" + std::to_string(i) + "/"), "uploaded");
  ASSERT_EQ(Upload(s, kOther, kGame), "uploaded");
  // Three copies of kDev (Gold 3, 4 and 5) plus one of kOther: the limit counts per device, not
  // over the table.
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM progress_copies"), "4");

  std::string listing;
  ASSERT_EQ(s.Admin({"list-copies", kDev}, &listing), 0) << listing;
  EXPECT_NE(listing.find("(current)"), std::string::npos) << listing;
  // Gold/3/ is the oldest kept copy; restore it by the id the listing gives.
  const std::string id = s.One("SELECT id FROM progress_copies WHERE game_progress LIKE '%Gold/3/'");
  // One gives "" when no row matches, and an empty id would be found in any listing, so this check
  // must come first.
  ASSERT_FALSE(id.empty());
  EXPECT_NE(listing.find(id), std::string::npos);
  std::string out;
  EXPECT_EQ(s.Admin({"restore-copy", kDev, id}, &out), 0) << out;
  // The admin command ran as its own process while the server kept running, and the server serves
  // the restored copy without a restart.
  EXPECT_NE(Get(s, kDev).find("Gold/3/"), std::string::npos);
  // The overwritten newest copy is still there to undo the restore.
  EXPECT_EQ(s.One("SELECT COUNT(*) FROM progress_copies WHERE game_progress LIKE '%Gold/5/'"), "1");
  // Another device's copy id does not restore into this device.
  const std::string otherId = s.One("SELECT id FROM progress_copies WHERE game_progress = '" + kGame + "'");
  EXPECT_EQ(s.Admin({"restore-copy", kDev, otherId}, &out), 1) << out;
  EXPECT_NE(Get(s, kDev).find("Gold/3/"), std::string::npos);
}

}  // namespace
