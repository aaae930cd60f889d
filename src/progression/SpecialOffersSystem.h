#pragma once
// The pre-register offer: shown on the first visit and then on every fourth one until its button
// has been pressed; the button grants 500 gold once.
#include <vector>

#include "fighters/GameKeys.h"
#include "platform/Component.h"

class SpecialOffersSystem : public eng::Component {
  MMA_COMPONENT(SpecialOffersSystem)

  static constexpr const char* kCounter = mma::keys::pref::SpecialOfferPop;
  static constexpr const char* kClicked = mma::keys::pref::PreRegisterClicked;
  static constexpr int kGrant = 500;

  eng::GameObject* panelBG = nullptr;
  std::vector<eng::GameObject*> panels;
  eng::GameObject* goldText = nullptr;  // the gold counter

  void Start() override;
  void PreRegisterClicked();

 private:
  void ShowOffer();
};
