#pragma once
// The walkable floor of the ring for navigation agents: a convex outline on the object's plane
// (or a rectangle of `size` around it), less blocked circles, fixed ones from data and moving ones
// around listed objects (the fighters), which agents walk around.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace eng {

// A blocked circle: centre local to the surface's object, radius in world units.
struct NavCircle {
  Vec3 center{};
  float radius = 0.5f;
};
void from_json(const Json& j, NavCircle& c);  // {"center": [x, y, z], "radius": r}

// A blocked circle in world space, on the floor plane.
struct NavDisc {
  float x = 0, z = 0, radius = 0;
  bool Contains(float px, float pz) const { return (px - x) * (px - x) + (pz - z) * (pz - z) < radius * radius; }
};

class NavSurface : public Component {
  MMA_COMPONENT(NavSurface)
  std::vector<Vec3> corners;  // convex outline, local, in order (either winding); empty: the rectangle
  Vec3 size{6, 0, 6};         // the rectangle's extents along local X and Z
  std::vector<NavCircle> blocked;
  std::vector<GameObject*> movingBlockers;  // blocked around their position, wherever they go
  float movingBlockerRadius = 0.4f;

  float height() const;  // world height of the floor
  // Inside the outline and at least `inset` from its edges (x and z only).
  bool Contains(const Vec3& p, float inset = 0) const;
  // The point itself when inside, else a nearby point inside; keeps p's height.
  Vec3 ClampInside(const Vec3& p, float inset = 0) const;
  // Every blocked circle in world space, each widened by `inflate`, into `out` (cleared first).
  void BlockedDiscs(std::vector<NavDisc>& out, float inflate = 0) const;

 private:
  int cornerCount() const { return corners.empty() ? 4 : static_cast<int>(corners.size()); }
  Vec3 WorldCorner(int i) const;
  float Winding() const;  // +1 or -1
};

}  // namespace eng
