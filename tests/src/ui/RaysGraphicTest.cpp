// The rays: as triangles lit on a ray's axis, dark between rays, at the centre and past
// the rim; blended into the frame's pixels, the same picture.

#include "src/ui/RaysGraphic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RendererPainter.h"
#include "engine/ui/UiSystem.h"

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

// The painter of a GPU: no frame pixels to reach and nothing baked, so the rays go through
// triangles.
class TrianglesOnly final : public RendererPainter {
public:
    using RendererPainter::RendererPainter;
    SDL_Surface* SoftwareTarget() override { return nullptr; }
    void DrawOnCpu(Rect, std::uint64_t, Renderer::CpuDraw) override {}
    TexturePtr Bake(int, int, const std::function<void(Renderer&)>&) override { return nullptr; }
};

struct RaysWorld {
    Runtime runtime{RuntimeDef{.headless = true}};
    Screen screen = [] {
        Screen s;
        s.SetWindowSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
        return s;
    }();
    UiSystem ui{screen, nullptr, {.fontsDir = "/usr/share/fonts/truetype/dejavu"}};
    Node* rays = nullptr;
    CanvasGroup* group = nullptr;

    // Rays 500 units wide, turned, scaled and faded, under a mask that cuts their top off.
    RaysWorld(float turn, float scale, float groupAlpha) {
        Node& canvasNode = runtime.CreateNode("Canvas");
        canvasNode.AddBehaviour<Canvas>(ui);
        Node& mask = canvasNode.AddChild("Mask");
        auto& maskRt = mask.AddBehaviour<RectTransform>();
        maskRt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
        maskRt.SetPivot({0.f, 0.f});
        maskRt.SetSizeDelta({700.f, 450.f});
        maskRt.SetAnchoredPosition({100.f, 1200.f});
        mask.AddBehaviour<RectMask>();
        group = &mask.AddBehaviour<CanvasGroup>();
        group->SetAlpha(groupAlpha);
        rays = &mask.AddChild("Rays");
        auto& rt = rays->AddBehaviour<RectTransform>();
        rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt.SetPivot({0.5f, 0.5f});
        rt.SetSizeDelta({500.f, 500.f});
        rt.SetAnchoredPosition({350.f, 200.f});
        rays->SetLocalRotation(turn);
        rays->SetLocalScale({scale, scale});
        rays->AddBehaviour<quorvane::RaysGraphic>().SetColor({1.f, 0.9f, 0.6f, 0.8f});
        runtime.Step(1.f / 60.f);
    }

    UniqueSurface Draw(bool cpu) {
        auto r = Renderer::CreateHeadless(Screen::kReferenceWidth, Screen::kReferenceHeight);
        EXPECT_TRUE(r);
        (*r)->Clear(Color::Hex(0x3050a0));
        if (cpu) {
            RendererPainter painter(**r);
            EXPECT_NE(painter.SoftwareTarget(), nullptr);
            ui.DrawAll(painter);
        } else {
            TrianglesOnly painter(**r);
            ui.DrawAll(painter);
        }
        auto s = (*r)->ReadPixels();
        EXPECT_TRUE(s);
        return std::move(*s);
    }
};

const std::uint8_t* Pixel(const SDL_Surface& s, int x, int y) {
    return static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch + x * 4;
}

