/*
 * Decides which scene comes next and gets there through one loading sequence. Most requests first
 * ask LoadPending, then pick a scene name from the game mode and the save entries, and hand it to
 * Load, which marks the load as started and runs StartLoading. The mark is compared with the
 * world's scene-load count, so it lapses by itself once a scene has loaded. Leaving a fight goes
 * through Exit_InGame, which books a career loss at once but leaves an online one to the routine
 * MultiplayerServer_Lose. Preferences carry the remembered menu, the map and the match flags
 * between scenes.
 */
#include "modes/LoadLevel.h"

#include <string_view>

#include "fighters/GameKeys.h"
#include "fighters/SpawnScript.h"
#include "match/StartScript.h"
#include "modes/GameMode.h"
#include "modes/Load_Career_Fighters.h"
#include "modes/SelectionScene.h"
#include "online/GameServer.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"
#include "platform/NullSafe.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Time.h"
#include "platform/World.h"

using eng::Prefs;
using eng::SaveFiles;
namespace pref = mma::keys::pref;

namespace {
constexpr const char* kFightScene = "MMA_GameScene";

// Fight counters in a fighter record start at 1 and go up by one.
void CountUp(const std::string& path) { SaveFiles::Save(path, SaveFiles::LoadInt(path) + 1); }

// The component T on the fight scene's object "Controller", when that object is there.
template <class T>
T* OnController(eng::World& world) {
  // Null also when the object is there but has no T, so callers test the result before using it.
  eng::GameObject* controller = world.Find("Controller");
  return controller ? controller->GetComponent<T>() : nullptr;
}

// The "Ready" pose on a preview fighter: its own animator or the first one below it.
void PoseReady(eng::GameObject* preview) {
  if (!preview) return;
  auto* animator = preview->GetComponent<eng::Animator>();
  if (!animator) animator = preview->GetComponentInChildren<eng::Animator>();
  if (animator) animator->SetBool("Ready", true);
}
}  // namespace

// The menu to return to; the main menu before any was remembered.
std::string LoadLevel::RememberedMenu() {
  const std::string menu = Prefs::GetString(pref::MenuScene);
  return menu.empty() ? "MainMenu" : menu;
}

bool LoadLevel::LoadPending() const {
  // Asks the switchers found in the world, not just this one, because a second button with its own
  // LoadLevel could otherwise start a competing load.
  for (const LoadLevel* other : gameObject()->world().FindObjectsOfType<LoadLevel>(true)) {
    if (other->loadStarted()) {
      eng::Log::Info("A scene is already loading; the request is ignored");
      return true;
    }
  }
  return false;
}

// Started at count 3, a load is pending while the count stays 3 and over once it is 4, so nothing
// has to reset the mark. The initial -1 stands for no load started.
bool LoadLevel::loadStarted() const { return loadStartedAt_ == gameObject()->world().sceneLoads(); }

void LoadLevel::MarkLoadStarted() { loadStartedAt_ = gameObject()->world().sceneLoads(); }

void LoadLevel::Load(const std::string& sceneName) {
  // Marked before the routine starts, since the routine may wait for seconds and a second press in
  // that time must already be refused.
  MarkLoadStarted();
  eng::World::ReadSceneAhead(sceneName);  // parsed while the loading panel shows
  StartRoutine("StartLoading", StartLoading(sceneName));
}

void LoadLevel::ShowLoading() {
  if (SelectionSceneBool) Play2Anims();
  // With DelayBool just the blocker goes up now; StartLoading shows the loading screen after its
  // waits.
  Show(DelayBool ? UIBlockerGO : LoadingScreen, true);
}

