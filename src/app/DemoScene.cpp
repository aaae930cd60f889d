/*
 * Plays a small self-ending demo across two registered scenes. In the first, the root object spins
 * while a routine drops balls one by one, adds up the physics steps they counted and loads
 * NextScene. The closing scene quits the world one second after it starts. Scene setup runs during
 * static initialisation, before any scene can be loaded by name.
 */
#include "app/DemoScene.h"

#include <string>

namespace app {

MMA_REGISTER_COMPONENT(DemoSpinner) { b.Field("DegreesPerSecond", &DemoSpinner::DegreesPerSecond); }
MMA_REGISTER_COMPONENT(DemoBall) { b.Field("FallSpeed", &DemoBall::FallSpeed); }
MMA_REGISTER_COMPONENT(DemoSpawner) {
  b.Field("Balls", &DemoSpawner::Balls).Field("NextScene", &DemoSpawner::NextScene);
  // The string has to match the one Start passes to Invoke.
  b.Method("Announce", &DemoSpawner::Announce);
}
MMA_REGISTER_COMPONENT(DemoCloser) { b.Method("Close", &DemoCloser::Close); }

void DemoSpinner::Update() { transform().Rotate({0, DegreesPerSecond * eng::Time::deltaTime(), 0}); }

void DemoBall::FixedUpdate() {
  ++Steps;
  transform().Translate({0, -FallSpeed * eng::Time::deltaTime(), 0}, true);
}

void DemoSpawner::Start() {
  eng::Log::Info("Demo: spawner starts, " + std::to_string(Balls) + " balls to drop");
  Invoke("Announce", 0.5f);
  StartRoutine("SpawnBalls", SpawnBalls());
}

void DemoSpawner::Announce() { eng::Log::Info("Demo: half a second in"); }

// With Balls = 3, drops come at about 1, 2 and 3 seconds and the scene changes at about 3.5.
eng::Routine DemoSpawner::SpawnBalls() {
  const eng::Template* ball = eng::Resources::Load("Demo/Ball");
  for (int i = 0; i < Balls; ++i) {
    co_await eng::Wait::Seconds(1.0f);
    // Without the template each turn still waits its second, so the scene change keeps its timing.
    if (!ball) continue;
    eng::GameObject* o = gameObject()->world().Instantiate(*ball, {static_cast<float>(i), 5, 0}, {});
    eng::Log::Info("Demo: dropped " + o->name + " " + std::to_string(i + 1));
  }
  co_await eng::Wait::Seconds(0.5f);
  int steps = 0;
  // Counted before LoadScene, while the balls' scene is still current.
  for (auto* b : gameObject()->world().FindObjectsOfType<DemoBall>()) steps += b->Steps;
  eng::Log::Info("Demo: the balls took " + std::to_string(steps) + " physics steps in all");
  gameObject()->world().LoadScene(NextScene);
}

void DemoCloser::Start() {
  eng::Log::Info("Demo: closing scene");
  Invoke("Close", 1.0f);
}

void DemoCloser::Close() {
  eng::Log::Info("Demo: done");
  gameObject()->world().Quit();
}

namespace {
const bool kScenes = [] {
  eng::World::RegisterScene("Demo", [](eng::World& w) {
    eng::GameObject* root = w.CreateObject("DemoRoot");
    root->AddComponent<DemoSpinner>();
    root->AddComponent<DemoSpawner>();
  });
  eng::World::RegisterScene("DemoEnd", [](eng::World& w) { w.CreateObject("Closer")->AddComponent<DemoCloser>(); });
  return true;
}();
}  // namespace

}  // namespace app
