/*
 * Passes a scene name to analytics and the log, and keeps the latest one in a field.
 */
#include "shell/AnalyticsSceneLogger.h"

#include "platform/Analytics.h"
#include "platform/Log.h"

void AnalyticsSceneLogger::SendAnalyticsEvent(std::string sceneNameString) {
  // The argument is moved from here, so the lines below read sceneName instead.
  sceneName = std::move(sceneNameString);
  eng::Analytics::LogEvent("scene_loaded", "scene_entered", sceneName);
  eng::Log::Info("Analytics scene: " + sceneName);
}

MMA_REGISTER_COMPONENT(AnalyticsSceneLogger) {
  b.Field("sceneName", &AnalyticsSceneLogger::sceneName);
  b.Method("SendAnalyticsEvent", &AnalyticsSceneLogger::SendAnalyticsEvent);
}
