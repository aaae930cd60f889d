// The start-up chain of "MovieScene" against a loopback content server: intro video, start
// movie, content archive and the choice of the next scene.
#include <sys/stat.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/DataFolder.h"
#include "platform/FullScreenVideo.h"
#include "platform/Http.h"
#include "platform/Input.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"
#include "platform/Sha256.h"
#include "platform/World.h"
#include "platform/ZipArchive.h"
#include "shell/ZipTest.h"
#include "support/LoopbackServer.h"

namespace {
namespace fs = std::filesystem;
using testsupport::LoopbackServer;

// An MP4 container holding only its movie header: `ms` milliseconds at a time scale of 1000.
std::string Clip(std::uint32_t ms) {
  // Appends v with its most significant byte first, the order in which MP4 boxes store numbers:
  // 1000 becomes 00 00 03 E8.
  auto be = [](std::string& s, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  std::string mvhd;
  be(mvhd, 108);
  mvhd += "mvhd";
  be(mvhd, 0);  // version, flags
  be(mvhd, 0);
  be(mvhd, 0);
  be(mvhd, 1000);
  be(mvhd, ms);
  // The seven fields written so far take 28 bytes; the zero fill brings the box to the 108 bytes
  // its size field has already announced.
  mvhd.resize(108, '\0');
  std::string moov;
  // A box size counts its own 8-byte header, so the outer box announces 116 bytes.
  be(moov, 8 + 108);
  moov += "moov" + mvhd;
  std::string ftyp;
  be(ftyp, 16);
  ftyp += "ftypisom";
  be(ftyp, 0);
  return ftyp + moov;
}

// One archive entry. A name ending in a slash makes a directory and ignores the data; with `link`
// set, the data is the path the symbolic link points to.
struct Item {
  std::string name;
  std::string data;
  bool link = false;
};

// Writes the archive to `path`, replacing an older one, and also returns its bytes, so a test can
// leave the file on disk, serve it from the server, or both.
std::string MakeZip(const fs::path& path, const std::vector<Item>& items) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  for (const Item& it : items) {
    zip_int64_t index = -1;
    if (!it.name.empty() && it.name.back() == '/') {
      index = zip_dir_add(z, it.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      // libzip reads this buffer only when the archive is closed and does not copy it here, so
      // `items` has to outlive zip_close.
      zip_source_t* src = zip_source_buffer(z, it.data.data(), it.data.size(), 0);
      index = zip_file_add(z, it.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    }
    // The Unix file mode sits in the upper 16 bits of the external attributes: 0xA000 for a link
    // with 0x1FF for the permissions gives 0xA1FF0000.
    if (it.link)
      zip_file_set_external_attributes(z, index, 0, ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  // The file is written here, so reading it back has to come after.
  zip_close(z);
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test starts as a first launch: no preferences, no stored video, no unpacked content and no
// leftover archive. The server's address goes in through a setting, which a test may override
// again.
class StartUpChain : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    eng::Settings::Set("ContentServerUrl", server.url() + "/content");
    eng::Prefs::DeleteAll();
    data = eng::DataFolder::Path();
    fs::remove_all(data / "Movies");
    fs::remove_all(data / "Content");
    fs::remove(data / ZipTest::kArchiveName);
    for (const char* name : {"Tutorial", "MainMenu"})
      eng::World::RegisterScene(name, [](eng::World& w) { w.CreateObject("Next"); });
  }
  void TearDown() override {
    // The server is a member and is destroyed after TearDown, so the client's connections are
    // closed before it stops.
    eng::Http::Shutdown();
    eng::Settings::ClearOverrides();
  }

  // Runs "MovieScene" until another scene replaced it; gives that scene's name.
  std::string RunChain() {
    // A new world for each call makes it a separate launch: only preferences, settings and files
    // carry over from the one before.
    eng::World world(7);
    EXPECT_TRUE(world.LoadSceneNow("MovieScene"));
    // At most 1200 frames, 20 s of game time. The short real sleep gives the server's threads time
    // to answer, since the frames themselves do not wait for the network.
    for (int frame = 0; frame < 60 * 20 && world.ActiveSceneName() == "MovieScene"; ++frame) {
      world.Step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // When the frames run out this is still "MovieScene", which fails the caller's comparison.
    return world.ActiveSceneName();
  }

  LoopbackServer server;
  fs::path data;
};

TEST_F(StartUpChain, FirstRunDownloadsBothThenTutorialAndLaterRunsAskNothing) {
  server.Reply("/content/Korvath2Intro/Intro.mp4", 200, Clip(500));
  const std::string zip = MakeZip(data / "made.zip", {{"Content/"}, {"Content/Textures/A.png", "png bytes"}});
  server.Reply("/content/Korvath2Files.zip", 200, zip);

  EXPECT_EQ(RunChain(), "Tutorial");
  EXPECT_TRUE(fs::is_regular_file(data / "Movies/Intro.mp4"));
  EXPECT_EQ(server.RequestsTo("/content/Korvath2Intro/Intro.mp4").size(), 1u);
  EXPECT_EQ(server.RequestsTo("/content/Korvath2Files.zip").size(), 1u);
  EXPECT_TRUE(fs::is_regular_file(data / "Content/Textures/A.png"));
  EXPECT_EQ(eng::Prefs::GetInt("DownloadContent2"), 1);
  // The downloaded archive is deleted once its content is unpacked.
  EXPECT_FALSE(fs::exists(data / ZipTest::kArchiveName));

  eng::Prefs::SetInt("TutorialVisited", 1);
  fs::remove_all(data / "Content");  // done stays done, even with the files gone
  EXPECT_EQ(RunChain(), "MainMenu");
  // Still the two requests of the first run, so the second launch sent none.
  EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(StartUpChain, ServerDownStartsTheGameAndTheNextLaunchDownloads) {
  // Nothing listens on this port, so both downloads are refused at once and the run does not wait
  // for a time-out.
  eng::Settings::Set("ContentServerUrl", "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/content");
  EXPECT_EQ(RunChain(), "Tutorial");
  EXPECT_FALSE(fs::exists(data / "Movies/Intro.mp4"));
  EXPECT_EQ(eng::Prefs::GetInt("DownloadContent2"), 0);

  eng::Settings::Set("ContentServerUrl", server.url() + "/content");
  server.Reply("/content/Korvath2Intro/Intro.mp4", 200, Clip(200));
  server.Reply("/content/Korvath2Files.zip", 200, MakeZip(data / "made.zip", {{"Content/B.txt", "b"}}));
  EXPECT_EQ(RunChain(), "Tutorial");
  EXPECT_TRUE(fs::exists(data / "Movies/Intro.mp4"));
  EXPECT_EQ(eng::Prefs::GetInt("DownloadContent2"), 1);
}

TEST_F(StartUpChain, FailedIntroWritesNothingAndPlainHttpElsewhereIsRefused) {
  // The archive has no script, so the server answers 404 for it as well. The error body "missing"
  // must not end up stored as the video.
  server.Reply("/content/Korvath2Intro/Intro.mp4", 404, "missing");
  EXPECT_EQ(RunChain(), "Tutorial");
  EXPECT_FALSE(fs::exists(data / "Movies/Intro.mp4"));

  eng::Settings::Set("ContentServerUrl", "http://content.example.com");
  // Taken after the first run, whose requests would otherwise be counted.
  const std::size_t before = server.RequestCount();
  EXPECT_EQ(RunChain(), "Tutorial");
  EXPECT_EQ(server.RequestCount(), before);
}

TEST_F(StartUpChain, ATouchSkipsTheStartMovieButNotTheStoredIntro) {
  fs::create_directories(data / "Movies");
  std::ofstream(data / "Movies/Intro.mp4", std::ios::binary) << Clip(3000);
  // With the video stored and the content marked done, the chain has nothing to download and goes
  // straight to playing.
  eng::Prefs::SetInt("DownloadContent2", 1);
  // A touch during the 3 s stored intro changes nothing; one during the start movie skips it.
  eng::World world(7);
  ASSERT_TRUE(world.LoadSceneNow("MovieScene"));
  int frame = 0;
  // The touch begins before the frame and ends after it, so exactly one frame sees it begin.
  auto step = [&](bool touch) {
    if (touch) eng::Input::InjectTouch(0, eng::TouchPhase::Began, {10, 10});
    world.Step(1.0f / 60);
    if (touch) eng::Input::InjectTouch(0, eng::TouchPhase::Ended, {10, 10});
    ++frame;
  };
  // One second of the 3 s intro, with the touch half a second in; the intro must still be playing
  // afterwards.
  for (int i = 0; i < 60; ++i) step(i == 30);
  EXPECT_EQ(eng::FullScreenVideo::Current().title, "Intro.mp4");
  EXPECT_TRUE(eng::FullScreenVideo::Playing());
  EXPECT_FALSE(eng::FullScreenVideo::Current().cancelled);
  while (eng::FullScreenVideo::Current().mode != eng::VideoControlMode::CancelOnInput && frame < 600) step(false);
  // The wait above ends when the skippable movie comes up or at frame 600, 10 s of game time. If
  // nothing is playing by then, the test stops here.
  ASSERT_TRUE(eng::FullScreenVideo::Playing());
  const int movieStart = frame;
  step(true);
  step(false);
  step(false);
  // The scene has to change within the three frames just stepped; played to its end, the movie
  // would take 240.
  EXPECT_EQ(world.ActiveSceneName(), "Tutorial");
  EXPECT_LT(frame - movieStart, 10);  // the packaged movie lasts 4 s
}

// Hostile archives write nothing outside the data folder and leave the content not done.
TEST_F(StartUpChain, HostileArchivesLeaveTheContentNotDone) {
  struct Case {
    const char* what;
    std::vector<Item> items;
    const char* setting = nullptr;
    const char* value = nullptr;
  };
  // "Content/../.." climbs one level above the data folder. The link case adds a name below the
  // link, which would land in /etc if the link were followed. The limit cases go just over: three
  // entries against 2, 5000 bytes against 4096. A good entry beside a bad one does not save the
  // archive.
  const std::vector<Case> cases = {
      {"absolute name", {{"/tmp/mma-hostile-abs.txt", "x"}, {"Content/ok.txt", "ok"}}},
      {"climbing name", {{"../mma-hostile-up.txt", "x"}}},
      {"climbing inside", {{"Content/../../mma-hostile-up2.txt", "x"}}},
      {"link", {{"Content/link", "/etc", true}, {"Content/link/passwd", "x"}}},
      {"own store", {{"prefs.db", "not a database"}}},
      {"own settings", {{"settings.json", "{\"GameServerUrl\": \"http://evil\"}"}}},
      {"too many entries", {{"Content/1", "1"}, {"Content/2", "2"}, {"Content/3", "3"}}, "ContentMaxEntries", "2"},
      {"too large", {{"Content/big", std::string(5000, 'b')}}, "ContentMaxUnpackedBytes", "4096"},
      {"bad checksum", {{"Content/ok.txt", "ok"}}, "ContentArchiveSha256", "0000000000000000000000000000000000000000000000000000000000000000"},
  };
  const fs::path archive = data / ZipTest::kArchiveName;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the limit of the case before; otherwise the maximum of 2 entries would still hold for
    // later cases.
    eng::Settings::ClearOverrides();
    if (c.setting) eng::Settings::Set(c.setting, c.value);
    MakeZip(archive, c.items);
    eng::World world(1);
    auto* zip = world.CreateObject("StartUp")->AddComponent<ZipTest>();
    EXPECT_FALSE(zip->Unpack(archive));
    EXPECT_EQ(eng::Prefs::GetInt("DownloadContent2"), 0);
    EXPECT_FALSE(fs::exists("/tmp/mma-hostile-abs.txt"));
    EXPECT_FALSE(fs::exists(data.parent_path() / "mma-hostile-up.txt"));
    EXPECT_FALSE(fs::exists(data.parent_path() / "mma-hostile-up2.txt"));
    EXPECT_FALSE(fs::exists(data / "settings.json"));
    // Entries unpacked before a refusal may remain, so they are removed before the next case.
    fs::remove_all(data / "Content");
  }
}

TEST_F(StartUpChain, APinnedChecksumLetsOnlyThatArchiveIn) {
  const fs::path archive = data / ZipTest::kArchiveName;
  MakeZip(archive, {{"Content/ok.txt", "ok"}});
  std::string digest = eng::Sha256HexOfFile(archive).value();
  // Turns a to f into capitals and leaves the digits alone. The cast to unsigned char is needed
  // because toupper is undefined for negative values.
  for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  eng::Settings::Set("ContentArchiveSha256", digest);  // any case
  eng::World world(1);
  auto* zip = world.CreateObject("StartUp")->AddComponent<ZipTest>();
  EXPECT_TRUE(zip->Unpack(archive));
  EXPECT_TRUE(fs::is_regular_file(data / "Content/ok.txt"));
}

// An unpacking cut short leaves its marker; the next launch downloads and unpacks again.
TEST_F(StartUpChain, ArchiveCutShortIsUnpackedAgainAtTheNextLaunch) {
  const fs::path archive = data / ZipTest::kArchiveName;
  const std::string zip = MakeZip(archive, {{"Content/C.txt", "c"}});
  // Opening the stream creates the empty marker, and the temporary closes at the end of the
  // statement, so the next line can find it.
  std::ofstream(eng::ZipArchive::MarkerPath(archive, data)) << "";
  ASSERT_TRUE(eng::ZipArchive::WasCutShort(archive, data));
  server.Reply("/content/Korvath2Files.zip", 200, zip);
  server.Reply("/content/Korvath2Intro/Intro.mp4", 200, Clip(100));
  EXPECT_EQ(RunChain(), "Tutorial");
  // The marker goes only with a complete unpacking, so the repeat run must have removed it.
  EXPECT_FALSE(eng::ZipArchive::WasCutShort(archive, data));
  EXPECT_TRUE(fs::is_regular_file(data / "Content/C.txt"));
  EXPECT_EQ(eng::Prefs::GetInt("DownloadContent2"), 1);
}

}  // namespace
