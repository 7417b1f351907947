// Math: the small value types of the engine (2D/3D vectors, colours) and their helpers.
// Used by transforms, tweens, the presentation layer and the game.
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // Exact comparison of floats, without tolerance; results of arithmetic may differ in the last
  // bits.
  constexpr bool operator==(const Vector2&) const = default;
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 XY() const { return {x, y}; }
};

// Defaults to opaque white.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr bool operator==(const Color&) const = default;
};

constexpr float kPi = 3.14159265358979323846f;

// Returning b from t = 1 on makes the end exact, where a + (b - a) * t could round slightly off.
// Only the upper side is limited: Lerp(2, 4, -1) gives 0, so callers that may pass a negative t
// clamp it first.
inline float Lerp(float a, float b, float t) { return t >= 1.0f ? b : a + (b - a) * t; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
inline Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// Rotates a point about the origin by degrees, counter-clockwise.
inline Vector2 RotateDegrees(Vector2 p, float degrees) {
  // Unrotated points come back unchanged, with no trigonometry. Otherwise, 90 degrees takes (1, 0)
  // to about (0, 1), with y pointing up.
  if (degrees == 0.0f) return p;
  const float r = degrees * kPi / 180.0f;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}
// NaN fails both comparisons and is returned as it is, so a caller that can meet NaN must test for
// it beforehand.
inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// Depth counts too: points that share x and y but differ by 2 in z are 2 apart.
inline float Distance(Vector3 a, Vector3 b) {
  const Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace engine
