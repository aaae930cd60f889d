#pragma once
// A small scene that exercises the engine core: creation, updates, fixed steps, timed routines,
// templates and a scene change. The runner opens it by default.
#include "platform/Engine.h"

namespace app {

// Turns its object at a fixed rate every frame.
class DemoSpinner : public eng::Component {
  MMA_COMPONENT(DemoSpinner)
  float DegreesPerSecond = 90.0f;
  void Update() override;
};

// Counts the physics steps it took part in, for the demo's report.
class DemoBall : public eng::Component {
  MMA_COMPONENT(DemoBall)
  float FallSpeed = 1.0f;
  int Steps = 0;
  void FixedUpdate() override;
};

// Drops a ball from a template every second, then moves on to the closing scene.
class DemoSpawner : public eng::Component {
  MMA_COMPONENT(DemoSpawner)
  int Balls = 3;
  std::string NextScene = "DemoEnd";
  void Start() override;
  void Announce();

 private:
  eng::Routine SpawnBalls();
};

// Says goodbye and asks the runner to stop.
class DemoCloser : public eng::Component {
  MMA_COMPONENT(DemoCloser)
  void Start() override;
  void Close();
};

}  // namespace app
