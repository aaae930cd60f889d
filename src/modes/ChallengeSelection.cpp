#include "modes/ChallengeSelection.h"

#include "fighters/FighterStats.h"
#include "modes/GameMode.h"

void ChallengeSelection::StartChallange() { CheckGameMode(game_mode::Read()); }

void ChallengeSelection::CheckGameMode(std::string mode) {
  using namespace game_mode;
  // Heavyweights never reach the owned list, so the heavy class offers nobody.
  const bool offersOwned = mode == kLwChallenge || mode == kMwChallenge || mode == kRumbleChallenge ||
                           mode == kLwTournament || mode == kMwTournament || mode == kRumbleTournament ||
                           mode == kCyberLeague;
  if (offersOwned) {
    All_Avaible_In_This_Category.insert(All_Avaible_In_This_Category.end(), YourFighters.begin(), YourFighters.end());
  }
}

MMA_REGISTER_COMPONENT(ChallengeSelection) {
  b.Field("Player1GO", &ChallengeSelection::Player1GO)
      .Field("All_Avaible_In_This_Category", &ChallengeSelection::All_Avaible_In_This_Category)
      .Field("YourFighters", &ChallengeSelection::YourFighters)
      .Field("Script_Prefab_Player1", &ChallengeSelection::Script_Prefab_Player1)
      .Field("Player1Counter", &ChallengeSelection::Player1Counter)
      .Field("PreviousPlayer1GO", &ChallengeSelection::PreviousPlayer1GO);
  b.Method("StartChallange", &ChallengeSelection::StartChallange)
      .Method("CheckGameMode", &ChallengeSelection::CheckGameMode);
}
