/*
 * Plans and walks paths over the floor, treating the agent as a point and growing the obstacles by
 * its radius. SetDestination runs Plan, which fills st_.path with corners, the goal last; Update
 * then spends a distance budget along them, drops the corners it passes and writes position,
 * heading and velocity. Plan tries the straight line first and searches a graph of points around
 * the discs only when that is blocked. LegClear reads st_.discs, so BlockedDiscs must have filled
 * it beforehand. Distances ignore height, which comes from the surface.
 */
#include "platform/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace eng {

MMA_REGISTER_COMPONENT(NavAgent) {
  b.Field("speed", &NavAgent::speed).Field("angularSpeed", &NavAgent::angularSpeed);
  b.Field("acceleration", &NavAgent::acceleration).Field("stoppingDistance", &NavAgent::stoppingDistance);
  b.Field("radius", &NavAgent::radius).Field("autoBraking", &NavAgent::autoBraking);
  b.Field("updateRotation", &NavAgent::updateRotation).Field("isStopped", &NavAgent::isStopped);
  b.Field("surface", &NavAgent::surface);
  b.Method("Stop", &NavAgent::Stop).Method("Resume", &NavAgent::Resume).Method("ResetPath", &NavAgent::ResetPath);
}

namespace {

constexpr int kPointsPerCircle = 8;
constexpr float kSameDestination = 0.05f;

float FlatDistance(const Vec3& a, const Vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

// Distance from the disc's centre to segment a-b on the floor plane.
float SegmentDistance(const NavDisc& d, const Vec3& a, const Vec3& b) {
  const float ex = b.x - a.x, ez = b.z - a.z;
  const float len2 = ex * ex + ez * ez;
  float t = len2 > 1e-12f ? ((d.x - a.x) * ex + (d.z - a.z) * ez) / len2 : 0.0f;
  t = Clamp01(t);
  return std::hypot(a.x + ex * t - d.x, a.z + ez * t - d.z);
}

}  // namespace

// Drops a surface that is destroyed or inactive and looks for another. The result may still be
// null, and then planning sees no edges and no blockers.
NavSurface* NavAgent::Surface() {
  if (surface && (surface->destroyed() || !surface->gameObject()->activeInHierarchy())) surface = nullptr;
  if (!surface) surface = gameObject()->world().FindObjectOfType<NavSurface>();
  return surface;
}

// A leg is clear when it keeps off every disc that does not already hold its start (so an agent
// that a blocker stepped onto can walk out).
bool NavAgent::LegClear(const Vec3& a, const Vec3& b) const {
  for (const NavDisc& d : st_.discs) {
    if (d.Contains(a.x, a.z)) continue;
    if (SegmentDistance(d, a, b) < d.radius - 1e-4f) return false;
  }
  return true;
}

float NavAgent::PathLength(const Vec3& from) const {
  float total = 0;
  Vec3 at = from;
  for (const Vec3& p : st_.path) {
    total += FlatDistance(at, p);
    at = p;
  }
  return total;
}

// Leaves the corners after `from` in st_.path, or an empty path when it returns false.
bool NavAgent::Plan(const Vec3& from) {
  NavSurface* s = Surface();
  st_.path.clear();
  // Room for the largest graph the surface can give, so that the plans of a walk allocate nothing.
  const size_t circles = s ? s->blocked.size() + s->movingBlockers.size() : 0;
  const size_t most = 2 + circles * static_cast<size_t>(kPointsPerCircle);
  if (st_.nodes.capacity() < most) {
    st_.discs.reserve(circles);
    for (auto* v : {&st_.path, &st_.nodes}) v->reserve(most);
    st_.cost.reserve(most);
    st_.from.reserve(most);
    st_.done.reserve(most);
  }
  if (s) {
    s->BlockedDiscs(st_.discs, radius);
  } else {
    st_.discs.clear();
  }
  // A goal inside a blocked circle moves to the nearest free point around that circle.
  auto freeAt = [&](const Vec3& p) {
    if (s && !s->Contains(p, radius)) return false;
    for (const NavDisc& d : st_.discs) {
      if (d.Contains(p.x, p.z) && !d.Contains(from.x, from.z)) return false;
    }
    return true;
  };
  Vec3 goal = s ? s->ClampInside(st_.destination, radius) : st_.destination;
  for (const NavDisc& d : st_.discs) {
    if (!d.Contains(goal.x, goal.z) || d.Contains(from.x, from.z)) continue;
    const Vec3 wanted = goal;
    const float dx = wanted.x - d.x, dz = wanted.z - d.z;
    const float len = std::hypot(dx, dz);
    // Pushes the goal outward to 1% beyond the edge: in a disc of radius 1 at the origin, (0.5, 0)
    // becomes (1.01, 0). A goal at the very centre goes toward +X.
    goal = {d.x + (len > 1e-6f ? dx / len : 1.0f) * d.radius * 1.01f, wanted.y,
            d.z + (len > 1e-6f ? dz / len : 0.0f) * d.radius * 1.01f};
    if (freeAt(goal)) continue;
    float best = 1e30f;
    // The pushed-out point is taken, so try 16 around the circle and keep the free one closest to
    // the wanted goal. If none is free, the pushed-out point stays.
    for (int k = 0; k < 2 * kPointsPerCircle; ++k) {
      const float a = kPi * static_cast<float>(k) / kPointsPerCircle;
      const Vec3 p{d.x + std::cos(a) * d.radius * 1.01f, wanted.y, d.z + std::sin(a) * d.radius * 1.01f};
      if (freeAt(p) && FlatDistance(p, wanted) < best) {
        best = FlatDistance(p, wanted);
        goal = p;
      }
    }
  }
  goal.y = s ? s->height() : from.y;

  if (LegClear(from, goal)) {
    st_.path.push_back(goal);
    return true;
  }

  // Points around each circle (an octagon whose sides stay outside it), joined where legs are clear.
  auto& nodes = st_.nodes;
  nodes.clear();
  nodes.push_back(from);
  nodes.push_back(goal);
  // An octagon's sides run closer to the centre than its corners. Dividing by cos(22.5 degrees)
  // puts the corners at about 1.093 radii, so the sides pass at 1.01 and LegClear accepts them.
  const float out = 1.01f / std::cos(kPi / kPointsPerCircle);
  for (size_t c = 0; c < st_.discs.size(); ++c) {
    const NavDisc& d = st_.discs[c];
    for (int k = 0; k < kPointsPerCircle; ++k) {
      const float a = 2.0f * kPi * static_cast<float>(k) / kPointsPerCircle;
      const Vec3 p{d.x + std::cos(a) * d.radius * out, goal.y, d.z + std::sin(a) * d.radius * out};
      if (s && !s->Contains(p, radius)) continue;
      bool free = true;
      for (size_t o = 0; o < st_.discs.size() && free; ++o) free = o == c || !st_.discs[o].Contains(p.x, p.z);
      if (free) nodes.push_back(p);
    }
  }
  const size_t n = nodes.size();
  st_.cost.assign(n, 1e30f);
  st_.from.assign(n, -1);
  st_.done.assign(n, 0);
  st_.cost[0] = 0;
  // Dijkstra's search from node 0, the start, to node 1, the goal. Each round settles the cheapest
  // open node; it ends when that is the goal or nothing reachable is left.
  for (size_t round = 0; round < n; ++round) {
    int u = -1;
    for (size_t i = 0; i < n; ++i) {
      if (!st_.done[i] && st_.cost[i] < 1e30f && (u < 0 || st_.cost[i] < st_.cost[u])) u = static_cast<int>(i);
    }
    if (u < 0 || u == 1) break;
    st_.done[u] = 1;
    for (size_t v = 0; v < n; ++v) {
      if (st_.done[v]) continue;
      const float c = st_.cost[u] + FlatDistance(nodes[u], nodes[v]);
      if (c < st_.cost[v] && LegClear(nodes[u], nodes[v])) {
        st_.cost[v] = c;
        st_.from[v] = u;
      }
    }
  }
  if (st_.from[1] < 0) return false;
  // Follows the links back from the goal and stops at node 0 without adding it, so the start is
  // not a corner. The list comes out backwards, hence the reverse.
  for (int v = 1; v > 0; v = st_.from[v]) st_.path.push_back(nodes[v]);
  std::reverse(st_.path.begin(), st_.path.end());
  return true;
}

bool NavAgent::SetDestination(const Vec3& target) {
  // Without this, repeated calls would plan anew each time. Once the path has ended or failed, the
  // same point is planned again.
  if (st_.hasPath && FlatDistance(target, st_.destination) < kSameDestination) return true;
  st_.destination = target;
  st_.hasPath = Plan(transform().position());
  st_.remaining = st_.hasPath ? PathLength(transform().position()) : 0.0f;
  return st_.hasPath;
}

void NavAgent::ResetPath() {
  st_.hasPath = false;
  st_.path.clear();
  st_.remaining = 0;
}

bool NavAgent::Warp(const Vec3& position) {
  NavSurface* s = Surface();
  Vec3 p = s ? s->ClampInside(position, radius) : position;
  if (s) p.y = s->height();
  transform().SetPosition(p);
  ResetPath();
  st_.currentSpeed = 0;
  st_.velocity = {};
  // Judges the point asked for, with no inset: one 0.1 inside the edge is moved inward for a
  // radius of 0.3, yet the result is true.
  return !s || s->Contains(position, 0);
}

void NavAgent::Update() {
  const float dt = Time::deltaTime();
  if (dt <= 0) return;
  NavSurface* s = Surface();
  Vec3 pos = transform().position();

  // Moving blockers may have shifted since the last plan, so their discs are read again. Only the
  // leg being walked is tested; a later leg gets its turn when it comes first.
  if (st_.hasPath && !isStopped && s && !s->movingBlockers.empty() && !st_.path.empty()) {
    s->BlockedDiscs(st_.discs, radius);
    if (!LegClear(pos, st_.path.front())) st_.hasPath = Plan(pos);
  }
  const bool walking = st_.hasPath && !isStopped && !st_.path.empty();
  float left = walking ? PathLength(pos) : 0.0f;
  // Already there, so halt without coasting. A walking agent that gets past this has left above
  // stoppingDistance, which keeps the square root below from a negative input.
  if (walking && left <= stoppingDistance + 1e-4f) {
    st_.hasPath = false;
    st_.remaining = left;
    st_.currentSpeed = 0;
    st_.velocity = {};
    return;
  }

  float wanted = 0;
  if (walking) {
    wanted = speed;
    // The speed from which the agent can still stop in the distance left, v = sqrt(2as): at
    // acceleration 8, 0.25 units allow 2 units per second.
    if (autoBraking) wanted = std::min(wanted, std::sqrt(2.0f * acceleration * (left - stoppingDistance)));
  }
  st_.currentSpeed = MoveTowardsF(st_.currentSpeed, wanted, acceleration * dt);
  if (st_.currentSpeed <= 0) {
    st_.velocity = {};
    return;
  }

  float budget = st_.currentSpeed * dt;
  const Vec3 start = pos;
  if (walking) {
    budget = std::min(budget, left - stoppingDistance);
    // What remains of the step after a corner is spent on the next leg, so turns cost no distance.
    while (budget > 0 && !st_.path.empty()) {
      const Vec3 to = st_.path.front();
      const float d = FlatDistance(pos, to);
      if (d <= budget) {
        pos.x = to.x;
        pos.z = to.z;
        budget -= d;
        if (st_.path.size() == 1) break;  // the destination stays the last corner
        st_.path.erase(st_.path.begin());
      } else {
        pos.x += (to.x - pos.x) / d * budget;
        pos.z += (to.z - pos.z) / d * budget;
        budget = 0;
      }
    }
  } else {
    // Stopped or without a path: coast to a halt along the last heading.
    pos += st_.heading * budget;
    if (s) pos = s->ClampInside(pos, radius);
  }
  if (s) pos.y = s->height();
  const Vec3 moved{pos.x - start.x, 0, pos.z - start.z};
  // A standstill keeps the last heading, which coasting uses.
  if (moved.SqrLength() > 1e-12f) st_.heading = moved.Normalized();
  st_.velocity = moved / dt;
  transform().SetPosition(pos);

  if (updateRotation && moved.SqrLength() > 1e-12f) {
    const Quat want = Quat::LookRotation(st_.heading);
    // At 120 degrees per second, a frame of 0.02 s turns by at most 2.4 degrees.
    transform().SetRotation(RotateTowards(transform().rotation(), want, angularSpeed * dt));
  }
  if (walking) {
    st_.remaining = PathLength(pos);
    if (st_.remaining <= stoppingDistance + 1e-4f) {
      st_.hasPath = false;
      st_.currentSpeed = 0;
      st_.velocity = {};
    }
  }
}

}  // namespace eng
