/*
 * Small value types for vectors, colours and 2D affine transforms, with the angle helpers they
 * share. Angles are held in degrees and turned into radians only around trigonometric calls.
 * Affine2 is what the object tree builds poses from: local matrices are multiplied up the parents,
 * and inverse brings a world point back into a parent's space.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace hb {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

/// A 2D vector in world units (or any 2D quantity).
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact comparison per component, with no tolerance for rounding.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float lengthSquared() const { return x * x + y * y; }
  Vec2 normalized() const {
    float l = length();
    // Vectors of length 1e-5 or less give zero instead of a division by almost nothing, so callers
    // cannot count on unit length.
    return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
  }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};
constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}

/// A 3D vector: positions keep a z for draw depth, Euler angles keep x and y for mirroring.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
};

/// An RGBA colour, each channel in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  // t is not limited, so values outside 0..1 run past the two colours.
  static Color lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
};

/// A 2D affine transform: p' = M * p + t, with M = [a c; b d] (columns (a,b) and (c,d)).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;
  Vec2 t;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + t.x, b * p.x + d * p.y + t.y}; }
  // Leaves out the translation, as a direction or an offset has no position.
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float det() const { return a * d - b * c; }
  // The right-hand transform is applied first: (A * B).apply(p) equals A.apply(B.apply(p)), so a
  // parent goes on the left of its child.
  Affine2 operator*(const Affine2& o) const {
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.t = apply(o.t);
    return r;
  }
  Affine2 inverse() const {
    float k = det();
    // A transform that flattens the plane, such as a scale of 0, has no inverse; identity is
    // returned so that no infinities spread.
    if (std::fabs(k) < 1e-12f) return {};
    Affine2 r;
    r.a = d / k;
    r.b = -b / k;
    r.c = -c / k;
    r.d = a / k;
    // The offset is undone by running -t through the inverted matrix: for scale 2 and t = (6, 0),
    // r.a is 0.5 and r.t is (-3, 0).
    r.t = {-(r.a * t.x + r.c * t.y), -(r.b * t.x + r.d * t.y)};
    return r;
  }
  /// Angle of the first column, degrees.
  float angle() const { return std::atan2(b, a) * kRad2Deg; }
};

inline float clampf(float v, float lo, float hi) {
  // If lo is above hi, the result is hi.
  return std::min(std::max(v, lo), hi);
}
inline float lerpf(float a, float b, float t) {
  return a + (b - a) * t;
}
/// Wraps an angle to (-180, 180].
inline float wrapAngle(float deg) {
  // fmod keeps the sign of its input, so r lies between -360 and 360 and one correction is enough:
  // 270 becomes -90, and -180 becomes 180.
  float r = std::fmod(deg, 360.0f);
  if (r > 180.0f) r -= 360.0f;
  if (r <= -180.0f) r += 360.0f;
  return r;
}

}  // namespace hb
