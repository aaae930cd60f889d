/*
 * Sets the game mode to "QuickFight" on Awake and, when the SyncPanel preference is 1, starts the
 * delayed search for the other apps. The packages and their flag keys are paired by index. The
 * first two entries only record whether the app was found; the third also pays the gold.
 */
#include "shell/OtherAppReward.h"

#include <string>
#include <vector>

#include "fighters/GameKeys.h"
#include "modes/GameMode.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Settings.h"

void OtherAppReward::Awake() {
  game_mode::Write("QuickFight");
  if (eng::Prefs::GetInt(mma::keys::pref::SyncPanel) == 1) CheckOtherGames();
}

void OtherAppReward::CheckOtherGames() { StartRoutine(DelayCheckForGame(1.0f)); }
void OtherAppReward::CheckOtherGamesDB() { CheckOtherGames(); }

eng::Routine OtherAppReward::DelayCheckForGame(float waitSeconds) {
  co_await eng::Wait::Seconds(waitSeconds);
  const std::vector<std::string> packages = eng::Settings::GetList("SiblingAppPackages");
  const std::vector<std::string> flags = eng::Settings::GetList("SiblingAppFlagKeys");
  // The loop reads indices 0 to 2 of both lists, so shorter lists must stop here; further entries
  // are ignored.
  if (packages.size() < 3 || flags.size() < 3) {
    eng::Log::Warning("Sibling apps: SiblingAppPackages and SiblingAppFlagKeys need three entries each");
    co_return;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    // A flag of 1 is final and its app is not looked up again. For the third entry this is what
    // keeps the gold to one payment.
    if (eng::Prefs::GetInt(flags[i]) == 1) continue;
    const bool found = eng::Links::HasLaunchIntent(packages[i]);
    if (i < 2) {
      eng::Prefs::SetInt(flags[i], found ? 1 : 0);
    } else if (found) {
      eng::Prefs::SetInt(flags[i], 1);  // the flag first: never paid twice
      eng::Prefs::AddInt(mma::keys::pref::Gold, kSiblingGold);
    }
  }
}

MMA_REGISTER_COMPONENT(OtherAppReward) {
  b.Method("CheckOtherGames", &OtherAppReward::CheckOtherGames)
      .Method("CheckOtherGamesDB", &OtherAppReward::CheckOtherGamesDB);
}
