/*
 * Turns sRGB colours into what a viewer with a given deficiency sees, and measures whether a
 * change between two pictures survives that. A colour is brought to linear light, multiplied by
 * the deficiency's matrix and encoded back to sRGB, where Lab distances are taken. Check does this
 * for each changed pixel of an area and keeps the largest distance per deficiency. The enum's
 * values index both the matrix table and the result array, so their order must stay in step.
 */
#include "tools/scenegen/lib/ColourVision.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace scenegen {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, table of simulation matrices, severity 1.0.
constexpr std::array<Matrix, 3> kMachado{{
    {{{0.152286, 1.052583, -0.204868},
      {0.114503, 0.786281, 0.099216},
      {-0.003882, -0.048116, 1.051998}}},  // protanopia
    {{{0.367322, 0.860646, -0.227968},
      {0.280085, 0.672501, 0.047413},
      {-0.011820, 0.042940, 0.968881}}},  // deuteranopia
    {{{1.255528, -0.076749, -0.178779},
      {-0.078411, 0.930809, 0.147602},
      {0.004733, 0.691367, 0.303900}}},  // tritanopia
}};

double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The clamp is needed because a matrix can leave 0..1: under protanopia pure blue gives a red of
// -0.204868, held at 0, and pure green gives 1.052583, held at 1.
double ToSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// The 8-bit channel's linear value, once per level.
double Linear8(int v) {
    // Filled once on first use, so Check's pixel loop avoids a pow per channel; v must lie in
    // 0..255.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            t[static_cast<std::size_t>(i)] = ToLinear(i / 255.0);
        }
        return t;
    }();
    return table[static_cast<std::size_t>(v)];
}

// Takes channels that are already linear; passing sRGB values would linearise nothing and skew the
// distance. Each matrix row sums to about 1, so greys stay grey.
Color::Lab SimulatedLab(double lr, double lg, double lb, Deficiency d) {
    const Matrix& m = kMachado[static_cast<std::size_t>(d)];
    const Color seen{ToSrgb(m[0][0] * lr + m[0][1] * lg + m[0][2] * lb),
                     ToSrgb(m[1][0] * lr + m[1][1] * lg + m[1][2] * lb),
                     ToSrgb(m[2][0] * lr + m[2][1] * lg + m[2][2] * lb)};
    return seen.ToLab();
}

}  // namespace

const char* ColourVision::Name(Deficiency d) {
    switch (d) {
        case Deficiency::Protanopia:
            return "protanopia";
        case Deficiency::Deuteranopia:
            return "deuteranopia";
        case Deficiency::Tritanopia:
            return "tritanopia";
    }
    return "unknown";
}

Color ColourVision::Simulate(const Color& c, Deficiency d) {
    const Matrix& m = kMachado[static_cast<std::size_t>(d)];
    const double lr = ToLinear(std::clamp(c.r, 0.0, 1.0));
    const double lg = ToLinear(std::clamp(c.g, 0.0, 1.0));
    const double lb = ToLinear(std::clamp(c.b, 0.0, 1.0));
    return {ToSrgb(m[0][0] * lr + m[0][1] * lg + m[0][2] * lb),
            ToSrgb(m[1][0] * lr + m[1][1] * lg + m[1][2] * lb),
            ToSrgb(m[2][0] * lr + m[2][1] * lg + m[2][2] * lb), c.a};
}

double ColourVision::SimulatedDeltaE(const Color& a, const Color& b, Deficiency d) {
    return Color::DeltaE(Simulate(a, d), Simulate(b, d));
}

ColourVision::Result ColourVision::Check(const Image& top, const Image& bottom, const IRect& area) {
    Result result;
    // An area reaching past either picture is cut to what both share; if nothing is left, the
    // loops don't run and the result stays empty.
    const int x0 = std::max(0, area.x0), y0 = std::max(0, area.y0);
    const int x1 = std::min({area.x1, top.Width(), bottom.Width()});
    const int y1 = std::min({area.y1, top.Height(), bottom.Height()});
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgba8 a = Unpack(top.Pixel(x, y)), b = Unpack(bottom.Pixel(x, y));
            // A pixel is skipped when all three channels are within kNoise: 100,100,100 against
            // 102,98,100 is noise, against 103,100,100 it counts.
            if (std::abs(a.r - b.r) <= kNoise && std::abs(a.g - b.g) <= kNoise &&
                std::abs(a.b - b.b) <= kNoise) {
                continue;
            }
            ++result.changedPixels;
            for (Deficiency d : kAll) {
                const Color::Lab la = SimulatedLab(Linear8(a.r), Linear8(a.g), Linear8(a.b), d);
                const Color::Lab lb = SimulatedLab(Linear8(b.r), Linear8(b.g), Linear8(b.b), d);
                double& best = result.maxDeltaE[static_cast<std::size_t>(d)];
                // The maximum, not the mean, is kept, so a single clearly different pixel stops
                // the change from vanishing.
                best = std::max(best, Color::DeltaE(la, lb));
            }
        }
    }
    for (Deficiency d : kAll) {
        // Without the count test, an unchanged area would have a distance of 0 and be reported as
        // vanishing for every deficiency.
        if (result.changedPixels > 0 &&
            result.maxDeltaE[static_cast<std::size_t>(d)] < kVanishDeltaE) {
            result.vanishes.push_back(d);
        }
    }
    return result;
}

}  // namespace scenegen
