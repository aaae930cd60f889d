// The cross-promotion client: reply fields, the show rhythm, the decision, and the components
// against a loopback reward server.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "online/Movie_Picutre_Downloader.h"
#include "online/My_Reward_Server_System.h"
#include "online/RewardServerReply.h"
#include "platform/AudioListener.h"
#include "platform/DataFolder.h"
#include "platform/DeviceId.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/Image.h"
#include "platform/PngImage.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/VideoPlayer.h"
#include "platform/World.h"
#include "support/LoopbackServer.h"

namespace {
namespace fs = std::filesystem;
using online::ReadRewardReply;
using online::RewardStep;

// The parser is checked purely by position: each "@" closes one field, and text after the last "@"
// is not counted. In the first row field 1 gives 3, field 2 gives 5, field 4 "true", field 5 the
// interval 2, field 9 the count 4 and field 10 the medium. "1@2@tail without end" therefore has
// two fields, and the later ones keep their zero or empty defaults.
TEST(RewardReply, FieldsByPosition) {
  struct Case {
    const char* text;
    int fields, collected, server, interval, howOften;
    const char* video;
    const char* medium;
  };
  const Case cases[] = {
      {"3@5@link@true@2@0@1@pic@4@vid@", 10, 3, 5, 2, 4, "true", "vid"},
      {"no separators at all", 0, 0, 0, 0, 0, "", ""},
      {"x@5@@false@", 4, 0, 5, 0, 0, "false", ""},  // a number that does not parse reads as 0
      {"1@2@tail without end", 2, 1, 2, 0, 0, "", ""},
      {"1@2@3@4@5@6@7@8@9@10@11@12@", 10, 1, 2, 5, 9, "4", "10"},  // past the tenth: ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto r = ReadRewardReply(c.text);
    EXPECT_EQ(r.fields, c.fields);
    EXPECT_EQ(r.collectedVersion, c.collected);
    EXPECT_EQ(r.ServerVersion, c.server);
    EXPECT_EQ(r.RewardRepeat_Intervall, c.interval);
    EXPECT_EQ(r.HowOftenToShowInGeneral, c.howOften);
    EXPECT_EQ(r.Video, c.video);
    EXPECT_EQ(r.VideoLink, c.medium);
  }
  // The second argument caps how many fields are read, so the link stays empty here although its
  // "@" is present.
  EXPECT_EQ(ReadRewardReply("3@5@link@", 2).fields, 2);
  EXPECT_EQ(ReadRewardReply("3@5@link@", 2).GameLink, "");
}

// Each string plots the checks numbered 0 to 7, with x where a show is due. Count 0 is due in all
// four rows. With first 2 and interval 3 the shows fall on 0, on 2 itself, and on the multiples 3
// and 6. An interval of zero leaves just 0 and the first count, while -1 makes every check due.
TEST(RewardReply, ShowRhythm) {
  auto due = [](int first, int interval) {
    std::string s;
    for (int c = 0; c < 8; ++c) s += online::PromotionDue(c, first, interval) ? 'x' : '.';
    return s;
  };
  EXPECT_EQ(due(0, 3), "x..x..x.");
  EXPECT_EQ(due(2, 3), "x.xx..x.");
  EXPECT_EQ(due(5, 0), "x....x..");
  EXPECT_EQ(due(99, -1), "xxxxxxxx");
}

// The same versions can lead to different steps, so the rows vary one value at a time. With
// collected and server both 5, a received value of 0 asks for the reward report and 5 ends the
// matter. When the server version equals this build's own version, collected 0 leads to the
// installed report and collected 1 to nothing.
TEST(RewardReply, Decision) {
  struct Case {
    int collected, server, received, thisVersion;
    RewardStep step;
  };
  const Case cases[] = {
      {0, 5, 0, 1, RewardStep::Show},            // a newer game promoted
      {5, 5, 0, 1, RewardStep::ReportReceived},  // and installed here
      {5, 5, 5, 1, RewardStep::Nothing},         // reward already received
      {0, 1, 0, 1, RewardStep::ReportInstalled},  // this build is the promoted one
      {1, 1, 0, 1, RewardStep::Nothing},
      {0, 0, 0, 1, RewardStep::Nothing},  // an empty reply
  };
  for (const Case& c : cases) {
    // A fresh reply for each row keeps the fields that are not assigned at their defaults, so the
    // decision rests on the four listed values.
    online::RewardReply r;
    r.collectedVersion = c.collected;
    r.ServerVersion = c.server;
    r.RecievedReward = c.received;
    EXPECT_EQ(online::DecideRewardStep(r, c.thisVersion), c.step) << c.collected << " " << c.server;
  }
}

// Makes real picture bytes by writing a PNG into the data folder and reading it back in binary,
// because the writer takes a path. The buffer holds 4 x 2 pixels of four bytes, 32 in all.
std::string SmallPng() {
  eng::PngImage image;
  image.width = 4;
  image.height = 2;
  image.pixels.assign(4 * 2 * 4, 200);
  const fs::path tmp = eng::DataFolder::Path() / "made.png";
  std::string error;
  // EXPECT is used because an ASSERT macro can only return from a void function, and this one
  // returns a string.
  EXPECT_TRUE(image.Write(tmp, error)) << error;
  std::ifstream in(tmp, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(tmp);
  return bytes;
}

// An MP4 container holding only its movie header: one minute, longer than a visit.
std::string MinuteClip() {
  // Appends a 32-bit number with its highest byte first, the byte order MP4 boxes use: 108 becomes
  // 00 00 00 6C.
  auto be = [](std::string& s, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  std::string mvhd;
  be(mvhd, 108);
  mvhd += "mvhd";
  be(mvhd, 0);
  be(mvhd, 0);
  be(mvhd, 0);
  // Time scale first, then duration: 60000 units at 1000 per second make 60 seconds. The order
  // matters, since a reader finds both by their offset in the box.
  be(mvhd, 1000);
  be(mvhd, 60000);
  // Pads the box with zeros to exactly the 108 bytes its size field announced.
  mvhd.resize(108, '\0');
  std::string moov;
  // The outer size counts its own eight-byte header as well as the inner box, giving 116.
  be(moov, 8 + 108);
  return moov + "moov" + mvhd;
}

// Fixture that runs the real component in a small menu scene against a server on this machine. A
// test sets the replies, calls Visit one or more times, then looks at the stored values, the
// files, the panel and the server's request log.
class RewardServerClient : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    // Stored values and the client's per-run state both outlive a world, so they are cleared
    // separately; otherwise one test's counters or reports would alter the next.
    eng::Prefs::DeleteAll();
    My_Reward_Server_System::ResetRun();
    eng::Settings::Set("RewardServerUrl", server.url() + "/reward");
    // Media may come from this host alone. The list is compared by name, which is why the
    // "localhost" link in the bad-media test is refused.
    eng::Settings::Set("RewardMediaHosts", "127.0.0.1");
    // Downloaded media stay on disk between tests, and a leftover file would upset the checks on
    // what was fetched.
    for (const char* f : {"Reward.png", "Video.mp4"}) fs::remove(eng::DataFolder::Path() / f);
    // The builder runs again on every load, so each visit starts with panel, image and player
    // switched off. Whatever is active afterwards was switched on by the component during that
    // visit.
    eng::World::RegisterScene("PromoMenu", [](eng::World& w) {
      eng::GameObject* root = w.CreateObject("PromoMenu");
      eng::GameObject* panel = w.CreateObject("Panel", root);
      panel->SetActive(false);
      eng::GameObject* image = w.CreateObject("Image", panel);
      image->AddComponent<eng::Image>();
      image->SetActive(false);
      eng::GameObject* player = w.CreateObject("Player", panel);
      player->AddComponent<eng::VideoPlayer>();
      player->SetActive(false);
      eng::GameObject* camera = w.CreateObject("Camera", root);
      auto* listener = camera->AddComponent<eng::AudioListener>();
      auto* s = w.CreateObject("RewardServer", root)->AddComponent<My_Reward_Server_System>();
      // The component reaches its objects through these fields, so they are set while the scene is
      // built, before any frame runs.
      s->RewardPannelGO = panel;
      s->RewardImage = image;
      s->VideoPlayerGO = player;
      s->AudioSource = listener;
      s->DL_BackgroundGO = eng::Resources::Load("Online/DL_Background");
    });
  }
  // Runs before the server member is destroyed, so the HTTP work is shut down while its server
  // still exists. Clearing the overrides keeps the loopback address out of later tests.
  void TearDown() override {
    eng::Http::Shutdown();
    eng::Settings::ClearOverrides();
  }

  // One visit of the menu: the check, its downloads and whatever they show.
  void Visit(eng::World& world) {
    ASSERT_TRUE(world.LoadSceneNow("PromoMenu"));
    // 240 steps of 1/60 give four seconds of game time. The short sleeps add at least 120 ms of
    // real time, without which the frames could run out before the loopback replies arrive.
    for (int frame = 0; frame < 240; ++frame) {
      world.Step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }
  // Inactive objects are not found by name: reach them through the component's fields.
  My_Reward_Server_System* System(eng::World& world) {
    return world.Find("PromoMenu/RewardServer")->GetComponent<My_Reward_Server_System>();
  }
  // Looks the component up anew on each call, because a visit rebuilds the scene and an older
  // pointer would refer to the previous one.
  bool PanelShown(eng::World& world) { return System(world)->RewardPannelGO->activeSelf(); }

  testsupport::LoopbackServer server;
};

TEST_F(RewardServerClient, OffWithoutAnAddress) {
  eng::Settings::Set("RewardServerUrl", "");
  eng::World world(1);
  Visit(world);
  // Checks the whole request log, so a request to any path fails the test, not just one to the
  // reward address.
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(RewardServerClient, APicturePromotionIsFetchedOnceThenShownAtItsRhythm) {
  const std::string media = server.url() + "/media/promo.png";
  // Collected 0 against server version 5 asks for a show. The fourth field selects a picture, the
  // fifth sets an interval of 2 and the ninth allows two shows.
  server.Reply("/reward", 200, "0@5@link@false@2@0@0@@2@" + media + "@");
  server.Reply("/media/promo.png", 200, SmallPng());
  eng::World world(1);
  Visit(world);  // medium missing: one persistent downloader fetches it
  ASSERT_NE(world.Find(My_Reward_Server_System::kDownloaderName), nullptr);
  EXPECT_TRUE(fs::is_regular_file(eng::DataFolder::Path() / "Reward.png"));
  // The version is part of the key as well as the value, so the mark for version 5 says nothing
  // about another version's picture.
  EXPECT_EQ(eng::Prefs::GetInt("Picture_Created_With_ServerVersion5"), 5);
  // The visit that downloads does not show anything; the panel has to wait for a later check.
  EXPECT_FALSE(PanelShown(world));
  const auto form = server.RequestsTo("/reward").at(0).fields;
  ASSERT_EQ(form.size(), 2u);
  EXPECT_EQ(form[0].first, "DeviceID");
  EXPECT_NE(form[0].second, eng::DeviceId::Get());  // never the account's credential
  EXPECT_EQ(form[1], (std::pair<std::string, std::string>{"This_Game_Version", "1"}));

  // Checks 0 to 3 with an interval of 2 and at most two shows of version 5: shown at 0 and 2.
  std::string shown;
  for (int visit = 0; visit < 4; ++visit) {
    Visit(world);
    shown += PanelShown(world) ? 'x' : '.';
  }
  EXPECT_EQ(shown, "x.x.");
  // Five visits but a count of 4: the downloading visit did not advance the counter, so the rhythm
  // starts at 0 with the first check that finds the picture.
  EXPECT_EQ(eng::Prefs::GetInt("RewardShowCounter_Local"), 4);
  EXPECT_EQ(eng::Prefs::GetInt("CurrentServerVersionShowCounter5"), 2);
  // The four later visits used the file on disk and sent no second request for it.
  EXPECT_EQ(server.RequestsTo("/media/promo.png").size(), 1u);
}

// Two rows fail after a request, by status or by content, and two have links whose host or scheme
// is not accepted. In each, neither the file nor the version mark may appear, since a mark without
// a usable file would claim a download that failed.
TEST_F(RewardServerClient, BadMediaIsNeitherKeptNorMarked) {
  struct Case {
    const char* what;
    std::string link;
    int status;
    std::string body;
  };
  const Case cases[] = {
      {"not found", server.url() + "/media/a.png", 404, "missing"},
      {"not a picture", server.url() + "/media/b.png", 200, "<html>not a picture</html>"},
      {"unlisted host", "http://localhost:1/c.png", 200, ""},
      {"other scheme", "ftp://127.0.0.1/d.png", 200, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the marks of the previous row, so the 0 expected below means that this row wrote
    // none.
    eng::Prefs::DeleteAll();
    server.Reply("/reward", 200, "0@5@link@false@1@0@0@@9@" + c.link + "@");
    server.Reply("/media/a.png", c.status, c.body);
    server.Reply("/media/b.png", c.status, c.body);
    eng::World world(1);
    Visit(world);
    EXPECT_FALSE(fs::exists(eng::DataFolder::Path() / "Reward.png"));
    EXPECT_EQ(eng::Prefs::GetInt("Picture_Created_With_ServerVersion5"), 0);
  }
}

// The first visit fetches the media and the second plays the clip, so playback is checked after
// the second one only. The reply names both a picture and a video, with "true" selecting the
// video.
TEST_F(RewardServerClient, AVideoPromotionPlaysAndClosingTheRewardPanelTurnsTheSoundBackOn) {
  const std::string base = server.url() + "/media/";
  server.Reply("/reward", 200, "0@5@link@true@1@0@0@" + base + "p.png@3@" + base + "v.mp4@");
  server.Reply("/media/v.mp4", 200, MinuteClip());
  server.Reply("/media/p.png", 200, SmallPng());
  eng::World world(1);
  Visit(world);
  EXPECT_EQ(eng::Prefs::GetInt("Video_Created_With_ServerVersion5"), 5);
  Visit(world);
  ASSERT_TRUE(PanelShown(world));
  auto* listener = System(world)->AudioSource;
  // The menu's listener is off while the clip is shown. HideRewardPanel has to undo this, or the
  // menu would stay silent after the panel closes.
  EXPECT_FALSE(listener->enabled());
  EXPECT_TRUE(System(world)->VideoPlayerGO->activeSelf());
  // Still playing at the end of the visit because the clip lasts a minute and the visit four
  // seconds.
  EXPECT_TRUE(System(world)->VideoPlayerGO->GetComponent<eng::VideoPlayer>()->isPlaying);
  System(world)->HideRewardPanel();
  EXPECT_FALSE(PanelShown(world));
  EXPECT_TRUE(listener->enabled());
}

TEST_F(RewardServerClient, ReportsGoOutOncePerRunAndVersion) {
  // The promoted game is installed here: the received-reward report and one reload, not one per check.
  server.Reply("/reward", 200, "5@5@link@false@1@0@0@@1@x@");
  eng::World world(1);
  Visit(world);  // the report reloads the menu, whose check finds the same answer
  Visit(world);
  int reports = 0;
  // A check posts this build's version "1" in the second field, while the reward report posts the
  // promoted version "5", so counting the fives counts the reports.
  for (const auto& post : server.RequestsTo("/reward")) reports += post.fields.at(1).second == "5";
  EXPECT_EQ(reports, 1);
  EXPECT_GE(server.RequestsTo("/reward").size(), 3u);

  // This build is the promoted version and not yet recorded: each check is followed by the
  // installed-version report of this version.
  server.Reply("/reward", 200, "0@1@link@false@1@0@0@@1@x@");
  // The log keeps growing across both halves of the test, so the second half is measured from this
  // size.
  const std::size_t before = server.RequestsTo("/reward").size();
  eng::World second(1);
  Visit(second);
  const auto after = server.RequestsTo("/reward");
  // One check and one report. Both carry "1" as their version, so here the number of requests
  // shows that the report was sent.
  ASSERT_EQ(after.size(), before + 2);
  EXPECT_EQ(after.back().fields.at(1).second, "1");
}

}  // namespace
