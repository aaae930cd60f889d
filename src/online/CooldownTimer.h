#pragma once
// The fight-energy timer on the persistent object "EnergyCooldownTimer" (tag "ENERGY"): one point of
// "Multiplayer_FightEnergy" every cooldownAmount + 1 s of game time while the pool is below full.
// A second copy, brought by a re-entered scene, destroys itself. The time left at the last pause is
// saved with the wall-clock moment, and the next start of the app credits the time away.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fighters/GameKeys.h"
#include "platform/Component.h"

class CooldownTimer : public eng::Component {
  MMA_COMPONENT(CooldownTimer)

  int cooldownAmount = 0;      // seconds per point
  bool alreadyActive = false;  // the tick loop was started once
  int cooldownTimer = 0;       // seconds to the next point; negative when the time away ran it out
  eng::GameObject* MS = nullptr;
  std::vector<eng::GameObject*> objs;
  std::int64_t currentDate = 0;  // wall-clock ticks at creation
  bool activated = false;        // a tick loop is running
  int secondsRemove = 0;         // seconds of absence still to credit

  static constexpr const char* kEnergy = mma::keys::pref::Multiplayer_FightEnergy;
  static constexpr const char* kRemaining = mma::keys::pref::RemainingCooldownCounter;
  static constexpr const char* kRemainingDate = mma::keys::pref::RemainingCooldownCounterDate;
  static constexpr int kFullEnergy = 6;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // The tick loop, run on the timer's own object so that it outlives the scene that started it.
  eng::Routine Cooldown(int step);
  eng::Routine CheckPassedTime(int step);
  eng::Routine CheckOneMoreTime(float wait);
  // Starts the loop unless one is running; false when it already was.
  bool StartTicking();
  void SavePauseMoment();

  // The stored form of a moment: the UTC ticks with the top bit set (a local time), as a signed
  // decimal. Reading takes that form or a plain tick count; anything else is none.
  static std::string EncodeMoment(std::int64_t utcTicks);
  static std::optional<std::int64_t> DecodeMoment(const std::string& text);

 private:
  void LaunchCredit();
  void RefreshLobby();
  int listener_ = 0;
  bool duplicate_ = false;
};
