#pragma once
// A scene-bound knock-out win without the record-and-replay component: `Win` freezes the fight,
// hides the fight interface and hands over to ReplayScript's replay cameras; once ReplayScript's
// last camera arms `StartWinBoardBool`, 2.5 s later the winner cameras take over. Nothing in the
// game calls `Win`: left unbound, this only tests its flag every frame.
#include "platform/Component.h"

namespace mma {

class Controller;
class ReplayScript;
class RoundTimer;
class StartScript;
class TouchScript;

class WinScript : public eng::Component {
  MMA_COMPONENT(WinScript)

  eng::GameObject* HidePlayerBorder = nullptr;
  eng::GameObject* Player1 = nullptr;
  eng::GameObject* Player2 = nullptr;
  eng::GameObject* OldCarema = nullptr;
  eng::GameObject* WinCamera1 = nullptr;
  eng::GameObject* WinCamera2 = nullptr;
  eng::GameObject* BigBorderGO = nullptr;
  eng::GameObject* ButtonsGO = nullptr;
  eng::GameObject* ButtonsGO1 = nullptr;
  eng::GameObject* ButtonsGO2 = nullptr;
  eng::GameObject* ButtonsGO3 = nullptr;
  eng::GameObject* KOBarBorder1 = nullptr;
  eng::GameObject* KOBarBorder2 = nullptr;
  eng::GameObject* SuperPunchBorder = nullptr;
  bool StartWinBoardBool = false;
  float timer = 0;
  int Player1KOs = 0;

  void Start() override;
  void Update() override;

  void Win(int Player1KO);
  void ActivaceWinAgain();
  void WinAnimation(int DoItOnce);
  eng::Routine StartWinCam2(float waitTime);

 private:
  void ShowFightInterface(bool show);
  void FindNeighbours();

  StartScript* startScript_ = nullptr;
  Controller* controller_ = nullptr;
  RoundTimer* roundTimer_ = nullptr;
  ReplayScript* replayScript_ = nullptr;
};

}  // namespace mma
