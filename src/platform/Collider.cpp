/*
 * Builds world-space capsules and boxes and answers three questions about them: signed separation
 * with a normal, plain overlap, and ray hits. A capsule is a segment with a radius, a box a centre
 * with three unit axes and half extents; tests of a capsule or a ray against a box first move it
 * into the box's own axes. Separation is positive for a gap and negative for penetration, and its
 * normal points from the first shape to the second. The component is registered with the physics
 * world while enabled and derives its shape from the transform at each request.
 */
#include "platform/Collider.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"

namespace eng {

MMA_REGISTER_COMPONENT(Collider) { b.Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger); }

// ---------------------------------------------------------------- shapes

ColliderShape ColliderShape::Capsule(const Vec3& a, const Vec3& b, float radius) {
  ColliderShape s;
  s.kind = Kind::Capsule;
  s.p0 = a;
  s.p1 = b;
  s.radius = radius;
  s.center = (a + b) * 0.5f;
  s.min = {std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::min(a.z, b.z) - radius};
  s.max = {std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius, std::max(a.z, b.z) + radius};
  return s;
}

ColliderShape ColliderShape::Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
  ColliderShape s;
  s.kind = Kind::Box;
  s.center = center;
  s.axis[0] = rotation * Vec3::Right();
  s.axis[1] = rotation * Vec3::Up();
  s.axis[2] = rotation * Vec3::Forward();
  // A mirrored scale gives negative extents, which would turn the bounds and the clamping ranges
  // inside out.
  s.half = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
  // Half size of the world-aligned bounds: each box axis adds its absolute share. A unit cube
  // turned 45 degrees about Y gets 0.707 in x and z instead of 0.5.
  const Vec3 e{
      std::fabs(s.axis[0].x) * s.half.x + std::fabs(s.axis[1].x) * s.half.y + std::fabs(s.axis[2].x) * s.half.z,
      std::fabs(s.axis[0].y) * s.half.x + std::fabs(s.axis[1].y) * s.half.y + std::fabs(s.axis[2].y) * s.half.z,
      std::fabs(s.axis[0].z) * s.half.x + std::fabs(s.axis[1].z) * s.half.y + std::fabs(s.axis[2].z) * s.half.z};
  s.min = center - e;
  s.max = center + e;
  return s;
}

// Shifts every stored position, bounds included, so a moved shape needs no rebuild; axes, extents
// and radius do not depend on place.
void ColliderShape::Translate(const Vec3& d) {
  p0 += d;
  p1 += d;
  center += d;
  min += d;
  max += d;
}

// ---------------------------------------------------------------- narrow phase

