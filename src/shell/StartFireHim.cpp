/*
 * Reacts once to a collider with the right tag: it spawns a fire on that object, drives its
 * animator and lights the trap's own fires. NoMoreAction and the disabled box both keep it from
 * firing again.
 */
#include "shell/StartFireHim.h"

#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/World.h"

// Replaces any offset the layout stored in this field.
void StartFireHim::Start() { LocalFirePos = eng::Vec3(-0.045f, 0.797f, 0.027f); }

void StartFireHim::OnTriggerEnter(eng::Collider& other) {
  if (NoMoreAction || other.gameObject()->tag != "PlayerTriggerCollider") return;
  if (auto* box = GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
  eng::Log::Info(other.gameObject()->name);
  OpponentGO = other.gameObject();
  if (ToFireGO) {
    eng::Transform& at = other.transform();
    SpawnFireGO = gameObject()->world().Instantiate(*ToFireGO, at.position(), at.rotation());
    SpawnFireGO->transform().SetParent(&at);
    // Set after SetParent, so the offset is measured from the struck collider's object and the
    // fire moves with it.
    SpawnFireGO->transform().localPosition = LocalFirePos;
  }
  // Looked up on the collider's own object, not its parents. Attack and Passiv are cleared before
  // KO is set.
  if (auto* animator = OpponentGO->GetComponent<eng::Animator>()) {
    animator->SetInteger("Attack", 0);
    animator->SetInteger("Passiv", 0);
    animator->SetInteger("KO", 10);
  }
  for (eng::GameObject* fire : FireGO) {
    if (!fire) continue;
    fire->SetActive(true);
    if (auto* particles = fire->GetComponent<eng::ParticleSystem>()) particles->Play();
  }
  NoMoreAction = true;
}

MMA_REGISTER_COMPONENT(StartFireHim) {
  b.Field("ToFireGO", &StartFireHim::ToFireGO)
      .Field("FireGO", &StartFireHim::FireGO)
      .Field("LocalFirePos", &StartFireHim::LocalFirePos)
      .Field("SpawnFireGO", &StartFireHim::SpawnFireGO)
      .Field("OpponentGO", &StartFireHim::OpponentGO)
      .Field("NoMoreAction", &StartFireHim::NoMoreAction);
}
