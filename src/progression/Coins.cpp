/*
 * Registers a coin counter whose CalcCoins ignores its argument.
 */
#include "progression/Coins.h"

void Coins::CalcCoins(int) {}

MMA_REGISTER_COMPONENT(Coins) {
  b.Field("CurrentCoins", &Coins::CurrentCoins);
  b.Method("CalcCoins", &Coins::CalcCoins);
}
