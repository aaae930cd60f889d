/*
 * Start launches one endless routine that redraws the row at each step by hiding every arrow and
 * then showing the first CounterInt of them.
 */
#include "shell/LoadingScreen.h"

#include "platform/GameObject.h"
#include "platform/Image.h"

void LoadingScreen::Start() { StartRoutine("Arrows", Arrows()); }

eng::Routine LoadingScreen::Arrows() {
  for (;;) {
    co_await eng::Wait::Seconds(0.5f);
    for (eng::Image* arrow : LoadingArrows) {
      if (arrow) arrow->gameObject()->SetActive(false);
    }
    // With three arrows the count runs 1, 2, 3, and 4 becomes 1 again. With an empty list it stays
    // at 1, and the second bound of the loop below keeps the index valid.
    if (++CounterInt > static_cast<int>(LoadingArrows.size())) CounterInt = 1;
    for (int i = 0; i < CounterInt && i < static_cast<int>(LoadingArrows.size()); ++i) {
      if (eng::Image* arrow = LoadingArrows[static_cast<size_t>(i)]) arrow->gameObject()->SetActive(true);
    }
  }
}

MMA_REGISTER_COMPONENT(LoadingScreen) {
  b.Field("LoadingArrows", &LoadingScreen::LoadingArrows).Field("CounterInt", &LoadingScreen::CounterInt);
}
