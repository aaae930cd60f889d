/*
 * Turns one button press into one call on the training component, chosen by comparing the
 * attribute text set on the button.
 */
#include "progression/Send_Training.h"

#include "progression/Abillity_Script.h"

// The comparison is exact and case-sensitive: "Defence" matches, "defence" or an empty text falls
// through every branch and trains nothing.
void Send_Training::Add_training_P() {
  if (!trainingScript) return;
  if (To_Add_Attribut == "Health") trainingScript->ADD_Abillity_Points_Health();
  else if (To_Add_Attribut == "Power") trainingScript->ADD_Abillity_Points_Power();
  else if (To_Add_Attribut == "Stamina") trainingScript->ADD_Abillity_Points_Stamina();
  else if (To_Add_Attribut == "Speed") trainingScript->ADD_Abillity_Points_Speed();
  else if (To_Add_Attribut == "Defence") trainingScript->ADD_Abillity_Points_Defense();
}

MMA_REGISTER_COMPONENT(Send_Training) {
  b.Field("trainingScript", &Send_Training::trainingScript).Field("To_Add_Attribut", &Send_Training::To_Add_Attribut);
  b.Method("Add_training_P", &Send_Training::Add_training_P);
}
