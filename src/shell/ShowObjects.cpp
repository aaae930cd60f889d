/*
 * Layouts fill both lists and call Show by its registered name; a null entry in either list is
 * skipped.
 */
#include "shell/ShowObjects.h"

#include "platform/GameObject.h"

void ShowObjects::Show() {
  for (eng::GameObject* o : HideList) {
    if (o) o->SetActive(false);
  }
  for (eng::GameObject* o : ShowList) {
    if (o) o->SetActive(true);
  }
}

MMA_REGISTER_COMPONENT(ShowObjects) {
  b.Field("ShowList", &ShowObjects::ShowList).Field("HideList", &ShowObjects::HideList);
  b.Method("Show", &ShowObjects::Show);
}
