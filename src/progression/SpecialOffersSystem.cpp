/*
 * Counts visits in the preferences to decide when a random offer panel appears, and pays the gold
 * grant once. The clicked flag links the two: once set, it stops both the offers and further
 * grants.
 */
#include "progression/SpecialOffersSystem.h"

#include "fighters/GameKeys.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "progression/GlobalGoldScript.h"

using eng::Prefs;

void SpecialOffersSystem::Start() {
  const bool clicked = Prefs::GetInt(kClicked) == 1;
  // The first visit shows the offer and then still counts, ending at 1. Visits 2 and 3 raise it to
  // 2 and 3, visit 4 shows the offer and resets to 0, and the next showing is visit 8.
  if (!Prefs::HasKey(kCounter)) {
    if (!clicked) ShowOffer();
    Prefs::SetInt(kCounter, 0);
  }
  if (clicked) return;
  int counter = Prefs::GetInt(kCounter);
  if (counter < 3) {
    ++counter;
  } else {
    ShowOffer();
    counter = 0;
  }
  Prefs::SetInt(kCounter, counter);
}

void SpecialOffersSystem::ShowOffer() {
  if (panelBG) panelBG->SetActive(true);
  if (panels.empty()) return;
  eng::GameObject* panel = panels[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(panels.size())))];
  if (panel) panel->SetActive(true);
}

void SpecialOffersSystem::PreRegisterClicked() {
  if (Prefs::GetInt(kClicked) == 0) {
    Prefs::AddInt(mma::keys::pref::Gold, kGrant);
    // The gold is already stored by AddInt, so the counter is passed 0 instead of the grant.
    if (auto* counter = goldText ? goldText->GetComponent<GlobalGoldScript>() : nullptr) counter->CalcGold(0);
  }
  Prefs::SetInt(kClicked, 1);
}

MMA_REGISTER_COMPONENT(SpecialOffersSystem) {
  b.Field("panelBG", &SpecialOffersSystem::panelBG)
      .Field("panels", &SpecialOffersSystem::panels)
      .Field("goldText", &SpecialOffersSystem::goldText);
  b.Method("PreRegisterClicked", &SpecialOffersSystem::PreRegisterClicked);
}
