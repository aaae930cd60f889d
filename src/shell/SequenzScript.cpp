/*
 * Start finds the image and hands over to the Play coroutine, which steps SequenzCounter through
 * the sprites.
 */
#include "shell/SequenzScript.h"

#include "platform/GameObject.h"
#include "platform/Image.h"

void SequenzScript::Start() {
  SequenceImg = GetComponent<eng::Image>();
  StartRoutine("Play", Play());
}

eng::Routine SequenzScript::Play() {
  do {
    co_await eng::Wait::Seconds(0.05f);
    // Checked before indexing: an empty list, or a counter already past the end, stops here after
    // one wait without touching the image.
    if (SequenzCounter >= static_cast<int>(Sequenz.size())) co_return;
    if (SequenceImg) SequenceImg->sprite = Sequenz[static_cast<size_t>(SequenzCounter)];
    ++SequenzCounter;
  } while (SequenzCounter < static_cast<int>(Sequenz.size()));
}

MMA_REGISTER_COMPONENT(SequenzScript) {
  b.Field("SequenceImg", &SequenzScript::SequenceImg)
      .Field("Sequenz", &SequenzScript::Sequenz)
      .Field("SequenzCounter", &SequenzScript::SequenzCounter);
}