// Drawn into the frame's pixels the rays land where the triangles do, under the node's
// turn and scale, the group's fade and the mask, and nothing outside the mask changes.
TEST(RaysGraphicTest, FramePixelsMatchTheTriangles) {
    struct Case {
        float turn, scale, alpha;
    };
    for (const Case& c : {Case{0.f, 1.f, 1.f}, Case{37.f, 0.8f, 0.5f}, Case{-101.f, 1.3f, 1.f}}) {
        RaysWorld world(c.turn, c.scale, c.alpha);
        UniqueSurface cpu = world.Draw(true), triangles = world.Draw(false);
        ASSERT_TRUE(cpu && triangles);
        // The mask in window pixels (canvas y up, window y down).
        const int mx0 = 100, mx1 = 800, my0 = 1920 - 1650, my1 = 1920 - 1200;
        int lit = 0, litTriangles = 0, apart = 0, compared = 0, outsideChanged = 0;
        long sum = 0;
        for (int y = my0 - 250; y < my1 + 250; ++y) {
            for (int x = 0; x < 1080; ++x) {
                const std::uint8_t* a = Pixel(*cpu, x, y);
                const std::uint8_t* b = Pixel(*triangles, x, y);
                const bool inside = x >= mx0 && x < mx1 && y >= my0 && y < my1;
                if (!inside) {
                    outsideChanged += a[0] != 0x30 || a[1] != 0x50 || a[2] != 0xa0;
                    continue;
                }
                int d = 0;
                for (int k = 0; k < 3; ++k) {
                    d = std::max(d, std::abs(int(a[k]) - int(b[k])));
                }
                ++compared;
                lit += a[1] > 0x50 + 8;
                litTriangles += b[1] > 0x50 + 8;
                // Edges fall on slightly different pixels (SDL places them to half a pixel).
                apart += d > 24;
                sum += d;
            }
        }
        EXPECT_EQ(outsideChanged, 0) << c.turn;
        EXPECT_GT(lit, compared / 10) << c.turn;
        EXPECT_NEAR(lit, litTriangles, litTriangles / 20) << c.turn;
        EXPECT_LT(apart, compared / 50) << c.turn;
        EXPECT_LT(static_cast<double>(sum) / compared, 2.5) << c.turn;
    }
}

// Only pixels inside both the clip and the surface are written, however far the rays
// reach past them; on a ray's axis a pixel is lit, half a pitch round it is not, nor is
// the centre.
TEST(RaysGraphicTest, FillWedgesKeepsToTheClipAndTheSurface) {
    auto r = Renderer::CreateHeadless(64, 48);
    ASSERT_TRUE(r);
    SDL_Surface* s = (*r)->SoftwareTarget();
    ASSERT_NE(s, nullptr);
    quorvane::RaysGraphic::AlphaTable table;
    auto litOutside = [&](SDL_Rect keep) {
        int lit = 0, outside = 0;
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x) {
                const SDL_Point p{x, y};
                const bool on = Pixel(*s, x, y)[1] > 0;
                lit += on;
                outside += on && !SDL_PointInRect(&p, &keep);
            }
        }
        return std::pair{lit, outside};
    };
    struct Case {
        SDL_Rect clip;
        Vec2 centre;
        float radius;
        bool mirrored;
        SDL_Rect keep;  // where pixels may change
    };
    const Case cases[] = {
        {{10, 10, 20, 20}, {32.f, 24.f}, 30.f, true, {10, 10, 20, 20}},
        {{-100, -100, 400, 400}, {-300.f, 24.f}, 400.f, false, {0, 0, 64, 48}},  // centre off
        {{40, -5, 100, 20}, {100.f, -60.f}, 150.f, false, {40, 0, 24, 15}},
    };
    for (const Case& c : cases) {
        SDL_FillRect(s, nullptr, 0);
        quorvane::RaysGraphic::FillWedges(*s, c.clip, c.centre, c.radius, -0.1f, c.mirrored,
                                          Color::White(), table);
        auto [lit, outside] = litOutside(c.keep);
        EXPECT_GT(lit, 0) << c.centre.x;
        EXPECT_EQ(outside, 0) << c.centre.x;
    }
    const float pitch = 2.f * 3.14159265f / quorvane::RaysGraphic::kRays;
    SDL_FillRect(s, nullptr, 0);
    quorvane::RaysGraphic::FillWedges(*s, {0, 0, 64, 48}, {32.f, 24.f}, 100.f, 0.3f, false,
                                      Color::White(), table);
    auto at = [&](float angle, float d) {
        return Pixel(*s, static_cast<int>(32.f + std::cos(angle) * d),
                     static_cast<int>(24.f + std::sin(angle) * d))[1];
    };
    const float axis = 0.3f + pitch * quorvane::RaysGraphic::kRayShare / 2.f;
    EXPECT_GT(at(axis, 14.f), 20);
    EXPECT_EQ(at(axis + pitch / 2.f, 14.f), 0);
    EXPECT_LT(at(axis, 0.f), 8);
}