namespace {

constexpr float kEps = 1e-9f;

// Closest points of segments p1-q1 and p2-q2.
void ClosestSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1, Vec3& c2) {
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  float s = 0, t = 0;
  if (a <= kEps && e <= kEps) {
    s = t = 0;
  } else if (a <= kEps) {
    t = Clamp01(f / e);
  } else {
    const float c = Dot(d1, r);
    if (e <= kEps) {
      s = Clamp01(-c / a);
    } else {
      const float b = Dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments bring denom to about 0; s = 0 is then as good a start as another, and t
      // follows from it.
      s = denom > kEps ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // Clamping t moves the point on the second segment to an end, so s has to be solved again
      // for that end.
      if (t < 0) {
        t = 0;
        s = Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// A direction for shapes whose closest points coincide: apart horizontally, else along X.
Vec3 FallbackNormal(const Vec3& from, const Vec3& to) {
  Vec3 d{to.x - from.x, 0, to.z - from.z};
  if (d.SqrLength() > 1e-12f) return d.Normalized();
  // Centres stacked one above the other separate vertically; only coinciding ones fall through to
  // X.
  d = to - from;
  if (d.SqrLength() > 1e-12f) return d.Normalized();
  return Vec3::Right();
}

float CapsuleCapsule(const ColliderShape& a, const ColliderShape& b, Vec3& n) {
  Vec3 ca, cb;
  ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, ca, cb);
  const Vec3 d = cb - ca;
  const float len = d.Length();
  n = len > 1e-6f ? d / len : FallbackNormal(a.center, b.center);
  // Distance of the core segments less both radii: segments 0.8 apart with radii of 0.5 give -0.2.
  return len - a.radius - b.radius;
}

Vec3 ToBox(const ColliderShape& box, const Vec3& p) {
  const Vec3 d = p - box.center;
  // The axes are orthonormal, so dot products with them undo the rotation. FromBoxDir goes back,
  // for directions only, as it does not add the centre.
  return {Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
}

Vec3 FromBoxDir(const ColliderShape& box, const Vec3& v) {
  return box.axis[0] * v.x + box.axis[1] * v.y + box.axis[2] * v.z;
}

Vec3 ClampToBox(const Vec3& p, const Vec3& h) {
  return {Clamp(p.x, -h.x, h.x), Clamp(p.y, -h.y, h.y), Clamp(p.z, -h.z, h.z)};
}

float Depth(const Vec3& p, const Vec3& h) {
  // Positive inside, 0 on a face, and negative once any coordinate lies beyond its face.
  return std::min(h.x - std::fabs(p.x), std::min(h.y - std::fabs(p.y), h.z - std::fabs(p.z)));
}

// Squared distance from segment a + d t (t in [0, 1]) to the box [-h, h] and where on the segment it
// is smallest. Between the parameters where a coordinate crosses a face plane the squared distance
// is one quadratic, so each piece has its minimum in closed form.
float SegmentBoxDistance2(const Vec3& a, const Vec3& d, const Vec3& h, float& tBest) {
  const float av[3] = {a.x, a.y, a.z}, dv[3] = {d.x, d.y, d.z}, hv[3] = {h.x, h.y, h.z};
  // The two ends plus at most two face crossings on each of three axes: eight slots are enough.
  float ts[8] = {0, 1};
  int n = 2;
  for (int k = 0; k < 3; ++k) {
    if (std::fabs(dv[k]) < 1e-12f) continue;
    for (float side : {-1.0f, 1.0f}) {
      const float t = (side * hv[k] - av[k]) / dv[k];
      if (t > 0 && t < 1) ts[n++] = t;
    }
  }
  for (int i = 1; i < n; ++i) {
    for (int j = i; j > 0 && ts[j] < ts[j - 1]; --j) std::swap(ts[j], ts[j - 1]);
  }
  float best = 1e30f;
  tBest = 0;
  for (int i = 0; i + 1 < n; ++i) {
    const float t0 = ts[i], t1 = ts[i + 1], mid = 0.5f * (t0 + t1);
    float qa = 0, qb = 0;
    for (int k = 0; k < 3; ++k) {
      // The midpoint tells which side of the faces this piece lies on, since its ends may sit
      // exactly on one.
      const float x = av[k] + dv[k] * mid;
      if (x > hv[k] || x < -hv[k]) {
        const float c = av[k] - (x > 0 ? hv[k] : -hv[k]);
        qa += dv[k] * dv[k];
        qb += dv[k] * c;
      }
    }
    // The squared distance here is qa t² + 2 qb t plus a constant, lowest at -qb / qa. With half
    // extent 1, a start at x = 3 and d = -1, qa is 1 and qb is -2, so t = 2 is clamped to 1. When
    // qa is 0 the distance is constant, and the piece's start will do.
    const float t = qa > 1e-12f ? Clamp(-qb / qa, t0, t1) : t0;
    const Vec3 p = a + d * t;
    const float f = (p - ClampToBox(p, h)).SqrLength();
    if (f < best) {
      best = f;
      tBest = t;
    }
  }
  return best;
}

// The point of the segment deepest inside the box. Depth (distance to the nearest face) is concave
// and piecewise linear along the segment, so its maximum is at an end, where a coordinate crosses
// the centre plane, or where two faces are equally near.
Vec3 DeepestOnSegment(const Vec3& a, const Vec3& d, const Vec3& h) {
  const float av[3] = {a.x, a.y, a.z}, dv[3] = {d.x, d.y, d.z}, hv[3] = {h.x, h.y, h.z};
  float bestDepth = -1e30f;
  Vec3 best = a;
  auto consider = [&](float t) {
    if (!(t >= 0 && t <= 1)) return;
    const Vec3 p = a + d * t;
    const float depth = Depth(p, h);
    if (depth > bestDepth) {
      bestDepth = depth;
      best = p;
    }
  };
  consider(0);
  consider(1);
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(dv[i]) > 1e-12f) consider(-av[i] / dv[i]);
    for (int j = i + 1; j < 3; ++j) {
      for (float si : {-1.0f, 1.0f}) {
        for (float sj : {-1.0f, 1.0f}) {
          const float den = si * dv[i] - sj * dv[j];
          // Solves for the t at which the face on side si of axis i and the face on side sj of
          // axis j are equally far away.
          if (std::fabs(den) > 1e-12f) consider((hv[i] - si * av[i] - hv[j] + sj * av[j]) / den);
        }
      }
    }
  }
  return best;
}

// Capsule against box; the normal points from the capsule toward the box.
float CapsuleBox(const ColliderShape& c, const ColliderShape& box, Vec3& n) {
  const Vec3 a = ToBox(box, c.p0);
  const Vec3 d = ToBox(box, c.p1) - a;
  const Vec3& h = box.half;
  float t;
  const float dist2 = SegmentBoxDistance2(a, d, h, t);
  if (dist2 > 1e-12f) {
    const Vec3 p = a + d * t;
    const float dist = std::sqrt(dist2);
    // The clamped point is the box's nearest point, so this runs from the segment to the box;
    // dividing by the distance makes it unit length.
    n = FromBoxDir(box, (ClampToBox(p, h) - p) / dist);
    return dist - c.radius;
  }
  // The segment reaches into the box: push out through the face nearest to its deepest point.
  const Vec3 p = DeepestOnSegment(a, d, h);
  const float dx = h.x - std::fabs(p.x), dy = h.y - std::fabs(p.y), dz = h.z - std::fabs(p.z);
  Vec3 out;
  float depth;
  if (dx <= dy && dx <= dz) {
    out = {p.x < 0 ? -1.0f : 1.0f, 0, 0};
    depth = dx;
  } else if (dy <= dz) {
    out = {0, p.y < 0 ? -1.0f : 1.0f, 0};
    depth = dy;
  } else {
    out = {0, 0, p.z < 0 ? -1.0f : 1.0f};
    depth = dz;
  }
  // `out` leads out of the box, while the normal has to point from the capsule into it.
  n = -FromBoxDir(box, out);
  // To come free, the segment must travel to the face and then a radius further: 0.2 deep with
  // radius 0.5 gives -0.7.
  return -(depth + c.radius);
}

// Separating-axis test of two oriented boxes: the largest gap, or the smallest overlap.
float BoxBox(const ColliderShape& a, const ColliderShape& b, Vec3& n) {
  const Vec3 t = b.center - a.center;
  float best = -1e30f;
  bool separated = false;
  Vec3 bestAxis = Vec3::Right();
  auto test = [&](Vec3 axis) {
    const float len2 = axis.SqrLength();
    // Parallel edges have a cross product of about zero, which cannot be normalized and gives no
    // direction to test.
    if (len2 < 1e-8f) return;
    axis = axis / std::sqrt(len2);
    const float ra = a.half.x * std::fabs(Dot(a.axis[0], axis)) + a.half.y * std::fabs(Dot(a.axis[1], axis)) +
                     a.half.z * std::fabs(Dot(a.axis[2], axis));
    const float rb = b.half.x * std::fabs(Dot(b.axis[0], axis)) + b.half.y * std::fabs(Dot(b.axis[1], axis)) +
                     b.half.z * std::fabs(Dot(b.axis[2], axis));
    const float dist = Dot(t, axis);
    const float sep = std::fabs(dist) - ra - rb;  // > 0: a gap along this axis
    const Vec3 dir = dist < 0 ? -axis : axis;
    if (sep > 0) {
      // Once an axis shows a gap, overlaps stop counting and the largest gap wins. Until then the
      // value nearest zero wins: overlaps of -0.5 and -0.2 leave -0.2.
      if (!separated || sep > best) {
        best = sep;
        bestAxis = dir;
      }
      separated = true;
    } else if (!separated && sep > best) {
      best = sep;
      bestAxis = dir;
    }
  };
  for (int i = 0; i < 3; ++i) test(a.axis[i]);
  for (int i = 0; i < 3; ++i) test(b.axis[i]);
  for (int i = 0; i < 3; ++i) {
    // Edge pairs come after the face axes, and the comparisons are strict, so on an exact tie a
    // face axis is kept.
    for (int j = 0; j < 3; ++j) test(Cross(a.axis[i], b.axis[j]));
  }
  n = bestAxis;
  // Between two corners the gap can be shorter than the real distance, as the line joining them is
  // not among the tested axes.
  return best;
}

}  // namespace

float ShapeSeparation(const ColliderShape& a, const ColliderShape& b, Vec3& normal) {
  using K = ColliderShape::Kind;
  if (a.kind == K::Capsule && b.kind == K::Capsule) return CapsuleCapsule(a, b, normal);
  if (a.kind == K::Capsule && b.kind == K::Box) return CapsuleBox(a, b, normal);
  if (a.kind == K::Box && b.kind == K::Capsule) {
    // CapsuleBox wants the capsule first, so the arguments are swapped and the normal is turned
    // back to point from a to b.
    const float s = CapsuleBox(b, a, normal);
    normal = -normal;
    return s;
  }
  return BoxBox(a, b, normal);
}

// Agrees with the sign of ShapeSeparation, but pairs with a capsule compare squared distances,
// which spares the root and the normal. Touching counts as overlap in each branch.
bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b) {
  using K = ColliderShape::Kind;
  if (a.kind == K::Capsule && b.kind == K::Capsule) {
    Vec3 ca, cb;
    ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, ca, cb);
    const float r = a.radius + b.radius;
    return (cb - ca).SqrLength() <= r * r;
  }
  if (a.kind == K::Box && b.kind == K::Box) {
    Vec3 n;
    return BoxBox(a, b, n) <= 0;
  }
  const ColliderShape& c = a.kind == K::Capsule ? a : b;
  const ColliderShape& box = a.kind == K::Capsule ? b : a;
  const Vec3 p0 = ToBox(box, c.p0);
  float t;
  return SegmentBoxDistance2(p0, ToBox(box, c.p1) - p0, box.half, t) <= c.radius * c.radius;
}

