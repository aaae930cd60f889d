/*
 * Calls AIRefScript's trigger handlers directly, with no physics involved, and checks which
 * animator bool each zone tag switches on at entry and off at exit.
 */
#include "match/AIRefScript.h"

#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/World.h"

namespace {

using namespace mma;

TEST(AIRefScriptTest, ZonesSetTheirWalkingBoolWhileTheRefereeIsInside) {
  eng::World world(1);
  eng::GameObject* ref = world.CreateObject("Ref_AI");
  ref->SetActive(false);
  auto* anim = ref->AddComponent<eng::Animator>();
  anim->controller = "Referee";
  auto* zones = ref->AddComponent<AIRefScript>();
  zones->aiAnim = anim;
  ref->SetActive(true);
  // Idle starts cleared, so the AI_CENTER row passes only if entering the zone sets it.
  anim->SetBool("Idle", false);

  const struct {
    const char* tag;
    const char* boolName;
  } cases[] = {{"AI_LEFT", "Left"},
               {"AI_RIGHT", "Right"},
               {"AI_CENTER", "Idle"},
               {"AI_FRONT", "Forward"},
               {"AI_BACK", "Backward"}};
  for (const auto& c : cases) {
    eng::GameObject* zone = world.CreateObject(c.tag);
    zone->tag = c.tag;
    auto* box = zone->AddComponent<eng::BoxCollider>();
    zones->OnTriggerEnter(*box);
    EXPECT_TRUE(anim->GetBool(c.boolName)) << c.tag;
    zones->OnTriggerExit(*box);
    EXPECT_FALSE(anim->GetBool(c.boolName)) << c.tag;
  }
  eng::GameObject* other = world.CreateObject("Rope");
  other->tag = "Untagged";
  auto* box = other->AddComponent<eng::BoxCollider>();
  // Forward is set beforehand so that an exit handler clearing bools for an unrelated tag would
  // show up here.
  anim->SetBool("Forward", true);
  zones->OnTriggerExit(*box);
  EXPECT_TRUE(anim->GetBool("Forward"));
  // A tag that is not a zone maps to an empty bool name.
  EXPECT_TRUE(ZoneBool("Player1").empty());
}

}  // namespace
