#pragma once
// The replay-camera side of the scene-bound knock-out win (see WinScript): three replay cameras
// turned toward the knocked-out fighter's head, a victory and a defeat celebration, the winner
// camera; or the way back to the fight with player 2 getting up ("StayUpKO"). Its steps are for the
// scene to bind; nothing in the game starts them.
#include "platform/Component.h"

namespace mma {

class StartScript;
class TouchScript;
class WinScript;

class ReplayScript : public eng::Component {
  MMA_COMPONENT(ReplayScript)

  eng::GameObject* Player1 = nullptr;
  eng::GameObject* Player2 = nullptr;
  eng::GameObject* MainCamera = nullptr;
  eng::GameObject* ReplayCam1 = nullptr;
  eng::GameObject* ReplayCam2 = nullptr;
  eng::GameObject* ReplayCam3 = nullptr;
  eng::GameObject* CelebrationCamPlayerWin = nullptr;
  eng::GameObject* CelebrationCamPlayer1Loose = nullptr;
  bool Playerbool = false;
  eng::GameObject* BoxingLogo = nullptr;
  eng::GameObject* SoundsGO = nullptr;
  eng::GameObject* WhooshSoundsGO = nullptr;
  eng::GameObject* ParticlePapersGO = nullptr;
  eng::GameObject* WinCamera1 = nullptr;
  int CamCounter = 0;
  bool CelebrateOnce = false;

  void Start() override;

  void FirsCamStart(int Player1Wins);
  void SecondCam();
  void ThirdCam();
  void LastCam();
  // The timed steps, each started under its own name.
  void StartFirstCam();
  void StartNextFight();
  void StartCelebration();
  void ReSetStayUp();

 private:
  void FindNeighbours();
  void FreezeFighters();
  void PlayLogo();
  eng::Routine FirstCamSteps();
  eng::Routine NextFightSteps();
  eng::Routine CelebrationSteps();
  eng::Routine StayUpSteps();

  StartScript* startScript_ = nullptr;
  TouchScript* touchScript_ = nullptr;
  WinScript* winScript_ = nullptr;
};

}  // namespace mma
