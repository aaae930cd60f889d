/*
 * Shows a percentage as text and as a bar, skipping whichever is not assigned.
 */
#include "progression/calcprozent.h"

#include <cmath>

void calcprozent::_refresh(float procent) {
  localprocent = procent;
  // Halves go to the even neighbour: 12.5 shows as 12.
  if (y) y->text = std::to_string(static_cast<long>(std::nearbyint(procent))) + " %";
  // The bar keeps the fraction that the text rounds away: 12.5 fills 0.125.
  if (x) x->SetFillAmount(procent / 100.0f);
}

MMA_REGISTER_COMPONENT(calcprozent) {
  b.Field("x", &calcprozent::x).Field("y", &calcprozent::y).Field("localprocent", &calcprozent::localprocent);
  b.Method("_refresh", &calcprozent::_refresh);
}
