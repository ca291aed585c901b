// The rays' wedges drawn by the software renderer: lit on a ray's axis, dark between
// rays, at the centre and past the rim.

#include "src/ui/RaysGraphic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Renderer.h"

using namespace engine;

namespace {

TEST(RaysGraphicTest, WedgesLightTheRaysAndFadeAtCentreAndRim) {
    constexpr int kSize = 400;
    constexpr float kRadius = 180.f, kPi = 3.14159265358979f;
    auto r = Renderer::CreateHeadless(kSize, kSize);
    ASSERT_TRUE(r) << r.error().message;
    Renderer& renderer = **r;
    renderer.Clear(Color::Black());
    std::vector<Vertex> vertices;
    const Vec2 centre{kSize / 2.f, kSize / 2.f};
    quorvane::RaysGraphic::AppendWedges(centre, kRadius, Color::White(), vertices);
    renderer.DrawGeometry(nullptr, vertices, {});
    auto s = renderer.ReadPixels();
    ASSERT_TRUE(s);
    auto grey = [&](float angleDeg, float fraction) {
        const float a = angleDeg * kPi / 180.f;
        const int x = static_cast<int>(std::lround(centre.x + std::cos(a) * kRadius * fraction));
        const int y = static_cast<int>(std::lround(centre.y + std::sin(a) * kRadius * fraction));
        const auto* p = static_cast<const std::uint8_t*>((*s)->pixels) + y * (*s)->pitch + x * 4;
        return int(p[1]);
    };
    const float pitch = 360.f / quorvane::RaysGraphic::kRays;
    struct Case {
        float angleDeg, fraction;
        bool lit;
    };
    const Case cases[] = {
        {pitch * 0.225f, 0.12f, true},   // first ray at its brightest band
        {pitch * 0.225f, 0.4f, true},    //
        {pitch * 5.225f, 0.8f, true},    // a later ray, fading out
        {pitch * 17.225f, 0.3f, true},   // the last ray
        {-pitch * 0.225f, 0.4f, false},  // between the last and the first
        {pitch * 0.725f, 0.4f, false},   // between the first and the second
        {pitch * 3.225f, 1.1f, false},   // past the rim
        {pitch * 3.225f, 0.01f, false},  // the centre
    };
    for (const Case& c : cases) {
        const int g = grey(c.angleDeg, c.fraction);
        if (c.lit) {
            EXPECT_GT(g, 20) << c.angleDeg << "° at " << c.fraction;
        } else {
            EXPECT_LT(g, 8) << c.angleDeg << "° at " << c.fraction;
        }
    }
}

}  // namespace
