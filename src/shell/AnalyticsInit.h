#pragma once
// Checks that the analytics service can run. There is no push messaging on this platform: the
// push handlers exist, and one log line says that no messages will come.
#include <string>

#include "platform/Component.h"

class AnalyticsInit : public eng::Component {
  MMA_COMPONENT(AnalyticsInit)
  void Start() override;
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const std::string& sender);
};
