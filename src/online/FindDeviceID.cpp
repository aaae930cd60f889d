/*
 * Derives a short code from the device identifier and shows it in green.
 */
#include "online/FindDeviceID.h"

#include "online/GameServer.h"
#include "platform/GameObject.h"
#include "platform/Sha256.h"
#include "platform/Text.h"

std::string SupportCodeOf(std::string_view deviceId) {
  // The prefix and the cut to eight hex digits must stay as the server has them, or the codes stop
  // matching.
  return eng::Sha256Hex("support:" + std::string(deviceId)).substr(0, 8);
}

void FindDeviceID::Start() {
  supportCode = SupportCodeOf(online::GameServer::Device());
  if (auto* text = GetComponent<eng::Text>()) {
    text->text = "Support code " + supportCode;
    text->color = eng::Color{0.0f, 1.0f, 0.0f, 1.0f};
  }
}

MMA_REGISTER_COMPONENT(FindDeviceID) { b.Field("supportCode", &FindDeviceID::supportCode); }
