#pragma once
// Every preference key and save file of the game, spelled as the game spells them (odd spellings
// included: "Challange", "Tournamnet", "Slected", "Abillity", "Looses"). Call sites name these, so
// a typo is a compile error instead of a silently read default. Menus add their keys here.
//
// A save file is "<name>.txt"; a tag of it is "<name>.txt?tag=<tag>". Tags known when the game is
// built are spelled once below through Entry, which builds them as Path does at run time (tags
// made of names: fighter records, missions, league rows).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace mma::keys {

// "<file>.txt?tag=<tag>" for entries whose file or tag is known only at run time.
inline std::string Path(std::string_view file, std::string_view tag) {
  std::string p;
  p.reserve(file.size() + 9 + tag.size());
  p.append(file).append(".txt?tag=").append(tag);
  return p;
}

// "<file><name>": the save files made per fighter or per weight class ("ALL_MY_MOVES" + fighter).
inline std::string Named(std::string_view file, std::string_view name) {
  std::string s(file);
  s += name;
  return s;
}

// A name usable as a template argument.
template <std::size_t N>
struct Name {
  char text[N]{};
  constexpr Name(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
  static constexpr std::size_t size() { return N - 1; }
  constexpr operator std::string_view() const { return {text, N - 1}; }
};

template <Name File, Name Tag>
inline constexpr auto kEntryText = [] {
  constexpr char kSep[] = ".txt?tag=";
  std::array<char, File.size() + sizeof kSep - 1 + Tag.size() + 1> out{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < File.size(); ++i) out[n++] = File.text[i];
  for (std::size_t i = 0; i + 1 < sizeof kSep; ++i) out[n++] = kSep[i];
  for (std::size_t i = 0; i < Tag.size(); ++i) out[n++] = Tag.text[i];
  return out;
}();

// "<File>.txt?tag=<Tag>", made when the game is built.
template <Name File, Name Tag>
inline constexpr const char* Entry = kEntryText<File, Tag>.data();

template <Name File>
inline constexpr auto kFileText = [] {
  std::array<char, File.size() + 5> out{};
  for (std::size_t i = 0; i < File.size(); ++i) out[i] = File.text[i];
  constexpr char kTxt[] = ".txt";
  for (std::size_t i = 0; i < 4; ++i) out[File.size() + i] = kTxt[i];
  return out;
}();

// "<File>.txt": the whole file.
template <Name File>
inline constexpr const char* FileOf = kFileText<File>.data();

// Preferences.
namespace pref {
inline constexpr const char* AlreadyLost = "AlreadyLost";
inline constexpr const char* CareerMatchWon = "CareerMatchWon";
inline constexpr const char* Career_IsBelt = "Career_IsBelt";
inline constexpr const char* ChallangeDone = "ChallangeDone";
inline constexpr const char* Current_Career_Fighter = "Current_Career_Fighter";
inline constexpr const char* CyberLeague_Completed = "CyberLeague_Completed";
inline constexpr const char* CWL_EVENT = "!CWL_EVENT";
inline constexpr const char* CWL_MATCH = "!CWL_MATCH";
inline constexpr const char* EventC = "EventC";
inline constexpr const char* Fake_Defence = "Fake_Defence";
inline constexpr const char* Fake_Health = "Fake_Health";
inline constexpr const char* Fake_Power = "Fake_Power";
inline constexpr const char* Fake_Speed = "Fake_Speed";
inline constexpr const char* Fake_Stamina = "Fake_Stamina";
inline constexpr const char* FinalStageMatch = "FinalStageMatch";
inline constexpr const char* GotLeagueReward = "GotLeagueReward";
inline constexpr const char* HintsText = "HintsText";
inline constexpr const char* LeaguePlayerStrength = "LeaguePlayerStrength";
inline constexpr const char* LeagueStage = "LeagueStage";
inline constexpr const char* League_NextMatch = "League_NextMatch";
inline constexpr const char* League_OpponnentID = "League_OpponnentID";
inline constexpr const char* Map = "Map";
inline constexpr const char* MP_USERNAME = "!MP_USERNAME";
inline constexpr const char* MultiplayerDone = "MultiplayerDone";
inline constexpr const char* MultiplayerEvent = "MultiplayerEvent";
inline constexpr const char* MultiplayerLooses = "MultiplayerLooses";
inline constexpr const char* MultiplayerWinStreak = "MultiplayerWinStreak";
inline constexpr const char* My_Selected_Opponent_Career_Stage = "My_Selected_Opponent_Career_Stage";
inline constexpr const char* My_Slected_Opponent_Stage = "My_Slected_Opponent_Stage";
inline constexpr const char* My_Slected_Opponent_Stage_League = "My_Slected_Opponent_Stage_League";
inline constexpr const char* My_Slected_Opponent_Stage_Tournament = "My_Slected_Opponent_Stage_Tournament";
inline constexpr const char* Options_PostFXSettings = "Options_PostFXSettings";
inline constexpr const char* Options_RefSettings = "Options_RefSettings";
inline constexpr const char* OptionsFirstTime = "OptionsFirstTime";
inline constexpr const char* PermanentBoost = "PermanentBoost";  // + fighter name: its permanent boost
inline constexpr const char* Player1 = "Player1";
inline constexpr const char* Player2 = "Player2";
inline constexpr const char* Player2_Tournament_Strength = "Player2_Tournament_Strength";
inline constexpr const char* PowerUps = "PowerUps";
inline constexpr const char* QuickFightsDone = "QuickFightsDone";
inline constexpr const char* ShowAbillity = "ShowAbillity";
inline constexpr const char* ShowCoins = "ShowCoins";
inline constexpr const char* ShowMPAbillity = "ShowMPAbillity";
inline constexpr const char* ShowMpAbilityAmount = "ShowMpAbilityAmount";
inline constexpr const char* SpecialDone = "SpecialDone";
inline constexpr const char* StageCounterMultiplayer = "StageCounterMultiplayer";
inline constexpr const char* TournamentDone = "TournamentDone";
// The customisation screens: the edited fighter (0 lightweight, 1 middleweight, 2 heavyweight), the
// first-visit hint, and the mark that a buy waits for the progress upload.
inline constexpr const char* Current_Custom_Fighter = "Current_Custom_Fighter";
inline constexpr const char* FirstTimeCustomiatzation = "FirstTimeCustomiatzation";
inline constexpr const char* ChangedData = "_ChangedData";
// The menus, the stores, the shell and the online services.
inline constexpr const char* AbillityPoints = "AbillityPoints";
inline constexpr const char* Boosts = "Boosts";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* CompletedTutorial = "CompletedTutorial";
inline constexpr const char* Created_Fighter = "Created_Fighter";
inline constexpr const char* Current_Career_Opponent_Int = "Current_Career_Opponent_Int";
inline constexpr const char* CurrentGameVersion = "CurrentGameVersion";
inline constexpr const char* Experience = "Experience";
inline constexpr const char* FacebookLike = "FacebookLike";
inline constexpr const char* FirstTimeEnergy = "FirstTimeEnergy";
inline constexpr const char* FirstTimeOnline = "FirstTimeOnline";
inline constexpr const char* FirstTimeTutorialEnded = "FirstTimeTutorialEnded";
inline constexpr const char* GetGooglePlayID = "GetGooglePlayID";
inline constexpr const char* Gold = "Gold";
inline constexpr const char* isUpdateDB = "isUpdateDB";
inline constexpr const char* LeagueCollectedGold = "LeagueCollectedGold";
inline constexpr const char* MenuScene = "MenuScene";
inline constexpr const char* MP_Connected = "!MP_Connected";
inline constexpr const char* MP_COUNTRY = "!MP_COUNTRY";
inline constexpr const char* MP_EMAIL = "!MP_EMAIL";
inline constexpr const char* MP_FIRSTTIME = "!MP_FIRSTTIME";
inline constexpr const char* MP_FNAME = "!MP_FNAME";
inline constexpr const char* MP_FSURNAME = "!MP_FSURNAME";
inline constexpr const char* MP_MAPGIFT = "!MP_MAPGIFT";
inline constexpr const char* MP_RefreshStages = "!MP_RefreshStages";
inline constexpr const char* MP_USERID = "!MP_USERID";
inline constexpr const char* MP_WelcomeBack = "!MP_WelcomeBack";
inline constexpr const char* Multiplayer_FightEnergy = "Multiplayer_FightEnergy";
inline constexpr const char* Multiplayer_WonBelts = "Multiplayer_WonBelts";
inline constexpr const char* MultiplayerAbillityPoints = "MultiplayerAbillityPoints";
inline constexpr const char* MultiplayerEvent_diffuculty = "MultiplayerEvent_diffuculty";
inline constexpr const char* MultiplayerEvent_Started = "MultiplayerEvent_Started";
inline constexpr const char* MultiplayerWins = "MultiplayerWins";
inline constexpr const char* MyUrl = "MyUrl";
inline constexpr const char* Options_CrowdSettings = "Options_CrowdSettings";
inline constexpr const char* Options_FPSSettings = "Options_FPSSettings";
inline constexpr const char* Options_FramesSetting = "Options_FramesSetting";
inline constexpr const char* Options_MusicSetting = "Options_MusicSetting";
inline constexpr const char* Options_PropsSettings = "Options_PropsSettings";
inline constexpr const char* Options_QualitySetting = "Options_QualitySetting";
inline constexpr const char* Options_ShadowSetting = "Options_ShadowSetting";
inline constexpr const char* Options_SoundSetting = "Options_SoundSetting";
inline constexpr const char* PopUpCounter = "PopUpCounter";
inline constexpr const char* QualitySetting = "QualitySetting";
inline constexpr const char* RateIt = "RateIt";
inline constexpr const char* RewardShowCounter_Local = "RewardShowCounter_Local";
inline constexpr const char* Send_Multiplayer = "Send_Multiplayer";
inline constexpr const char* Show_HintsCounter = "Show_HintsCounter";
inline constexpr const char* Silver = "Silver";
inline constexpr const char* StartResultionX = "StartResultionX";
inline constexpr const char* StartResultionY = "StartResultionY";
inline constexpr const char* SyncPanel = "!SyncPanel";
inline constexpr const char* TutorialChoosen = "TutorialChoosen";
inline constexpr const char* TutorialVisited = "TutorialVisited";
inline constexpr const char* VeryFirstTime = "VeryFirstTime";
inline constexpr const char* VeryFirstTime2 = "VeryFirstTime2";
// + the server version of the downloaded promotion picture or video.
inline constexpr const char* Picture_Created_With_ServerVersion = "Picture_Created_With_ServerVersion";
inline constexpr const char* Video_Created_With_ServerVersion = "Video_Created_With_ServerVersion";
// Keys the stores and services keep as their own constants.
inline constexpr const char* ClassCounterMultiplayer = "ClassCounterMultiplayer";
inline constexpr const char* DownloadContent2 = "DownloadContent2";
inline constexpr const char* MP_LEADERBOARD = "!MP_LEADERBOARD";
inline constexpr const char* OfferSync = "_OfferSync";
inline constexpr const char* PermanentBoosts = "PermanentBoosts";
inline constexpr const char* PreRegisterClicked = "_PreRegisterClicked";
inline constexpr const char* ProgressSynced = "_ProgressSynced";
inline constexpr const char* RemainingCooldownCounter = "RemainingCooldownCounter";
inline constexpr const char* RemainingCooldownCounterDate = "RemainingCooldownCounterDate";
inline constexpr const char* SpecialOfferPop = "_SpecialOfferPop";
inline constexpr const char* TrainingPending = "TrainingPending";
inline constexpr const char* TrainingTickets = "TrainingTickets";
}  // namespace pref

// Save files (names without ".txt") and their fixed entries.
namespace save {
inline constexpr Name ALL_MY_FIGHTERS{"ALL_MY_FIGHTERS"};
inline constexpr Name ALL_MY_MOVES{"ALL_MY_MOVES"};  // + fighter name: one tag per move
inline constexpr Name ALL_MY_COACHES{"ALL_MY_COACHES"};  // + fighter name: one tag per hired style
inline constexpr Name ALL_MY_COACHES_Multiplayer{"ALL_MY_COACHES_Multiplayer"};  // + the online fighter's name
// + the class word ("Lightweight", ... "Rumble"): the challenge's and the tournament's fighter pair.
inline constexpr Name MY_Challange_{"MY_Challange_"};
inline constexpr Name MY_Tournament_{"MY_Tournament_"};
// + the short class word ("LW", ... "Rumble"): the reached stage.
inline constexpr Name Challenge_Stage_{"Challenge_Stage_"};
inline constexpr Name Tournament_Stage_{"Tournament_Stage_"};
inline constexpr Name Challenge_Brawling_Rings{"Challenge_Brawling_Rings"};
inline constexpr Name Challenge_Stage_HW{"Challenge_Stage_HW"};
inline constexpr Name Challenge_Stage_LW{"Challenge_Stage_LW"};
inline constexpr Name Challenge_Stage_MW{"Challenge_Stage_MW"};
inline constexpr Name Challenge_Stage_Rumble{"Challenge_Stage_Rumble"};
inline constexpr Name Challenge_Standard_Rings{"Challenge_Standard_Rings"};
inline constexpr Name Current_GameMode{"Current_GameMode"};
inline constexpr Name MissionName{"MissionName"};  // one tag per mission
inline constexpr Name MY_Challange_Heavyweight{"MY_Challange_Heavyweight"};
inline constexpr Name MY_Challange_Lightweight{"MY_Challange_Lightweight"};
inline constexpr Name MY_Challange_Middleweight{"MY_Challange_Middleweight"};
inline constexpr Name MY_Challange_Rumble{"MY_Challange_Rumble"};
inline constexpr Name MY_Challenge_MW_Opponents{"MY_Challenge_MW_Opponents"};
inline constexpr Name MY_Challenge_Rumble_Opponents{"MY_Challenge_Rumble_Opponents"};
inline constexpr Name MY_Cyber_League{"MY_Cyber_League"};
inline constexpr Name My_Cyber_League{"My_Cyber_League"};
inline constexpr Name My_Cyber_League_Current_Opponent{"My_Cyber_League_Current_Opponent"};
inline constexpr Name My_Cyber_League_Opponents{"My_Cyber_League_Opponents"};
inline constexpr Name My_CyberLeague_PlayOffs_Finals{"My_CyberLeague_PlayOffs_Finals"};
inline constexpr Name MY_Tournament_Heavyweight{"MY_Tournament_Heavyweight"};
inline constexpr Name MY_Tournament_Lightweight{"MY_Tournament_Lightweight"};
inline constexpr Name MY_Tournament_Middleweight{"MY_Tournament_Middleweight"};
inline constexpr Name MY_Tournament_Rumble{"MY_Tournament_Rumble"};
inline constexpr Name My_Multiplayer_Fighter{"My_Multiplayer_Fighter"};
inline constexpr Name MultiplayerOpponent{"MultiplayerOpponent"};
inline constexpr Name Tournament_Stage_HW{"Tournament_Stage_HW"};
inline constexpr Name Tournament_Stage_LW{"Tournament_Stage_LW"};
inline constexpr Name Tournament_Stage_MW{"Tournament_Stage_MW"};
inline constexpr Name Tournament_Stage_Rumble{"Tournament_Stage_Rumble"};

// Cosmetic ownership: one tag per owned item, holding the item's own name.
inline constexpr Name ALL_MY_GLOVES{"ALL_MY_GLOVES"};
inline constexpr Name ALL_MY_SHORTS{"ALL_MY_SHORTS"};
inline constexpr Name ALL_MY_SKINS{"ALL_MY_SKINS"};
inline constexpr Name ALL_MY_HAIRS{"ALL_MY_HAIRS"};
inline constexpr Name ALL_MY_TATTOO{"ALL_MY_TATTOO"};

// The menus, the stores and the online services.
inline constexpr Name DailyRewardFile2{"DailyRewardFile2"};
inline constexpr Name Multiplayer_Unlocked_Stages{"Multiplayer_Unlocked_Stages"};
inline constexpr Name OpponentStrenght{"OpponentStrenght"};

inline constexpr const char* GameModeName = Entry<Current_GameMode, "Name">;
}  // namespace save

}  // namespace mma::keys
