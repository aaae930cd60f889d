/*
 * MakeScene builds both fighters with MakeFighter, links them with one Pair call in each
 * direction, then hands both the same move list, Controller and TouchScript. The structs hold
 * plain pointers to objects made in the world passed in, and they free nothing. Run then advances
 * that world at a fixed 60 frames per second.
 */
#pragma once
// A small fight scene built in code: two fighters on the fighter rig and its animator controller,
// with body colliders tagged "BodyP1"/"BodyP2", hit triggers on both hands, health and attack
// components, and the "Controller" object with the player's controls and a "Movement" joystick.
#include <string>
#include <vector>

#include "fighters/Controller.h"
#include "fighters/HealthScript.h"
#include "fighters/HitScript.h"
#include "fighters/InputScript.h"
#include "fighters/Moves.h"
#include "fighters/RecieveAnimationState.h"
#include "fighters/TouchScript.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CapsuleCollider.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Joystick.h"
#include "platform/RectTransform.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Text.h"
#include "platform/TouchScriptFile.h"

namespace fightfix {

// The tags differ by level: root carries "Player1" or "Player2", while its child body, which has
// the capsule, carries "BodyP1" or "BodyP2".
struct Fighter {
  eng::GameObject* root = nullptr;
  eng::Animator* anim = nullptr;
  mma::HealthScript* health = nullptr;
  mma::InputScript* input = nullptr;
  mma::HitScript* left = nullptr;
  mma::HitScript* right = nullptr;
  eng::GameObject* body = nullptr;
};

// Hangs a new object under the bone rather than adding to the bone itself, so the trigger follows
// the animated hand. If the bone path is not found, the hand is attached to the fighter's root
// instead.
inline mma::HitScript* AddHand(eng::GameObject* fighter, const char* bone, const char* name) {
  eng::Transform* t = fighter->transform().Find(std::string("Hips/Spine/Chest/") + bone);
  eng::GameObject* hand = fighter->world().CreateObject(name, t ? t->gameObject() : fighter);
  auto* sphere = hand->AddComponent<eng::SphereCollider>();
  sphere->radius = 0.1f;
  sphere->isTrigger = true;
  return hand->AddComponent<mma::HitScript>();
}

inline Fighter MakeFighter(eng::World& world, bool ai, const eng::Vec3& position, float yaw) {
  Fighter f;
  // The "Rigs/Fighter" template must be loadable, since the result is dereferenced on the next
  // line without a check.
  const eng::Template* tpl = eng::Resources::Load("Rigs/Fighter");
  f.root = world.Instantiate(*tpl, position, eng::Quat::Euler(0, yaw, 0));
  f.root->name = ai ? "Player2" : "Player1";
  f.root->tag = ai ? "Player2" : "Player1";
  auto* rb = f.root->AddComponent<eng::Rigidbody>();
  // Kinematic and without gravity, so physics neither pushes the fighter nor makes it fall in a
  // scene that has no floor.
  rb->isKinematic = true;
  rb->useGravity = false;
  f.anim = f.root->GetComponent<eng::Animator>();
  f.body = world.CreateObject("Body", f.root);
  f.body->tag = ai ? "BodyP2" : "BodyP1";
  auto* capsule = f.body->AddComponent<eng::CapsuleCollider>();
  capsule->radius = 0.3f;
  capsule->height = 1.8f;
  // Half of the 1.8 height, so the capsule stands on the root's origin instead of being centred on
  // it.
  capsule->center = eng::Vec3{0, 0.9f, 0};
  f.left = AddHand(f.root, "LeftHand", "LeftHit");
  f.right = AddHand(f.root, "RightHand", "RightHit");
  f.health = f.root->AddComponent<mma::HealthScript>();
  f.input = f.root->AddComponent<mma::InputScript>();
  f.root->AddComponent<mma::RecieveAnimationState>();
  f.health->AIBool = ai;
  f.health->StartLife = 1000;
  f.health->StartEnergy = 500;
  f.health->DefenceValue = 0.8f;
  f.health->PlayerSpeed = 1;
  f.health->MaxStepsCounter = 33;  // the critical meter's limit the set-up gives a fresh fighter
  f.health->PlayerAnimator = f.anim;
  f.health->this_InpustScript = f.input;
  f.input->AI_Bool = ai;
  f.input->PlayerAnimator = f.anim;
  f.input->HealthScript = f.health;
  f.input->MyLeftHand = f.left;
  f.input->MyRightHand = f.right;
  // All 300 entries are equal, so the result does not depend on which index an attack reads.
  f.input->AttackListDmg2.assign(300, -50.0f);
  for (mma::HitScript* h : {f.left, f.right}) {
    h->InputScript = f.input;
    h->AI_Bool = ai;
  }
  return f;
}

// Move i (1..44): knock-out value 1 + i / 100, stamina cost 5 + i.
inline std::vector<Moves*> MakeMoveList(eng::World& world) {
  // Entry 0 is filled as well, which makes the list 45 long and keeps each index equal to its move
  // number. Entry 10, for example, has knock-out value 1.10 and cost 15.
  eng::GameObject* o = world.CreateObject("MoveList");
  std::vector<Moves*> list;
  for (int i = 0; i <= 44; ++i) {
    auto* m = o->AddComponent<Moves>();
    m->KnockoutValue = 1.0f + static_cast<float>(i) / 100.0f;
    m->EnergyCost = 5.0f + static_cast<float>(i);
    list.push_back(m);
  }
  return list;
}

// Writes only to a, so a full link takes a second call with the arguments swapped. Both fighters
// must already be built, because the pointers are copied as they are at the time of the call.
inline void Pair(Fighter& a, Fighter& b) {
  a.health->Other_Inputscript = b.input;
  a.health->OtherPlayerAnimC = b.anim;
  a.input->OtherPlayerAnimC = b.anim;
  a.left->otherHealthScript = a.right->otherHealthScript = b.health;
}

struct Scene {
  Fighter p1, p2;
  eng::GameObject* controllerGO = nullptr;
  mma::Controller* controller = nullptr;
  mma::TouchScript* touch = nullptr;
  eng::Joystick* joystick = nullptr;
};

// The player at the origin facing +z, the opponent `distance` ahead facing back.
inline Scene MakeScene(eng::World& world, float distance) {
  Scene s;
  s.p1 = MakeFighter(world, false, eng::Vec3{0, 0, 0}, 0);
  s.p2 = MakeFighter(world, true, eng::Vec3{0, 0, distance}, 180);
  Pair(s.p1, s.p2);
  Pair(s.p2, s.p1);
  // Both fighters refer to the same Moves objects, so a test that changes a move changes it for
  // both.
  const std::vector<Moves*> moves = MakeMoveList(world);
  s.p1.input->MoveList = moves;
  s.p2.input->MoveList = moves;
  s.controllerGO = world.CreateObject("Controller");
  s.controller = s.controllerGO->AddComponent<mma::Controller>();
  s.touch = s.controllerGO->AddComponent<mma::TouchScript>();
  s.controller->PlayerAnimator = s.p1.anim;
  s.controller->OtherPlayerAnimC = s.p2.anim;
  s.controller->OtherPlayerInputScript = s.p2.input;
  s.controller->touchscript = s.touch;
  // These lists hold the hand objects with the hit triggers, not the body capsules.
  s.controller->Player1Collider = {s.p1.left->gameObject(), s.p1.right->gameObject()};
  s.controller->Player2Collider = {s.p2.left->gameObject(), s.p2.right->gameObject()};
  s.touch->PlayerAnimator = s.p1.anim;
  s.touch->HealthScriptS = s.p1.health;
  s.p1.health->Controller_Script = s.p2.health->Controller_Script = s.controller;
  s.p1.health->touchS = s.p2.health->touchS = s.touch;
  // Only the player's input gets the Controller here, although both health components share it.
  s.p1.input->ControllerScript = s.controller;
  eng::GameObject* stick = world.CreateObject("Movement");
  s.joystick = stick->AddComponent<eng::Joystick>();
  return s;
}

inline void Run(eng::World& world, float seconds) {
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one. For 0.51 seconds, 30.6 + 0.5 is cut to 31 frames.
  const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
  for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
}

}  // namespace fightfix
