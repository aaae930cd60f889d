/*
 * Runs the screen where ability points are spent on a fighter's stats, for both the career and
 * multiplayer. Start lists the career fighters and CreatePlayer1 puts one on show; from then on
 * Script_Prefab_Player1 is the fighter that training changes and the labels and bars read. Train
 * spends points and Increment raises a stat without them, and both take the fighter's template as
 * the ceiling, save the new value and redraw. MultiplayerBool picks the balance and counter used,
 * and leaves out the list and the preview model.
 */
#include "progression/Abillity_Script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "fighters/FighterAppearance.h"
#include "fighters/FighterRecord.h"
#include "fighters/FighterStats.h"
#include "fighters/FighterTemplates.h"
#include "fighters/GameKeys.h"
#include "fighters/NumberFormat.h"
#include "modes/FighterPanel.h"
#include "modes/LoadCustomPlayers.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/RectTransform.h"
#include "platform/SaveStore.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "progression/Boosts.h"
#include "progression/GlobalAbillityPoints.h"
#include "progression/GlobalMultiplayerAttributes.h"
#include "progression/PackStore.h"

namespace training {

// Points one press spends, growing with the balance: 100 gives 1, 101 gives 5, 200 gives 10 and
// 500 gives 25. The step never exceeds a positive balance, so a spend cannot take it below zero. A
// balance of 0 or less also gives 1, so Train tests for that itself.
int Step(int balance) {
  if (balance <= 100) return 1;
  if (balance < 200) return 5;
  if (balance < 500) return 10;
  return 25;
}

// Builds 21 factors, each 0.91 of the one before: 1, 0.91, 0.8281 and so on down to about 0.15.
// Higher stats therefore gain less from each point.
std::vector<float> GainTable() {
  std::vector<float> table{1.0f};
  for (int i = 0; i < 20; ++i) table.push_back(table.back() * 0.91f);
  return table;
}

// One table step per 100 above 100: 350 gives 2.5 and so index 2, and 2100 or more gives the last
// index, 20, of a table of 21. The upper bound is tested as a float, before the cast, because
// casting a float too large for int is undefined.
int GainIndex(float value, std::size_t tableSize) {
  if (tableSize == 0) return 0;
  const float raw = (value - 100.0f) / 100.0f;
  if (!(raw > 0)) return 0;  // NaN and values below 200
  const float last = static_cast<float>(tableSize - 1);
  return raw >= last ? static_cast<int>(tableSize - 1) : static_cast<int>(raw);
}

// With the table from GainTable, a value of 350 gives 0.8281. An empty table means the full gain
// of 1.
float Gain(const std::vector<float>& table, float value) {
  return table.empty() ? 1.0f : table[static_cast<std::size_t>(GainIndex(value, table.size()))];
}

// Returns a reference, so Train and Increment change the fighter itself through it. Defense is
// returned after the switch, which gives the function a result on every path.
float& Value(FighterStats& f, Stat s) {
  switch (s) {
    case Stat::Health: return f.Health;
    case Stat::Power: return f.Power;
    case Stat::Stamina: return f.Stamina;
    case Stat::Speed: return f.Speed;
    case Stat::Defense: break;
  }
  return f.Defense;
}

// Reuses the switch above; the const_cast does no harm because only a copy of the number leaves
// this function.
float Value(const FighterStats& f, Stat s) { return Value(const_cast<FighterStats&>(f), s); }

// Goes into the save path of each stat, so a changed string would send later saves elsewhere.
const char* Tag(Stat s) {
  switch (s) {
    case Stat::Health: return "Health";
    case Stat::Power: return "Power";
    case Stat::Stamina: return "Stamina";
    case Stat::Speed: return "Speed";
    case Stat::Defense: break;
  }
  return "Defense";
}

}  // namespace training

namespace {

using training::Stat;
namespace pref = mma::keys::pref;

// NaN and infinity are printed as 0.0.
std::string Tenths(double value) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1f", std::isfinite(value) ? value : 0.0);
  return buf;
}

// The percentage is added on top: 1500 with 10 percent gives 1650.
double WithBoost(double v, int percent) { return v + v * percent / 100.0; }

