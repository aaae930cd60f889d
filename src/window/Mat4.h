#pragma once
// A 4x4 matrix in OpenGL's column-major layout, for model, view and projection transforms of the
// engine's left-handed frame (+X right, +Y up, +Z forward).
#include <array>
#include <cmath>

#include "platform/Math.h"

namespace eng {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

  float& at(int row, int column) { return m[column * 4 + row]; }
  float at(int row, int column) const { return m[column * 4 + row]; }

  // The matrix whose columns are the three axes and the origin.
  static Mat4 FromBasis(const Vec3& x, const Vec3& y, const Vec3& z, const Vec3& origin) {
    Mat4 r;
    r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, origin.x, origin.y, origin.z, 1};
    return r;
  }

  // Rotation, then scale along the rotated axes, then translation.
  static Mat4 Compose(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    return FromBasis(rotation * Vec3{scale.x, 0, 0}, rotation * Vec3{0, scale.y, 0}, rotation * Vec3{0, 0, scale.z},
                     position);
  }

  // World to the camera's own frame (the camera looks along its +Z).
  static Mat4 View(const Vec3& position, const Quat& rotation) {
    const Quat inv = rotation.Inverse();
    const Vec3 x = inv * Vec3::Right(), y = inv * Vec3::Up(), z = inv * Vec3::Forward();
    return FromBasis(x, y, z, -(inv * position));
  }

  // Camera frame to clip space: visible depth from nearPlane to farPlane maps to -1..1, and x, y
  // match Camera::WorldToViewportPoint.
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    const float f = 1.0f / std::tan(fovYDegrees * 0.5f * kDeg2Rad);
    Mat4 r;
    r.m.fill(0);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    r.at(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    r.at(3, 2) = 1.0f;
    return r;
  }

  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
        r.at(row, c) = s;
      }
    }
    return r;
  }

  Vec3 TransformPoint(const Vec3& p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }
  // The point in clip space divided by w (normalised device coordinates).
  Vec3 Project(const Vec3& p) const {
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    const Vec3 t = TransformPoint(p);
    return w != 0 ? t / w : t;
  }
};

}  // namespace eng
