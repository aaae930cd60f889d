// The storage probe and the image-sequence download of the start-up scene.
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "platform/DataFiles.h"
#include "platform/DataFolder.h"
#include "platform/GameObject.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "shell/My_Download.h"
#include "shell/StoragePathProbe.h"
#include "support/LoopbackServer.h"

namespace {
namespace fs = std::filesystem;

// Saves and looks up files by names relative to the data folder, which is the one place the probe
// offers. A folder that doesn't exist counts as not writable.
TEST(StoragePathProbe, KeepsFilesInTheDataFolderOnly) {
  StoragePathProbe::Reset();
  const fs::path data = eng::DataFolder::Path();
  ASSERT_EQ(StoragePathProbe::persistentDataPaths(), std::vector<fs::path>{data});
  EXPECT_TRUE(StoragePathProbe::IsDirectoryWritable(data));
  EXPECT_FALSE(StoragePathProbe::IsDirectoryWritable(data / "no such folder"));

  // Leftovers of an earlier run would let the lookup below succeed and hide whether SaveData makes
  // the folder itself.
  fs::remove_all(data / "Probe");
  EXPECT_FALSE(StoragePathProbe::GetPersistentFile("Probe/a.txt"));
  ASSERT_TRUE(StoragePathProbe::SaveData("Probe/a.txt", "one"));  // makes the folder
  EXPECT_EQ(StoragePathProbe::GetPersistentFile("Probe/a.txt"), data / "Probe/a.txt");
  // A second save replaces the contents: the file then reads "two", not "onetwo".
  ASSERT_TRUE(StoragePathProbe::SaveData("Probe/a.txt", "two"));
  EXPECT_EQ(eng::DataFiles::Read("Probe/a.txt"), "two");
  // Names that climb out are never written.
  EXPECT_FALSE(StoragePathProbe::SaveData("../probe-escape.txt", "x"));
  EXPECT_FALSE(fs::exists(data.parent_path() / "probe-escape.txt"));
  EXPECT_FALSE(StoragePathProbe::SaveData("Probe/a.txt", "x", 1));  // no folder from index 1 on
  EXPECT_FALSE(StoragePathProbe::GetPersistentFile(""));
  fs::remove_all(data / "Probe");
}

class SequenceDownload : public ::testing::Test {
 protected:
  // Scripts Seq0 to Seq2 for Walkout and Seq0 and Seq1 for Crowd. Both local folders are removed,
  // so each test decides by itself whether they exist when the fetch begins.
  void SetUp() override {
    ASSERT_TRUE(server.ok());
    eng::Settings::Set("ContentServerUrl", server.url() + "/content");
    for (const char* f : {"Walkout", "Crowd"}) fs::remove_all(eng::DataFolder::Path() / f);
    for (int i = 0; i < 3; ++i) server.Reply("/content/Seq/Walkout/Seq" + std::to_string(i) + ".jpg", 200, "w");
    for (int i = 0; i < 2; ++i) server.Reply("/content/Seq/Crowd/Seq" + std::to_string(i) + ".jpg", 200, "c");
  }
  // The HTTP layer is shut down before the server address and the target folders are taken away.
  void TearDown() override {
    eng::Http::Shutdown();
    eng::Settings::ClearOverrides();
    for (const char* f : {"Walkout", "Crowd"}) fs::remove_all(eng::DataFolder::Path() / f);
  }
  // Builds the scene and steps it until the routine "Test" ends. The fields are filled after
  // AddComponent but before the first step. The result points into the caller's world, so it may
  // be used only while that world lives.
  My_Download* Run(eng::World& world) {
    auto* go = world.CreateObject("Seq");
    auto* text = world.CreateObject("Text", go)->AddComponent<eng::Text>();
    auto* d = go->AddComponent<My_Download>();
    d->ProjectFolderString = "Seq";
    d->SubFolderOnServer = {"Walkout", "Crowd"};
    // Counts pair with the folder names by index: 3 for Walkout and 2 for Crowd, as many as SetUp
    // serves.
    d->SubfolderFileCount = {3, 2};
    d->ProgressText = text;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The body runs once before the condition is asked, so the routine has a frame in which to
    // start. The sleep gives the real network traffic time to arrive, and the five-second limit
    // keeps a hanging fetch from blocking the run.
    do {
      world.Step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < end && d->IsRoutineRunning("Test"));
    return d;
  }
  testsupport::LoopbackServer server;
};

TEST_F(SequenceDownload, FetchesEachFolderUpToItsFirstMissingPicture) {
  // The fetch doesn't make its target folders, as the next test shows, so they have to be there
  // first.
  eng::DataFiles::CreateDirectories("Walkout");
  eng::DataFiles::CreateDirectories("Crowd");
  eng::World world(1);
  My_Download* d = Run(world);
  EXPECT_EQ(d->ProgressText->text, "DONE");
  EXPECT_TRUE(eng::DataFiles::IsFile("Walkout/Seq2.jpg"));
  EXPECT_FALSE(eng::DataFiles::IsFile("Walkout/Seq3.jpg"));
  EXPECT_TRUE(eng::DataFiles::IsFile("Crowd/Seq1.jpg"));
}

TEST_F(SequenceDownload, AMissingFolderStopsTheFetchWithoutDone) {
  eng::World world(1);
  My_Download* d = Run(world);
  EXPECT_EQ(d->ProgressText->text, "");
  // The missing folder is noticed before the first request: the server sees none for Seq0.
  EXPECT_TRUE(server.RequestsTo("/content/Seq/Walkout/Seq0.jpg").empty());
  EXPECT_FALSE(eng::DataFiles::Exists("Walkout"));
}

}  // namespace
