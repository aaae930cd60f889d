#include "shell/GDPR_Consent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdsService.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace {

struct InfoLog {
  InfoLog() {
    id = eng::Log::AddListener([this](const eng::LogLine& l) { lines.push_back(l.text); });
  }
  ~InfoLog() { eng::Log::RemoveListener(id); }
  bool Has(const std::string& text) const { return std::find(lines.begin(), lines.end(), text) != lines.end(); }
  int id = 0;
  std::vector<std::string> lines;
};

// Without an ad network consent is not required: the flow ends after its first answer.
TEST(GDPR_Consent, WithoutAdsTheFlowEndsAfterTheUpdate) {
  eng::AdsService::Use(std::make_unique<eng::NoAds>());
  InfoLog log;
  eng::World world(1);
  auto* consent = world.CreateObject("Consent")->AddComponent<GDPR_Consent>();
  world.Step(1.0f / 60);
  EXPECT_TRUE(log.Has("Started Consent Function"));
  EXPECT_TRUE(log.Has("OnConsentInfoUpdated passed."));
  EXPECT_FALSE(consent->_consentForm);
  eng::AdsService::Use(nullptr);
}

// The form comes back after every dismissal while consent stays required; errors end the flow;
// the privacy button is disabled at start and re-enabled only when its form asks for it.
TEST(GDPR_Consent, FormRepeatsWhileRequiredAndPrivacyButtonFollowsItsStatus) {
  struct Case {
    const char* name;
    int requiredFor;
    std::string updateError;
    int formsShown;
  };
  for (const Case& c :
       {Case{"required twice", 2, "", 2}, Case{"not required", 0, "", 0}, Case{"update fails", 2, "offline", 0}}) {
    SCOPED_TRACE(c.name);
    auto provider = std::make_unique<eng::ScriptedAds>();
    eng::ScriptedAds* ads = provider.get();
    ads->requiredForDismissals = c.requiredFor;
    ads->updateError = c.updateError;
    eng::AdsService::Use(std::move(provider));
    eng::World world(1);
    auto* button = world.CreateObject("Privacy")->AddComponent<eng::Button>();
    auto* consent = world.CreateObject("Consent")->AddComponent<GDPR_Consent>();
    consent->_privacyButton = button;
    world.Step(1.0f / 60);
    EXPECT_TRUE(ads->initialized);
    EXPECT_EQ(ads->formsShown, c.formsShown);
    EXPECT_FALSE(button->interactable);
    button->OnClick();
    EXPECT_EQ(ads->privacyFormsShown, 1);
    EXPECT_FALSE(button->interactable) << "the privacy options are not required";
    ads->privacyRequired = true;
    button->OnClick();
    EXPECT_TRUE(button->interactable);
    eng::AdsService::Use(nullptr);
  }
}

}  // namespace