void LoadLevel::LoadLevelFunc(std::string sceneName) {
  if (LoadPending()) return;
  // The versus screen's fight button: with a side left empty the stored pair is not the one shown.
  if (SelectionSceneBool && SelectionScript && !SelectionScript->PairShown()) {
    eng::Log::Info("The versus screen shows no pair of fighters; the fight does not start");
    return;
  }
  eng::Time::SetTimeScale(1);
  const std::string active = gameObject()->world().ActiveSceneName();
  currentLevelName = active;
  // A back button ignores the name it was given and leaves the memory alone. Otherwise leaving
  // "MainMenu" or "Career" stores that scene: go from "Career" to a selection screen, and a back
  // button there returns to "Career". Leaving other scenes keeps the older value, so the memory
  // survives several screens in a row.
  if (BackBtn) {
    sceneName = RememberedMenu();
  } else if (active == "MainMenu" || active == "Career") {
    Prefs::SetString(pref::MenuScene, active);
  }
  if (SelectionSceneBool) Play2Anims();
  Show(DelayBool ? UIBlockerGO : LoadingScreen, true);
  Load(sceneName);
}

void LoadLevel::LoadLevelFunc_Multiplayer(std::string sceneName) {
  // Both conditions must hold: any name other than "Multiplayer" ends at the connect panel too,
  // even while connected.
  if (!Connected_Bool || sceneName != "Multiplayer") {
    Show(PleaseConnectToGoogleplayBorder, true);
    eng::Log::Info("Connect with the internet");
    return;
  }
  LoadLevelFunc(std::move(sceneName));
}

void LoadLevel::SaveGameMode(std::string gameMode) { game_mode::Write(gameMode); }

int LoadLevel::StageOf(const std::string& stageEntry) {
  // YourStageInt keeps its value between calls. On a switcher that has read no stage yet a missing
  // entry gives 0, which the routers take as a run in progress.
  if (SaveFiles::Exists(stageEntry)) YourStageInt = SaveFiles::LoadInt(stageEntry);
  return YourStageInt;
}

void LoadLevel::RouteChallengeClass(const std::string& weightWord, const std::string& shortWord) {
  // Three outcomes: no stored fighter name leads to the fighter choice, a stage up to 6 to the
  // tree, and a higher one ends the run. Stage 6 still opens "Ch_Tree"; at stage 7 the stage entry
  // is deleted and the main menu loads. The fighter's own entry is not touched here.
  if (!SaveFiles::Exists(mma::keys::Path(mma::keys::Named(mma::keys::save::MY_Challange_, weightWord), "Name"))) {
    Load("Ch_Fighter_Selection");
    return;
  }
  const std::string stage = mma::keys::Path(mma::keys::Named(mma::keys::save::Challenge_Stage_, shortWord), "Stage");
  if (StageOf(stage) <= 6) {
    Load("Ch_Tree");
  } else {
    SaveFiles::Delete(stage);
    Load("MainMenu");
  }
}

void LoadLevel::RouteTournamentClass(const std::string& weightWord, const std::string& shortWord,
                                     const std::string& sceneWithoutFighter) {
  // Works like the challenge router but ends sooner: stage 2 still opens the tree, stage 3 deletes
  // the entry. The scene for a missing fighter is a parameter because LoadLevel_Challenge and
  // LoadLevel_Tournament send the player to different ones.
  if (!SaveFiles::Exists(mma::keys::Path(mma::keys::Named(mma::keys::save::MY_Tournament_, weightWord), "Name"))) {
    Load(sceneWithoutFighter);
    return;
  }
  const std::string stage = mma::keys::Path(mma::keys::Named(mma::keys::save::Tournament_Stage_, shortWord), "Stage");
  if (StageOf(stage) <= 2) {
    Load("Tournament_Tree");
  } else {
    SaveFiles::Delete(stage);
    Load("MainMenu");
  }
}

// The play-offs run while their finals file exists; their stage is the play-off stage the
// bracket keeps (the league's own "Stage" never advances, so it could not end the play-offs).
void LoadLevel::RoutePlayOffs() {
  if (!SaveFiles::Exists(mma::keys::FileOf<mma::keys::save::My_CyberLeague_PlayOffs_Finals>)) {
    Load("Tournament_Fighter");
    return;
  }
  const std::string stage = mma::keys::Entry<mma::keys::save::My_Cyber_League, "PlayOffStage">;
  // StageOf is shared with the class routers, so this also overwrites YourStageInt. Play-off stage
  // 2 still opens the tree; stage 3 removes the entry and returns to the main menu.
  if (StageOf(stage) <= 2) {
    Load("Tournament_Tree");
  } else {
    if (SaveFiles::Exists(mma::keys::FileOf<mma::keys::save::My_Cyber_League>)) SaveFiles::Delete(stage);
    Load("MainMenu");
  }
}

