#include "modes/Load_Career_Fighters.h"

MMA_REGISTER_COMPONENT(Load_Career_Fighters) {
  b.Field("PreviousPlayer1GO", &Load_Career_Fighters::PreviousPlayer1GO)
      .Field("PreviousPlayer2GO", &Load_Career_Fighters::PreviousPlayer2GO);
}
