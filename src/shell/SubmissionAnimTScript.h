#pragma once
// An authoring tool for submission pairs: "p" (development builds) starts the pair from a start
// marker, and the two freeze events of the clips measure the drift the animation makes, so the
// next start is shifted by it. The markers are objects standing where the pair starts and ends.
#include "platform/Component.h"
#include "platform/Math.h"

class SubmissionAnimTScript : public eng::Component {
  MMA_COMPONENT(SubmissionAnimTScript)

  eng::GameObject* Player1GO = nullptr;
  eng::GameObject* Player2GO = nullptr;
  eng::Vec3 StartPos{};
  eng::Vec3 EndPos{};
  eng::Vec3 DifPos{};
  eng::GameObject* EndSubmissionTransformPOS = nullptr;
  bool Once = false;
  bool Once2 = false;
  eng::GameObject* START_SubmissionPOS = nullptr;

  void Update() override;
  void StartPair();
  void TimeFreeze1();
  void TimeFreeze2();
};
