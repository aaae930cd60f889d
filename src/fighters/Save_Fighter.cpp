/*
 * Binds three data fields to the names under which scenes store them.
 */
#include "fighters/Save_Fighter.h"

MMA_REGISTER_COMPONENT(Save_Fighter) {
  b.Field("Player1_Test_GO", &Save_Fighter::Player1_Test_GO)
      .Field("All_Your_Fighters_ON_Start", &Save_Fighter::All_Your_Fighters_ON_Start)
      .Field("Test", &Save_Fighter::Test);
}
