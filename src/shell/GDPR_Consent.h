#pragma once
// Starts the ads service and runs its consent flow: fetch the consent information, show the
// consent form for as long as consent is required, and offer the privacy options on a button.
// Every error answer is logged and ends the flow.
#include <string>

#include "platform/Component.h"

namespace eng {
class Button;
}

class GDPR_Consent : public eng::Component {
  MMA_COMPONENT(GDPR_Consent)

  eng::Button* _privacyButton = nullptr;
  bool _consentForm = false;  // a consent form was fetched and is held by the service

  void Start() override;
  void ShowPrivacyOptionsForm();
  void ResetConsent();
  void LoadConsentForm();
  void OnConsentInfoUpdated(const std::string& error);
  void OnLoadConsentForm(const std::string& error);
  void OnShowForm(const std::string& error);
};
