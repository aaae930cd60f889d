#include "modes/CareerSelection.h"

MMA_REGISTER_COMPONENT(CareerSelection) { b.Field("Light_Weight_list", &CareerSelection::Light_Weight_list); }
