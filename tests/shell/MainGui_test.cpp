/*
 * Checks how stored progress turns into achievements and scores, and how a sign-in or a stored
 * picture opens the online gate. Progress lives in prefs and save files that outlast a world, so
 * tests clear what they depend on first. In the sign-in tests the provider is installed before the
 * world is made, then Gui builds the small scene, TryLogin signs in, and the show calls report.
 * The provider is global and is taken out again with Use(nullptr).
 */
#include "shell/MainGui.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "modes/LoadLevel.h"
#include "platform/DataFolder.h"
#include "platform/GameObject.h"
#include "platform/GamesService.h"
#include "platform/Http.h"
#include "platform/Image.h"
#include "platform/PngImage.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"
#include "support/TestCertificate.h"
#include "support/WarningLog.h"

namespace {

// The career stages are in save files, which DeleteAll on the prefs is not relied on to remove.
// Without the deletes a stage from an earlier case would count in the next.
void FreshProgress() {
  eng::Prefs::DeleteAll();
  eng::SaveFiles::Delete("My_LW_FighterCareer.txt");
  eng::SaveFiles::Delete("My_MW_FighterCareer.txt");
}

// Which achievements a player's progress earns, in the order of the check.
TEST(MainGui, AchievementsFollowCareerStagesFlagsAndOnlineWins) {
  // Numbers 1 to 3 come from the lightweight stage, 4 to 6 from the middleweight stage, 7 to 12
  // from the six flags and 13 to 15 from online wins. For example, stage 99 earns just 1, while
  // 130 earns 1, 2 and 3. Nine wins earn nothing, 25 earn 13 and 14, and 50 earn 15 too.
  struct Case {
    const char* name;
    int lwStage, mwStage;  // -1: never started
    std::vector<const char*> flags;
    int wins;
    std::vector<int> earned;
  };
  const Case cases[] = {
      {"nothing yet", -1, -1, {}, 0, {}},
      {"lightweight at 130, middleweight never started", 130, -1, {}, 0, {1, 2, 3}},
      {"both careers part way", 99, 50, {}, 9, {1, 4}},
      {"finals and 25 online wins",
       0,
       100,
       {"Complete_Tournamnet_MW", "Complete_Rumble_Challenge"},
       25,
       {4, 5, 8, 12, 13, 14}},
      {"everything",
       150,
       130,
       {"Complete_Tournamnet_LW", "Complete_Tournamnet_MW", "Complete_Tournamnet_Rumble", "Complete_LW_Challenge",
        "Complete_MW_Challenge", "Complete_Rumble_Challenge"},
       50,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProgress();
    // A stage of -1 writes no file at all, which differs from a saved stage of 0.
    if (c.lwStage >= 0) eng::SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", c.lwStage);
    if (c.mwStage >= 0) eng::SaveFiles::Save("My_MW_FighterCareer.txt?tag=CareerStage", c.mwStage);
    for (const char* flag : c.flags) eng::Prefs::SetInt(flag, 1);
    eng::Prefs::SetInt("MultiplayerWins", c.wins);
    EXPECT_EQ(MainGui::Earned(), c.earned);
  }
}

TEST(MainGui, ScoresFollowTheWinsAndEvents) {
  struct Case {
    int wins, losses, difficulty, started;
    MainGui::Scores want;
  };
  // In the rows with wins, the expected event rating equals wins times 25 times the whole quotient
  // of difficulty and started: 12 * 25 * (7 / 3 = 2) is 600, and 1 * 25 * (20 / 4 = 5) is 125. The
  // row of zeros is a player without any match, who scores 0 throughout.
  for (const Case& c : {Case{12, 4, 7, 3, {12, 900, 600}}, Case{0, 0, 0, 0, {0, 0, 0}}, Case{3, 0, 1, 1, {3, 150, 75}},
                        Case{1, 2, 20, 4, {1, 80, 125}}}) {
    SCOPED_TRACE(std::to_string(c.wins) + " wins, " + std::to_string(c.losses) + " losses");
    const MainGui::Scores s = MainGui::ScoresOf(c.wins, c.losses, c.difficulty, c.started);
    EXPECT_EQ(s.wins, c.want.wins);
    EXPECT_EQ(s.rating, c.want.rating);
    EXPECT_EQ(s.ratingByEvents, c.want.ratingByEvents);
  }
}

// The smallest scene MainGui needs. It is handed the online button's object, and gate is kept to
// see whether the LoadLevel on it was opened. The world owns the components, so a Gui must not be
// used after its world is gone.
struct Gui {
  explicit Gui(eng::World& world) {
    auto* online = world.CreateObject("OnlineBtn");
    gate = online->AddComponent<LoadLevel>();
    auto* picture = world.CreateObject("Avatar");
    gui = world.CreateObject("GamesService")->AddComponent<MainGui>();
    gui->G_Play_Image = picture->AddComponent<eng::Image>();
    gui->LoadLeveGO = online;
  }
  LoadLevel* gate = nullptr;
  MainGui* gui = nullptr;
};

// The local service: sign-in opens the online gate; achievements are reported once each and land
// in the local store; the scores keep their best.
TEST(MainGui, LocalSignInOpensTheGateAndReportsOnce) {
  FreshProgress();
  // Achievements kept from an earlier run would spoil the empty check and the count of three
  // below.
  std::filesystem::remove(eng::DataFolder::Path() / eng::LocalGamesService::kFileName);
  eng::SaveFiles::Save("My_LW_FighterCareer.txt?tag=CareerStage", 100);
  eng::Prefs::SetInt("MultiplayerWins", 12);
  eng::Prefs::SetInt("MultiplayerLooses", 4);
  eng::Prefs::SetInt("MultiplayerEvent_diffuculty", 7);
  eng::Prefs::SetInt("MultiplayerEvent_Started", 3);
  auto provider = std::make_unique<eng::LocalGamesService>();
  // Use takes over ownership, so this plain pointer is good only until another provider is
  // installed.
  eng::LocalGamesService* local = provider.get();
  eng::GamesService::Use(std::move(provider));
  eng::World world(1);
  Gui g(world);

  g.gui->ShowAchivements();
  EXPECT_TRUE(local->Achievements().empty()) << "nothing is reported before sign-in";
  g.gui->TryLogin();
  EXPECT_TRUE(g.gui->LoggedIN);
  EXPECT_TRUE(g.gate->Connected_Bool);
  g.gui->ShowAchivements();
  const auto ids = eng::Settings::GetList("AchievementIds");
  const auto stored = local->Achievements();
  // Stage 100 earns 1 and 2, and 12 wins earn 13.
  EXPECT_EQ(stored.size(), 3u);
  // Achievements are numbered from 1 but the list of ids starts at 0, hence n - 1. The pref under
  // the id is the mark that its report was accepted.
  for (const int n : {1, 2, 13}) {
    EXPECT_EQ(stored.count(ids[n - 1]), 1u) << n;
    EXPECT_EQ(eng::Prefs::GetInt(ids[n - 1]), 1) << n;
  }
  EXPECT_TRUE(world.Find("GamesServiceScreen(Clone)"));

  g.gui->ShowLeaderBoard();
  const auto boards = local->Leaderboards();
  EXPECT_EQ(boards.at(eng::Settings::Get("WinsLeaderboardId")), 12);
  EXPECT_EQ(boards.at(eng::Settings::Get("RatingLeaderboardId")), 900) << "the better of 900 and 600";
  eng::GamesService::Use(nullptr);
}

// A second check in one visit reports nothing; a refused report stays open for a later visit.
TEST(MainGui, ChecksOncePerVisitAndRetriesRefusedReports) {
  FreshProgress();
  eng::Prefs::SetInt("Complete_LW_Challenge", 1);
  auto provider = std::make_unique<eng::ScriptedGamesService>();
  eng::ScriptedGamesService* service = provider.get();
  service->reportsSucceed = false;
  eng::GamesService::Use(std::move(provider));
  const std::string id = eng::Settings::GetList("AchievementIds")[9];
  // Each visit gets a new world and a new MainGui, while the prefs and the service carry over. The
  // first visit's report is refused and leaves no mark, so the second visit sends it again and it
  // is accepted. That makes two reports of the same id.
  for (int visit = 0; visit < 2; ++visit) {
    eng::World world(1);
    Gui g(world);
    g.gui->TryLogin();
    g.gui->ShowAchivements();
    g.gui->ShowAchivements();
    service->reportsSucceed = true;
  }
  ASSERT_EQ(service->progress.size(), 2u);
  EXPECT_EQ(service->progress[0].first, id);
  EXPECT_EQ(eng::Prefs::GetInt(id), 1);
  // Two calls in each of two visits: the screen opens every time, even when nothing is reported.
  EXPECT_EQ(service->achievementScreens, 4);

  // With the sign-in refused the gate stays shut and the picture is fully transparent.
  service->signInSucceeds = false;
  eng::World world(1);
  Gui g(world);
  g.gui->TryLogin();
  g.gui->ShowAchivements();
  EXPECT_FALSE(g.gate->Connected_Bool);
  EXPECT_EQ(g.gui->G_Play_Image->color.a, 0.0f);
  EXPECT_EQ(service->achievementScreens, 4) << "without sign-in no screen opens";
  eng::GamesService::Use(nullptr);
}

// A stored picture address is fetched over https only; one that does not download opens nothing
// and is not stored again.
TEST(MainGui, StoredPictureOnlyOverHttps) {
  for (const char* url : {"http://127.0.0.1:1/me.png", "https://127.0.0.1:1/me.png"}) {
    SCOPED_TRACE(url);
    eng::Prefs::DeleteAll();
    eng::Prefs::SetString("MyUrl", url);
    eng::World world(1);
    Gui g(world);
    // The flag once tells that the attempt is over, whether or not a picture came. The frame limit
    // ends the loop if it is never set.
    for (int i = 0; i < 600 && !g.gui->once; ++i) world.Step(1.0f / 60);
    EXPECT_TRUE(g.gui->once);
    EXPECT_FALSE(g.gate->Connected_Bool);
    // The address reaches the fighter's save file even though no picture was loaded.
    EXPECT_EQ(eng::SaveFiles::LoadString("My_Multiplayer_Fighter.txt?tag=AvatarURL"), url);
  }
}

// Over https the stored picture is shown and opens the gate, unless it passes the size cap.
TEST(MainGui, StoredPictureOverHttpsWithinItsCap) {
  // Declared first and so destroyed last, after the server that was given files from it.
  const testsupport::TempDir dir;
  testsupport::TestCertificate certificate;
  if (!certificate.Make(dir.path())) GTEST_SKIP() << "openssl command not available";
  const std::string& cert = certificate.cert;
  const std::string& key = certificate.key;
  eng::PngImage png;
  png.width = png.height = 4;
  // Four by four pixels of four bytes each, 64 bytes in all.
  png.pixels.assign(4 * 4 * 4, 200);
  std::string error;
  ASSERT_TRUE(png.Write(dir.path() / "me.png", error)) << error;
  std::ifstream in(dir.path() / "me.png", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  testsupport::LoopbackServer tls(testsupport::TlsFiles{cert, key});
  ASSERT_TRUE(tls.ok());
  tls.Reply("/me.png", 200, bytes);
  tls.Reply("/big.png", 200, std::string(4096, 'x'));
  // The certificate is made on the spot, so the client has to be told to accept it or the https
  // request would fail.
  eng::Settings::Set("HttpCaFile", cert);
  // The second reply has 4096 bytes, twice this cap, while the small picture stays below it.
  eng::Settings::Set("AvatarMaxBytes", "2048");
  for (const char* file : {"/me.png", "/big.png"}) {
    SCOPED_TRACE(file);
    const bool small = std::string(file) == "/me.png";
    eng::Prefs::DeleteAll();
    const std::string url = tls.url() + file;
    eng::Prefs::SetString("MyUrl", url);
    eng::World world(1);
    Gui g(world);
    for (int i = 0; i < 3000 && !g.gui->once; ++i) {
      // Real network traffic needs both the HTTP update and some real time, which simulated steps
      // alone don't give.
      eng::Http::Update();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      world.Step(1.0f / 60);
    }
    EXPECT_TRUE(g.gui->once);
    EXPECT_EQ(g.gate->Connected_Bool, small);
    EXPECT_EQ(g.gui->MyAvatar != nullptr, small);
    EXPECT_EQ(g.gui->G_Play_Image->sprite != nullptr, small);
  }
  // The client is shut down before its settings are cleared, and both are cleared because they
  // would carry over into later tests.
  eng::Http::Shutdown();
  eng::Settings::Clear("HttpCaFile");
  eng::Settings::Clear("AvatarMaxBytes");
}

}  // namespace
