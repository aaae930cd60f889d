/*
 * Draws the balance at start and again after each spend. Both paths ask first whether a game mode
 * is stored, and both end in Render, which keeps the plain digits, their count and the grouped
 * text in the fields.
 */
#include "progression/GlobalAbillityPoints.h"

#include "fighters/GameKeys.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "progression/CounterText.h"

namespace {
// The game mode entry of the scene switcher.
bool GameModeStored() { return eng::SaveFiles::Exists(mma::keys::Entry<mma::keys::save::Current_GameMode, "Name">); }
}  // namespace

void GlobalAbillityPoints::Render(int value) {
  AbillityPointsString = std::to_string(value);
  StringINt = static_cast<int>(AbillityPointsString.size());
  showAbillityPoints = counter_text::Group(AbillityPointsString);
  counter_text::Show(gameObject(), showAbillityPoints);
}

void GlobalAbillityPoints::Start() { Render(GameModeStored() ? eng::Prefs::GetInt(kKey) : 0); }

// Subtracts the cost from a freshly read balance, so changes made elsewhere are included: 12500
// less 500 stores 12000 and shows "12.000". A negative cost would add.
void GlobalAbillityPoints::CalcAbillityPoints(int AbillityPoints_Cost) {
  AbillityPointsString.clear();
  showAbillityPoints.clear();
  // Asked once, so the read and the write below follow the same answer.
  const bool counted = GameModeStored();
  const int value = (counted ? eng::Prefs::GetInt(kKey) : 0) - AbillityPoints_Cost;
  if (counted) eng::Prefs::SetInt(kKey, value);
  Render(value);
}

MMA_REGISTER_COMPONENT(GlobalAbillityPoints) {
  b.Field("AbillityPointsString", &GlobalAbillityPoints::AbillityPointsString)
      .Field("StringINt", &GlobalAbillityPoints::StringINt)
      .Field("showAbillityPoints", &GlobalAbillityPoints::showAbillityPoints);
  b.Method("CalcAbillityPoints", &GlobalAbillityPoints::CalcAbillityPoints);
}
