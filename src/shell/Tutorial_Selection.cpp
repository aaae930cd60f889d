#include "shell/Tutorial_Selection.h"

#include "platform/PrefStore.h"

MMA_REGISTER_COMPONENT(Tutorial_Selection) { b.Method("TutorialSelection", &Tutorial_Selection::TutorialSelection); }

void Tutorial_Selection::TutorialSelection(int TutorialInt) { eng::Prefs::SetInt("TutorialChoosen", TutorialInt); }
