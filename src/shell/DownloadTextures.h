#pragma once
// The picture download check of the developer scene: fetches MY_URL (content server rules: https,
// or http to loopback) and puts the picture on the material of `Test`; `setPicture` shows a
// packaged sprite on `TestImage`.
#include <string>

#include "platform/Component.h"
#include "platform/Http.h"

namespace eng {
class Image;
class Renderer;
}  // namespace eng

class DownloadTextures : public eng::Component {
  MMA_COMPONENT(DownloadTextures)

  std::string MY_URL;
  eng::Image* TestImage = nullptr;
  eng::Renderer* Test = nullptr;

  void Start() override;
  void setPicture(const std::string& name, bool external);

 private:
  eng::Routine Fetch();
  eng::HttpRequest www_;
};
