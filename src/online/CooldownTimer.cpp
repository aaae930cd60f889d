/*
 * Refills energy by one unit per cooldown, both while the app runs and for the time it was away.
 * Awake keeps one timer object alive across scenes, Start credits the absence, and the first scene
 * load after that begins the Cooldown routine. Pausing or quitting stores the seconds left and the
 * moment, which the next LaunchCredit consumes. The energy itself lives in the preferences; both
 * refill routines read it afresh on each step, so spending elsewhere is noticed.
 */
#include "online/CooldownTimer.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "online/MultiplayerStats.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/WallClock.h"
#include "platform/World.h"

namespace {
// The mark is the sign bit, so an encoded moment is a negative number: ticks of 5 become
// "-9223372036854775803", and DecodeMoment gives 5 again. Ticks must stay below 2^62 to survive
// the trip.
constexpr std::uint64_t kLocalKind = std::uint64_t{1} << 63;
constexpr const char* kLobbyScene = "Multiplayer";

// Keeps a very long absence at the limits of int instead of letting it wrap round.
int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

std::string CooldownTimer::EncodeMoment(std::int64_t utcTicks) {
  const std::uint64_t bits = static_cast<std::uint64_t>(utcTicks) | kLocalKind;
  return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<std::int64_t> CooldownTimer::DecodeMoment(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  // The whole text has to be a number; "12x" is refused like an empty text.
  if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
  // The two top bits carry the kind; the 62 below them are the ticks.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(value) & ~(std::uint64_t{3} << 62));
}

void CooldownTimer::Awake() {
  eng::World& world = gameObject()->world();
  objs = world.FindGameObjectsWithTag("ENERGY");
  if (objs.size() > 1) {
    // The flag makes Start, pause and quit skip this object. Without it a duplicate could
    // overwrite the saved pause moment with its own timer.
    duplicate_ = true;
    world.Destroy(gameObject());
    return;
  }
  // LaunchCredit measures the absence against this moment, so it has to be taken before Start.
  currentDate = eng::WallClock::NowTicks();
  world.DontDestroyOnLoad(gameObject());
  listener_ = world.AddSceneLoadedListener([this](const std::string&) {
    // alreadyActive lets only the first scene load start the countdown.
    if (destroyed() || alreadyActive) return;
    StartTicking();
    alreadyActive = true;
  });
}

void CooldownTimer::OnDestroy() {
  // The listener holds a pointer to this component and must not outlive it.
  if (listener_) gameObject()->world().RemoveSceneLoadedListener(listener_);
  listener_ = 0;
}

void CooldownTimer::Start() {
  if (duplicate_) return;
  LaunchCredit();
}

// Example with cooldownAmount 600, 100 seconds left and 1500 away: left is -1400, so
// CheckPassedTime starts with 1500 and adds two units (1500 to 900 to 300). The negative timer
// makes the first Cooldown step add a third, if energy is not full by then.
void CooldownTimer::LaunchCredit() {
  if (!eng::Prefs::HasKey(kRemainingDate)) {
    cooldownTimer = cooldownAmount;
    return;
  }
  const std::string stored = eng::Prefs::GetString(kRemainingDate);
  const std::optional<std::int64_t> moment = DecodeMoment(stored);
  const int a = eng::Prefs::GetInt(kRemaining);
  // Both keys go once read, even if the moment turns out unreadable, so that one absence is not
  // credited twice.
  eng::Prefs::DeleteKey(kRemaining);
  eng::Prefs::DeleteKey(kRemainingDate);
  if (!moment) {
    eng::Log::Warning("Energy timer: the saved pause moment \"" + stored + "\" is not a moment; the timer starts full");
    cooldownTimer = cooldownAmount;
    return;
  }
  eng::Log::Info("Old Date " + stored);
  // Whole seconds, truncated toward zero; a clock put back gives a negative absence.
  const int b = ClampToInt((currentDate - *moment) / eng::WallClock::kTicksPerSecond);
  eng::Log::Info("Vreme odsustva je " + std::to_string(b) + " s");
  // Subtracted in 64 bits, then clamped. A clock put back 50 seconds with 100 left gives 150.
  const std::int64_t left = static_cast<std::int64_t>(a) - b;
  // An absence no longer than one cooldown needs no routine: with 100 left and 300 away, the timer
  // becomes -200 and Cooldown adds the single unit.
  if (left < 0 && b > cooldownAmount) {
    secondsRemove = b;
    StartRoutine("CheckPassedTime", CheckPassedTime(1));
    eng::Log::Info(std::to_string(b));
  }
  cooldownTimer = ClampToInt(left);
}

eng::Routine CooldownTimer::CheckPassedTime(int step) {
  for (;;) {
    co_await eng::Wait::Seconds(static_cast<float>(step));
    const int energy = eng::Prefs::GetInt(kEnergy);
    // The test for a cooldown of zero or less matters because secondsRemove would then never
    // shrink.
    if (energy > kFullEnergy - 1 || secondsRemove <= cooldownAmount || cooldownAmount <= 0) break;
    secondsRemove -= cooldownAmount;
    eng::Prefs::SetInt(kEnergy, energy + 1);
    eng::Log::Info("Removed seconds");
  }
}

eng::Routine CooldownTimer::Cooldown(int step) {
  activated = true;
  for (;;) {
    co_await eng::Wait::Seconds(static_cast<float>(step));
    const int energy = eng::Prefs::GetInt(kEnergy);
    // Full energy ends the routine and leaves a whole cooldown for the next start.
    if (energy >= kFullEnergy) {
      cooldownTimer = cooldownAmount;
      break;
    }
    if (cooldownTimer <= 0) {
      eng::Prefs::SetInt(kEnergy, energy + 1);
      cooldownTimer = cooldownAmount;
      if (gameObject()->world().ActiveSceneName() == kLobbyScene) {
        RefreshLobby();
        StartRoutine("CheckOneMoreTime", CheckOneMoreTime(1.5f));
      }
    } else {
      --cooldownTimer;
    }
  }
  activated = false;
}

eng::Routine CooldownTimer::CheckOneMoreTime(float wait) {
  co_await eng::Wait::Seconds(wait);
  // The player may have left the lobby during the wait, so the scene is checked again.
  if (gameObject()->world().ActiveSceneName() == kLobbyScene) RefreshLobby();
}

void CooldownTimer::RefreshLobby() {
  // Looked up on each refresh, since this object outlives the lobby scene and an old pointer could
  // be stale.
  MS = gameObject()->world().Find("MultiplayerScripts");
  if (auto* stats = MS ? MS->GetComponent<MultiplayerStats>() : nullptr) stats->CheckSlots();
}

bool CooldownTimer::StartTicking() {
  if (activated) return false;
  // Set already here, so that a second call is refused even before the routine has run its first
  // line.
  activated = true;
  StartRoutine("Cooldown", Cooldown(1));
  return true;
}

// The two values belong together: LaunchCredit subtracts the time since the moment from the
// seconds left.
void CooldownTimer::SavePauseMoment() {
  eng::Prefs::SetInt(kRemaining, cooldownTimer);
  eng::Prefs::SetString(kRemainingDate, EncodeMoment(eng::WallClock::NowTicks()));
}

void CooldownTimer::OnApplicationPause(bool paused) {
  if (paused && !duplicate_) SavePauseMoment();
}

// A desktop app is closed without being paused first; its quit is the last pause.
void CooldownTimer::OnApplicationQuit() {
  if (!duplicate_) SavePauseMoment();
}

MMA_REGISTER_COMPONENT(CooldownTimer) {
  b.Field("cooldownAmount", &CooldownTimer::cooldownAmount)
      .Field("alreadyActive", &CooldownTimer::alreadyActive)
      .Field("cooldownTimer", &CooldownTimer::cooldownTimer)
      .Field("activated", &CooldownTimer::activated)
      .Field("secondsRemove", &CooldownTimer::secondsRemove);
}
