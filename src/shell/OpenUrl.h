#pragma once
// A link button: opens the address held by the setting the button names (the rating link, the
// social link), through the system opener (platform/Links.h). The social link pays 200 gold once;
// the rating link remembers that it was opened.
#include <string>

#include "platform/Component.h"

class OpenUrl : public eng::Component {
  MMA_COMPONENT(OpenUrl)

  bool FB_GOlD_REWARD = false;
  bool RateBannerBool = false;
  eng::GameObject* RateBannerGO = nullptr;
  eng::GameObject* GoldGO = nullptr;
  eng::GameObject* GoldGO2 = nullptr;

  static constexpr int kSocialGold = 200;

  void Start() override;
  // `url_string` names the setting that holds the address.
  void OpenURL_Func(std::string url_string);
  eng::Routine PayAfterOpening();
};
