/*
 * Provides vector, quaternion, colour and rectangle arithmetic on plain values, with equality that
 * compares components exactly, without tolerance. Rotations are built by AngleAxis, chained by the
 * quaternion product and applied to points by the quaternion-vector operator. That operator and
 * Inverse rely on unit length, which Normalized restores.
 */
#pragma once
// Small value types for positions, rotations and colours. Single precision throughout,
// as the game's values are authored in floats.
#include <algorithm>
#include <cmath>

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments flips the sign: X cross Y, (1,0,0) and (0,1,0),
    // gives (0,0,1).
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        // Clamping keeps the result on the segment: from 0 to 10, a t of 1.5 gives 10, not 15.
        return a + (b - a) * std::clamp(t, 0.f, 1.f);
    }
    float SqrMagnitude() const { return Dot(*this, *this); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        // A length of 1e-6 or less gives the zero vector instead of dividing by almost nothing, so
        // callers must expect a result that has no direction.
        return m > 1e-6f ? *this / m : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {}; }
    constexpr bool operator==(const Quaternion&) const = default;

    // Not commutative: (a * b) applied to a vector turns it by b first and then by a, which is why
    // Euler writes its first rotation last.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Rotates v with two cross products instead of a matrix. For 90 degrees about Z, (0, 0,
    // 0.7071, 0.7071), and v = (1,0,0): t = (0, 1.4142, 0), t * w = (0,1,0) and the last cross is
    // (-1,0,0), which sum to (0,1,0).
    constexpr Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // The conjugate, which equals the inverse only at unit length; no division is made for other
    // lengths.
    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 a = axis.Normalized();
        // A quaternion holds half the angle, here in radians: 90 degrees gives h = 0.7854, so sine
        // and cosine are both 0.7071.
        float h = degrees * 0.5f * 3.14159265f / 180.f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Rotation about Z, then X, then Y, as degrees.
    static Quaternion Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, {0, 1, 0}) * AngleAxis(ex, {1, 0, 0}) * AngleAxis(ez, {0, 0, 1});
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // The shorter arc from a to b at t, clamped to [0, 1]; nearly equal rotations blend
    // linearly, where the arc's sine would be too small to divide by.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        // A quaternion and its negation are the same rotation, so a negative dot means the long
        // way round; flipping b turns a dot of -0.8 into 0.8.
        if (dot < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            dot = -dot;
        }
        float wa = 1 - t, wb = t;
        // This also keeps acos away from a dot that rounding has pushed just above 1, which would
        // give NaN. At dot 0 and t 0.5, theta is 90 degrees and both weights are 0.7071.
        if (dot < 0.9995f) {
            const float theta = std::acos(dot);
            const float s = std::sin(theta);
            wa = std::sin((1 - t) * theta) / s;
            wb = std::sin(t * theta) / s;
        }
        // The linear blend cuts inside the unit sphere, so its result is shorter than 1 until
        // normalised.
        return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                          a.w * wa + b.w * wb}
            .Normalized();
    }
    Quaternion Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        // All zeros has no direction to keep and becomes the identity.
        return m > 0 ? Quaternion{x / m, y / m, z / m, w / m} : Quaternion{};
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // The same colour at another opacity.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// An axis-aligned rectangle (UI layout, screen areas).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y = bottom-left
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Edges count as inside here but not in Overlaps: with widths of 10 at x = 0 and x = 10, a
    // point at x = 10 can be in both rectangles, yet they don't overlap.
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
    bool Overlaps(const Rect& o) const {
        return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
    }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
};
