/*
 * Stores "QuickFight" as the game mode when the component starts.
 */
#include "progression/reset_GoldStore.h"

#include "modes/GameMode.h"

void reset_GoldStore::Start() { game_mode::Write("QuickFight"); }

MMA_REGISTER_COMPONENT(reset_GoldStore) {}
