// Hostile numbers, settings and content: every case is a row, and each must end in a clear warning
// and sound defaults instead of a wrap, a hang or a crash.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../../tools/fuzz/FuzzTargets.h"
#include "platform/DataFolder.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SafeNumber.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "support/TempDir.h"
#include "support/WarningLog.h"

namespace {

namespace fs = std::filesystem;

using Warnings = testsupport::WarningLog;

std::string Nested(int depth, const std::string& open, const std::string& close, const std::string& inner) {
  std::string s;
  s.reserve(static_cast<std::size_t>(depth) * (open.size() + close.size()) + inner.size());
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// ---- Numbers that cannot wrap ----

TEST(SafeNumberTest, SumsAndCastsHoldAtTheEndsOfTheRange) {
  struct AddCase {
    int a, b, sum;
  };
  const AddCase adds[] = {
      {409, 1, 410},         {INT_MAX, 1, INT_MAX},          {INT_MAX - 10, 409, INT_MAX},
      {INT_MIN, -1, INT_MIN}, {INT_MAX, INT_MIN, -1},         {-5, 5, 0},
  };
  for (const AddCase& c : adds) EXPECT_EQ(eng::AddSaturated(c.a, c.b), c.sum) << c.a << " + " << c.b;

  struct CastCase {
    double value;
    int whole;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const CastCase casts[] = {
      {409.9, 409}, {-2.5, -2}, {3e9, INT_MAX}, {-3e9, INT_MIN}, {inf, INT_MAX}, {-inf, INT_MIN},
      {std::nan(""), 0},
  };
  for (const CastCase& c : casts) EXPECT_EQ(eng::ToIntSaturated(c.value), c.whole) << c.value;
  EXPECT_EQ(eng::ClampInt(INT64_MAX, 0, 150), 150);
  EXPECT_EQ(eng::ClampInt(-1, 0, 150), 0);
}

// ---- Settings ----

class SettingsFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = eng::DataFolder::Path();
    eng::DataFolder::Set(dir_.path());
  }
  void TearDown() override {
    eng::DataFolder::Set(previous_);
    eng::Settings::Reload();
  }
  testsupport::TempDir dir_;
  fs::path previous_;
};

TEST_F(SettingsFaultsTest, UnreadableSettingsFileGivesDefaultsWithOneWarning) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"link to a real file",
       [](const fs::path& p) {
         std::ofstream(p.string() + ".real") << R"({"FuzzName": "linked"})";
         fs::create_symlink(p.string() + ".real", p);
       }},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"nested 50000 deep",
       [](const fs::path& p) { std::ofstream(p) << "{\"FuzzName\": " << Nested(50000, "[", "]", "1") << "}"; }},
      {"larger than a megabyte",
       [](const fs::path& p) { std::ofstream(p) << "{\"FuzzName\": \"" << std::string(2 << 20, 'x') << "\"}"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir_.path() / "settings.json";
    fs::remove_all(file);
    c.make(file);
    Warnings warnings;
    const auto start = std::chrono::steady_clock::now();
    eng::Settings::Reload();
    EXPECT_EQ(eng::Settings::Get("FuzzName", "default"), "default");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_EQ(warnings.lines.size(), 1u) << warnings.All();
    EXPECT_NE(warnings.lines[0].find("defaults in use"), std::string::npos) << warnings.All();
    fs::remove_all(file);
    fs::remove(file.string() + ".real");
  }
}

// ---- Templates and scenes ----

class ContentFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = eng::DataFolder::AssetsPath();
    fs::create_directories(dir_.path() / "Fuzz");
    fs::create_directories(dir_.path() / "Scenes");
    eng::DataFolder::SetAssets(dir_.path());
    eng::Resources::ClearCache();
  }
  void TearDown() override {
    eng::Resources::ClearCache();
    eng::DataFolder::SetAssets(previous_);
  }
  void Write(const std::string& path, const std::string& text) { std::ofstream(dir_.path() / path) << text; }
  testsupport::TempDir dir_;
  fs::path previous_;
};

