/*
 * Show hides first and shows second, so an object in both lists ends up active while Playing_Bool
 * is set and hidden otherwise. Empty slots are skipped.
 */
#include "shell/JoyStickShow.h"

#include "platform/GameObject.h"

void JoyStickShow::Show() {
  for (eng::GameObject* o : HideList) {
    if (o) o->SetActive(false);
  }
  if (!Playing_Bool) return;
  for (eng::GameObject* o : ShowList) {
    if (o) o->SetActive(true);
  }
}

MMA_REGISTER_COMPONENT(JoyStickShow) {
  b.Field("ShowList", &JoyStickShow::ShowList)
      .Field("HideList", &JoyStickShow::HideList)
      .Field("Playing_Bool", &JoyStickShow::Playing_Bool);
  b.Method("Show", &JoyStickShow::Show);
}