void Play(eng::GameObject* soundObject) { pack_store::PlayDeny(soundObject); }

// A missing image or rect counts as width 0, which makes every bar computed from it 0 wide.
float BarWidth(const eng::Image* bar) {
  const auto* rect = bar ? bar->GetComponent<eng::RectTransform>() : nullptr;
  return rect ? rect->size().x : 0.0f;
}

}  // namespace

// Career and multiplayer points are separate balances; Train reads and writes through this one
// choice.
const char* Abillity_Script::BalanceKey() const {
  return MultiplayerBool ? GlobalMultiplayerAttributes::kKey : GlobalAbillityPoints::kKey;
}

void Abillity_Script::Start() {
  Attribute_Multiplier = training::GainTable();
  if (MultiplayerBool) {
    // Multiplayer needs only the bar width here: the list is not filled and no fighter is put on
    // show.
    BarStartSize = BarWidth(HealthBar_Image);
    return;
  }
  Light_Weight_list.clear();
  if (const auto* loader = GetComponent<LoadCustomPlayers>()) {
    for (eng::GameObject* copy : loader->All_MY_Avaible_CustomFighters) {
      FighterStats* f = copy ? copy->GetComponent<FighterStats>() : nullptr;
      // Copies that are null or have no FighterStats are left out, so the name search below can
      // use the component without a check.
      if (!f) continue;
      f->Weight_Classes();
      if (f->QuickFight) Light_Weight_list.push_back(copy);
    }
  }
  // Measured before CreatePlayer1 resizes the health bar; taken afterwards, the shortened bar
  // would pass for the full width.
  BarStartSize = BarWidth(HealthBar_Image);
  ChangeWeightClass(-1);  // every tab grey
  Player1Counter = 0;
  if (Light_Weight_list.empty()) return;

  // The career fighter when listed; otherwise the first listed one, so a press always has a fighter.
  eng::GameObject* shown = Light_Weight_list.front();
  const std::string career = eng::Prefs::GetString(pref::Current_Career_Fighter);
  // The stored name is resolved through its template and compared by Name. With no stored name, no
  // template or no match, the first fighter stays chosen.
  if (const std::optional<FighterStats> tpl = career.empty() ? std::nullopt : fighter_templates::ReadFighter(career)) {
    for (eng::GameObject* copy : Light_Weight_list) {
      if (!tpl->Name.empty() && copy->GetComponent<FighterStats>()->Name == tpl->Name) {
        shown = copy;
        break;
      }
    }
  }
  CreatePlayer1(shown, Player1GO);
  // Selects tab 0, the only one in which the swipes work.
  ChangeWeightClass(0);
}

// A full bar stands for 2300, or 2000 for the fighter named kMyLightweight. With a start width of
// 460, a value of 1150 is drawn 230 wide, or 264.5 for that fighter. Negative values are drawn as
// 0.
void Abillity_Script::Re_Calc_Bars(eng::Image* bar, float value) {
  const bool lw = Script_Prefab_Player1 && Script_Prefab_Player1->Name == fighter_record::kMyLightweight;
  Bar_Multiplikator = BarStartSize / (lw ? 2000.0f : 2300.0f);
  auto* rect = bar ? bar->GetComponent<eng::RectTransform>() : nullptr;
  if (rect) rect->SetSizeWithCurrentAnchors(0, std::max(0.0f, Bar_Multiplikator * value));
}

eng::Text* Abillity_Script::TextOf(Stat s) const {
  switch (s) {
    case Stat::Health: return Player1Health;
    case Stat::Power: return Player1Power;
    case Stat::Stamina: return Player1Stamina;
    case Stat::Speed: return Player1Speed;
    case Stat::Defense: break;
  }
  return Player1Defence;
}

eng::Image* Abillity_Script::BarOf(Stat s) const {
  switch (s) {
    case Stat::Health: return HealthBar_Image;
    case Stat::Power: return PowerBar_Image;
    case Stat::Stamina: return StaminaBar_Image;
    case Stat::Speed: return SpeedBar_Image;
    case Stat::Defense: break;
  }
  return Defence_Image;
}

