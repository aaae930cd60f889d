// Every scene the game can load, and every template under assets/, builds without a warning: an
// unknown field, a reference that finds nothing or a button bound to nothing fails here, not in
// front of a player.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/SaveStore.h"
#include "platform/World.h"

namespace {

class Warnings {
 public:
  Warnings()
      : id_(eng::Log::AddListener([this](const eng::LogLine& l) {
          if (l.level != eng::LogLevel::Info) lines.push_back(l.text);
        })) {}
  ~Warnings() { eng::Log::RemoveListener(id_); }
  Warnings(const Warnings&) = delete;
  Warnings& operator=(const Warnings&) = delete;
  std::vector<std::string> lines;

 private:
  int id_;
};

// Stores as a quick fight between two known fighters has them, so the fight scene has its cast.
void QuickFightStores() {
  eng::Prefs::DeleteAll();
  eng::SaveFiles::DeleteAll();
  eng::Prefs::SetString("Player1", "Sam_Rookie");
  eng::Prefs::SetString("Player2", "Sam_Rookie");
  eng::Prefs::SetInt("OptionsFirstTime", 1);
  eng::SaveFiles::Save("Current_GameMode.txt?tag=Name", "QuickFight");
}

TEST(Scenes, EverySceneLoadsWithoutAWarning) {
  const std::vector<std::string> scenes = eng::World::SceneNames();
  ASSERT_GE(scenes.size(), 4u);
  for (const std::string& scene : scenes) {
    SCOPED_TRACE(scene);
    QuickFightStores();
    eng::World world(1);
    Warnings w;
    EXPECT_TRUE(world.LoadSceneNow(scene));
    for (const std::string& line : w.lines) ADD_FAILURE() << line;
  }
}

// Folders whose files are object templates (not controllers, clips or tables).
std::vector<std::string> TemplateFolders() {
  std::vector<std::string> out;
  for (const auto& dir : std::filesystem::directory_iterator(eng::DataFolder::AssetsPath())) {
    const std::string name = dir.path().filename().string();
    if (!dir.is_directory() || name == "Scenes") continue;
    const std::vector<const eng::Template*> all = eng::Resources::LoadAll(name);
    if (!all.empty() && (all.front()->data().contains("components") || all.front()->data().contains("children"))) {
      out.push_back(name);
    }
  }
  return out;
}

TEST(Scenes, EveryTemplateBuildsWithoutAWarning) {
  const std::vector<std::string> folders = TemplateFolders();
  EXPECT_GE(folders.size(), 5u);
  eng::World world(1);
  for (const std::string& folder : folders) {
    for (const eng::Template* t : eng::Resources::LoadAll(folder)) {
      SCOPED_TRACE(t->path());
      Warnings w;
      EXPECT_NE(world.Instantiate(*t), nullptr);
      for (const std::string& line : w.lines) ADD_FAILURE() << line;
    }
  }
}

}  // namespace
