#pragma once
// A random banner of its list on every second visit of its scene (first, third, ...), with swipe
// buttons that step through the banners round the list.
#include <vector>

#include "platform/Component.h"

class PopOutBanners : public eng::Component {
  MMA_COMPONENT(PopOutBanners)

  std::vector<eng::GameObject*> banners;
  eng::GameObject* bannerPanel = nullptr;
  int PopupInt = 0;
  int bannerCounter = 0;

  void Start() override;
  void SwipeLeft();
  void SwipeRight();

 private:
  void ShowOnly(int index);
};