void Abillity_Script::ShowStat(Stat s) {
  const FighterStats& f = *Script_Prefab_Player1;
  const int perm = eng::Prefs::GetInt(Boosts::PermanentKey(f.Name));
  Show(TextOf(s), Tenths(WithBoost(training::Value(f, s), perm)));
  Re_Calc_Bars(BarOf(s), training::Value(f, s));
}

void Abillity_Script::ShowTotal() {
  const FighterStats& f = *Script_Prefab_Player1;
  const int perm = eng::Prefs::GetInt(Boosts::PermanentKey(f.Name));
  // The boost is applied to the whole total, not stat by stat. As in ShowStat, a fighter must be
  // set first.
  const std::string total = FormatWhole(WithBoost(f.TotalStrength(), perm));
  Show(Player1TotalStrength, total);
  if (MultiplayerBool) Show(player1TotalStrength2, total);
}

void Abillity_Script::CreatePlayer1(eng::GameObject* fighter, eng::GameObject* anchor) {
  FighterStats* f = fighter ? fighter->GetComponent<FighterStats>() : nullptr;
  // Without stats nothing changes, and the previous fighter stays on show.
  if (!f) return;
  // Set before the calls below, which read the fighter from this field.
  Script_Prefab_Player1 = f;
  // Start reads this name back the next time the career screen opens.
  if (!MultiplayerBool) eng::Prefs::SetString(pref::Current_Career_Fighter, f->Name);
  for (const Stat s : {Stat::Health, Stat::Stamina, Stat::Power, Stat::Defense, Stat::Speed}) ShowStat(s);
  ShowTotal();

  fighter_panel::Show(*f, {Player1Name, Player1SurName, Player1Country, Player1Style, Player1FlagImage,
                           Player1WeightClassImage});

  if (!MultiplayerBool) {
    // The old model goes at the end of the frame; the field is free at once for its successor.
    if (PreviousPlayer1GO) gameObject()->world().Destroy(PreviousPlayer1GO);
    PreviousPlayer1GO = SpawnPreviewModel(*f, anchor, appearance::AbilityScreen());
    if (PreviousPlayer1GO) {
      // Only the vertical scale follows Height: 182.5 gives about 1, and 200 gives about 1.096.
      PreviousPlayer1GO->transform().localScale = eng::Vec3{1.0f, static_cast<float>(f->Height) * 0.005479452f, 1.0f};
    }
    if (anchor) {
      if (auto* animator = anchor->GetComponent<eng::Animator>()) animator->Rebind();
    }
  }
  // Written in both modes, unlike the career name above.
  eng::Prefs::SetString(pref::Player1, f->Name);
}

// Called by Train once the new balance is stored, because the counter component is given only 0
// and not the balance.
void Abillity_Script::RefreshCounter() {
  if (!Global_AbillityPointsGO) return;
  if (MultiplayerBool) {
    if (auto* c = Global_AbillityPointsGO->GetComponent<GlobalMultiplayerAttributes>()) c->CalcAbillityPoints(0);
  } else if (auto* c = Global_AbillityPointsGO->GetComponent<GlobalAbillityPoints>()) {
    c->CalcAbillityPoints(0);
  }
}

