// The compact clips of a controller: the checked-in ones are current and give exactly the clips of
// their JSON, and a stale, damaged or missing one is told and read around from the JSON.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/AnimatorController.h"
#include "platform/DataFolder.h"
#include "platform/Resources.h"
#include "support/TempDir.h"
#include "support/WarningLog.h"

namespace {

namespace fs = std::filesystem;
using eng::AnimatorController;

const fs::path kSourceAnimators = fs::path(MMA_SOURCE_DIR) / "assets" / "Animators";

std::string ReadAll(const fs::path& file) {
  // Binary mode keeps the bytes as they are on disk, which the packs need. A file that can't be
  // opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything loads it. The folder must already exist.
  std::ofstream(file, std::ios::binary) << bytes;
}

// Compares raw bytes instead of values, so 0.0 and -0.0 differ while equal NaN patterns match. The
// empty check keeps memcmp away from the null pointer an empty vector may return.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The controller its JSON alone gives, clips read as text.
std::shared_ptr<const AnimatorController> FromText(const std::string& name, const std::string& text) {
  std::vector<std::string> errors;
  auto c = AnimatorController::FromJson(name, eng::Json::parse(text, nullptr, true, true), errors);
  // The message is only evaluated when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  return c;
}

// Compares two controllers clip by clip, with exact equality even for floats. The size checks are
// ASSERTs because the loops index both sides by the wanted count; a failing one leaves only this
// function, and the calling test goes on.
void ExpectSameClips(const AnimatorController& got, const AnimatorController& want) {
  EXPECT_EQ(got.boneNames(), want.boneNames());
  EXPECT_EQ(got.eventNames(), want.eventNames());
  EXPECT_EQ(got.layers().size(), want.layers().size());
  EXPECT_EQ(got.stateCount(), want.stateCount());
  ASSERT_EQ(got.clips().size(), want.clips().size());
  for (size_t i = 0; i < want.clips().size(); ++i) {
    const eng::AnimationClip& g = got.clips()[i];
    const eng::AnimationClip& w = want.clips()[i];
    SCOPED_TRACE(w.name());
    EXPECT_EQ(g.name(), w.name());
    EXPECT_EQ(g.length(), w.length());
    EXPECT_EQ(g.loop(), w.loop());
    ASSERT_EQ(g.events().size(), w.events().size());
    for (size_t e = 0; e < w.events().size(); ++e) {
      EXPECT_EQ(g.events()[e].time, w.events()[e].time);
      EXPECT_EQ(g.events()[e].functionIndex, w.events()[e].functionIndex);
    }
    // Sampled at the clip's end and compared as raw bytes, like the tracks below.
    const eng::RootMotionKey gm = g.RootMotionAt(w.length()), wm = w.RootMotionAt(w.length());
    EXPECT_EQ(std::memcmp(&gm, &wm, sizeof gm), 0);
    ASSERT_EQ(g.tracks().size(), w.tracks().size());
    for (size_t t = 0; t < w.tracks().size(); ++t) {
      const eng::BoneTrack& gt = g.tracks()[t];
      const eng::BoneTrack& wt = w.tracks()[t];
      EXPECT_EQ(gt.bone, wt.bone);
      EXPECT_EQ(gt.boneIndex, wt.boneIndex);
      EXPECT_TRUE(SameBits(gt.times, wt.times)) << gt.bone;
      EXPECT_TRUE(SameBits(gt.positions, wt.positions)) << gt.bone;
      EXPECT_TRUE(SameBits(gt.rotations, wt.rotations)) << gt.bone;
    }
  }
}

class ClipPackTest : public ::testing::Test {
 protected:
  // Tests point the assets folder elsewhere, even at temporary folders that are gone by now.
  // Dropping the caches as well keeps later tests from being handed controllers loaded from there.
  void TearDown() override {
    eng::DataFolder::SetAssets(previous_);
    AnimatorController::ClearCache();
    eng::Resources::ClearCache();
  }
  // Initialised while the fixture is constructed, before the test body can switch folders.
  fs::path previous_ = eng::DataFolder::AssetsPath();
};

TEST_F(ClipPackTest, EveryCheckedInPackIsCurrentAndGivesItsJsonsClipsBitForBit) {
  eng::DataFolder::SetAssets(fs::path(MMA_SOURCE_DIR) / "assets");
  int packs = 0;
  for (const auto& entry : fs::directory_iterator(kSourceAnimators)) {
    if (entry.path().extension() != ".clips") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    ++packs;
    // Forces a real load, so that any warning about the pack is raised while the log below is
    // listening.
    AnimatorController::ClearCache();
    testsupport::WarningLog warnings;
    const auto packed = AnimatorController::Load(name);
    // The clips alone would not prove the pack was used, since a rejected one is replaced by the
    // JSON's keys with the same result. The silence shows it was accepted.
    EXPECT_TRUE(warnings.lines.empty()) << warnings.All();
    ASSERT_TRUE(packed);
    ExpectSameClips(*packed, *FromText(name, ReadAll(kSourceAnimators / (name + ".json"))));
  }
  // Without this, a folder with no packs would pass, as the loop would check nothing.
  EXPECT_GE(packs, 1) << "the fighters' controller comes with compact clips";
}

TEST_F(ClipPackTest, AStaleDamagedOrMissingPackIsToldAndTheJsonsOwnKeysAreRead) {
  const std::string name = "NewBoxerAC 1";
  const std::string json = ReadAll(kSourceAnimators / (name + ".json"));
  const std::string pack = ReadAll(kSourceAnimators / (name + ".clips"));
  // The cases below flip a byte in the middle and cut the pack in half, so it has to hold
  // something to spoil.
  ASSERT_GT(pack.size(), 64u);
  struct Case {
    const char* what;
    std::function<void(std::string& json, std::string& pack)> change;
    const char* told;  // in the one warning; null: none
  };
  // The added space changes the JSON's bytes but not its meaning, and that is enough to make the
  // pack stale. The flipped bit leaves the size alone, so only the content can give it away. "-"
  // is a marker for writing no pack at all, unlike "empty", which writes a file of zero bytes.
  const Case cases[] = {
      {"current", [](std::string&, std::string&) {}, nullptr},
      {"JSON edited since", [](std::string& j, std::string&) { j.insert(j.find("\"clips\""), " "); }, "stale"},
      {"a key's byte flipped", [](std::string&, std::string& p) { p[p.size() / 2] ^= 0x10; }, "damaged"},
      {"cut short", [](std::string&, std::string& p) { p.resize(p.size() / 2); }, "not used"},
      {"empty", [](std::string&, std::string& p) { p.clear(); }, "not used"},
      {"missing", [](std::string&, std::string& p) { p = "-"; }, "has no compact clips"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    fs::create_directories(dir.path() / "Animators");
    std::string j = json, p = pack;
    c.change(j, p);
    WriteAll(dir.path() / "Animators" / (name + ".json"), j);
    if (p != "-") WriteAll(dir.path() / "Animators" / (name + ".clips"), p);
    eng::DataFolder::SetAssets(dir.path());
    // Built from the changed text, so the expectation follows the JSON that is really in the
    // folder.
    const auto want = FromText(name, j);
    // Indexed by the bool below: 0 holds the warnings of a plain Load, 1 those of a Load after
    // Prefetch.
    std::vector<std::string> told[2];
    for (const bool ahead : {false, true}) {
      // Otherwise the second round could get the first round's controller from the cache and log
      // nothing.
      AnimatorController::ClearCache();
      // Opened before Prefetch, so lines from either step are collected.
      testsupport::WarningLog warnings;
      if (ahead) AnimatorController::Prefetch(name);
      const auto got = AnimatorController::Load(name);
      ASSERT_TRUE(got);
      ExpectSameClips(*got, *want);
      told[ahead] = warnings.lines;
    }
    EXPECT_EQ(told[0], told[1]) << "read ahead or in place, the same lines";
    if (!c.told) {
      EXPECT_TRUE(told[0].empty());
    } else {
      // One line exactly, so a bad pack is not reported twice; stopping here also protects the
      // indexing below.
      ASSERT_EQ(told[0].size(), 1u);
      EXPECT_NE(told[0][0].find(c.told), std::string::npos) << told[0][0];
      EXPECT_NE(told[0][0].find(name), std::string::npos) << told[0][0];
    }
  }
}

}  // namespace
