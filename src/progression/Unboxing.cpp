/*
 * Fills a reward panel with amounts of gold, boosts and ability points, reveals them on a timed
 * step counter and adds them to the stored totals on collection. The first enabling runs Opening,
 * which either draws random amounts or builds the career table and picks an entry by the current
 * stage. Update then drives the reveal through Timer and CounterInt, and BlizzardFunc rewinds both
 * so the same panel can be used again. CollectItems pays and switches the panel off.
 */
#include "progression/Unboxing.h"

#include <algorithm>
#include <string>

#include "modes/CareerStageSwiping.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Message.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "progression/Boosts.h"
#include "progression/CounterText.h"
#include "progression/GlobalAbillityPoints.h"
#include "progression/GlobalGoldScript.h"

// Boosts and ability points are the same for every box and only gold varies. Box 0 gives 100, box
// 1 gives 125 and box 19 gives 575, then box 20 jumps to 2000 and box 26 to 3000. Boxes 21 to 25
// and those from 27 on give 1000, and a negative index counts as box 0.
Unboxing::Amounts Unboxing::CareerAmounts(int k) {
  Amounts a;
  a.boosts = 5;
  a.abilityPoints = 100;
  if (k <= 0) {
    a.gold = 100;
  } else if (k <= 19) {
    a.gold = 100 + 25 * k;
  } else if (k == 20) {
    a.gold = 2000;
  } else if (k == 26) {
    a.gold = 3000;
  } else {
    a.gold = 1000;
  }
  return a;
}

// The three lists are filled together and share one index, so CareerBox can check the size of Gold
// alone. The loop includes last, which gives one entry more than there are pages.
void Unboxing::BuildCareerTable() {
  Gold.clear();
  Boost.clear();
  AbillityPoints.clear();
  const int last = Career_Script ? Career_Script->MaxStages / CareerStageSwiping::kStagesPerPage
                                 : CareerStageSwiping::kPages;
  for (int k = 0; k <= last; ++k) {
    const Amounts a = CareerAmounts(k);
    Gold.push_back(a.gold);
    Boost.push_back(a.boosts);
    AbillityPoints.push_back(a.abilityPoints);
  }
}

Unboxing::Amounts Unboxing::CareerBox() const {
  const int stage = Career_Script ? Career_Script->CurrentStageCounter : 0;
  // BlizzardFunc and CollectItems can ask before Opening has built the table, so an empty table
  // falls back to the formula.
  if (Gold.empty()) return CareerAmounts(stage / CareerStageSwiping::kStagesPerPage);
  // A negative stage is raised to 0 before the cast, as it would otherwise become a huge unsigned
  // index. A stage beyond the table gets the last entry.
  const size_t k = std::min(static_cast<size_t>(std::max(stage, 0) / CareerStageSwiping::kStagesPerPage), Gold.size() - 1);
  return {Gold[k], Boost[k], AbillityPoints[k]};
}

// opened_ is not reset anywhere, so enabling the panel again neither draws new random amounts nor
// replays the sound.
void Unboxing::OnEnable() {
  if (opened_) return;
  opened_ = true;
  Opening();
}

void Unboxing::Opening() {
  if (UnboxingRewardSystemBool) {
    // The factor keeps random amounts at multiples of five: a draw of 40 becomes 200 gold.
    Gold_Int = 5 * eng::Random::Range(40, 80);
    AbillityesInt = 5 * eng::Random::Range(20, 40);
    Boost_Int = 5 * eng::Random::Range(2, 5);
  } else {
    // The portrait stays hidden while a career box is open; CollectItems brings it back.
    Show(MY_Career_Fighter_Portrait, false);
    BuildCareerTable();
    const Amounts a = CareerBox();
    Gold_Int = a.gold;
    Boost_Int = a.boosts;
    AbillityesInt = a.abilityPoints;
  }
  ShowAmounts();
  PlayLightingBoltSound();
  if (auto* image = GetComponent<eng::Image>()) image->SetEnabled(true);
}

void Unboxing::ShowAmounts() {
  counter_text::Show(Text_1, std::to_string(AbillityesInt));
  counter_text::Show(Text_2, std::to_string(Gold_Int));
  counter_text::Show(Text_3, std::to_string(Boost_Int));
}

void Unboxing::PlayLightingBoltSound() {
  auto* source = GetComponent<eng::AudioSource>();
  if (source && LightningBoltSound) source->PlayOneShot(LightningBoltSound);
}

void Unboxing::HideItems() {
  for (eng::GameObject* o : {Show_Object1, Show_Object2, Show_Object3, Text_1, Text_2, Text_3}) Show(o, false);
}

void Unboxing::BlizzardFunc() {
  // A second box in the same visit reveals again from nothing.
  HideItems();
  Timer = 0;
  CounterInt = 0;
  gameObject()->SetActive(true);
  if (!UnboxingRewardSystemBool) {
    // The stage may have moved on since Opening ran, so career amounts are looked up again. Random
    // amounts are kept as drawn.
    const Amounts a = CareerBox();
    Gold_Int = a.gold;
    Boost_Int = a.boosts;
    AbillityesInt = a.abilityPoints;
    ShowAmounts();
  }
}

