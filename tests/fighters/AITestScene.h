#pragma once
// A small ring for the computer opponent's tests: two rigged fighters with the fight components the
// opponent reads, a ring-centre trigger, a ring middle and the player's controls. In the default
// (isolated) form the animators and the other fight components are switched off, so a test sets the
// distances, stamina and states itself and only the opponent's logic runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fighters/AICombat.h"
#include "fighters/AIMovement.h"
#include "fighters/Controller.h"
#include "fighters/CornerMiniGame.h"
#include "fighters/HealthScript.h"
#include "fighters/InputScript.h"
#include "fighters/LookAtScript.h"
#include "fighters/MidPosition.h"
#include "fighters/Tackle.h"
#include "platform/Animator.h"
#include "platform/CapsuleCollider.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace ai_test {

inline constexpr float kFrame = 1.0f / 60;

// Collects log lines while it lives.
struct LogCapture {
  std::vector<std::string> lines;
  int id = 0;
  LogCapture() {
    id = eng::Log::AddListener([this](const eng::LogLine& l) { lines.push_back(l.text); });
  }
  ~LogCapture() { eng::Log::RemoveListener(id); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  int Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& s) { return s.find(text) != std::string::npos; }));
  }
};

struct Fighter {
  eng::GameObject* go = nullptr;
  eng::Animator* anim = nullptr;
  mma::InputScript* input = nullptr;
  mma::HealthScript* health = nullptr;
  mma::LookAtScript* look = nullptr;
  mma::Tackle* tackle = nullptr;
};

class Ring {
 public:
  explicit Ring(std::uint64_t seed, bool isolated = true) : world(seed) {
    p1 = MakeFighter("Player1", "Player1");
    p2 = MakeFighter("Player2", "Player2");
    ai = p2.go->AddComponent<mma::AICombat>();
    move = p2.go->AddComponent<mma::AIMovement>();

    eng::GameObject* controllerGo = world.CreateObject("Controller");
    controller = controllerGo->AddComponent<mma::Controller>();
    controller->SetEnabled(false);
    mid = world.CreateObject("MidPosition")->AddComponent<mma::MidPosition>();
    mid->PlayersInTheRing = 2;
    ringMiddle = world.CreateObject("RingMiddle");
    contest = world.CreateObject("MiniGame")->AddComponent<mma::CornerMiniGame>();

    ai->AI_Animator = p2.anim;
    ai->Player1Animator = p1.anim;
    ai->AIMovement = move;
    ai->ControllerPlayer1 = controller;
    ai->MidPositionScript = mid;
    ai->MiniGameBorderScript = contest;
    ai->playerLookAtScript = p1.look;
    move->AI_AnimC = p2.anim;
    move->OtherPlayer = p1.go;
    move->RingMiddle = ringMiddle;
    p1.look->OtherOpponent = p2.go;
    p2.look->OtherOpponent = p1.go;
    for (Fighter* f : {&p1, &p2}) {
      f->health->StartEnergy = f->health->energy = 100;
      f->health->StartLife = f->health->life = 1000;
    }

    if (isolated) {
      for (Fighter* f : {&p1, &p2}) {
        f->anim->SetEnabled(false);
        f->input->SetEnabled(false);
        f->health->SetEnabled(false);
        f->look->SetEnabled(false);
        f->tackle->SetEnabled(false);
      }
    }
    Place(5.0f);
    world.Step(kFrame);  // starts every component
    ai->AttackTimer = 0;
  }

  // Puts the fighters `d` apart on the z axis about the ring middle and sets both measured distances.
  void Place(float d) {
    p1.go->transform().SetPosition({0, 0, -d / 2});
    p2.go->transform().SetPosition({0, 0, d / 2});
    SetDistances(d, d);
  }
  // The footwork's distance (attack ranges) and the facing distance, set directly.
  void SetDistances(float range, float facing) {
    move->Distance = range;
    p1.look->Distance = facing;
    p2.look->Distance = facing;
  }

  void Run(float seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // Steps until `done` holds; the number of frames taken, or -1 after `maxSeconds`.
  template <class Pred>
  int RunUntil(Pred done, float maxSeconds) {
    const int frames = static_cast<int>(maxSeconds * 60);
    for (int i = 1; i <= frames; ++i) {
      world.Step(kFrame);
      if (done()) return i;
    }
    return -1;
  }

  int AiAttack() const { return p2.anim->GetInteger("Attack"); }
  bool AiGuard() const { return p2.anim->GetBool("BlockUp"); }

  eng::World world;
  Fighter p1, p2;
  mma::AICombat* ai = nullptr;
  mma::AIMovement* move = nullptr;
  mma::Controller* controller = nullptr;
  mma::MidPosition* mid = nullptr;
  mma::CornerMiniGame* contest = nullptr;
  eng::GameObject* ringMiddle = nullptr;

 private:
  Fighter MakeFighter(const char* name, const char* tag) {
    const eng::Template* rig = eng::Resources::Load("Rigs/Fighter");
    EXPECT_NE(rig, nullptr);
    Fighter f;
    f.go = rig ? world.Instantiate(*rig) : world.CreateObject(name);
    f.go->name = name;
    f.go->tag = tag;
    f.anim = f.go->GetComponent<eng::Animator>();
    auto* body = f.go->AddComponent<eng::Rigidbody>();
    body->useGravity = false;
    f.go->AddComponent<eng::CapsuleCollider>();
    f.input = f.go->AddComponent<mma::InputScript>();
    f.health = f.go->AddComponent<mma::HealthScript>();
    f.look = f.go->AddComponent<mma::LookAtScript>();
    f.tackle = f.go->AddComponent<mma::Tackle>();
    // As the fight scene wires a fighter's own references.
    f.input->PlayerAnimator = f.health->PlayerAnimator = f.anim;
    f.input->HealthScript = f.health;
    f.health->this_InpustScript = f.input;
    return f;
  }
};

}  // namespace ai_test
