/*
 * Swaps the background sprite on entering and leaving the looks panel, and on entering also
 * switches two scene-filled lists of objects off and on. Empty entries in those lists are skipped.
 */
#include "progression/PlayerLooks.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

MMA_REGISTER_COMPONENT(PlayerLooks) {
  b.Field("Main_Customize_Sprite", &PlayerLooks::Main_Customize_Sprite)
      .Field("Looks_Sprite", &PlayerLooks::Looks_Sprite)
      .Field("MainImage_BG", &PlayerLooks::MainImage_BG)
      .Field("Hide_ByStart", &PlayerLooks::Hide_ByStart)
      .Field("Show_ByStart", &PlayerLooks::Show_ByStart);
  b.Method("Start_Looks", &PlayerLooks::Start_Looks);
  b.Method("Back_MainScene", &PlayerLooks::Back_MainScene);
}

void PlayerLooks::Start_Looks() {
  if (MainImage_BG) MainImage_BG->sprite = Looks_Sprite;
  for (eng::GameObject* o : Hide_ByStart) {
    if (o) o->SetActive(false);
  }
  // Runs after the hiding loop, so an object listed in both ends up visible.
  for (eng::GameObject* o : Show_ByStart) {
    if (o) o->SetActive(true);
  }
}

void PlayerLooks::Back_MainScene() {
  if (MainImage_BG) MainImage_BG->sprite = Main_Customize_Sprite;
}