void LoadLevel::LoadLevel_League(std::string gameMode) {
  if (LoadPending()) return;
  eng::Time::SetTimeScale(1);
  if (gameMode != game_mode::kCyberLeague) return;
  // MY_Cyber_League, asked here for the fighter's name, and My_Cyber_League, used for the play-off
  // stage, are two separate constants that differ just in case; do not swap them.
  Load(SaveFiles::Exists(mma::keys::Entry<mma::keys::save::MY_Cyber_League, "Name">) ? "League" : "League_Fighter");
}

void LoadLevel::LoadLevel_Challenge(std::string gameMode) {
  if (LoadPending()) return;
  eng::Time::SetTimeScale(1);
  if (const game_mode::WeightClass* words = game_mode::ClassOf(gameMode)) {
    // Tournament modes arrive here too, from Exit_InGame, so a mode that has a weight class but is
    // no challenge takes the tournament route.
    if (game_mode::IsChallenge(gameMode)) {
      RouteChallengeClass(words->longWord, words->shortWord);
    } else {
      RouteTournamentClass(words->longWord, words->shortWord, "TournamentSelection");
    }
  }
  ShowLoading();
}

void LoadLevel::LoadLevel_Tournament(std::string gameMode) {
  if (LoadPending()) return;
  eng::Time::SetTimeScale(1);
  // The play-offs are tested first because their router needs no weight class; the other modes
  // must yield one from ClassOf.
  if (gameMode == game_mode::kCyberLeaguePlayOffs) {
    RoutePlayOffs();
  } else if (const game_mode::WeightClass* words = game_mode::ClassOf(gameMode);
             words && game_mode::IsTournament(gameMode)) {
    RouteTournamentClass(words->longWord, words->shortWord, "Tournament_Fighter");
  }
  ShowLoading();
}

void LoadLevel::ContinuePO() {
  if (LoadPending()) return;
  // Goes by the finals file alone and does not look at the stage, unlike RoutePlayOffs.
  Load(SaveFiles::Exists(mma::keys::FileOf<mma::keys::save::My_CyberLeague_PlayOffs_Finals>) ? "Tournament_Tree"
                                                                                             : "MainMenu");
}

void LoadLevel::TournamentBackToAdequateScene() {
  if (LoadPending()) return;
  Load(game_mode::Read() == game_mode::kCyberLeaguePlayOffs ? "MainMenu" : "TournamentSelection");
}

void LoadLevel::Exit_InGame() {
  using namespace game_mode;
  // The challenge, tournament and play-off branches below call public loaders that ask LoadPending
  // again. No load may be marked before those calls, or they would return without loading
  // anything.
  if (LoadPending()) return;
  eng::Time::SetTimeScale(1);
  const std::string mode = Read();
  eng::Log::Info(mode);
  eng::World& world = gameObject()->world();
  const bool inFight = world.ActiveSceneName() == kFightScene;
  if (mode == kCareer) {
    // Only a fight left before its result costs a loss; the board books every finished one.
    if (Prefs::GetInt(pref::CareerMatchWon) == 0 && inFight) LoseOnQuit();
    Load("Career");
    // Cleared after the test above has read it, so the result of this fight does not decide what
    // the next quit costs.
    Prefs::SetInt(pref::CareerMatchWon, 0);
  } else if (mode == kQuickFight) {
    // Outside the fight scene there is no spawn script to ask, so the quick fight goes back to
    // "CharacterScene"; in the fight, clashBool sends it to "Multiplayer" instead.
    const auto* spawn = inFight ? OnController<mma::SpawnScript>(world) : nullptr;
    Load(spawn && spawn->clashBool ? "Multiplayer" : "CharacterScene");
  } else if (mode == kQuickBrawl) {
    Load("CharacterScene");
  } else if (mode == kTraining) {
    Load(RememberedMenu());
  } else if (mode == kMultiplayer) {
    // In this mode LoseOnQuit changes no career counter; it just clears a set AlreadyLost. The
    // online loss itself is settled in the routine started below.
    if (!DoNotCalcLooseBool) LoseOnQuit();
    // This branch does not go through Load, so it sets the mark itself; without it a second press
    // during the routine's waits would start another one.
    MarkLoadStarted();
    StartRoutine("MultiplayerServer_Lose", MultiplayerServer_Lose(0.0f, 0));
  } else if (IsChallenge(mode) || IsTournament(mode)) {
    LoadLevel_Challenge(mode);
  } else if (mode == kCyberLeague) {
    Load("League");
  } else if (mode == kCyberLeaguePlayOffs) {
    // Play-offs that are over, won or lost, have no bracket and no fighter choice to go back to.
    if (SaveFiles::Exists(mma::keys::FileOf<mma::keys::save::My_CyberLeague_PlayOffs_Finals>)) {
      LoadLevel_Tournament(mode);
    } else {
      Load("MainMenu");
    }
  }
  ShowLoading();
}

