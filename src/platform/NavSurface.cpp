/*
 * Answers where the floor is and what blocks it, in world space on the XZ plane. The outline is
 * tested edge by edge as half-planes, so it must be convex; Winding supplies the sign that lets
 * the corners run either way round. Contains and ClampInside use the same tolerance, so a point
 * that ClampInside leaves alone passes Contains.
 */
#include "platform/NavSurface.h"

#include <cmath>

#include "platform/GameObject.h"

namespace eng {

void from_json(const Json& j, NavCircle& c) {
  if (auto it = j.find("center"); it != j.end()) it->get_to(c.center);
  if (auto it = j.find("radius"); it != j.end()) it->get_to(c.radius);
}

MMA_REGISTER_COMPONENT(NavSurface) {
  b.Field("corners", &NavSurface::corners).Field("size", &NavSurface::size).Field("blocked", &NavSurface::blocked);
  b.Field("movingBlockers", &NavSurface::movingBlockers).Field("movingBlockerRadius", &NavSurface::movingBlockerRadius);
}

float NavSurface::height() const { return transform().position().y; }

Vec3 NavSurface::WorldCorner(int i) const {
  // Without listed corners the outline is a rectangle of `size` centred on the object, and i must
  // be 0 to 3.
  if (corners.empty()) {
    static constexpr float kSigns[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    return transform().TransformPoint({kSigns[i][0] * size.x * 0.5f, 0, kSigns[i][1] * size.z * 0.5f});
  }
  return transform().TransformPoint(corners[i]);
}

float NavSurface::Winding() const {
  float area = 0;
  const int n = cornerCount();
  for (int i = 0; i < n; ++i) {
    const Vec3 a = WorldCorner(i), b = WorldCorner((i + 1) % n);
    // Sums to twice the signed area, of which only the sign matters. Corners (0,0), (1,0), (1,1),
    // (0,1) give 2, so the winding is +1.
    area += a.x * b.z - b.x * a.z;
  }
  return area < 0 ? -1.0f : 1.0f;
}

// Signed distance of p inside edge a-b (positive on the inner side), for an outline of winding w.
static float Inside(const Vec3& a, const Vec3& b, const Vec3& p, float w) {
  const float ex = b.x - a.x, ez = b.z - a.z;
  const float len = std::sqrt(ex * ex + ez * ez);
  // An edge without length limits nothing; the huge value also makes ClampInside skip it before
  // dividing by len.
  if (len < 1e-6f) return 1e30f;
  return w * (ex * (p.z - a.z) - ez * (p.x - a.x)) / len;
}

bool NavSurface::Contains(const Vec3& p, float inset) const {
  const int n = cornerCount();
  if (n < 3) return true;
  const float w = Winding();
  for (int i = 0; i < n; ++i) {
    if (Inside(WorldCorner(i), WorldCorner((i + 1) % n), p, w) < inset - 1e-5f) return false;
  }
  return true;
}

Vec3 NavSurface::ClampInside(const Vec3& pIn, float inset) const {
  const int n = cornerCount();
  if (n < 3) return pIn;
  const float w = Winding();
  Vec3 p = pIn;
  // Projections onto the edges' half-planes in turn meet inside a convex outline.
  for (int pass = 0; pass < 8; ++pass) {
    // Moving in from one edge can cross another, so passes repeat until nothing moves, at most 8
    // times.
    bool moved = false;
    for (int i = 0; i < n; ++i) {
      const Vec3 a = WorldCorner(i), b = WorldCorner((i + 1) % n);
      const float d = Inside(a, b, p, w);
      if (d >= inset - 1e-5f) continue;
      const float ex = b.x - a.x, ez = b.z - a.z;
      const float len = std::sqrt(ex * ex + ez * ez);
      // The inward normal of the edge.
      const float nx = -w * ez / len, nz = w * ex / len;
      // A point 0.2 outside with an inset of 0.3 has d = -0.2 and moves in by 0.5.
      p.x += nx * (inset - d);
      p.z += nz * (inset - d);
      moved = true;
    }
    if (!moved) break;
  }
  return p;
}

// Growing the discs by the agent's radius lets planning treat the agent as a point. The transform
// applies to the centres of fixed circles, not to their radii.
void NavSurface::BlockedDiscs(std::vector<NavDisc>& out, float inflate) const {
  out.clear();
  for (const NavCircle& c : blocked) {
    const Vec3 w = transform().TransformPoint(c.center);
    out.push_back({w.x, w.z, c.radius + inflate});
  }
  for (const GameObject* o : movingBlockers) {
    if (!o || o->destroyed() || !o->activeInHierarchy()) continue;
    const Vec3 w = o->transform().position();
    out.push_back({w.x, w.z, movingBlockerRadius + inflate});
  }
}

}  // namespace eng
