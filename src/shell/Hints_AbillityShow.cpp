/*
 * Start shows the earned points if the ShowAbillity preference is 1, while CheckHints, registered
 * for outside callers, reads the career stage and may start the delayed hints panel. Both keep
 * their state in preferences.
 */
#include "shell/Hints_AbillityShow.h"

#include <string>

#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"

using eng::Prefs;
namespace pref = mma::keys::pref;

// The stage the ladder shows: that of the current career fighter, not always the own lightweight's.
int Hints_AbillityShow::CurrentCareerStage() {
  std::string fighter = Prefs::GetString(pref::Current_Career_Fighter);
  if (fighter.empty()) fighter = "My_LW_Fighter";
  return eng::SaveFiles::LoadInt(mma::keys::Path(fighter + "Career", "CareerStage"));
}

void Hints_AbillityShow::Start() {
  if (Prefs::GetInt(pref::ShowAbillity) != 1) return;
  if (Show_Abillity_earned_Border) Show_Abillity_earned_Border->SetActive(true);
  if (Coins_Text) Coins_Text->text = std::to_string(Prefs::GetInt(pref::ShowCoins));
  // Cleared even when the border or the text is not set, so the notice does not come back on the
  // next start.
  Prefs::SetInt(pref::ShowAbillity, 0);
}

void Hints_AbillityShow::CheckHints() {
  const int stage = CurrentCareerStage();
  // Stage 0 is divisible by 10 too and is therefore excluded: 10 and 20 start the routine, 0 and
  // 15 do not.
  if (stage != 0 && stage % 10 == 0) StartRoutine("ShowHints", ShowHints());
}

eng::Routine Hints_AbillityShow::ShowHints() {
  co_await eng::Wait::Seconds(0.5f);
  const int shown = Prefs::GetInt(pref::Show_HintsCounter);
  // The count is read before it is raised, so the values 0 to 5 pass, and it then rests at 6.
  if (shown > 5) co_return;
  Prefs::SetInt(pref::Show_HintsCounter, shown + 1);
  if (HintsGO) HintsGO->SetActive(true);
}

MMA_REGISTER_COMPONENT(Hints_AbillityShow) {
  b.Field("HintsGO", &Hints_AbillityShow::HintsGO)
      .Field("Show_Abillity_earned_Border", &Hints_AbillityShow::Show_Abillity_earned_Border)
      .Field("Coins_Text", &Hints_AbillityShow::Coins_Text);
  b.Method("CheckHints", &Hints_AbillityShow::CheckHints);
}
