/*
 * Asks for the analytics dependency status once at start and logs the outcome from a callback,
 * while the push handlers only log. The callback captures nothing, so it does not rely on this
 * component still existing when it runs.
 */
#include "shell/AnalyticsInit.h"

#include "platform/Analytics.h"
#include "platform/Log.h"

void AnalyticsInit::Start() {
  eng::Log::Info("Push messages: none on this platform");
  eng::Analytics::CheckAndFixDependencies([](eng::Analytics::Dependencies status) {
    if (status == eng::Analytics::Dependencies::Available) {
      eng::Log::Info("Ready");
      return;
    }
    eng::Log::Info("Not ready");
    eng::Log::Error(std::string("Could not resolve all analytics dependencies: ") + eng::Analytics::Name(status));
  });
}

// The token itself never reaches the log.
void AnalyticsInit::OnTokenReceived(const std::string&) { eng::Log::Info("Received a push registration token"); }

void AnalyticsInit::OnMessageReceived(const std::string& sender) {
  eng::Log::Info("Received a new message from: " + sender);
}

MMA_REGISTER_COMPONENT(AnalyticsInit) {}
