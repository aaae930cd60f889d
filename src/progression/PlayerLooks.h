#pragma once
// The customisation screen's background between the main panel and the looks panel.
#include <vector>

#include "platform/Component.h"

namespace eng {
class GameObject;
class Image;
struct Sprite;
}  // namespace eng

class PlayerLooks : public eng::Component {
  MMA_COMPONENT(PlayerLooks)

  const eng::Sprite* Main_Customize_Sprite = nullptr;
  const eng::Sprite* Looks_Sprite = nullptr;
  eng::Image* MainImage_BG = nullptr;
  std::vector<eng::GameObject*> Hide_ByStart;
  std::vector<eng::GameObject*> Show_ByStart;

  void Start_Looks();
  // Only the background: the scene's own buttons switch the panels back.
  void Back_MainScene();
};