// One press of training. Every refusal comes before the spend, so it costs nothing: first no
// template, then the total at its ceiling, then this stat at its ceiling, then no points. After
// that the points are stored, the stat is raised and limited, and the result is saved and shown.
void Abillity_Script::Train(Stat s) {
  const char* key = BalanceKey();
  const int balance = eng::Prefs::GetInt(key);
  ToBoostInt = training::Step(balance);
  GetCurrentAbillityPoints = balance;
  FighterStats* f = Script_Prefab_Player1;
  const std::optional<FighterStats> tpl = f ? fighter_templates::ReadFighter(f->Name) : std::nullopt;
  // Nobody shown, or a fighter without a template: there is no ceiling to train towards.
  if (!tpl) {
    Play(BeepSoundGO);
    return;
  }
  // Stops training for all stats, even one still below its own ceiling.
  if (f->TotalStrength() >= tpl->TotalStrength()) {
    Play(BeepSoundGO);
    Show(Max_PermanentBorderGO, true);
    return;
  }
  // A reference into the fighter, so ShowTotal and ShowStat below already see the raised value.
  float& value = training::Value(*f, s);
  const float ceiling = training::Value(*tpl, s);
  if (value >= ceiling) {
    ShowMax_Border();
    Play(BeepSoundGO);
    return;
  }
  if (balance <= 0) {
    Play(BeepSoundGO);
    if (MultiplayerBool) Show(MP_Points_GO, true);
    return;
  }
  // Points first: a stat raised without its spend would be a free gain.
  GetCurrentAbillityPoints = balance - ToBoostInt;
  eng::Prefs::SetInt(key, GetCurrentAbillityPoints);
  RefreshCounter();

  // With a balance of 150 the step is 5; a stat of 350 and a TrainingBoost of 1 gain 0.8281 * 5,
  // giving about 354.14 and leaving 145 points.
  value += training::Gain(Attribute_Multiplier, value) * static_cast<float>(ToBoostInt) * f->TrainingBoost;
  // Limited first by the template and then by the general cap, both before the save, so an
  // overshoot is not stored. The full step stays spent even when the gain is cut.
  if (value >= ceiling) value = ceiling;
  if (value >= training::kStatCap) value = training::kStatCap;
  ShowTotal();
  eng::SaveFiles::Save(fighter_record::Path(f->Name, training::Tag(s)), value);
  ShowStat(s);
  Play(Add_AbillitySound_GO);
}

// Raises a stat without touching the balance, and does nothing once it has reached the template's
// value. Only Health is scaled by the gain table: an amount of 10 takes a Health of 350 to about
// 358.28, but a Power of 350 to 360.
void Abillity_Script::Increment(Stat s, float amount) {
  FighterStats* f = Script_Prefab_Player1;
  const std::optional<FighterStats> tpl = f ? fighter_templates::ReadFighter(f->Name) : std::nullopt;
  if (!tpl) return;
  float& value = training::Value(*f, s);
  if (value >= training::Value(*tpl, s)) return;
  if (s == Stat::Health) {
    value += amount * training::Gain(Attribute_Multiplier, value);
  } else {
    value += amount;
  }
  if (value >= training::kStatCap) value = training::kStatCap;
  ShowTotal();
  eng::SaveFiles::Save(fighter_record::Path(f->Name, training::Tag(s)), value);
  ShowStat(s);
}

void Abillity_Script::Player1SwipeL() {
  // The empty test also protects the index below: wrapping an empty list would give -1.
  if (WeightClass_Counter != 0 || Light_Weight_list.empty()) return;
  // Wraps round: with three fighters, a step left from 0 leads to 2.
  if (--Player1Counter < 0) Player1Counter = static_cast<int>(Light_Weight_list.size()) - 1;
  CreatePlayer1(Light_Weight_list[static_cast<std::size_t>(Player1Counter)], Player1GO);
}

void Abillity_Script::Player1SwipeR() {
  if (WeightClass_Counter != 0 || Light_Weight_list.empty()) return;
  // Wraps the other way: with three fighters, a step right from 2 leads to 0.
  if (++Player1Counter >= static_cast<int>(Light_Weight_list.size())) Player1Counter = 0;
  CreatePlayer1(Light_Weight_list[static_cast<std::size_t>(Player1Counter)], Player1GO);
}

// Lights the chosen tab and dims the rest to half brightness. A tab of -1 matches no image, so all
// are dimmed while WeightClass_Counter keeps its value.
void Abillity_Script::ChangeWeightClass(int tab) {
  if (tab >= 0) WeightClass_Counter = tab;
  for (std::size_t i = 0; i < Weight_Clasees_image.size(); ++i) {
    if (!Weight_Clasees_image[i]) continue;
    const float c = static_cast<int>(i) == tab ? 1.0f : 0.5f;
    Weight_Clasees_image[i]->color = eng::Color{c, c, c, 1.0f};
  }
}