void LoadLevel::LoseOnQuit() {
  // AlreadyLost works once: when set, it is cleared and this call counts nothing, so a loss is not
  // counted twice.
  if (Prefs::GetInt(pref::AlreadyLost) != 0) {
    Prefs::SetInt(pref::AlreadyLost, 0);
    return;
  }
  if (game_mode::Read() != game_mode::kCareer) return;
  const std::string fighter = Prefs::GetString(pref::Current_Career_Fighter);
  // Both counters move together. A career with 4 losses in 9 fights stands at 5 in 10 after the
  // quit.
  CountUp(mma::keys::Path(fighter, "Career_Loses"));
  CountUp(mma::keys::Path(fighter, "Career_TotalFights"));
}

// Has to run before MultiplayerServer_Lose passes its first wait; without the flag that routine
// just returns to the online menu and reports no result.
void LoadLevel::QuitExit() { isQuitting = true; }

void LoadLevel::SetLocation(std::string location) { Prefs::SetString(pref::Map, location); }

// The panel's name is itself the preference key, and 1 is the stored request to open it.
void LoadLevel::OpenPanel(std::string panelName) { Prefs::SetInt(panelName, 1); }

void LoadLevel::AnimationTrigger(std::string triggerName) {
  for (eng::GameObject* o : mmb) {
    // Empty slots and objects without an animator of their own are passed over.
    if (auto* animator = o ? o->GetComponent<eng::Animator>() : nullptr) animator->SetTrigger(triggerName);
  }
}

void LoadLevel::Play2Anims() {
  Show(FlashLightsGO, true);
  // The previews come from whichever scripts are assigned, the versus screen or the pre-fight
  // scene, and each may have a side without a model; PoseReady accepts null.
  if (SelectionScript) {
    PoseReady(SelectionScript->PreviousPlayer1GO);
    PoseReady(SelectionScript->PreviousPlayer2GO);
  }
  if (Career_Load_Script) {
    PoseReady(Career_Load_Script->PreviousPlayer1GO);
    PoseReady(Career_Load_Script->PreviousPlayer2GO);
  }
  if (auto* source = GetComponent<eng::AudioSource>()) {
    // The clip replaces whatever this object's audio source held before.
    source->clip = BoostSound;
    source->Play();
  }
}

// The direct way: no pending check, no mark, no loading panel, no change to the time scale or the
// menu memory. LoadLevelFunc2 does the same under a second registered name.
void LoadLevel::LoadLevel2(std::string sceneName) { gameObject()->world().LoadScene(sceneName); }

void LoadLevel::LoadLevelFunc2(std::string sceneName) { gameObject()->world().LoadScene(sceneName); }

eng::Routine LoadLevel::StartLoading(std::string sceneName) {
  // Without DelayBool the scene loads with no wait. With it the loading screen appears after 1
  // second, or after 1.75 seconds on a selection screen, which leaves time for the poses and sound
  // of Play2Anims.
  if (DelayBool) {
    co_await eng::Wait::Seconds(1.0f);
    eng::World::ReadSceneContentAhead(sceneName);  // its file is parsed by now
    if (SelectionSceneBool) co_await eng::Wait::Seconds(0.75f);
    Show(LoadingScreen, true);
  }
  gameObject()->world().LoadScene(sceneName);
}

