#pragma once
// A picture from a web address into the object's own image (avatars of other players). Only https
// (plain http to loopback alone), at most kMaxBytes, a PNG of at most kMaxSide pixels a side; any
// failure leaves the image as it was. Nothing in the game passes it an address yet.
#include <cstddef>
#include <string>

#include "platform/Component.h"
#include "platform/Http.h"
#include "platform/PngImage.h"

namespace eng {
class Image;
}

class GetImageScript : public eng::Component {
  MMA_COMPONENT(GetImageScript)

  static constexpr std::size_t kMaxBytes = 512 * 1024;
  static constexpr int kMaxSide = 1024;

  eng::PngImage MyAvatar;
  eng::Image* ThisImage = nullptr;

  void GetImage(std::string AvatarUrl);

 private:
  eng::Routine Get_Other_Player_Image(std::string url);
  eng::HttpRequest www_;
};
