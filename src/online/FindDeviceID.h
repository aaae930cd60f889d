#pragma once
// Shows this device's support code on the text of its own object: the eight digits the game
// server logs and looks accounts up by. The device identifier itself is the account's only
// credential and never goes on screen (players share screenshots with support).
#include <string>
#include <string_view>

#include "platform/Component.h"

class FindDeviceID : public eng::Component {
  MMA_COMPONENT(FindDeviceID)

  std::string supportCode;

  void Start() override;
};

// The support code of a device identifier, as the game server derives it.
std::string SupportCodeOf(std::string_view deviceId);
