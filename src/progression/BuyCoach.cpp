/*
 * Sells each coach once for gold and remembers the purchase under the name of its style object.
 * Start reads the saved entries into Owned_Coach and sets up the screen; Buy_Coach_Store checks
 * that list, takes the gold, saves the entry and updates the same objects. AllSyles, Owned_Coach,
 * OwnedText and Coaches share one index, so their order must match.
 */
#include "progression/BuyCoach.h"

#include <string>

#include "fighters/Fighting_Styles.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "progression/GlobalGoldScript.h"
#include "progression/PackStore.h"

namespace {

// Ownership hangs on the object's name, so renaming a style object loses its saved coach.
std::string CoachPath(const eng::GameObject& style) {
  return mma::keys::Path(mma::keys::save::ALL_MY_COACHES, style.name);
}

void SetActiveAt(const std::vector<eng::GameObject*>& list, std::size_t i, bool on) {
  if (i < list.size() && list[i]) list[i]->SetActive(on);
}

}  // namespace

void BuyCoach::Start() {
  Owned_Coach.clear();
  for (std::size_t i = 0; i < AllSyles.size(); ++i) {
    const bool owned = AllSyles[i] && eng::SaveFiles::Exists(CoachPath(*AllSyles[i]));
    // Null styles also get an entry, as false, to keep the indexes aligned.
    Owned_Coach.push_back(owned);
    if (owned) {
      SetActiveAt(OwnedText, i, true);
      SetActiveAt(Coaches, i, false);
    }
  }
}

void BuyCoach::Buy_Coach_Store(int CoachInt) {
  const auto i = static_cast<std::size_t>(CoachInt);
  const Fighting_Styles* style = nullptr;
  if (CoachInt >= 0 && i < AllSyles.size() && AllSyles[i]) style = AllSyles[i]->GetComponent<Fighting_Styles>();
  // An index outside the list, or a list entry without a style, is refused like an owned coach.
  if (!style || (i < Owned_Coach.size() && Owned_Coach[i]) || eng::Prefs::GetInt(GlobalGoldScript::kKey) < style->SilverPrice) {
    pack_store::PlayDeny(BeepSoundGO);
    return;
  }
  // An exact balance is enough: 500 gold at a price of 500 leaves 0. The balance is written first,
  // so CalcGold(0) only has to show it.
  eng::Prefs::SetInt(GlobalGoldScript::kKey, eng::Prefs::GetInt(GlobalGoldScript::kKey) - style->SilverPrice);
  if (GlobalGoldGO) {
    if (auto* gold = GlobalGoldGO->GetComponent<GlobalGoldScript>()) gold->CalcGold(0);
  }
  pack_store::PlayOwn(*this);
  SetActiveAt(Coaches, i, false);
  const std::string& name = AllSyles[i]->name;
  eng::Log::Info("Save: " + name);
  eng::SaveFiles::Save(CoachPath(*AllSyles[i]), name);
  // Covers a purchase made before Start has filled the list.
  if (Owned_Coach.size() < AllSyles.size()) Owned_Coach.resize(AllSyles.size(), false);
  Owned_Coach[i] = true;
  SetActiveAt(OwnedText, i, true);
}

MMA_REGISTER_COMPONENT(BuyCoach) {
  b.Field("AllSyles", &BuyCoach::AllSyles)
      .Field("OwnedText", &BuyCoach::OwnedText)
      .Field("Coaches", &BuyCoach::Coaches)
      .Field("GlobalGoldGO", &BuyCoach::GlobalGoldGO)
      .Field("BeepSoundGO", &BuyCoach::BeepSoundGO);
  b.Method("Buy_Coach_Store", &BuyCoach::Buy_Coach_Store);
}
