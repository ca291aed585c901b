#pragma once
// An RGBA colour with components in 0..1, plus the small colour arithmetic the
// art needs (shades for borders and bottom edges, tints for highlights).

#include <algorithm>
#include <cstdint>

namespace uiart {

struct Color {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;

    // 0xRRGGBB.
    static constexpr Color Hex(std::uint32_t rgb, double alpha = 1.0) {
        return Color{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                     (rgb & 0xFF) / 255.0, alpha};
    }

    // Towards black by `amount` (0..1), keeping alpha.
    constexpr Color Shade(double amount) const {
        return Color{r * (1.0 - amount), g * (1.0 - amount), b * (1.0 - amount), a};
    }
    // Towards white by `amount` (0..1), keeping alpha.
    constexpr Color Tint(double amount) const {
        return Color{r + (1.0 - r) * amount, g + (1.0 - g) * amount, b + (1.0 - b) * amount, a};
    }
    constexpr Color WithAlpha(double alpha) const { return Color{r, g, b, alpha}; }
    constexpr Color Mix(const Color& other, double t) const {
        return Color{r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t,
                     a + (other.a - a) * t};
    }
};

}  // namespace uiart
