/*
 * Switches the assigned board object on when WinBoardShow is called by its registered name.
 */
#include "match/NextRoundCam.h"

#include "platform/GameObject.h"

namespace mma {

void NextRoundCam::WinBoardShow() {
  if (WinBoardGO) WinBoardGO->SetActive(true);
}

MMA_REGISTER_COMPONENT(NextRoundCam) {
  b.Field("WinBoardGO", &NextRoundCam::WinBoardGO);
  b.Method("WinBoardShow", &NextRoundCam::WinBoardShow);
}

}  // namespace mma
