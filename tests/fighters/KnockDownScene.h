/*
 * Builds a wired-up fight world for tests and supplies two helpers that drive it. Make returns a
 * Scene of plain pointers to objects the eng::World creates, so the world has to outlive the
 * Scene. Both fighters' health scripts point at the same count, cameras, clock, scoring and
 * contest, so a knock-down on either side acts on shared objects. A test calls Make first, may put
 * one side down with KnockDown, and then steps time with RunUntil.
 */
#pragma once
// The small fight scene of FightFixture.h dressed for knock-downs: the computer opponent's fighting
// logic and footwork, facing components, capsules on the fighters, the HUD's count object, the
// knock-down marks, the get-up camera rig, the fight camera, a HUD element, the round clock and
// scoring, the end-of-fight sequence and, for the player's get-up, the tap-bar contest.
#include <gtest/gtest.h>

#include "FightFixture.h"
#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/CountDown.h"
#include "fighters/LookAtScript.h"
#include "match/CameraScript.h"
#include "match/Ending.h"
#include "match/GettingUpCam.h"
#include "match/RoundPoints.h"
#include "match/RoundTimer.h"
#include "platform/AudioSource.h"
#include "platform/CapsuleCollider.h"

namespace kdscene {

struct Scene {
  fightfix::Scene s;
  mma::AICombat* combat = nullptr;
  mma::AIMovement* movement = nullptr;
  mma::CountDown* count = nullptr;
  eng::Text* countText = nullptr;
  eng::GameObject* koPos = nullptr;
  eng::GameObject* hudElement = nullptr;
  eng::GameObject* getUpRig = nullptr;
  eng::GameObject* getUpCam = nullptr;
  eng::GameObject* mainCam = nullptr;
  mma::CameraScript* camScript = nullptr;
  mma::RoundTimer* clock = nullptr;
  mma::RoundPoints* points = nullptr;
  mma::Ending* ending = nullptr;
  mma::CornerMiniGame* contest = nullptr;
  // Dereferences a pointer of the inner scene, so ask for a fighter only on a Scene that Make
  // returned.
  mma::HealthScript& player() const { return *s.p1.health; }
  mma::HealthScript& ai() const { return *s.p2.health; }
};

inline Scene Make(eng::World& world) {
  Scene k;
  k.s = fightfix::MakeScene(world, 1.2f);
  for (fightfix::Fighter* f : {&k.s.p1, &k.s.p2}) {
    // Comparing the loop pointer with p1's address picks the other side: p1 looks at p2's root,
    // and p2 at p1's.
    f->root->AddComponent<mma::LookAtScript>()->OtherOpponent = f == &k.s.p1 ? k.s.p2.root : k.s.p1.root;
    auto* capsule = f->root->AddComponent<eng::CapsuleCollider>();
    capsule->center = {0, 0.9f, 0};
    capsule->isTrigger = true;
  }
  k.movement = k.s.p2.root->AddComponent<mma::AIMovement>();
  k.combat = k.s.p2.root->AddComponent<mma::AICombat>();
  k.combat->Player1Animator = k.s.p1.anim;
  // Combat and movement share p2's animator, so a parameter set by one is seen by the other.
  k.combat->AI_Animator = k.movement->AI_AnimC = k.s.p2.anim;
  k.combat->AIMovement = k.movement;
  k.movement->OtherPlayer = k.s.p1.root;

  eng::GameObject* hud = world.CreateObject("HUD");
  eng::GameObject* countGO = world.CreateObject("Count", hud);
  k.countText = countGO->AddComponent<eng::Text>();
  k.count = countGO->AddComponent<mma::CountDown>();
  k.count->CountDownText = k.countText;
  k.count->AudioS = countGO->AddComponent<eng::AudioSource>();
  countGO->SetActive(false);
  k.hudElement = world.CreateObject("LifeBars", hud);

  k.koPos = world.CreateObject("KO_POS");
  k.koPos->transform().SetPosition({0, 0, 2});
  k.getUpRig = world.CreateObject("GettingUpRig");
  k.getUpCam = world.CreateObject("GettingUpCam", k.getUpRig);
  auto* getUp = k.getUpCam->AddComponent<mma::GettingUpCam>();
  getUp->Player1GO = k.s.p1.root;
  getUp->Player2GO = k.s.p2.root;
  // The rig is switched off rather than the camera below it. The health scripts get both objects,
  // the camera as GettingUpCamGO and the rig as GettingUp_Parent_CameraGO.
  k.getUpRig->SetActive(false);
  k.mainCam = world.CreateObject("Main Camera");
  k.camScript = k.mainCam->AddComponent<mma::CameraScript>();
  k.camScript->SetEnabled(false);

  k.clock = k.s.controllerGO->AddComponent<mma::RoundTimer>();
  k.points = k.s.controllerGO->AddComponent<mma::RoundPoints>();
  k.ending = k.s.controllerGO->AddComponent<mma::Ending>();
  k.ending->Player1GO = k.s.p1.root;
  k.ending->Player2GO = k.s.p2.root;

  eng::GameObject* bar = world.CreateObject("MiniGameBarBorder");
  bar->SetActive(false);
  eng::GameObject* progress = world.CreateObject("Progress", bar);
  progress->AddComponent<eng::RectTransform>()->sizeDelta = {20, 200};
  k.contest = bar->AddComponent<mma::CornerMiniGame>();
  k.contest->ProgressBarImg = progress->AddComponent<eng::Image>();
  k.contest->IntervallGet = 10;
  k.contest->Interval = 0.25f;
  k.contest->HardTime = 1;
  k.contest->Player_1 = k.s.p1.root;
  k.contest->Player_2 = k.s.p2.root;

  // Whatever one fighter's knock-down leaves on the count, clock or contest is what the other
  // fighter's will find.
  for (mma::HealthScript* h : {&k.player(), &k.ai()}) {
    h->countDownS = k.count;
    h->KO_POS = k.koPos;
    h->UI_Elements = {k.hudElement};
    h->GettingUpCamGO = k.getUpCam;
    h->GettingUp_Parent_CameraGO = k.getUpRig;
    h->MainCamGO = k.mainCam;
    h->camScript = k.camScript;
    h->cornerMinigameS = k.contest;
    h->roundtimerS = k.clock;
    h->roundpointScript = k.points;
    h->EndingS = k.ending;
  }
  // The returned scene has already run briefly, so compare times with a reading taken at the start
  // of the test, not with zero.
  fightfix::Run(world, 0.05f);
  return k;
}

// The knock-down the roll gives an injured fighter above 80 % life.
inline void KnockDown(mma::HealthScript& h) {
  // GetLife2 takes no arguments, so the hit has to be laid out in the fields and the Injured flag
  // before the call. The flag is lowered again right after it, so later frames start without it.
  h.PlayerAnimator->SetBool("Injured", true);
  h.NextPunchKO_Value = 4;
  h.LifeFloat2 = -5;
  h.KOInt = h.KOInteger = 1;
  h.GetLife2();
  h.PlayerAnimator->SetBool("Injured", false);
}

// Steps 1/60 s frames until `done` holds or `seconds` pass; returns the game time then.
template <class F>
float RunUntil(eng::World& world, F done, float seconds) {
  // The condition is tested before each step, so nothing runs if it already holds. The frame limit
  // is cut to a whole number: 0.5 s gives 30 frames, 0.01 s gives none. The returned time does not
  // tell a met condition from a timeout; the caller has to check.
  for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) world.Step(1.0f / 60);
  return eng::Time::time();
}

}  // namespace kdscene
