/*
 * Keeps an agent moving between path points in a loop of arrival, pause, draw and walk. Update
 * sends the agent to currentPath, OnTriggerEnter notices the arrival and starts the timers, and
 * these call RandomDestination to draw the next point. The rule that ties them together is that
 * index equal to lastRandomNumber means no different index has been drawn since the arrival.
 * UpdateAvailablePaths changes only the list that later draws use.
 */
#include "match/Wonder.h"

#include <cstdio>

#include "match/BehaviourSetup.h"
#include "match/BlockAIPath.h"
#include "match/NavMeshHandler.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/NavAgent.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"

namespace mma {

void Wonder::Awake() {
  if (!behaviourSetup) behaviourSetup = GetComponent<BehaviourSetup>();
  if (!navHandler) navHandler = GetComponent<NavMeshHandler>();
  if (!rig) rig = GetComponent<eng::Rigidbody>();
  // Each point counts as free until UpdateAvailablePaths first rebuilds the list.
  availablePaths = aiPaths;
  index = eng::Random::Range(0, static_cast<int>(aiPaths.size()));
  currentPath = aiPaths.empty() ? nullptr : aiPaths[static_cast<size_t>(index)];
  if (rig) rig->useGravity = false;
  // Starts equal to index so that the first call of RandomDestination is allowed to draw.
  lastRandomNumber = index;
}

// The match director shows and hides the referee; the log says so in plain words.
void Wonder::OnEnable() { eng::Log::Info("Ring referee shown"); }
void Wonder::OnDisable() { eng::Log::Info("Ring referee hidden"); }

void Wonder::Update() {
  if (!behaviourSetup || !behaviourSetup->isWondering || !currentPath) return;
  if (!navHandler || !navHandler->agent) return;
  // Sent again every frame, so a draw only has to change currentPath for the referee to turn to
  // it.
  navHandler->agent->SetDestination(currentPath->transform().position());
}

void Wonder::OnTriggerEnter(eng::Collider& other) {
  if (!currentPath || !other.gameObject()->CompareTag("Path")) return;
  const eng::Vec3 d = other.transform().position() - currentPath->transform().position();
  // A squared distance of 1e-10 is 0.00001 units: only the trigger lying at the current point
  // counts, and points crossed on the way are ignored.
  if (d.SqrLength() >= 1e-10f) return;
  char line[128];
  std::snprintf(line, sizeof line, "Referee reached %s", currentPath->name.c_str());
  eng::Log::Info(line);
  // Allows the next draw. After an arrival with index 2, drawing 0 makes later timer calls return
  // early, while drawing 2 again leaves the 15 s check free to draw once more.
  lastRandomNumber = index;
  arrivedAt_ = currentPath;
  ++arrivals_;
  // The timers belong to this arrival: an earlier arrival's 15 s check must not cut this pause short.
  StopRoutine("RandomDestinationDelay");
  StopRoutine("CheckIfStuck");
  StopRoutine("KeepUnstuck");
  StartRoutine("RandomDestinationDelay", RandomDestinationDelay(static_cast<float>(eng::Random::Range(5, 8))));
  StartRoutine("CheckIfStuck", CheckIfStuck(15.0f));
}

void Wonder::RandomDestination() {
  if (index != lastRandomNumber) return;  // a new point was chosen already
  // With nothing free the referee stays put and tries again after another pause.
  if (availablePaths.empty()) {
    StartRoutine("RandomDestinationDelay", RandomDestinationDelay(static_cast<float>(eng::Random::Range(5, 8))));
    return;
  }
  const eng::GameObject* before = currentPath;
  index = eng::Random::Range(0, static_cast<int>(availablePaths.size()));
  currentPath = availablePaths[static_cast<size_t>(index)];
  if (currentPath) {
    char line[128];
    std::snprintf(line, sizeof line, "Referee %s %s", currentPath == before ? "stays at" : "walks to",
                  currentPath->name.c_str());
    eng::Log::Info(line);
  }
}

bool Wonder::IsAIWalking() const {
  const eng::NavAgent* agent = navHandler ? navHandler->agent : nullptr;
  return agent && agent->hasPath() && agent->remainingDistance() > agent->stoppingDistance;
}

eng::Routine Wonder::RandomDestinationDelay(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  RandomDestination();
}

eng::Routine Wonder::CheckIfStuck(float seconds) {
  const int arrival = arrivals_;
  co_await eng::Wait::Seconds(seconds);
  RandomDestination();
  // Both draws kept it where it stands: no arrival will come to start the timers again.
  if (arrival == arrivals_ && currentPath == arrivedAt_) StartRoutine("KeepUnstuck", KeepUnstuck(seconds, arrival));
}

eng::Routine Wonder::KeepUnstuck(float seconds, int arrival) {
  co_await eng::Wait::Seconds(seconds);
  if (arrival != arrivals_ || currentPath != arrivedAt_) co_return;
  // Allows a draw even if index has changed: after the free list is rebuilt, a different index can
  // hold the very point the referee stands at.
  lastRandomNumber = index;
  RandomDestination();
  if (currentPath == arrivedAt_) StartRoutine("KeepUnstuck", KeepUnstuck(seconds, arrival));
}

eng::Routine Wonder::UpdateAvailablePaths(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  availablePaths.clear();
  // walls[i] guards aiPaths[i], so the two lists must keep the same order; the loop ends with the
  // shorter one. currentPath is left alone, so a point that has just become blocked is still
  // walked to.
  for (size_t i = 0; i < walls.size() && i < aiPaths.size(); ++i) {
    // A point without a cube has nothing that could block it.
    const BlockAIPath* cube = walls[i] ? walls[i]->GetComponent<BlockAIPath>() : nullptr;
    if (!cube || !cube->blocked) availablePaths.push_back(aiPaths[i]);
  }
}

MMA_REGISTER_COMPONENT(Wonder) {
  b.Field("behaviourSetup", &Wonder::behaviourSetup)
      .Field("navHandler", &Wonder::navHandler)
      .Field("rig", &Wonder::rig)
      .Field("aiPaths", &Wonder::aiPaths)
      .Field("walls", &Wonder::walls)
      .Field("availablePaths", &Wonder::availablePaths)
      .Field("currentPath", &Wonder::currentPath)
      .Field("index", &Wonder::index)
      .Field("lastRandomNumber", &Wonder::lastRandomNumber);
  b.Method("RandomDestination", &Wonder::RandomDestination);
}

}  // namespace mma
