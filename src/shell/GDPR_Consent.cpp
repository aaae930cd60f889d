/*
 * The flow is a chain of service callbacks. Start asks for the consent information,
 * OnConsentInfoUpdated loads a form if one is available, OnLoadConsentForm shows it while the
 * status is Required, and OnShowForm loads the next one. The loop therefore ends when the status
 * is no longer Required or a step reports an error. An empty error string means success
 * throughout.
 */
#include "shell/GDPR_Consent.h"

#include "platform/AdsService.h"
#include "platform/Button.h"
#include "platform/Log.h"

void GDPR_Consent::Start() {
  eng::AdsService& ads = eng::AdsService::Current();
  ads.Initialize();
  if (_privacyButton) {
    _privacyButton->onClick.AddListener([this] { ShowPrivacyOptionsForm(); });
    _privacyButton->interactable = false;
  }
  ads.RequestConsentInfoUpdate(false, [this](const std::string& error) { OnConsentInfoUpdated(error); });
  eng::Log::Info("Started Consent Function");
}

void GDPR_Consent::OnConsentInfoUpdated(const std::string& error) {
  if (!error.empty()) {
    eng::Log::Error(error);
    return;
  }
  eng::Log::Info("OnConsentInfoUpdated passed.");
  // With no form on offer the flow ends here quietly, without an error.
  if (eng::AdsService::Current().ConsentFormAvailable()) LoadConsentForm();
}

void GDPR_Consent::LoadConsentForm() {
  eng::AdsService::Current().LoadConsentForm([this](const std::string& error) { OnLoadConsentForm(error); });
}

void GDPR_Consent::OnLoadConsentForm(const std::string& error) {
  if (!error.empty()) {
    eng::Log::Error(error);
    return;
  }
  _consentForm = true;
  eng::AdsService& ads = eng::AdsService::Current();
  // Any other status leaves the fetched form unshown, which is what stops the loop that OnShowForm
  // keeps going.
  if (ads.consentStatus() == eng::ConsentStatus::Required)
    ads.ShowConsentForm([this](const std::string& e) { OnShowForm(e); });
}

void GDPR_Consent::OnShowForm(const std::string& error) {
  if (!error.empty()) {
    eng::Log::Error(error);
    return;
  }
  // Shown again after every dismissal while the player's answer still leaves it required.
  LoadConsentForm();
}

void GDPR_Consent::ShowPrivacyOptionsForm() {
  eng::Log::Info("Showing privacy options form.");
  eng::AdsService::Current().ShowPrivacyOptionsForm([this](const std::string& error) {
    if (!error.empty()) eng::Log::Error("Error showing privacy options form with error: " + error);
    // Set after a failed showing as well, so the button follows what the service says now.
    if (_privacyButton) _privacyButton->interactable = eng::AdsService::Current().PrivacyOptionsRequired();
  });
}

// Hands the reset to the service only: _consentForm keeps its value and no new consent request
// starts here.
void GDPR_Consent::ResetConsent() {
  eng::AdsService::Current().ResetConsent();
  eng::Log::Info("Consent Reset!");
}

MMA_REGISTER_COMPONENT(GDPR_Consent) {
  b.Field("_privacyButton", &GDPR_Consent::_privacyButton);
  b.Method("ShowPrivacyOptionsForm", &GDPR_Consent::ShowPrivacyOptionsForm)
      .Method("ResetConsent", &GDPR_Consent::ResetConsent)
      .Method("LoadConsentForm", &GDPR_Consent::LoadConsentForm);
}
