#pragma once
// Logs the analytics event "scene_loaded" with the scene name the scene passes.
#include <string>

#include "platform/Component.h"

class AnalyticsSceneLogger : public eng::Component {
  MMA_COMPONENT(AnalyticsSceneLogger)
  std::string sceneName;
  void SendAnalyticsEvent(std::string sceneNameString);
};
