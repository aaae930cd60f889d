/*
 * Loads the customisation scene for a test and hands out its components, models and saved records.
 * SetUp empties the stores, the test seeds what it needs, and Open then loads the scene, lets it
 * run for a moment and fills the component pointers. The pointers are null until Open has run, and
 * each further Open fills them again from the newly loaded scene in the same world.
 */
#pragma once
// The customisation screen as the game ships it, opened on fresh stores: its five components on
// "CustomizeScripts", the two edited models and the hair set.
#include <gtest/gtest.h>

#include <string>

#include "fighters/FighterStats.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Settings.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/Create_CustomizeCharacter.h"
#include "progression/Custom_Clothes.h"
#include "progression/Custom_Hairs_Beards.h"
#include "progression/Customize_Body.h"
#include "progression/PlayerInfoScript.h"
#include "progression/StoreFixture.h"

namespace customize_test {

class CustomizeScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    store_test::ClearStores();
    eng::Settings::Set("GameServerUrl", "");
  }
  // Settings are reached through static calls and outlive the test, so the entry made in SetUp is
  // removed again.
  void TearDown() override { eng::Settings::Clear("GameServerUrl"); }

  void Open(const char* scene = "Customization") {
    // Set before the first Find, which uses the scene's name as the name of its root object.
    scene_ = scene;
    ASSERT_TRUE(world.LoadSceneNow(scene));
    // 0.3 seconds are 18 steps, in which the components start up before a test touches them.
    Run(0.3f);
    eng::GameObject* scripts = Find("CustomizeScripts");
    ASSERT_NE(scripts, nullptr);
    screen = scripts->GetComponent<Create_CustomizeCharacter>();
    info = scripts->GetComponent<PlayerInfoScript>();
    body = scripts->GetComponent<Customize_Body>();
    hairs = scripts->GetComponent<Custom_Hairs_Beards>();
    clothes = scripts->GetComponent<Custom_Clothes>();
    ASSERT_TRUE(screen && info && body && hairs && clothes);
  }
  void Run(float seconds) {
    // Adding a half rounds to the nearest step, so a product just under a whole number does not
    // lose one: 1.5 seconds give 90 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.Step(1.0f / 60);
  }
  // Inactive objects too (the looks panel's models start hidden).
  eng::GameObject* Find(const std::string& path) {
    eng::GameObject* root = world.Find(scene_);
    eng::Transform* t = root ? root->transform().Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  static std::string Record(const char* record, const char* tag) {
    return eng::SaveFiles::LoadString(std::string(record) + ".txt?tag=" + tag);
  }
  // Gives null if the model or its "Mesh" child is absent from the stage.
  eng::SkinnedMeshRenderer* Mesh(const char* model) {
    eng::GameObject* o = Find(std::string("ModelStage/") + model + "/Mesh");
    return o ? o->GetComponent<eng::SkinnedMeshRenderer>() : nullptr;
  }

  eng::World world{1};
  std::string scene_;
  Create_CustomizeCharacter* screen = nullptr;
  PlayerInfoScript* info = nullptr;
  Customize_Body* body = nullptr;
  Custom_Hairs_Beards* hairs = nullptr;
  Custom_Clothes* clothes = nullptr;
};

}  // namespace customize_test
