#pragma once
// The counter of the training tickets: shows the preference "TrainingTickets" on the text of its object, with "." as
// thousands separator, and spends from it. The caller tests the balance before it spends; a cost
// of 0 redraws.
#include <string>

#include "fighters/GameKeys.h"
#include "platform/Component.h"

class GlobalTrainingTickets : public eng::Component {
  MMA_COMPONENT(GlobalTrainingTickets)

  std::string TrainingTicketsString;
  int StringINt = 0;
  std::string showTrainingTickets;

  static constexpr const char* kKey = mma::keys::pref::TrainingTickets;

  void Start() override;
  void CalcTrainingTickets(int TrainingTickets_Cost);

 private:
  void Render(int value);
};
