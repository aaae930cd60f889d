#pragma once
// The countdown of a pre-fight screen: six beeps 0.8 s apart (the first 0.8 s after start), the
// frame `ShowUIBorderGO` shown with the fifth, and the step that loads the fight scene. The beep is
// the object's PlaySingleAudio and the load goes through the object's scene switcher (LoadLevel),
// both reached by their operation names.
#include "platform/Component.h"

namespace mma {

class startsequence : public eng::Component {
  MMA_COMPONENT(startsequence)

  eng::GameObject* ShowUIBorderGO = nullptr;
  eng::GameObject* LoadLevelGO = nullptr;
  eng::GameObject* BoostSeqGO1 = nullptr;
  eng::GameObject* BoostSeqGO2 = nullptr;

  void Start() override;
  void X_StartLoadLevel();

  eng::Routine StartSoundLoop();

  static constexpr int kBeeps = 6;
  static constexpr float kBeepInterval = 0.8f;
  static constexpr int kFrameBeep = 5;
};

}  // namespace mma
