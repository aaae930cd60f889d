/*
 * Decides which one-time notices to open from the current career stage and from flags kept in the
 * preferences. Plain notices go through ShowOnce; the two champion rewards go through Champion,
 * which also pays gold and boosts and refreshes the gold counter. In both, a nonzero flag means
 * done.
 */
#include "progression/FirstTimeCareer.h"

#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "modes/CareerStageSwiping.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Text.h"
#include "progression/GlobalGoldScript.h"
#include "progression/GlobalPermanentBoost.h"

using eng::Prefs;

namespace {

// The flag is set even when there is no panel to show.
void ShowOnce(const char* key, eng::GameObject* panel) {
  if (Prefs::GetInt(key) != 0) return;
  if (panel) panel->SetActive(true);
  Prefs::SetInt(key, 1);
}

}  // namespace

void FirstTimeCareer::Start() {
  if (!Career_Script) Career_Script = GetComponent<CareerStageSwiping>();
  // Without a ladder the stage counts as 0, which matches none of the stages below.
  const int c = Career_Script ? Career_Script->CurrentStageCounter : 0;
  ShowOnce("FirstTime_Career", WelcomePanel);
  static constexpr struct {
    int stage;
    const char* key;
  } kRateIt[] = {{5, "FirstTime_RateIt"},   {15, "FirstTime_RateIt1"}, {25, "FirstTime_RateIt2"},
                 {40, "FirstTime_RateIt3"}, {50, "FirstTime_RateIt4"}, {101, "FirstTime_RateIt5"},
                 {125, "FirstTime_RateIt6"}};
  // The stage must match exactly, so a prompt is skipped if the screen is not opened at that
  // stage. The prompts share one banner, but each has its own flag.
  for (const auto& r : kRateIt) {
    if (c == r.stage) ShowOnce(r.key, RateItBanner);
  }
  std::string name = Prefs::GetString(mma::keys::pref::Current_Career_Fighter);
  // The flag keys use the template's name when the fighter can be read, else the stored text.
  if (auto stats = fighter_templates::ReadFighter(name)) name = stats->Name;
  if (c == 100) Champion("FirstTime_Career_100" + name, Champion100Panel, 1000, 2, Champion100GoldText, Champion100BoostsText);
  // The key says 130 although the stage is 150. Renaming it would pay the reward again to fighters
  // who already have it.
  if (c == 150) Champion("FirstTime_Career_130" + name, Champion150Panel, 2000, 5, Champion150GoldText, Champion150BoostsText);
}

void FirstTimeCareer::Champion(const std::string& key, eng::GameObject* panel, int gold, int boosts,
                               eng::Text* goldText, eng::Text* boostsText) {
  if (Prefs::GetInt(key) != 0) return;
  // Marked before paying, so opening the screen again cannot pay twice.
  Prefs::SetInt(key, 1);
  if (panel) panel->SetActive(true);
  const int balance = Prefs::AddInt(GlobalGoldScript::kKey, gold);
  const int pool = Prefs::AddInt(GlobalPermanentBoost::kKey, boosts);
  if (GlobalGold) {
    // The gold is already stored, so a cost of 0 just makes the counter read and draw it.
    if (auto* counter = GlobalGold->GetComponent<GlobalGoldScript>()) counter->CalcGold(0);
  }
  // Shows the resulting total, not the reward: 500 gold plus 1000 reads "X 1500".
  if (goldText) goldText->text = "X " + std::to_string(balance);
  if (boostsText) boostsText->text = "X " + std::to_string(pool);
}

MMA_REGISTER_COMPONENT(FirstTimeCareer) {
  b.Field("Career_Script", &FirstTimeCareer::Career_Script)
      .Field("WelcomePanel", &FirstTimeCareer::WelcomePanel)
      .Field("RateItBanner", &FirstTimeCareer::RateItBanner)
      .Field("Champion100Panel", &FirstTimeCareer::Champion100Panel)
      .Field("Champion150Panel", &FirstTimeCareer::Champion150Panel)
      .Field("Champion100GoldText", &FirstTimeCareer::Champion100GoldText)
      .Field("Champion100BoostsText", &FirstTimeCareer::Champion100BoostsText)
      .Field("Champion150GoldText", &FirstTimeCareer::Champion150GoldText)
      .Field("Champion150BoostsText", &FirstTimeCareer::Champion150BoostsText)
      .Field("GlobalGold", &FirstTimeCareer::GlobalGold);
}
