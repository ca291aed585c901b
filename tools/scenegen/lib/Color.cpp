/*
 * Converts colours between hex text, RGB, HSL and CIE Lab, and derives tints, shades and colour
 * words from them. Mixing works directly on the stored components, while saturation and naming go
 * through HSL. Distances go through Lab, where the sRGB curve is undone first. LabOf8 offers the
 * same Lab conversion at reduced precision through a table.
 */
#include "tools/scenegen/lib/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace scenegen {
namespace {

// Returns -1 for a character that isn't a hex digit, which FromHex turns into nullopt.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The sRGB decoding curve: a straight line near black, a power function above it.
double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The CIE Lab curve: a cube root, replaced near zero by a line because the root gets infinitely
// steep there.
double LabF(double t) {
    return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0;
}

Color::Lab LabOfRgb(double r, double g, double b) {
    const double lr = Linear(r), lg = Linear(g), lb = Linear(b);
    // x and z are divided by the values of the white point, so white reaches about 1 on all three
    // axes. That gives l = 116 - 16 = 100, with a and b close to 0.
    const double x = (0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / 0.95047;
    const double y = 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
    const double z = (0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / 1.08883;
    const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

struct Hsl {
    double h, s, l;
};

Hsl ToHsl(const Color& c) {
    const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    const double l = (mx + mn) / 2;
    // Greys have no hue, and d would be a zero divisor below; hue 0 is a placeholder.
    if (mx - mn < 1e-9)
        return {0, 0, l};
    const double d = mx - mn;
    const double s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    double h;
    // Adding 6 before fmod keeps hues on the blue side of red positive: (1, 0, 0.5) gives -0.5 + 6
    // = 5.5, hence 330 degrees.
    if (mx == c.r)
        h = std::fmod((c.g - c.b) / d + 6, 6);
    else if (mx == c.g)
        h = (c.b - c.r) / d + 2;
    else
        h = (c.r - c.g) / d + 4;
    return {h * 60, s, l};
}

Color FromHsl(Hsl v, double alpha) {
    auto hue = [](double p, double q, double t) {
        // The callers shift the hue by a third either way, so t may lie below 0 or above 1; this
        // wraps it back into the circle.
        t = std::fmod(t + 1, 1);
        if (t < 1.0 / 6)
            return p + (q - p) * 6 * t;
        if (t < 0.5)
            return q;
        if (t < 2.0 / 3)
            return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    if (v.s <= 0)
        return {v.l, v.l, v.l, alpha};
    const double q = v.l < 0.5 ? v.l * (1 + v.s) : v.l + v.s - v.l * v.s;
    const double p = 2 * v.l - q;
    const double h = v.h / 360;
    return {hue(p, q, h + 1.0 / 3), hue(p, q, h), hue(p, q, h - 1.0 / 3), alpha};
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (hex.size() != 7 && hex.size() != 9)
        return std::nullopt;
    if (hex[0] != '#')
        return std::nullopt;
    // Alpha starts at 255, so the seven-character form comes out opaque.
    std::array<int, 4> v{0, 0, 0, 255};
    // i steps over digit pairs behind the '#': i = 0, 2, 4 fill red, green and blue, and i = 6
    // occurs only with nine characters and fills alpha.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i + 1]), lo = HexDigit(hex[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        v[i / 2] = hi * 16 + lo;
    }
    return Color{v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0};
}

std::string Color::Hex() const {
    char buf[16];
    // Clamping keeps each channel at two digits even if mixing left 0..1. Alpha isn't written.
    auto c8 = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c8(r), c8(g), c8(b));
    return buf;
}

Color Color::Tint(double t) const {
    // The target carries this colour's own alpha, so mixing leaves transparency unchanged.
    return Mix({1.0, 0.99, 0.96, a}, t);
}

Color Color::Shade(double t) const {
    // Shadows of a warm light lean slightly towards blue-violet and stay saturated.
    const Color deep{r * 0.35, g * 0.3, b * 0.42 + 0.04, a};
    // The factor 1.6 makes the full shade arrive at t = 0.625; Outline's 0.45 gives a mix of 0.72.
    return Mix(deep, std::clamp(t * 1.6, 0.0, 1.0));
}

Color Color::Mix(const Color& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

Color Color::Saturate(double factor) const {
    Hsl h = ToHsl(*this);
    h.s = std::clamp(h.s * factor, 0.0, 1.0);
    return FromHsl(h, a);
}

Color::Lab Color::ToLab() const {
    return LabOfRgb(std::clamp(r, 0.0, 1.0), std::clamp(g, 0.0, 1.0), std::clamp(b, 0.0, 1.0));
}

double Color::DeltaE(const Lab& x, const Lab& y) {
    return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) +
                     (x.b - y.b) * (x.b - y.b));
}

double Color::DeltaE(const Color& x, const Color& y) {
    return DeltaE(x.ToLab(), y.ToLab());
}

std::string Color::Name() const {
    const Hsl v = ToHsl(*this);
    // Weakly saturated colours are named by lightness alone. Very light ones need more saturation
    // to count as coloured, because HSL saturation runs high near white.
    if (v.s < 0.14 || (v.l > 0.9 && v.s < 0.5)) {
        if (v.l > 0.78)
            return "white";
        if (v.l < 0.22)
            return "black";
        return "grey";
    }
    if (v.l < 0.12)
        return "black";
    const double h = v.h;
    // Red straddles 0 degrees, hence the "or". Dark red, orange and yellow all become "brown",
    // each with its own lightness limit.
    if (h < 14 || h >= 345)
        return v.l < 0.32 ? "brown" : (v.l > 0.72 ? "pink" : "red");
    if (h < 42)
        return v.l < 0.42 ? "brown" : "orange";
    if (h < 66)
        return v.l < 0.35 ? "brown" : "yellow";
    if (h < 160)
        return "green";
    if (h < 195)
        return "teal";
    if (h < 255)
        return "blue";
    if (h < 290)
        return "purple";
    return v.l > 0.55 ? "pink" : "purple";
}

// Built once, on the first call. Each channel keeps its top 4 bits, and multiplying by 17 spreads
// 0..15 over 0..255: 200 becomes 12, which stands for 204.
Color::Lab LabOf8(unsigned char r, unsigned char g, unsigned char b) {
    // 4 bits per channel is plenty for thresholds of several delta E.
    static const std::array<Color::Lab, 4096> table = [] {
        std::array<Color::Lab, 4096> t{};
        for (int i = 0; i < 4096; ++i) {
            t[i] = LabOfRgb(((i >> 8) & 15) * 17 / 255.0, ((i >> 4) & 15) * 17 / 255.0,
                            (i & 15) * 17 / 255.0);
        }
        return t;
    }();
    return table[((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4)];
}

}  // namespace scenegen
