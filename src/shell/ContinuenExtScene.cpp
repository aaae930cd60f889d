#include "shell/ContinuenExtScene.h"

#include "fighters/GameKeys.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/World.h"

using eng::Prefs;

void ContinuenExtScene::Start() {
  StartRoutine("DelayLoading", DelayLoading());
  NextSceneString = Prefs::GetInt(mma::keys::pref::Send_Multiplayer) == 1 ? "MultiPlayerSelection" : "MMA_GameScene";
  Prefs::SetInt(mma::keys::pref::Send_Multiplayer, 0);
}

eng::Routine ContinuenExtScene::DelayLoading() {
  // Content stays in the resource cache for the whole run (templates are shared by reference), so
  // there is nothing unused to give back before the heavy scene.
  co_await eng::Wait::Seconds(0.3f);
  StartRoutine("StartLoading", StartLoading());
}

eng::Routine ContinuenExtScene::StartLoading() {
  eng::World& world = gameObject()->world();
  const long loads = world.sceneLoads();
  eng::Log::Info("Loading " + NextSceneString);
  world.LoadScene(NextSceneString);
  // The load replaces this scene at the end of the frame, which ends this routine with it.
  co_await eng::Wait::Until([&world, loads] { return world.sceneLoads() != loads; });
}

MMA_REGISTER_COMPONENT(ContinuenExtScene) { b.Field("NextSceneString", &ContinuenExtScene::NextSceneString); }
