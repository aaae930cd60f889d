/*
 * Starts a career for the previewed fighter: LoadLevelFunc stores the choice, puts up the first
 * waiting object and hands over to StartLoading, which loads the scene. SaveGameMode and
 * Play2Anims are separate entry points, registered by name, that LoadLevelFunc does not call.
 */
#include "modes/StartCareer.h"

#include "fighters/FighterStats.h"
#include "fighters/GameKeys.h"
#include "modes/CareerSelection.h"
#include "modes/CareerStageSwiping.h"
#include "modes/GameMode.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SaveStore.h"
#include "platform/Time.h"
#include "platform/World.h"

void StartCareer::LoadLevelFunc(std::string sceneName) {
  // No fighter shown (an empty list) starts nothing; a second press while loading neither.
  const FighterStats* shown = Career_Selection_Script ? Career_Selection_Script->Script_Prefab_Player1 : nullptr;
  // loading_ is not cleared anywhere in this class, so one component starts one load at most.
  if (!shown || loading_) return;
  loading_ = true;
  eng::Time::SetTimeScale(1);
  eng::Prefs::SetString(mma::keys::pref::Current_Career_Fighter, shown->Name);
  const std::string stage = CareerStageSwiping::StageEntry(shown->Name);
  // Only a missing entry is written: a fighter already at stage 4 keeps it.
  if (!eng::SaveFiles::Exists(stage)) eng::SaveFiles::Save(stage, 0);
  // With DelayBool the blocker comes up first and the loading screen follows a second later;
  // without it the loading screen comes up at once.
  eng::GameObject* first = DelayBool ? UIBlockerGO : LoadingScreen;
  if (first) first->SetActive(true);
  StartRoutine("StartLoading", StartLoading(std::move(sceneName)));
}

// The name is taken by value so that the coroutine owns it: with the delay, LoadLevelFunc has
// returned before the scene is loaded.
eng::Routine StartCareer::StartLoading(std::string sceneName) {
  if (DelayBool) {
    co_await eng::Wait::Seconds(1.0f);
    if (LoadingScreen) LoadingScreen->SetActive(true);
  }
  gameObject()->world().LoadScene(sceneName);
}

void StartCareer::SaveGameMode(std::string gameMode) { game_mode::Write(gameMode); }

void StartCareer::Play2Anims() {
  if (FlashLightsGO) FlashLightsGO->SetActive(true);
  eng::GameObject* preview = Career_Selection_Script ? Career_Selection_Script->PreviousPlayer1GO : nullptr;
  if (preview) {
    if (auto* animator = preview->GetComponentInChildren<eng::Animator>(true)) animator->SetBool("Ready", true);
  }
  auto* source = GetComponent<eng::AudioSource>();
  if (source && BoostSound) source->PlayOneShot(BoostSound);
}

MMA_REGISTER_COMPONENT(StartCareer) {
  b.Field("DelayBool", &StartCareer::DelayBool)
      .Field("UIBlockerGO", &StartCareer::UIBlockerGO)
      .Field("LoadingScreen", &StartCareer::LoadingScreen)
      .Field("Career_Selection_Script", &StartCareer::Career_Selection_Script)
      .Field("BoostSound", &StartCareer::BoostSound)
      .Field("FlashLightsGO", &StartCareer::FlashLightsGO);
  b.Method("LoadLevelFunc", &StartCareer::LoadLevelFunc)
      .Method("SaveGameMode", &StartCareer::SaveGameMode)
      .Method("Play2Anims", &StartCareer::Play2Anims);
}
