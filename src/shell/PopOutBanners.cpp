/*
 * Start uses a stored counter to decide whether this visit shows a random banner, and remembers
 * its index in bannerCounter. The swipe methods step from that index and let ShowOnly switch the
 * banners, so bannerCounter and the visible banner move together.
 */
#include "shell/PopOutBanners.h"

#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/Random.h"

using eng::Prefs;
namespace pref = mma::keys::pref;

void PopOutBanners::Start() {
  // A filled list overrides the PopupInt given by the layout.
  if (!banners.empty()) PopupInt = static_cast<int>(banners.size());
  if (!Prefs::HasKey(pref::PopUpCounter)) Prefs::SetInt(pref::PopUpCounter, 0);
  const int c = Prefs::GetInt(pref::PopUpCounter);
  if (c == 0 && PopupInt > 0 && !banners.empty()) {
    const int index = eng::Random::Range(0, static_cast<int>(banners.size()));
    if (bannerPanel) bannerPanel->SetActive(true);
    if (eng::GameObject* banner = banners[static_cast<size_t>(index)]) banner->SetActive(true);
    bannerCounter = index;
  }
  // The counter alternates: 0 becomes 1, and 1 would become 2, so it returns to 0. It advances
  // even when the list is empty and nothing was shown.
  Prefs::SetInt(pref::PopUpCounter, c + 1 > 1 ? 0 : c + 1);
}

void PopOutBanners::ShowOnly(int index) {
  // Leave before hiding anything, so a bad index keeps the current banner on screen.
  if (index < 0 || index >= static_cast<int>(banners.size())) return;
  for (eng::GameObject* banner : banners) {
    if (banner) banner->SetActive(false);
  }
  if (eng::GameObject* banner = banners[static_cast<size_t>(index)]) banner->SetActive(true);
}

void PopOutBanners::SwipeRight() {
  if (banners.empty()) return;
  const int count = static_cast<int>(banners.size());
  // With four banners, 2 goes to 3 and 3 wraps to 0. A layout value outside the list also lands on
  // 0.
  bannerCounter = bannerCounter + 1 >= count || bannerCounter + 1 < 0 ? 0 : bannerCounter + 1;
  ShowOnly(bannerCounter);
}

void PopOutBanners::SwipeLeft() {
  if (banners.empty()) return;
  const int count = static_cast<int>(banners.size());
  // With four banners, 0 wraps to 3, and a stray value such as 7 also becomes 3.
  bannerCounter = bannerCounter - 1 < 0 || bannerCounter - 1 >= count ? count - 1 : bannerCounter - 1;
  ShowOnly(bannerCounter);
}

MMA_REGISTER_COMPONENT(PopOutBanners) {
  b.Field("banners", &PopOutBanners::banners)
      .Field("bannerPanel", &PopOutBanners::bannerPanel)
      .Field("PopupInt", &PopOutBanners::PopupInt)
      .Field("bannerCounter", &PopOutBanners::bannerCounter);
  b.Method("SwipeLeft", &PopOutBanners::SwipeLeft).Method("SwipeRight", &PopOutBanners::SwipeRight);
}