eng::Routine LoadLevel::MultiplayerServer_Lose(float waitSeconds, int experience) {
  co_await eng::Wait::Seconds(waitSeconds);
  // Both are tested after the wait, not when the routine was started. If either fails, nothing is
  // posted and the player just returns to "Multiplayer".
  if (gameObject()->world().ActiveSceneName() == kFightScene && isQuitting) {
    const auto* director = OnController<mma::StartScript>(gameObject()->world());
    // A result the board has counted was posted by the board; otherwise the quit is booked as
    // what the server is told, so the streak ends with the loss.
    if (!director || !director->ResultBooked()) {
      // A match already over is posted as 1 and books no loss. One still running, or a fight
      // without a director, is posted as 0 and booked as a loss.
      const int status = director && director->MP_MatchOver ? 1 : 0;
      online::PostFight(status, experience);
      if (status == 0) mma::StartScript::BookOnlineLoss();
    }
  }
  co_await eng::Wait::Seconds(1.5f);
  // Awaited directly instead of through Load, because Exit_InGame has already set the mark. The
  // waits add up: with DelayBool and SelectionSceneBool set, the 1.5 seconds above grow to 3.25
  // before the scene changes.
  co_await StartLoading("Multiplayer");
}

MMA_REGISTER_COMPONENT(LoadLevel) {
  // The strings are separate from the C++ names, so renaming a member does not rename its
  // registered field or method. The load mark is left out, being state of the running switcher.
  b.Field("Connected_Bool", &LoadLevel::Connected_Bool)
      .Field("BackBtn", &LoadLevel::BackBtn)
      .Field("DelayBool", &LoadLevel::DelayBool)
      .Field("UIBlockerGO", &LoadLevel::UIBlockerGO)
      .Field("LoadingScreen", &LoadLevel::LoadingScreen)
      .Field("SelectionSceneBool", &LoadLevel::SelectionSceneBool)
      .Field("currentLevelName", &LoadLevel::currentLevelName)
      .Field("OfflineBool", &LoadLevel::OfflineBool)
      .Field("DoNotCalcLooseBool", &LoadLevel::DoNotCalcLooseBool)
      .Field("mmb", &LoadLevel::mmb)
      .Field("Career_Load_Script", &LoadLevel::Career_Load_Script)
      .Field("SelectionScript", &LoadLevel::SelectionScript)
      .Field("BoostSound", &LoadLevel::BoostSound)
      .Field("FlashLightsGO", &LoadLevel::FlashLightsGO)
      .Field("PleaseConnectToGoogleplayBorder", &LoadLevel::PleaseConnectToGoogleplayBorder)
      .Field("YourStageInt", &LoadLevel::YourStageInt)
      .Field("isQuitting", &LoadLevel::isQuitting);
  b.Method("LoadLevelFunc", &LoadLevel::LoadLevelFunc)
      .Method("LoadLevelFunc_Multiplayer", &LoadLevel::LoadLevelFunc_Multiplayer)
      .Method("SaveGameMode", &LoadLevel::SaveGameMode)
      .Method("LoadLevel_League", &LoadLevel::LoadLevel_League)
      .Method("LoadLevel_Challenge", &LoadLevel::LoadLevel_Challenge)
      .Method("LoadLevel_Tournament", &LoadLevel::LoadLevel_Tournament)
      .Method("ContinuePO", &LoadLevel::ContinuePO)
      .Method("TournamentBackToAdequateScene", &LoadLevel::TournamentBackToAdequateScene)
      .Method("Exit_InGame", &LoadLevel::Exit_InGame)
      .Method("LoseOnQuit", &LoadLevel::LoseOnQuit)
      .Method("QuitExit", &LoadLevel::QuitExit)
      .Method("SetLocation", &LoadLevel::SetLocation)
      .Method("OpenPanel", &LoadLevel::OpenPanel)
      .Method("AnimationTrigger", &LoadLevel::AnimationTrigger)
      .Method("Play2Anims", &LoadLevel::Play2Anims)
      .Method("LoadLevel2", &LoadLevel::LoadLevel2)
      .Method("LoadLevelFunc2", &LoadLevel::LoadLevelFunc2);
}
