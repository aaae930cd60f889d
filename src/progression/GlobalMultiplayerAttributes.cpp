/*
 * Combines a points counter with a purchase that trades gold for points. Both balances live in the
 * preferences; the counter reads its own afresh on each redraw, which is how two counters of the
 * same points stay equal.
 */
#include "progression/GlobalMultiplayerAttributes.h"

#include "fighters/GameKeys.h"
#include "platform/AudioSource.h"
#include "platform/PrefStore.h"
#include "progression/CounterText.h"

void GlobalMultiplayerAttributes::Render(int value) {
  AbillityPointsString = std::to_string(value);
  StringINt = static_cast<int>(AbillityPointsString.size());
  showAbillityPoints = counter_text::Group(AbillityPointsString);
  counter_text::Show(gameObject(), showAbillityPoints);
}

void GlobalMultiplayerAttributes::Start() { Render(eng::Prefs::GetInt(kKey)); }

void GlobalMultiplayerAttributes::CalcAbillityPoints(int AbillityPoints_Cost) {
  AbillityPointsString.clear();
  showAbillityPoints.clear();
  const int value = eng::Prefs::GetInt(kKey) - AbillityPoints_Cost;
  eng::Prefs::SetInt(kKey, value);
  Render(value);
}

void GlobalMultiplayerAttributes::Fake_Buy_Points(int Amount_That_You_Buy) {
  const int gold = eng::Prefs::GetInt(mma::keys::pref::Gold);
  // Exactly 2000 gold is enough. A refused buy changes no balance.
  if (gold < kBuyPrice) {
    gameObject()->SendMessage("SucessSound");  // the deny sound of this object
    return;
  }
  eng::Prefs::SetInt(kKey, eng::Prefs::GetInt(kKey) + Amount_That_You_Buy);
  // The points are already stored, so a cost of 0 redraws them without spending.
  CalcAbillityPoints(0);
  if (FakeGO) {
    if (auto* other = FakeGO->GetComponent<GlobalMultiplayerAttributes>()) other->CalcAbillityPoints(0);
  }
  // The price is the same whatever the number of points. The gold counter is not redrawn here.
  eng::Prefs::SetInt(mma::keys::pref::Gold, gold - kBuyPrice);
  if (cashSound) cashSound->Play();
  // Comes last, so both new balances are stored before the upload is asked for.
  if (udb) udb->SendMessage("UpdateDB");
}

MMA_REGISTER_COMPONENT(GlobalMultiplayerAttributes) {
  b.Field("udb", &GlobalMultiplayerAttributes::udb)
      .Field("AbillityPointsString", &GlobalMultiplayerAttributes::AbillityPointsString)
      .Field("StringINt", &GlobalMultiplayerAttributes::StringINt)
      .Field("showAbillityPoints", &GlobalMultiplayerAttributes::showAbillityPoints)
      .Field("cashSound", &GlobalMultiplayerAttributes::cashSound)
      .Field("FakeGO", &GlobalMultiplayerAttributes::FakeGO);
  b.Method("CalcAbillityPoints", &GlobalMultiplayerAttributes::CalcAbillityPoints)
      .Method("Fake_Buy_Points", &GlobalMultiplayerAttributes::Fake_Buy_Points);
}
