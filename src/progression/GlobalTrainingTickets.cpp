/*
 * Start and spend share one path: read the stored tickets, then let Render turn the number into
 * digits, length and grouped text and show it.
 */
#include "progression/GlobalTrainingTickets.h"

#include "platform/PrefStore.h"
#include "progression/CounterText.h"

void GlobalTrainingTickets::Render(int value) {
  TrainingTicketsString = std::to_string(value);
  StringINt = static_cast<int>(TrainingTicketsString.size());
  showTrainingTickets = counter_text::Group(TrainingTicketsString);
  counter_text::Show(gameObject(), showTrainingTickets);
}

void GlobalTrainingTickets::Start() { Render(eng::Prefs::GetInt(kKey)); }

// Stores the result before drawing it. With 3 tickets a cost of 1 stores and shows 2; nothing here
// stops the balance from falling below 0.
void GlobalTrainingTickets::CalcTrainingTickets(int TrainingTickets_Cost) {
  TrainingTicketsString.clear();
  showTrainingTickets.clear();
  const int value = eng::Prefs::GetInt(kKey) - TrainingTickets_Cost;
  eng::Prefs::SetInt(kKey, value);
  Render(value);
}

MMA_REGISTER_COMPONENT(GlobalTrainingTickets) {
  b.Field("TrainingTicketsString", &GlobalTrainingTickets::TrainingTicketsString)
      .Field("StringINt", &GlobalTrainingTickets::StringINt)
      .Field("showTrainingTickets", &GlobalTrainingTickets::showTrainingTickets);
  b.Method("CalcTrainingTickets", &GlobalTrainingTickets::CalcTrainingTickets);
}
