/*
 * Three lifecycle events start the same routine, and the flags they receive are ignored, so
 * pausing and resuming act alike.
 */
#include "shell/CheckOnline.h"

void CheckOnline::Start() { StartRoutine("Check", Check()); }
void CheckOnline::OnApplicationPause(bool) { StartRoutine("Check", Check()); }
void CheckOnline::OnApplicationFocus(bool) { StartRoutine("Check", Check()); }

eng::Routine CheckOnline::Check() { co_await eng::Wait::Seconds(0.2f); }

MMA_REGISTER_COMPONENT(CheckOnline) {}