TEST_F(ContentFaultsTest, WrongTypesAndDeepNestingWarnAndSkipTheNode) {
  struct Case {
    const char* name;
    std::string json;
    bool builds;  // the root object still comes out
  };
  const Case cases[] = {
      {"number as name", R"({"name": 7, "children": [{"name": "Kid"}]})", true},
      {"number as tag", R"({"name": "A", "tag": 3})", true},
      {"text as layer", R"({"name": "A", "layer": "front"})", true},
      {"number as component type", R"({"name": "A", "components": [{"type": 12}]})", true},
      {"text as component", R"({"name": "A", "components": ["Transform"]})", true},
      {"number as child", R"({"name": "A", "children": [5, {"name": "Kid"}]})", true},
      {"children 50000 deep", Nested(50000, R"({"name": "N", "children": [)", "]}", R"({"name": "Leaf"})"), false},
      {"children 100 deep", Nested(100, R"({"name": "N", "children": [)", "]}", R"({"name": "Leaf"})"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Resources::ClearCache();
    Write("Fuzz/Input.json", c.json);
    Warnings warnings;
    eng::World world(1);
    const eng::Template* tpl = eng::Resources::Load("Fuzz/Input");
    eng::GameObject* root = tpl ? world.Instantiate(*tpl) : nullptr;
    EXPECT_EQ(root != nullptr, c.builds);
    EXPECT_FALSE(warnings.lines.empty());
  }
}

TEST_F(ContentFaultsTest, SceneWithWrongTypesStillLoads) {
  const std::string scenes[] = {
      R"({"objects": "Player"})",
      R"({"objects": [3, "x", {"name": 4, "components": [{"type": "Transform", "fields": 2}]}]})",
  };
  for (const std::string& json : scenes) {
    SCOPED_TRACE(json);
    eng::Resources::ClearCache();
    Write("Scenes/Broken.json", json);
    Warnings warnings;
    eng::World world(1);
    EXPECT_TRUE(world.LoadSceneNow("Broken"));
    EXPECT_FALSE(warnings.lines.empty());
  }
}

// A document read ahead on a worker thread is the document read in place, and any trouble with it
// is told on the main thread when it is taken, in the same words.
TEST_F(ContentFaultsTest, ContentReadAheadIsTheContentReadInPlace) {
  struct Case {
    const char* name;
    const char* text;  // null: no file
  };
  const Case cases[] = {
      {"a document", R"({"layers": [{"name": "Base", "states": [1, 2.5, "x"]}]})"},
      {"malformed", R"({"layers": [)"},
      {"no file", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir_.path() / "Fuzz/Doc.json");
    if (c.text) Write("Fuzz/Doc.json", c.text);
    auto read = [](bool ahead, std::vector<std::string>& early) {
      eng::Resources::ClearCache();
      Warnings warnings;
      if (ahead) eng::Resources::Prefetch("Fuzz/Doc");
      early = warnings.lines;
      const eng::Json doc = eng::Resources::LoadJson("Fuzz/Doc");
      return std::make_pair(doc, warnings.lines);
    };
    std::vector<std::string> early;
    const auto inPlace = read(false, early);
    const auto ahead = read(true, early);
    EXPECT_TRUE(early.empty()) << "nothing is told before the document is taken";
    EXPECT_EQ(ahead.first, inPlace.first);
    EXPECT_EQ(ahead.second, inPlace.second);
    EXPECT_EQ(inPlace.second.empty(), c.text && std::string(c.text).back() == '}');

    // The same for a template (a scene's large templates, a scene file read ahead from a menu).
    auto readTemplate = [](bool ahead, std::vector<std::string>& early) {
      eng::Resources::ClearCache();
      Warnings warnings;
      if (ahead) eng::Resources::PrefetchTemplate("Fuzz/Doc");
      early = warnings.lines;
      const eng::Template* t = eng::Resources::Load("Fuzz/Doc");
      return std::make_pair(t ? t->data() : eng::Json(), warnings.lines);
    };
    const auto templateInPlace = readTemplate(false, early);
    const auto templateAhead = readTemplate(true, early);
    EXPECT_TRUE(early.empty());
    EXPECT_EQ(templateAhead.first, templateInPlace.first);
    EXPECT_EQ(templateAhead.second, templateInPlace.second);
    EXPECT_EQ(templateInPlace.first, ahead.first) << "the template is the document";
  }
}

// ---- The fuzz targets' saved corpus, crashing inputs included ----

TEST(FuzzCorpusTest, EverySavedInputRunsCleanly) {
  struct Target {
    const char* folder;
    int (*run)(const std::uint8_t*, std::size_t);
  };
  const Target targets[] = {
      {"touch_script", fuzz::TouchScript}, {"template", fuzz::Template}, {"settings", fuzz::Settings},
      {"zip", fuzz::Zip},                  {"json_records", fuzz::JsonRecords},
      {"server_replies", fuzz::ServerReplies},
  };
  const fs::path corpus = fs::path(MMA_SOURCE_DIR) / "tests" / "fuzz";
  for (const Target& t : targets) {
    int inputs = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(corpus / t.folder, ec)) {
      if (!e.is_regular_file()) continue;
      SCOPED_TRACE(e.path().string());
      std::ifstream in(e.path(), std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      EXPECT_EQ(t.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
      ++inputs;
    }
    EXPECT_GT(inputs, 0) << "no saved inputs for " << t.folder;
  }
}

}  // namespace
