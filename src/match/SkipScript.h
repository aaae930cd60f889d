#pragma once
// The opening's skip buttons, on the "Controller" object beside the match director. A skip starts
// its own instance of the director's routine by name, with no wait; it can stop only instances that
// an earlier skip started the same way. The automatic instances keep running and find their step
// already done through the director's one-shot flags.
#include <vector>

#include "platform/Component.h"

namespace mma {

class StartScript;

class SkipScript : public eng::Component {
  MMA_COMPONENT(SkipScript)

  eng::GameObject* StartCam = nullptr;  // the arena's opening camera
  eng::GameObject* CornerRedStartCam = nullptr;
  eng::GameObject* CornerBlueStartCam = nullptr;
  eng::GameObject* CornerRedCam = nullptr;
  eng::GameObject* CornerBlueCam = nullptr;
  eng::GameObject* BtnGOTraining = nullptr;
  eng::GameObject* BtnGO = nullptr;
  eng::GameObject* LogoTransitionGO = nullptr;
  // Shown one after another: 0 while the red walk-out is awaited, 1 during it, 2 during the blue
  // walk-out or while the red corner is awaited, 3 after a skip to the red corner; 4 by the scene.
  std::vector<eng::GameObject*> skipBtns;

  void SkipIntro();
  void SkipToFight();
  void SkipToRedIntro();
  void SkipToBlueIntro();
  void SkipToNajava();
  void SkipToRC();
  void SkipToBC();

  void ShowButton(int index, bool on) const;

 private:
  StartScript* Director() const;
  void PlayLogoTransition() const;
};

}  // namespace mma