// ---------------------------------------------------------------- rays

namespace {

bool RaySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, float& t) {
  // Solves t² + 2bt + cc = 0, which holds only for a unit-length d. From 5 away toward a sphere of
  // radius 1, b is -5, cc is 24 and h is 1, so t = 4.
  const Vec3 oc = o - c;
  const float b = Dot(oc, d);
  const float cc = Dot(oc, oc) - r * r;
  if (cc < 0) return false;  // starts inside
  const float h = b * b - cc;
  if (h < 0) return false;
  t = -b - std::sqrt(h);
  return t >= 0;
}

Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
  const Vec3 ab = b - a;
  const float l2 = ab.SqrLength();
  if (l2 < 1e-12f) return a;
  return a + ab * Clamp01(Dot(p - a, ab) / l2);
}

bool RayCapsule(const ColliderShape& s, const Vec3& o, const Vec3& d, float& tOut) {
  {
    const Vec3 c = ClosestOnSegment(s.p0, s.p1, o);
    if ((o - c).SqrLength() < s.radius * s.radius) return false;  // starts inside
  }
  bool hit = false;
  float best = 1e30f;
  float t;
  // The surface is two end spheres and a cylinder wall; the nearest hit of the three wins.
  if (RaySphere(o, d, s.p0, s.radius, t) && t < best) best = t, hit = true;
  if (RaySphere(o, d, s.p1, s.radius, t) && t < best) best = t, hit = true;
  const Vec3 ba = s.p1 - s.p0;
  const float baba = Dot(ba, ba);
  if (baba > 1e-12f) {
    const Vec3 oa = o - s.p0;
    const float bard = Dot(ba, d), baoa = Dot(ba, oa), rdoa = Dot(d, oa), oaoa = Dot(oa, oa);
    const float a = baba - bard * bard;
    // Near zero the ray runs along the axis and can only meet the end spheres.
    if (a > 1e-9f) {
      const float b = baba * rdoa - baoa * bard;
      const float c = baba * oaoa - baoa * baoa - s.radius * s.radius * baba;
      const float h = b * b - a * c;
      if (h >= 0) {
        t = (-b - std::sqrt(h)) / a;
        const float y = baoa + t * bard;
        // y is the hit's place along the axis times the segment's length, so 0 to baba spans the
        // wall. Hits beyond that belong to the infinite cylinder, and the spheres cover the ends.
        if (t >= 0 && y > 0 && y < baba && t < best) best = t, hit = true;
      }
    }
  }
  tOut = best;
  return hit;
}

