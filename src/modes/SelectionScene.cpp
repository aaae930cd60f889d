#include "modes/SelectionScene.h"

MMA_REGISTER_COMPONENT(SelectionScene) {
  b.Field("Light_Weight_list", &SelectionScene::Light_Weight_list)
      .Field("PreviousPlayer1GO", &SelectionScene::PreviousPlayer1GO)
      .Field("PreviousPlayer2GO", &SelectionScene::PreviousPlayer2GO);
}
