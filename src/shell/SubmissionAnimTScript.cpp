/*
 * Measures how far the first player travels between two animation events and moves the start
 * marker to make up for it. The events must come in order, TimeFreeze1 and then TimeFreeze2,
 * because the second subtracts from the position the first stored. StartPair then uses the moved
 * marker.
 */
#include "shell/SubmissionAnimTScript.h"

#include <string>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace {
std::string Text(const eng::Vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}  // namespace

void SubmissionAnimTScript::Update() {
#ifdef MMA_DEV_CONTROLS
  if (eng::Input::GetKeyDown(eng::KeyCode::P)) StartPair();
#endif
}

void SubmissionAnimTScript::StartPair() {
  if (!Player1GO || !Player2GO) return;
  auto* first = Player1GO->GetComponent<eng::Animator>();
  auto* second = Player2GO->GetComponent<eng::Animator>();
  // Both animators are rebound before their integers are set, so the pair starts together from a
  // fresh state.
  if (first) first->Rebind();
  if (second) second->Rebind();
  // Only the first player is placed on the marker; the second stays where it stands.
  if (START_SubmissionPOS) Player1GO->transform().SetPosition(START_SubmissionPOS->transform().position());
  if (first) first->SetInteger("SubmissionInt", 5);
  if (second) second->SetInteger("SubmissionInt", 6);
}

void SubmissionAnimTScript::TimeFreeze1() {
  if (Once2 || !Player1GO) return;
  Once2 = true;
  StartPos = Player1GO->transform().position();
  eng::Log::Info(Text(StartPos));
}

// The drift is measured once, but the marker is placed on every call. With a start at x = 2 and an
// end at x = 3, DifPos is -1; an end marker at x = 5 puts the start marker at 4, and the clip's +1
// then ends on 5.
void SubmissionAnimTScript::TimeFreeze2() {
  if (!Once && Player1GO) {
    Once = true;
    EndPos = Player1GO->transform().position();
    DifPos = StartPos - EndPos;
    eng::Log::Info(Text(EndPos));
    eng::Log::Info(Text(DifPos));
  }
  if (START_SubmissionPOS && EndSubmissionTransformPOS) {
    START_SubmissionPOS->transform().SetPosition(EndSubmissionTransformPOS->transform().position() + DifPos);
  }
}

MMA_REGISTER_COMPONENT(SubmissionAnimTScript) {
  b.Field("Player1GO", &SubmissionAnimTScript::Player1GO)
      .Field("Player2GO", &SubmissionAnimTScript::Player2GO)
      .Field("StartPos", &SubmissionAnimTScript::StartPos)
      .Field("EndPos", &SubmissionAnimTScript::EndPos)
      .Field("DifPos", &SubmissionAnimTScript::DifPos)
      .Field("EndSubmissionTransformPOS", &SubmissionAnimTScript::EndSubmissionTransformPOS)
      .Field("Once", &SubmissionAnimTScript::Once)
      .Field("Once2", &SubmissionAnimTScript::Once2)
      .Field("START_SubmissionPOS", &SubmissionAnimTScript::START_SubmissionPOS);
  b.Method("TimeFreeze1", &SubmissionAnimTScript::TimeFreeze1).Method("TimeFreeze2", &SubmissionAnimTScript::TimeFreeze2);
}