// One step passes per frame at most, and only once more than 0.05 seconds have built up. The
// reveals at steps 2, 17 and 32 therefore come no earlier than about 0.15, 0.9 and 1.65 seconds
// after a rewind.
void Unboxing::Update() {
  // The counter rests at kLastStep + 1 when the reveal is over. Since CollectItems pays nothing on
  // an inactive panel, one that waits for the player needs Do_Not_Disable_It or LoopBool.
  if (CounterInt > kLastStep) {
    if (LoopBool) {
      CounterInt = 0;
    } else if (!Do_Not_Disable_It) {
      gameObject()->SetActive(false);
    }
    return;
  }
  Timer += eng::Time::deltaTime();
  if (Timer <= 0.05f) return;
  if (CounterInt == 2) {
    Show(Show_Object1, true);
    Show(Text_1, true);
  } else if (CounterInt == 17) {
    Show(Show_Object2, true);
    Show(Text_2, true);
  } else if (CounterInt == kLastStep) {
    Show(Show_Object3, true);
    Show(Text_3, true);
    for (eng::GameObject* o : {Show_Object1, Show_Object2, Show_Object3}) {
      if (!o) continue;
      if (auto* a = o->GetComponent<eng::Animator>()) a->Play("Career_Reward_Animation 1");
    }
  }
  Timer = 0;
  ++CounterInt;
}

void Unboxing::CollectItems() {
  // The panel switches itself off after paying, so a second press stops here and does not pay
  // twice.
  if (!gameObject()->activeInHierarchy()) return;
  if (!UnboxingRewardSystemBool) {
    const Amounts a = CareerBox();
    Gold_Int = a.gold;
    Boost_Int = a.boosts;
    AbillityesInt = a.abilityPoints;
  }
  eng::Prefs::AddInt(GlobalGoldScript::kKey, Gold_Int);
  eng::Prefs::AddInt(Boosts::kPool, Boost_Int);
  eng::Prefs::AddInt(GlobalAbillityPoints::kKey, AbillityesInt);
  if (GlobalGold) {
    if (auto* c = GlobalGold->GetComponent<GlobalGoldScript>()) c->CalcGold(0);
  }
  if (GlobalBoost) {
    if (auto* c = GlobalBoost->GetComponent<Boosts>()) c->CalcBoost(0);
  }
  if (GlobalAbillityPoints) {
    // The leading :: is needed because the member of the same name hides the class inside this
    // method.
    if (auto* c = GlobalAbillityPoints->GetComponent<::GlobalAbillityPoints>()) c->CalcAbillityPoints(0);
  }
  if (!UnboxingRewardSystemBool) {
    Show(ShowFighter, false);
    Show(MY_Career_Fighter_Portrait, true);
    if (hintsScript) hintsScript->SendMessage("CheckHints");
  }
  gameObject()->SetActive(false);
}

MMA_REGISTER_COMPONENT(Unboxing) {
  // The Gold, Boost and AbillityPoints lists are not registered, as BuildCareerTable fills them at
  // run time.
  b.Field("UnboxingRewardSystemBool", &Unboxing::UnboxingRewardSystemBool)
      .Field("Career_Script", &Unboxing::Career_Script)
      .Field("Text_1", &Unboxing::Text_1)
      .Field("Text_2", &Unboxing::Text_2)
      .Field("Text_3", &Unboxing::Text_3)
      .Field("Show_Object1", &Unboxing::Show_Object1)
      .Field("Show_Object2", &Unboxing::Show_Object2)
      .Field("Show_Object3", &Unboxing::Show_Object3)
      .Field("LoopBool", &Unboxing::LoopBool)
      .Field("Do_Not_Disable_It", &Unboxing::Do_Not_Disable_It)
      .Field("LightningBoltSound", &Unboxing::LightningBoltSound)
      .Field("Canvas_GO", &Unboxing::Canvas_GO)
      .Field("Main_CamGO", &Unboxing::Main_CamGO)
      .Field("MY_Career_Fighter_Portrait", &Unboxing::MY_Career_Fighter_Portrait)
      .Field("ShowFighter", &Unboxing::ShowFighter)
      .Field("GlobalGold", &Unboxing::GlobalGold)
      .Field("GlobalBoost", &Unboxing::GlobalBoost)
      .Field("GlobalAbillityPoints", &Unboxing::GlobalAbillityPoints)
      .Field("hintsScript", &Unboxing::hintsScript);
  b.Method("BlizzardFunc", &Unboxing::BlizzardFunc)
      .Method("CollectItems", &Unboxing::CollectItems)
      .Method("PlayLightingBoltSound", &Unboxing::PlayLightingBoltSound);
}
