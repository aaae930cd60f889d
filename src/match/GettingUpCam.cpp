/*
 * InstantRotation picks the fighter and turns the camera to the body at once; from then on
 * LateUpdate aims at that fighter's head, with LookAtPlayer1Bool linking the two.
 */
#include "match/GettingUpCam.h"

#include "platform/GameObject.h"

namespace mma {

void GettingUpCam::InstantRotation(bool Player1Bool) {
  // Stored before the null check, so head tracking changes fighter even when the body object is
  // not set.
  LookAtPlayer1Bool = Player1Bool;
  if (const eng::GameObject* fighter = Player1Bool ? Player1GO : Player2GO) transform().LookAt(fighter->transform());
}

void GettingUpCam::LateUpdate() {
  if (const eng::GameObject* head = LookAtPlayer1Bool ? HeadPlayer1GO : HeadPlayer2GO) {
    transform().LookAt(head->transform());
  }
}

MMA_REGISTER_COMPONENT(GettingUpCam) {
  b.Field("Player1GO", &GettingUpCam::Player1GO)
      .Field("Player2GO", &GettingUpCam::Player2GO)
      .Field("LookAtPlayer1Bool", &GettingUpCam::LookAtPlayer1Bool)
      .Field("HeadPlayer1GO", &GettingUpCam::HeadPlayer1GO)
      .Field("HeadPlayer2GO", &GettingUpCam::HeadPlayer2GO);
  b.Method("InstantRotation", &GettingUpCam::InstantRotation);
}

}  // namespace mma
