/*
 * Small value types for vectors and colours, with the angle and interpolation helpers that go with
 * them.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

namespace host {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Components are compared exactly, so two results that differ by rounding are not equal.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and gets z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
    // A Color with nothing set is opaque white.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

constexpr float degToRad(float d) { return d * std::numbers::pi_v<float> / 180.0f; }
constexpr float radToDeg(float r) { return r * 180.0f / std::numbers::pi_v<float>; }
// t is not limited to 0..1: lerp(10, 20, 1.5) gives 25. Pass it through clamp01 first where
// overshoot is unwanted.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Angles as the host reports them: degrees in [0, 360).
inline float wrapDegrees(float d)
{
    // fmod keeps the sign of its input, hence the correction below: -90 stays -90 and becomes 270,
    // while 725 gives 5 directly.
    float w = std::fmod(d, 360.0f);
    return w < 0 ? w + 360.0f : w;
}

} // namespace host
