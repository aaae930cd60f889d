#pragma once
// One row of the missions list: icon, category name, current mission, counts, rewards and bar.
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Text.h"

class Achievement;

class achievment_select : public eng::Component {
  MMA_COMPONENT(achievment_select)

  eng::Image* ui_archievment_icon = nullptr;
  eng::Text* ui_archievment_name = nullptr;
  eng::Text* ui_archievment_desc = nullptr;
  eng::Text* ui_archievment_counts = nullptr;
  eng::GameObject* ui_archievment_unlock = nullptr;
  eng::GameObject* calcthis = nullptr;
  eng::Text* GoldText = nullptr;
  eng::Text* AbilityText = nullptr;
  eng::Text* BoostText = nullptr;

  void set_select(const Achievement& entry);
};
