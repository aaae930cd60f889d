#pragma once
// Wipes every stored value when it starts: all tagged save files (records, registry, mode files),
// then every preference. Development builds only: the developer scene "DevTools" carries it on an
// object its reset button shows after a confirmation; release builds log and keep everything.
#include "platform/Component.h"

class CreateNewPlayer;

class ResetSaveData : public eng::Component {
  MMA_COMPONENT(ResetSaveData)

  CreateNewPlayer* Create_Script = nullptr;  // kept for the scene layout; not used

  void Start() override;
};
