/*
 * Plays the timed beeps in a routine begun by Start, and loads the fight scene when
 * X_StartLoadLevel is called. The two do not wait for each other.
 */
#include "match/startsequence.h"

#include <string>

#include "platform/Log.h"

namespace mma {

void startsequence::Start() { StartRoutine("StartSoundLoop", StartSoundLoop()); }

eng::Routine startsequence::StartSoundLoop() {
  for (int beep = 1; beep <= kBeeps; ++beep) {
    // The wait comes before the beep, so beep n sounds at n times 0.8 s: the frame appears at 4.0
    // s and the last beep at 4.8 s.
    co_await eng::Wait::Seconds(kBeepInterval);
    gameObject()->SendMessage("SucessSound");
    eng::Log::Info("Countdown beep " + std::to_string(beep) + " of " + std::to_string(kBeeps));
    if (beep == kFrameBeep && ShowUIBorderGO) {
      ShowUIBorderGO->SetActive(true);
      eng::Log::Info("Countdown frame shown");
    }
  }
}

void startsequence::X_StartLoadLevel() {
  eng::Log::Info("Countdown over: loading MMA_GameScene");
  // A false result is taken to mean that nothing on the object handled the message.
  if (!gameObject()->SendMessage("LoadLevelFunc", eng::MessageArg::String("MMA_GameScene"))) {
    eng::Log::Warning("Countdown on " + gameObject()->name + " has no scene switcher");
  }
}

MMA_REGISTER_COMPONENT(startsequence) {
  b.Field("ShowUIBorderGO", &startsequence::ShowUIBorderGO)
      .Field("LoadLevelGO", &startsequence::LoadLevelGO)
      .Field("BoostSeqGO1", &startsequence::BoostSeqGO1)
      .Field("BoostSeqGO2", &startsequence::BoostSeqGO2);
  b.Method("X_StartLoadLevel", &startsequence::X_StartLoadLevel);
}

}  // namespace mma
