/*
 * Replays a stored ability click on the loader: one method hands LoadButtonInt1 to the first
 * player's handler, the other hands LoadButtonInt2 to the second player's, and both do nothing
 * while loadab is null.
 */
#include "fighters/InfoBorderSendAnimation.h"

#include "fighters/LoadSpecialAbilities.h"

namespace mma {

MMA_REGISTER_COMPONENT(InfoBorderSendAnimation) {
  b.Field("loadab", &InfoBorderSendAnimation::loadab)
      .Field("LoadButtonInt1", &InfoBorderSendAnimation::LoadButtonInt1)
      .Field("LoadButtonInt2", &InfoBorderSendAnimation::LoadButtonInt2);
  b.Method("LoadAllAbilites", &InfoBorderSendAnimation::LoadAllAbilites)
      .Method("LoadAllAbilites2", &InfoBorderSendAnimation::LoadAllAbilites2);
}

void InfoBorderSendAnimation::LoadAllAbilites() {
  if (loadab) loadab->ClickOnAbilittyP1(LoadButtonInt1);
}

void InfoBorderSendAnimation::LoadAllAbilites2() {
  if (loadab) loadab->ClickOnAbilittyP2(LoadButtonInt2);
}

}  // namespace mma
