/*
 * Draws the lobby's energy, fight record, win streak and belts from the preferences and the online
 * fighter's save file. Start first settles the stored energy and then fills the view; CheckSlots
 * and CheckWinStreakSlots read the preferences again at each call, so they can follow any change
 * of the stored values. FixedUpdate copies the countdown of a separate timer object into its
 * label.
 */
#include "online/MultiplayerStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fighters/FighterRecord.h"
#include "fighters/GameKeys.h"
#include "online/CooldownTimer.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace pref = mma::keys::pref;

namespace {
constexpr const char* kEnergy = pref::Multiplayer_FightEnergy;

int RecordTag(const char* tag) {
  return eng::SaveFiles::LoadInt(fighter_record::Path(fighter_record::kMyMultiplayer, tag));
}
}  // namespace

// Widened before the absolute value is taken, because the lowest int has no positive counterpart
// in int. 93784 gives "1.02:03:04" (86400 + 7200 + 180 + 4), and -5 gives "-00:00:05".
std::string MultiplayerStats::FormatCooldown(int seconds) {
  const long long v = seconds;
  const long long a = std::llabs(v);
  const long long days = a / 86400, h = a / 3600 % 24, m = a / 60 % 60, s = a % 60;
  // The longest result, "-24855.03:14:08" for the lowest int, takes 15 characters and fits with
  // room to spare.
  char line[40];
  if (days > 0) {
    std::snprintf(line, sizeof line, "%s%lld.%02lld:%02lld:%02lld", v < 0 ? "-" : "", days, h, m, s);
  } else {
    std::snprintf(line, sizeof line, "%s%02lld:%02lld:%02lld", v < 0 ? "-" : "", h, m, s);
  }
  return line;
}

// Rounds to a whole percent, halves upward: 2 wins and 1 loss give "67%", 1 win and 7 losses
// (12.5) give "13%". The test for 0 keeps the division from running without fights.
std::string MultiplayerStats::WinPercentage(int wins, int losses) {
  const long long total = static_cast<long long>(wins) + losses;
  if (total == 0) return "-";
  return std::to_string(std::lround(static_cast<double>(wins) / static_cast<double>(total) * 100.0)) + "%";
}

void MultiplayerStats::Start() {
  // The request is used up once shown, so the border does not come back at the next start unless
  // the mark is set again.
  if (eng::Prefs::GetInt(pref::ShowMPAbillity) == 1) {
    Show(mpAbilityBorder, true);
    eng::Show(mpAbilityBorderText, std::to_string(eng::Prefs::GetInt(pref::ShowMpAbilityAmount)));
    eng::Prefs::SetInt(pref::ShowMPAbillity, 0);
  }
  // The first start fills the pool and sets the mark; later ones keep the stored energy. This must
  // come before CheckSlots, which reads the pool.
  if (eng::Prefs::GetInt(pref::FirstTimeEnergy) == 0) {
    eng::Prefs::SetInt(kEnergy, kFullEnergy);
    eng::Prefs::SetInt(pref::FirstTimeEnergy, 1);
  }
  // A rewarded ad may have lifted the pool past full; the lobby brings it back.
  if (eng::Prefs::GetInt(kEnergy) > kFullEnergy) eng::Prefs::SetInt(kEnergy, kFullEnergy);
  CheckSlots();
  counter = gameObject()->world().Find("EnergyCooldownTimer");

  const int w = RecordTag("Multiplayer_Wins");
  const int l = RecordTag("Multiplayer_Loses");
  const long long total = static_cast<long long>(w) + l;
  eng::Show(LoosesText, std::to_string(l));
  eng::Show(Wins_Text, std::to_string(w));
  eng::Show(TotalFights_Text, total == 0 ? "-" : std::to_string(total));
  eng::Show(Percentage_Text, WinPercentage(w, l));
  CheckWinStreakSlots();
  CheckSlots();
}

void MultiplayerStats::FixedUpdate() {
  // The timer is a separate object that can go away while this one lives, so it is tested at each
  // step and not only when Start looks it up.
  if (!energyCooldownCounter || !counter || counter->destroyed()) return;
  const auto* timer = counter->GetComponent<CooldownTimer>();
  if (!timer) return;
  // Redrawn only when the second changes, so a step costs no text work.
  if (shown_ && timer->cooldownTimer == shownSeconds_) return;
  shownSeconds_ = timer->cooldownTimer;
  // Lets the first step draw its text whatever value shownSeconds_ began with.
  shown_ = true;
  energyCooldownCounter->text = FormatCooldown(shownSeconds_);
}

