/*
 * Builds rotations from Euler angles or a view direction, reads them back as angles, and blends or
 * damps values over time. RotateTowards measures the gap with Angle and passes a fraction of it to
 * Slerp, while SignedAngleY reduces two headings to one DeltaAngle. Nothing is kept between calls,
 * so the velocity of a smoothed value lives with the caller.
 */
#include "platform/Math.h"

namespace eng {

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // Yaw * pitch * roll: roll about Z first, then X, then Y.
  return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

static float Wrap360(float deg) {
  // fmod keeps the sign of its input, so -90 stays -90 and then becomes 270. Results that round to
  // 360 go to 0.
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 359.9995f) r = 0.0f;
  return r;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler() for the Y * X * Z order.
  const Quat q = Normalized();
  const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float ex, ey, ez;
  // Past about 89.2 degrees of pitch, yaw and roll turn about nearly the same axis, so yaw takes
  // the whole turn and roll is 0. This also keeps a sinX that rounding pushed beyond 1 away from
  // asin.
  if (std::fabs(sinX) >= 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRad2Deg;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX) * kRad2Deg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRad2Deg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() < 1e-12f) return Identity();
  Vec3 r = Cross(up, f);
  // With forward parallel to up the first cross product vanishes, so +Z serves as the reference
  // instead.
  if (r.SqrLength() < 1e-12f) r = Cross(Vec3::Forward(), f);
  r = r.Normalized();
  const Vec3 u = Cross(f, r);
  // Rotation matrix with columns r, u, f to quaternion.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  // Each branch takes the root for a component that is large, so s stays well away from 0. Facing
  // -Z gives m00 = -1, m11 = 1, m22 = -1: the third branch gets s = 4 and y = 1, a half turn about
  // Y.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}


Quat Slerp(const Quat& a, const Quat& bIn, float t) {
  t = Clamp01(t);
  Quat b = bIn;
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping one takes the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // sin(theta) is close to 0 here and the weights below would lose precision, so blend linearly
  // and renormalise.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  const float wa = std::sin((1 - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Angle(const Quat& a, const Quat& b) {
  // The dot product is the cosine of half the angle, and the cap keeps rounding from giving acos
  // more than 1.
  const float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float DeltaAngle(float current, float target) {
  // The remainder lies between -360 and 360, so one correction is enough: 350 to 10 gives -340,
  // then 20.
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float SignedAngleY(const Vec3& a, const Vec3& b) {
  const float aa = std::atan2(a.x, a.z) * kRad2Deg;
  const float bb = std::atan2(b.x, b.z) * kRad2Deg;
  return DeltaAngle(aa, bb);
}

float SmoothDampF(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the gap limits the speed; t is then a nearer target on the way.
  change = Clamp(change, -maxChange, maxChange);
  const float t = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = t + (change + temp) * exp;
  // The step went past the target, so land on it and drop the velocity.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0.0f;
  }
  return out;
}

// Each axis is damped on its own, so maxSpeed limits an axis, not the length of the motion.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
  return {SmoothDampF(current.x, target.x, velocity.x, smoothTime, dt, maxSpeed),
          SmoothDampF(current.y, target.y, velocity.y, smoothTime, dt, maxSpeed),
          SmoothDampF(current.z, target.z, velocity.z, smoothTime, dt, maxSpeed)};
}

}  // namespace eng
