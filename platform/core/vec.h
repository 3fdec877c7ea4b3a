// Points, directions and colours shared by every module. Positions are in world units.
#pragma once

#include <cmath>

namespace platform {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  // With z left out, {3, 4} is a point on the z = 0 plane.
  constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  // Compares components exactly, with no tolerance, so positions that differ by a rounding step
  // are unequal.
  constexpr bool operator==(const Vec3&) const = default;

  // z counts too: from (0, 0, 0) to (3, 4, 12) Distance gives 13, not the 5 seen in the plane.
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  // Multiplies component by component: (2, 3, 1) by (4, 5, 1) gives (8, 15, 1). One() leaves a
  // vector unchanged here.
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
};

// Straight-alpha colour, each channel 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
};

}  // namespace platform