// A frame redrawn in parts gets the rays of a whole one: no pixel depends on where the clip
// it was drawn under starts.
TEST(RaysGraphicTest, RaysFilledInPartsMatchTheWhole) {
    auto r = Renderer::CreateHeadless(160, 120);
    ASSERT_TRUE(r);
    SDL_Surface* s = (*r)->SoftwareTarget();
    ASSERT_NE(s, nullptr);
    quorvane::RaysGraphic::AlphaTable table;
    auto fill = [&](SDL_Rect clip) {
        quorvane::RaysGraphic::FillWedges(*s, clip, {70.3f, 55.8f}, 140.f, 0.37f, false,
                                          Color{1.f, 0.9f, 0.6f, 0.8f}, table);
    };
    auto pixels = [&] {
        std::vector<std::uint8_t> out;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
            out.insert(out.end(), row, row + s->w * 4);
        }
        return out;
    };
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0x30, 0x50, 0xa0));
    fill({0, 0, 160, 120});
    const auto whole = pixels();
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0x30, 0x50, 0xa0));
    for (SDL_Rect part : {SDL_Rect{0, 0, 13, 120}, SDL_Rect{13, 0, 70, 61},
                          SDL_Rect{13, 61, 70, 59}, SDL_Rect{83, 0, 77, 120}}) {
        fill(part);
    }
    EXPECT_TRUE(pixels() == whole);
}

// In a window of another shape than the game's the rays, far wider than the canvas, stay
// inside its letterboxed area: drawn into the frame's pixels or as triangles, with or
// without a mask, not one pixel of the bars changes.
TEST(RaysGraphicTest, RaysKeepOutOfTheLetterboxBars) {
    struct Case {
        int w, h;
        bool cpu, masked;
    };
    const Case cases[] = {
        {700, 900, true, false}, {700, 900, false, false}, {400, 800, true, false},
        {400, 800, false, true}, {700, 900, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.cpu ? " cpu" : " triangles")
                                        << (c.masked ? " masked" : ""));
        Runtime runtime{RuntimeDef{.headless = true}};
        Screen screen;
        screen.SetWindowSize(c.w, c.h);
        UiSystem ui{screen, nullptr, {.fontsDir = "/usr/share/fonts/truetype/dejavu"}};
        Node& canvasNode = runtime.CreateNode("Canvas");
        canvasNode.AddBehaviour<Canvas>(ui);
        Node* parent = &canvasNode;
        if (c.masked) {
            // A mask reaching past the canvas, as a full-screen panel's may.
            Node& mask = canvasNode.AddChild("Mask");
            auto& maskRt = mask.AddBehaviour<RectTransform>();
            maskRt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
            maskRt.SetPivot({0.f, 0.f});
            maskRt.SetSizeDelta({1600.f, 2400.f});
            maskRt.SetAnchoredPosition({-260.f, -240.f});
            mask.AddBehaviour<RectMask>();
            parent = &mask;
        }
        Node& rays = parent->AddChild("Rays");
        auto& rt = rays.AddBehaviour<RectTransform>();
        rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt.SetPivot({0.5f, 0.5f});
        rt.SetSizeDelta({2400.f, 2400.f});
        rt.SetAnchoredPosition({540.f, 1100.f});
        rays.AddBehaviour<quorvane::RaysGraphic>().SetColor({1.f, 1.f, 1.f, 1.f});
        runtime.Step(1.f / 60.f);

        auto r = Renderer::CreateHeadless(c.w, c.h);
        ASSERT_TRUE(r);
        (*r)->Clear(Color::Black());
        if (c.cpu) {
            RendererPainter painter(**r);
            ASSERT_NE(painter.SoftwareTarget(), nullptr);
            ui.DrawAll(painter);
        } else {
            TrianglesOnly painter(**r);
            ui.DrawAll(painter);
        }
        auto shot = (*r)->ReadPixels();
        ASSERT_TRUE(shot);
        const Rect area = screen.Area();
        // In the frame's pixels: where SDL's software renderer puts the backdrop (position and
        // size cut apart); as triangles: the renderer's clip (rounded edges).
        const SDL_Rect keep =
            c.cpu
                ? SDL_Rect{static_cast<int>(area.x), static_cast<int>(area.y),
                           static_cast<int>(area.width), static_cast<int>(area.height)}
                : SDL_Rect{
                      static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
                      static_cast<int>(std::lround(area.x + area.width) - std::lround(area.x)),
                      static_cast<int>(std::lround(area.y + area.height) - std::lround(area.y))};
        int inside = 0, bars = 0;
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                const SDL_Point p{x, y};
                const bool lit = Pixel(**shot, x, y)[1] > 0;
                (SDL_PointInRect(&p, &keep) ? inside : bars) += lit;
            }
        }
        EXPECT_GT(inside, keep.w * keep.h / 10);
        EXPECT_EQ(bars, 0);
    }
}

}  // namespace
