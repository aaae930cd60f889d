/*
 * Start rewinds the index and arms a repeating call that shows one texture per tick, then cancels
 * itself and retires the object.
 */
#include "match/BaseSquence.h"

#include "platform/Material.h"
#include "platform/World.h"

namespace mma {

void BaseSquence::Start() {
  next_ = 0;
  InvokeRepeating("NextTexture", 0.05f, 0.05f);
}

void BaseSquence::NextTexture() {
  // With three textures, ticks at 0.05, 0.10 and 0.15 s show them and the fourth ends it; an empty
  // list ends on the first.
  if (next_ < Sequenz.size()) {
    if (SquenceMaterial) SquenceMaterial->SetMainTexture(Sequenz[next_]);
    ++next_;
    return;
  }
  // Played through: the repeating call ends with the object.
  CancelInvoke("NextTexture");
  if (destroy) {
    gameObject()->world().Destroy(gameObject());
  } else {
    gameObject()->SetActive(false);
  }
}

MMA_REGISTER_COMPONENT(BaseSquence) {
  b.Field("Sequenz", &BaseSquence::Sequenz)
      .Field("SquenceMaterial", &BaseSquence::SquenceMaterial)
      .Field("destroy", &BaseSquence::destroy);
  b.Method("NextTexture", &BaseSquence::NextTexture);
}

}  // namespace mma