// For a single stat at its ceiling; Train shows Max_PermanentBorderGO instead when the total is
// reached.
void Abillity_Script::ShowMax_Border() { Show(MAX_AbillityPointsBorderGO, true); }

MMA_REGISTER_COMPONENT(Abillity_Script) {
  // Data sets members through these strings, so they must keep their spelling; MultiplayerBool
  // among them decides the mode before Start reads it.
  b.Field("MultiplayerBool", &Abillity_Script::MultiplayerBool)
      .Field("Script_Prefab_Player1", &Abillity_Script::Script_Prefab_Player1)
      .Field("Weight_Clasees_image", &Abillity_Script::Weight_Clasees_image)
      .Field("Player1GO", &Abillity_Script::Player1GO)
      .Field("Player1Name", &Abillity_Script::Player1Name)
      .Field("Player1SurName", &Abillity_Script::Player1SurName)
      .Field("Player1Power", &Abillity_Script::Player1Power)
      .Field("Player1Health", &Abillity_Script::Player1Health)
      .Field("Player1Speed", &Abillity_Script::Player1Speed)
      .Field("Player1Stamina", &Abillity_Script::Player1Stamina)
      .Field("Player1Defence", &Abillity_Script::Player1Defence)
      .Field("Player1TotalStrength", &Abillity_Script::Player1TotalStrength)
      .Field("player1TotalStrength2", &Abillity_Script::player1TotalStrength2)
      .Field("Player1Country", &Abillity_Script::Player1Country)
      .Field("Player1Style", &Abillity_Script::Player1Style)
      .Field("Player1WeightClassImage", &Abillity_Script::Player1WeightClassImage)
      .Field("Player1FlagImage", &Abillity_Script::Player1FlagImage)
      .Field("HealthBar_Image", &Abillity_Script::HealthBar_Image)
      .Field("PowerBar_Image", &Abillity_Script::PowerBar_Image)
      .Field("StaminaBar_Image", &Abillity_Script::StaminaBar_Image)
      .Field("SpeedBar_Image", &Abillity_Script::SpeedBar_Image)
      .Field("Defence_Image", &Abillity_Script::Defence_Image)
      .Field("MAX_AbillityPointsBorderGO", &Abillity_Script::MAX_AbillityPointsBorderGO)
      .Field("Max_PermanentBorderGO", &Abillity_Script::Max_PermanentBorderGO)
      .Field("MP_Points_GO", &Abillity_Script::MP_Points_GO)
      .Field("BeepSoundGO", &Abillity_Script::BeepSoundGO)
      .Field("Add_AbillitySound_GO", &Abillity_Script::Add_AbillitySound_GO)
      .Field("Global_AbillityPointsGO", &Abillity_Script::Global_AbillityPointsGO);
  // Train and Increment take a Stat and are not bound themselves; the bound names are one per
  // stat.
  b.Method("ADD_Abillity_Points_Power", &Abillity_Script::ADD_Abillity_Points_Power)
      .Method("ADD_Abillity_Points_Health", &Abillity_Script::ADD_Abillity_Points_Health)
      .Method("ADD_Abillity_Points_Stamina", &Abillity_Script::ADD_Abillity_Points_Stamina)
      .Method("ADD_Abillity_Points_Speed", &Abillity_Script::ADD_Abillity_Points_Speed)
      .Method("ADD_Abillity_Points_Defense", &Abillity_Script::ADD_Abillity_Points_Defense)
      .Method("Recalc_Health", &Abillity_Script::Recalc_Health)
      .Method("Recalc_Power", &Abillity_Script::Recalc_Power)
      .Method("Recalc_Stamina", &Abillity_Script::Recalc_Stamina)
      .Method("Recalc_Speed", &Abillity_Script::Recalc_Speed)
      .Method("Recalc_Defence", &Abillity_Script::Recalc_Defence)
      .Method("Player1SwipeL", &Abillity_Script::Player1SwipeL)
      .Method("Player1SwipeR", &Abillity_Script::Player1SwipeR)
      .Method("ChangeWeightClass", &Abillity_Script::ChangeWeightClass)
      .Method("ShowMax_Border", &Abillity_Script::ShowMax_Border);
}
