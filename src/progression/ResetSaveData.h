#pragma once
// Wipes every stored value when it starts: all tagged save files (records, registry, mode files),
// then every preference. Which scenes carry it is scene layout.
#include "platform/Component.h"

class CreateNewPlayer;

class ResetSaveData : public eng::Component {
  MMA_COMPONENT(ResetSaveData)

  CreateNewPlayer* Create_Script = nullptr;  // kept for the scene layout; not used

  void Start() override;
};
