/*
 * Checks a fire trap that reacts to one kind of collider and then disarms itself. Stage builds the
 * trap with a template to spawn and a hidden flame, and WalkIn puts a fighter into it and steps
 * the world so the overlap is noticed. The order matters: an untagged body comes first to show
 * that it doesn't use up the trap, then two tagged ones.
 */
#include "shell/StartFireHim.h"

#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/CapsuleCollider.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace {

struct Stage {
  eng::World world;
  StartFireHim* trap = nullptr;
  eng::GameObject* flame = nullptr;

  Stage() {
    eng::GameObject* t = world.CreateObject("FireTrap");
    t->AddComponent<eng::BoxCollider>()->isTrigger = true;
    trap = t->AddComponent<StartFireHim>();
    trap->ToFireGO = eng::Resources::Add("Test/Fire", {{"name", "Fire"}});
    flame = world.CreateObject("Flame");
    flame->SetActive(false);
    flame->AddComponent<eng::ParticleSystem>();
    trap->FireGO = {flame};
    world.Step(1 / 60.0f);
  }
  // A fighter whose trigger collider (tagged as given) stands in the trap.
  eng::GameObject* WalkIn(const char* tag) {
    // No position is set for trap or fighter, so they overlap from the start. The collider sits on
    // a child, as the trap records the touching body and not the fighter.
    eng::GameObject* fighter = world.CreateObject("Fighter");
    fighter->AddComponent<eng::Animator>();
    eng::GameObject* body = world.CreateObject("Trigger", fighter);
    body->tag = tag;
    body->AddComponent<eng::CapsuleCollider>()->isTrigger = true;
    // Being kinematic, the body isn't moved by gravity and stays in the trap during the steps.
    body->AddComponent<eng::Rigidbody>()->isKinematic = true;
    for (int i = 0; i < 3; ++i) world.Step(1 / 60.0f);
    return fighter;
  }
};

TEST(StartFireHim, SetsTheFirstFighterInAblazeOnceAndIgnoresOtherColliders) {
  Stage stage;
  stage.WalkIn("Untagged");
  EXPECT_EQ(stage.trap->OpponentGO, nullptr);
  EXPECT_FALSE(stage.trap->NoMoreAction) << "still armed";

  eng::GameObject* first = stage.WalkIn("PlayerTriggerCollider");
  ASSERT_NE(stage.trap->OpponentGO, nullptr);
  // The recorded object is the tagged child, so the fighter is found one level up; the spawned
  // fire hangs on the same child and moves with it.
  EXPECT_EQ(stage.trap->OpponentGO->transform().parent()->gameObject(), first);
  ASSERT_NE(stage.trap->SpawnFireGO, nullptr);
  EXPECT_EQ(stage.trap->SpawnFireGO->transform().parent(), &stage.trap->OpponentGO->transform());
  EXPECT_TRUE(stage.flame->activeSelf());
  EXPECT_TRUE(stage.flame->GetComponent<eng::ParticleSystem>()->isPlaying());
  EXPECT_TRUE(stage.trap->NoMoreAction);

  eng::GameObject* seen = stage.trap->OpponentGO;
  // The earlier fighters are still standing in the trap, so this also shows that a newcomer
  // doesn't replace the recorded one.
  stage.WalkIn("PlayerTriggerCollider");
  EXPECT_EQ(stage.trap->OpponentGO, seen) << "the trap fires once";
}

}  // namespace
