/*
 * Asks the ads service once, at start; nothing here shows the button again later.
 */
#include "shell/CheckIfCommercialsOff.h"

#include "platform/AdsService.h"
#include "platform/GameObject.h"

void CheckIfCommercialsOff::Start() {
  if (!eng::AdsService::Current().ServesAds()) gameObject()->SetActive(false);
}

MMA_REGISTER_COMPONENT(CheckIfCommercialsOff) {}
