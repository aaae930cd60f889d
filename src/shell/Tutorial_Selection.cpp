/*
 * Writes the number a panel button passes, unchecked, under one preference key, so a later choice
 * replaces the earlier.
 */
#include "shell/Tutorial_Selection.h"

#include "fighters/GameKeys.h"
#include "platform/PrefStore.h"

MMA_REGISTER_COMPONENT(Tutorial_Selection) { b.Method("TutorialSelection", &Tutorial_Selection::TutorialSelection); }

void Tutorial_Selection::TutorialSelection(int TutorialInt) {
  eng::Prefs::SetInt(mma::keys::pref::TutorialChoosen, TutorialInt);
}
