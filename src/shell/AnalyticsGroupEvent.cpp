/*
 * Sends one analytics event with fixed values on start and keeps no state.
 */
#include "shell/AnalyticsGroupEvent.h"

#include "platform/Analytics.h"

void AnalyticsGroupEvent::Start() {
  eng::Analytics::LogEvent(eng::Analytics::kEventJoinGroup, eng::Analytics::kParameterGroupId, "sceneLoad");
}

MMA_REGISTER_COMPONENT(AnalyticsGroupEvent) {}
