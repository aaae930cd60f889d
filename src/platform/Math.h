/*
 * Supplies the value types and free functions that positions, rotations and blends are computed
 * with. A Quat is made from angles, an axis or a direction, combined with others by * and applied
 * to a Vec3 by the same operator. Inverse and the product with a vector hold only for quaternions
 * of unit length, which Normalized restores after drift. Short operations are inline; the longer
 * ones are defined in Math.cpp.
 */
#pragma once
// Vectors, quaternions and colours. The frame is left-handed and Y-up: +Z forward, +X right.
// Euler angles are in degrees and apply Z, then X, then Y (yaw last), like the authored data.
#include <algorithm>
#include <cmath>

namespace eng {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  // A vector too short to have a direction gives zero instead of dividing by zero, so callers can
  // test the result, as LookRotation does.
  Vec3 Normalized() const {
    const float l = Length();
    return l > 1e-6f ? *this / l : Vec3{};
  }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }
constexpr float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of the arguments sets the sign: Cross(Up, Forward) is Right, which LookRotation relies
// on.
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
// t is not clamped here, unlike in LerpF, so t = 2 lands beyond b.
constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
constexpr Vec3 Scale(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxStep) {
  const Vec3 d = to - from;
  const float l = d.Length();
  // Returns `to` itself once it is in reach, so repeated steps end exactly there and d / l never
  // divides by zero.
  return (l <= maxStep || l < 1e-6f) ? to : from + d / l * maxStep;
}

// A rotation stored as axis * sin(half angle) in x, y, z and cos(half angle) in w; the default is
// no rotation.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {}; }
  // The axis is normalised, so any length above that function's threshold will do. 90 degrees
  // about up gives (0, 0.707, 0, 0.707), which turns +Z to +X.
  static Quat AngleAxis(float degrees, const Vec3& axis) {
    const Vec3 a = axis.Normalized();
    const float h = degrees * kDeg2Rad * 0.5f;
    const float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }
  // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
  static Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3::Up());
  Vec3 EulerAngles() const;  // degrees, each in [0, 360)
  // The right-hand operand applies first: (a * b) * v equals a * (b * v).
  constexpr Quat operator*(const Quat& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Expands q * v * q^-1 into two cross products, so no matrix is built.
  Vec3 operator*(const Vec3& v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
  }
  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const {
    const float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 1e-9f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
  }
};

inline float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
Quat Slerp(const Quat& a, const Quat& b, float t);
// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float LerpF(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// From 9 toward 10 with a step of 3 this gives 10, not 12.
inline float MoveTowardsF(float cur, float target, float maxDelta) {
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
// Signed angle from a to b around the up axis, in degrees, in (-180, 180].
float SignedAngleY(const Vec3& a, const Vec3& b);
// The shortest turn from current to target, in degrees, in (-180, 180]; a half turn comes out as
// +180.
float DeltaAngle(float current, float target);
// Critically damped smoothing toward a target, as the fight cameras use it.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = 1e30f);
// velocity is both input and output: keep one variable for each smoothed value and pass it back
// every step.
float SmoothDampF(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed = 1e30f);

}  // namespace eng
