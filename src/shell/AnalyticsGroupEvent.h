#pragma once
// Logs the analytics join-group event with "group_id" "sceneLoad" when it starts.
#include "platform/Component.h"

class AnalyticsGroupEvent : public eng::Component {
  MMA_COMPONENT(AnalyticsGroupEvent)
  void Start() override;
};
