/*
 * Builds a small display model by hand and checks that showing a fighter switches on the hair
 * object whose name matches the record and destroys the shorts when the fighter wears pants.
 */
#include "modes/Show_PrefabFighterVisual.h"

#include <gtest/gtest.h>

#include "fighters/FighterStats.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/World.h"

namespace {

// An older-rig display model: its skinned "Mesh", the head bone with a hair and a beard, the shorts.
TEST(Show_PrefabFighterVisualTest, DressesTheOlderRigModelAndRemovesTheShortsForPants) {
  eng::World world{1};
  eng::GameObject* model = world.CreateObject("Display");
  eng::GameObject* mesh = world.CreateObject("Mesh");
  mesh->transform().SetParent(&model->transform());
  eng::GameObject* head = world.CreateObject("Bip001 Head");
  head->transform().SetParent(&model->transform());
  eng::GameObject* hair = world.CreateObject("Hair Short");
  hair->transform().SetParent(&head->transform());
  // Starts switched off, so finding it active later proves that ShowFighter turned it on.
  hair->SetActive(false);
  eng::GameObject* shorts = world.CreateObject("Shorts");
  shorts->transform().SetParent(&model->transform());
  auto* visual = model->AddComponent<Show_PrefabFighterVisual>();
  visual->PlayerMesh = mesh->AddComponent<eng::SkinnedMeshRenderer>();
  visual->PlayerGO = model;

  FighterStats fighter;
  fighter.Hair_Name = "Hair Short";
  fighter.Shorts_Name = "Shorts Blue";
  // The pants flag wins over the shorts name set just above: the shorts object is removed, not
  // recoloured or hidden.
  fighter.PantsBool = true;
  visual->ShowFighter(fighter);
  world.Step(1.0f / 60);
  EXPECT_TRUE(hair->activeSelf());
  EXPECT_TRUE(shorts->destroyed());
}

}  // namespace
