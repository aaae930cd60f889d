#pragma once
// Ends a run of the app for the online lobby: when the app quits, is paused or loses focus, the
// next lobby visit logs in again ("!MP_Connected" and "!MP_WelcomeBack" back to 0). Its object
// outlives scene changes; a copy that a re-entered lobby brings removes itself. The first copy of
// a process also clears the marks, so a run that ended without a quit (a crash, a kill) is not
// taken for a connected one.
#include "platform/Component.h"

class MPCONF : public eng::Component {
  MMA_COMPONENT(MPCONF)

  void Awake() override;
  void OnApplicationQuit() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  static void EndRun();
};