// With 5 squares, an energy of 3 lights the first three, 7 lights all five, and -1 lights none.
// The button goes by the energy itself, so it is off at 0 or below.
void MultiplayerStats::CheckSlots() {
  fightEnergy = eng::Prefs::GetInt(kEnergy);
  // Never more squares than the lobby has, whatever the pool holds.
  const int lit = std::clamp(fightEnergy, 0, static_cast<int>(energySquares.size()));
  for (int i = 0; i < lit; ++i) Show(energySquares[i], true);
  if (startFightBtn) {
    const bool on = fightEnergy > 0;
    startFightBtn->SetEnabled(on);
    startFightBtn->interactable = on;
  }
}

// Adds to the stored pool and not to fightEnergy, which is only the copy from the last CheckSlots.
// A negative count adds nothing, and the sum stops at kFullEnergy: one below full plus 3 ends at
// full.
void MultiplayerStats::GetEnergySlot(int count) {
  const int energy = eng::Prefs::GetInt(kEnergy);
  eng::Prefs::SetInt(kEnergy, std::min(kFullEnergy, energy + std::max(count, 0)));
  CheckSlots();
}

void MultiplayerStats::CheckWinStreakSlots() {
  winStreak = eng::Prefs::GetInt(pref::MultiplayerWinStreak);
  eng::Show(wonBeltsText, std::to_string(eng::Prefs::GetInt(pref::Multiplayer_WonBelts)));
  const int lit = std::clamp(winStreak, 0, static_cast<int>(winStreaks.size()));
  for (int i = 0; i < lit; ++i) Show(winStreaks[i], true);
  // Only a streak of exactly kBeltStreak gives the belt look; a shorter or longer one gets the
  // normal icon, text and ring. Both sides are set at each call, so an earlier look is undone.
  const bool beltFight = winStreak == kBeltStreak;
  Show(beltFightBG, beltFight);
  Show(beltbiggerIcon, beltFight);
  Show(beltIcon, !beltFight);
  Show(beltStreakText, !beltFight);
  if (startFightBtn) {
    if (auto* picture = startFightBtn->GetComponent<eng::Image>()) picture->sprite = beltFight ? beltRing : normalRing;
  }
}

MMA_REGISTER_COMPONENT(MultiplayerStats) {
  b.Field("fightEnergy", &MultiplayerStats::fightEnergy)
      .Field("energySquares", &MultiplayerStats::energySquares)
      .Field("LoosesText", &MultiplayerStats::LoosesText)
      .Field("Wins_Text", &MultiplayerStats::Wins_Text)
      .Field("TotalFights_Text", &MultiplayerStats::TotalFights_Text)
      .Field("Percentage_Text", &MultiplayerStats::Percentage_Text)
      .Field("startFightBtn", &MultiplayerStats::startFightBtn)
      .Field("energyCooldownCounter", &MultiplayerStats::energyCooldownCounter)
      .Field("counter", &MultiplayerStats::counter)
      .Field("mpAbilityBorder", &MultiplayerStats::mpAbilityBorder)
      .Field("mpAbilityBorderText", &MultiplayerStats::mpAbilityBorderText)
      .Field("beltIcon", &MultiplayerStats::beltIcon)
      .Field("beltbiggerIcon", &MultiplayerStats::beltbiggerIcon)
      .Field("beltStreakText", &MultiplayerStats::beltStreakText)
      .Field("winStreak", &MultiplayerStats::winStreak)
      .Field("winStreaks", &MultiplayerStats::winStreaks)
      .Field("beltFightBG", &MultiplayerStats::beltFightBG)
      .Field("wonBeltsText", &MultiplayerStats::wonBeltsText)
      .Field("normalRing", &MultiplayerStats::normalRing)
      .Field("beltRing", &MultiplayerStats::beltRing);
  b.Method("CheckSlots", &MultiplayerStats::CheckSlots)
      .Method("GetEnergySlot", &MultiplayerStats::GetEnergySlot)
      .Method("CheckWinStreakSlots", &MultiplayerStats::CheckWinStreakSlots);
}
