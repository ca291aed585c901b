/*
 * Value types with no shared state, nearly all of it constexpr arithmetic done component by
 * component. Affine2 ties the vectors together: FromTRS builds a matrix, operator* chains
 * matrices, and Apply and Inverse carry points into a space and back out. The Lerp overloads rest
 * on the +, - and * operators of the types they blend.
 */
#pragma once
// Small value types for 2D: vectors, colours, rectangles and an affine transform.

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.f, y = 0.f;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    friend constexpr bool operator==(Vec2, Vec2) = default;
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    float Length() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
    float x = 0.f, y = 0.f, z = 0.f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a 2D vector never gains a z without the caller asking for it.
    constexpr explicit Vec3(Vec2 v, float z_ = 0.f) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 XY() const { return {x, y}; }

    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vec3, Vec3) = default;
};

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    // Channels are not clamped here or in the operators below; Lerp relies on that, since b - a is
    // often negative.
    friend constexpr Color operator+(Color p, Color q) {
        return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
    }
    friend constexpr Color operator-(Color p, Color q) {
        return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
    }
    friend constexpr Color operator*(Color p, float s) {
        return {p.r * s, p.g * s, p.b * s, p.a * s};
    }
    friend constexpr bool operator==(Color, Color) = default;
    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
    // 0xRRGGBB or 0xRRGGBBAA when `withAlpha`.
    static constexpr Color Hex(unsigned v, bool withAlpha = false) {
        // Without alpha the value is shifted up and made opaque, so one unpacking serves both
        // forms: 0xff8000 becomes 0xff8000ff, giving r 1, g about 0.5, b 0, a 1.
        if (!withAlpha) {
            v = (v << 8) | 0xffu;
        }
        return {((v >> 24) & 0xff) / 255.f, ((v >> 16) & 0xff) / 255.f, ((v >> 8) & 0xff) / 255.f,
                (v & 0xff) / 255.f};
    }
};

struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    constexpr bool Contains(Vec2 p) const {
        // The left and top edges count as inside, the far edges do not, so a point on the border
        // of two adjoining rectangles belongs to one of them. A zero width or height contains
        // nothing.
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    friend constexpr bool operator==(Rect, Rect) = default;
};

// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine2 {
    // The defaults form the identity, which Inverse relies on when it returns {}.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    // Scales first, then rotates, then translates. With t (5, 0), 90 degrees and scale (2, 1), the
    // point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    static Affine2 FromTRS(Vec2 t, float rotationDegrees, Vec2 s) {
        float r = rotationDegrees * 3.14159265358979f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The right operand acts on the point first, so a parent matrix goes on the left of a local
    // one.
    constexpr Affine2 operator*(const Affine2& o) const {  // this ∘ o
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const {
        float det = a * d - b * c;
        // A zero scale on either axis flattens the plane and cannot be undone; the caller gets the
        // identity instead of a division by zero.
        if (det == 0.f) {
            return {};
        }
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The new translation is the old one passed through the inverted linear part and negated,
        // so the inverse maps (tx, ty) back to the origin.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

// t is not limited to 0..1: from 2 to 4, a t of 1.5 gives 5. Apply Clamp01 to t first where
// overshoot is unwanted.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
constexpr Color Lerp(Color a, Color b, float t) {
    return a + (b - a) * t;
}
constexpr float Clamp01(float v) {
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}

}  // namespace engine
