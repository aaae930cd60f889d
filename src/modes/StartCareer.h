#pragma once
// The career-start screen's start button: makes the fighter the screen previews the current career
// fighter (creating its stage entry at 0 when missing) and loads the career scene with its own
// loading sequence, which neither remembers the menu nor waits before loading.
#include <string>

#include "platform/Component.h"

namespace eng {
struct AudioClip;
}
class CareerSelection;

class StartCareer : public eng::Component {
  MMA_COMPONENT(StartCareer)

  bool DelayBool = false;
  eng::GameObject* UIBlockerGO = nullptr;
  eng::GameObject* LoadingScreen = nullptr;
  CareerSelection* Career_Selection_Script = nullptr;
  const eng::AudioClip* BoostSound = nullptr;
  eng::GameObject* FlashLightsGO = nullptr;

  void LoadLevelFunc(std::string sceneName);
  void SaveGameMode(std::string gameMode);
  void Play2Anims();

  eng::Routine StartLoading(std::string sceneName);

 private:
  bool loading_ = false;
};
