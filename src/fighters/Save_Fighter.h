#pragma once
// A component kept for its scene data only; it has no behaviour.
#include <string>
#include <vector>

#include "platform/Component.h"

class Save_Fighter : public eng::Component {
  MMA_COMPONENT(Save_Fighter)

  eng::GameObject* Player1_Test_GO = nullptr;
  std::vector<std::string> All_Your_Fighters_ON_Start;
  std::string Test;
};