bool RayBox(const ColliderShape& s, const Vec3& oWorld, const Vec3& dWorld, float& tOut, Vec3& nLocal) {
  const Vec3 o = ToBox(s, oWorld);
  const Vec3 d{Dot(dWorld, s.axis[0]), Dot(dWorld, s.axis[1]), Dot(dWorld, s.axis[2])};
  const float ov[3] = {o.x, o.y, o.z}, dv[3] = {d.x, d.y, d.z}, hv[3] = {s.half.x, s.half.y, s.half.z};
  float tmin = -1e30f, tmax = 1e30f;
  int axis = -1;
  float sign = 1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to a pair of faces misses if it starts outside them; otherwise they set no
    // limit.
    if (std::fabs(dv[i]) < 1e-12f) {
      if (ov[i] < -hv[i] || ov[i] > hv[i]) return false;
      continue;
    }
    float t1 = (-hv[i] - ov[i]) / dv[i], t2 = (hv[i] - ov[i]) / dv[i];
    // Sign of the face the ray enters by: the low one, unless it travels toward negative and the
    // swap below makes it the high one.
    float s1 = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s1 = 1;
    }
    // The box is entered at the last of the per-axis entries, and that axis gives the normal. With
    // half extent 1, from x = -5 along +X, entry is at 4, exit at 6 and the normal is -X.
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      sign = s1;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (axis < 0 || tmin < 0) return false;  // parallel inside, or starts inside
  tOut = tmin;
  nLocal = {axis == 0 ? sign : 0.0f, axis == 1 ? sign : 0.0f, axis == 2 ? sign : 0.0f};
  return true;
}

}  // namespace

