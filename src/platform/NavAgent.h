#pragma once
// A navigation agent walking its object over the ring floor (a NavSurface) to a destination, around
// the surface's blocked circles. Paths are planned at once (pathPending is always false): a straight
// line when it is clear, else the shortest way over points around the blocking circles. Every frame
// (Update) the agent accelerates toward the next corner of its path, brakes before the destination,
// turns toward where it walks and stays on the floor's height. When a moving blocker steps into the
// path the agent plans again from where it stands.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/NavSurface.h"

namespace eng {

class NavAgent : public Component {
  MMA_COMPONENT(NavAgent)
  float speed = 3.5f;           // top speed, units per second
  float angularSpeed = 120.0f;  // turn rate, degrees per second
  float acceleration = 8.0f;    // units per second squared
  float stoppingDistance = 0.0f;
  float radius = 0.3f;  // kept this far from blocked circles and the floor's edges
  bool autoBraking = true;
  bool updateRotation = true;
  bool isStopped = false;         // keeps the path but stands still
  NavSurface* surface = nullptr;  // empty: the first surface of the world

  // Plans a path to the point (clamped onto the floor, out of blocked circles); false when no way
  // leads there. Setting nearly the same destination again keeps the current path.
  bool SetDestination(const Vec3& target);
  const Vec3& destination() const { return st_.destination; }
  float remainingDistance() const { return st_.remaining; }
  bool hasPath() const { return st_.hasPath; }
  bool pathPending() const { return false; }
  const Vec3& velocity() const { return st_.velocity; }
  // Corners still to walk, the destination last.
  const std::vector<Vec3>& path() const { return st_.path; }
  void Stop() { isStopped = true; }
  void Resume() { isStopped = false; }
  // Puts the agent on the floor at once, dropping its path; false when the point is off the floor.
  bool Warp(const Vec3& position);
  void ResetPath();

  void Update() override;

 private:
  NavSurface* Surface();
  bool Plan(const Vec3& from);
  bool LegClear(const Vec3& a, const Vec3& b) const;
  float PathLength(const Vec3& from) const;

  // Path and planning buffers; a copy made by Instantiate starts without a path.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) = delete;
    Vec3 destination{};
    bool hasPath = false;
    float remaining = 0;
    float currentSpeed = 0;
    Vec3 heading{};
    Vec3 velocity{};
    std::vector<Vec3> path;
    std::vector<NavDisc> discs;
    std::vector<Vec3> nodes;
    std::vector<float> cost;
    std::vector<int> from;
    std::vector<char> done;
  } st_;
};

}  // namespace eng
