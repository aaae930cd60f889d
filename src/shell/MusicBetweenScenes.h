#pragma once
// One menu-music object across the menu scenes: a scene that wants music makes "LoopSound(Clone)"
// from the template when there is none (an existing one plays on undisturbed), a scene without
// music removes it; the stored music setting mutes it.
#include "platform/Component.h"

namespace eng {
class Template;
}

class MusicBetweenScenes : public eng::Component {
  MMA_COMPONENT(MusicBetweenScenes)

  static constexpr const char* kMusicObject = "LoopSound(Clone)";

  bool MusicLoopSceneBool = false;
  const eng::Template* InstantiateGO = nullptr;

  void Awake() override;
};