// `direction` must be unit length, so that t is a distance that can be compared with maxDistance.
// A ray that starts inside the shape reports no hit, and both outputs are written only on a hit.
bool RaycastShape(const ColliderShape& s, const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
                  Vec3& normal) {
  float t = 0;
  if (s.kind == ColliderShape::Kind::Capsule) {
    if (!RayCapsule(s, origin, direction, t) || t > maxDistance) return false;
    const Vec3 p = origin + direction * t;
    normal = (p - ClosestOnSegment(s.p0, s.p1, p)).Normalized();
  } else {
    Vec3 nl;
    if (!RayBox(s, origin, direction, t, nl) || t > maxDistance) return false;
    normal = FromBoxDir(s, nl);
  }
  distance = t;
  return true;
}

// ---------------------------------------------------------------- the component

Rigidbody* Collider::attachedRigidbody() const {
  // Starts at the collider's own object and climbs, so the nearest registered body wins; an
  // unregistered one is passed over and the search goes on.
  for (const Transform* t = &gameObject()->transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      auto* rb = dynamic_cast<Rigidbody*>(c.get());
      if (rb && rb->registered()) return rb;
    }
  }
  return nullptr;
}

ColliderShape Collider::WorldShape() const {
  const Transform& t = gameObject()->transform();
  return ComputeShape(t.position(), t.rotation(), t.lossyScale());
}

void Collider::OnEnable() { gameObject()->world().GetSystem<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
  // Unlike the lookup on enabling, this one can give null, and then there is nothing to unregister
  // from.
  if (auto* physics = gameObject()->world().FindSystem<PhysicsWorld>()) physics->Unregister(*this);
}

}  // namespace eng
