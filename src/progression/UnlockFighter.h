#pragma once
// The unlock button of the quick-fight choice screen: makes the fighter shown there as player 1
// owned for its Price in "Coins" (a balance equal to the price is enough). The unlocked fighter
// gets the same record as a fighter bought in the store, since the owned-fighter loader reads a
// record for every registered fighter.
#include "fighters/GameKeys.h"
#include "platform/Component.h"

namespace eng {
class Text;
struct AudioClip;
}  // namespace eng

class UnlockFighter : public eng::Component {
  MMA_COMPONENT(UnlockFighter)

  static constexpr const char* kCoins = mma::keys::pref::Coins;

  eng::GameObject* Selection_GO = nullptr;
  eng::Text* Coins_Text = nullptr;
  eng::GameObject* SequenceGO = nullptr;
  const eng::AudioClip* Unlock_Sound = nullptr;

  void Start() override;
  void UnlockFighterFunc();
  void Player_UnlockSound();
};
