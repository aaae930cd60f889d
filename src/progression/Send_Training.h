#pragma once
// One stat button of the training screen: forwards its press to the training component.
#include <string>

#include "platform/Component.h"

class Abillity_Script;

class Send_Training : public eng::Component {
  MMA_COMPONENT(Send_Training)

  Abillity_Script* trainingScript = nullptr;
  std::string To_Add_Attribut;  // "Health", "Power", "Stamina", "Speed" or "Defence"

  void Add_training_P();
};
