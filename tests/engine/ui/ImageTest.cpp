/*
 * Checks how an image turns its fill settings into rectangles and triangles, what it asks a
 * painter to draw, and whether a baked nine-slice looks like its separate pieces. The fill tests
 * call the static geometry functions directly, while the draw tests run a canvas against a painter
 * that records calls. The bake tests render headless and compare pixels read back from two
 * painters, one that bakes and one that refuses to. They draw twice before comparing, because a
 * copy is used from the second look on. Canvas y points up and window y points down, so expected
 * window positions are flipped.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiTestKit.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RendererPainter.h"

namespace {

using namespace engine;
using Call = uitest::RecordingPainter::Call;

// Every three points form a triangle, whose area is half the absolute cross product of two sides.
// Taking the absolute value makes winding irrelevant, while overlapping triangles count twice and
// so show up as too much area.
float Area(const std::vector<Vec2>& tris) {
    float a = 0.f;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 p = tris[i], q = tris[i + 1], r = tris[i + 2];
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

// The sweep has to follow the rectangle's shape rather than true angles. An eighth of 300×100 is
// 3750, the triangle from the centre to the top middle and the top-right corner: 150 × 50 / 2. A
// true 45 degrees would meet the top edge 50 from the middle and cover just 1250.
TEST(ImageFill, RadialAreaAtEachEighthOfAnyRect) {
    const Rect rect{10, 20, 300, 100};
    std::vector<Vec2> tris;
    for (float amount : {0.f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.f}) {
        SCOPED_TRACE(amount);
        // The same vector is passed each time without clearing, so the fill must replace its
        // contents; appended triangles would add up to too large an area.
        Image::RadialFill(rect, 0, true, amount, tris);
        EXPECT_NEAR(Area(tris), amount * rect.width * rect.height, 0.5f);
    }
}

TEST(ImageFill, RadialSweepsClockwiseFromTheOrigin) {
    const Rect rect{0, 0, 100, 100};
    std::vector<Vec2> tris;
    auto allInside = [&](auto pred) {
        for (Vec2 p : tris) {
            if (!pred(p)) {
                return false;
            }
        }
        return true;
    };
    // From the top, clockwise, a quarter is the top-right quadrant.
    Image::RadialFill(rect, 0, true, 0.25f, tris);
    // Canvas y points up, so the top half is y of 50 and more. The small tolerance absorbs
    // rounding at the centre lines.
    EXPECT_TRUE(allInside([](Vec2 p) { return p.x >= 50.f - 1e-3f && p.y >= 50.f - 1e-3f; }));
    // Counter-clockwise from the top: the top-left quadrant.
    Image::RadialFill(rect, 0, false, 0.25f, tris);
    EXPECT_TRUE(allInside([](Vec2 p) { return p.x <= 50.f + 1e-3f && p.y >= 50.f - 1e-3f; }));
    // From the bottom, clockwise, half: the left half.
    Image::RadialFill(rect, 2, true, 0.5f, tris);
    EXPECT_TRUE(allInside([](Vec2 p) { return p.x <= 50.f + 1e-3f; }));
    // Half of 100×100 is 5000. Together with the check that no point passes the middle, this means
    // the whole left half is covered.
    EXPECT_NEAR(Area(tris), 5000.f, 0.5f);
}

TEST(ImageFill, LinearFillsFromEachOrigin) {
    const Rect r{0, 0, 200, 100};
    EXPECT_EQ(Image::LinearFill(r, Image::FillMethod::Horizontal, 0, 0.25f), (Rect{0, 0, 50, 100}));
    // Origin 1 keeps the far edge fixed: a quarter of 200 is 50, so the rectangle starts at 200 -
    // 50 = 150.
    EXPECT_EQ(Image::LinearFill(r, Image::FillMethod::Horizontal, 1, 0.25f),
              (Rect{150, 0, 50, 100}));
    EXPECT_EQ(Image::LinearFill(r, Image::FillMethod::Vertical, 0, 0.5f), (Rect{0, 0, 200, 50}));
    EXPECT_EQ(Image::LinearFill(r, Image::FillMethod::Vertical, 1, 0.5f), (Rect{0, 50, 200, 50}));
    // Amounts above 1 are clamped, so the fill never grows past the rectangle.
    EXPECT_EQ(Image::LinearFill(r, Image::FillMethod::Horizontal, 0, 2.f), r);
}

TEST(ImageDraw, ColourRectsInWindowPixelsWithCascadedAlpha) {
    uitest::UiWorld w;
    // Half-size window: 540×960, so one canvas unit is half a pixel.
    w.screen.SetWindowSize(540, 960);
    auto& group = w.canvasNode->AddBehaviour<CanvasGroup>();
    group.SetAlpha(0.5f);
    auto& img = w.ImageBox(*w.canvasNode, "Bar", {100, 200, 400, 60});
    img.SetColor({1, 0, 0, 0.8f});
    img.SetType(Image::Type::Filled);
    img.SetFill(Image::FillMethod::Horizontal);
    img.SetFillAmount(0.5f);
    uitest::RecordingPainter painter;
    w.canvas->Draw(painter, w.ui.Fonts(), w.screen);
    ASSERT_EQ(painter.calls.size(), 1u);
    const Call& c = painter.calls[0];
    EXPECT_EQ(c.kind, Call::Rect);
    // Canvas (100, 200)-(300, 260) → window x 50..150, y (1920-260)/2 = 830..860.
    EXPECT_EQ(c.dst, (Rect{50, 830, 100, 30}));
    // The image's own alpha is multiplied by the group's: 0.8 × 0.5 = 0.4.
    EXPECT_FLOAT_EQ(c.color.a, 0.4f);

    img.SetFillAmount(0.f);
    painter.calls.clear();
    w.canvas->Draw(painter, w.ui.Fonts(), w.screen);
    // An empty fill must issue no call at all, not a rectangle of zero width.
    EXPECT_TRUE(painter.calls.empty());
}

TEST(ImageDraw, RadialFillIsGeometryAndNodeScaleShrinksAboutThePivot) {
    uitest::UiWorld w;
    auto& img = w.ImageBox(*w.canvasNode, "Timer", {0, 0, 100, 100});
    img.SetType(Image::Type::Filled);
    img.SetFill(Image::FillMethod::Radial360, 0, true);
    img.SetFillAmount(0.75f);
    uitest::RecordingPainter painter;
    w.canvas->Draw(painter, w.ui.Fonts(), w.screen);
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_EQ(painter.calls[0].kind, Call::Geometry);
    // The points are a plain triangle list, three per triangle with no sharing, so a remainder
    // would mean a broken triangle.
    EXPECT_EQ(painter.calls[0].vertices.size() % 3, 0u);

    img.SetType(Image::Type::Simple);
    auto* rt = img.GetNode().GetBehaviour<RectTransform>();
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({50, 50});
    img.GetNode().SetLocalScale({0.5f, 0.5f});
    painter.calls.clear();
    w.canvas->Draw(painter, w.ui.Fonts(), w.screen);
    ASSERT_EQ(painter.calls.size(), 1u);
    // Scaled by half about its pivot at (50, 50), the box of 100 spans 25 to 75 on both axes. Its
    // top edge at canvas y 75 becomes window y 1920 - 75.
    EXPECT_EQ(painter.calls[0].dst, (Rect{25, 1920 - 75, 50, 50}));
}

// Draws through a real renderer, baking or not, and counts what it was asked.
class CountingPainter final : public RendererPainter {
public:
    CountingPainter(Renderer& r, bool bake) : RendererPainter(r), bake_(bake) {}
    // Every picture through DrawTexture, none blended by hand, so all are counted.
    SDL_Surface* SoftwareTarget() override { return nullptr; }
    void DrawOnCpu(Rect, std::uint64_t, Renderer::CpuDraw) override {}
    void DrawTexture(const Texture& t, Rect src, Rect dst, Color tint, float rot) override {
        ++textures;
        RendererPainter::DrawTexture(t, src, dst, tint, rot);
    }
    // Returning null is how a painter declines to bake; the image then draws its pieces directly.
    // The plain painter uses this to supply the reference picture.
    TexturePtr Bake(int w, int h, const std::function<void(Renderer&)>& draw) override {
        if (!bake_) {
            return nullptr;
        }
        ++bakes;
        return RendererPainter::Bake(w, h, draw);
    }
    int textures = 0, bakes = 0;

private:
    bool bake_;
};

// Green and blue rise by 8 per pixel, up to 31 × 8 = 248, so a slice that is shifted or stretched
// wrongly changes colour. The shade goes into the frame's red and tells two pictures apart.
TexturePtr NineSlicePicture(Renderer& r, std::uint8_t shade) {
    // 32×32: a coloured frame 10 px wide, a lighter centre, transparent corner pixels.
    std::vector<std::uint8_t> px(32 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = &px[static_cast<std::size_t>(y * 32 + x) * 4];
            // The limits 10 and 22 (32 - 10) match the sprite borders of 10 used by the tests, so
            // the colour changes exactly where the slices meet.
            const bool frame = x < 10 || y < 10 || x >= 22 || y >= 22;
            p[0] = frame ? shade : 240;
            p[1] = static_cast<std::uint8_t>(x * 8);
            p[2] = static_cast<std::uint8_t>(y * 8);
            p[3] = (x == 0 || x == 31) && (y == 0 || y == 31) ? 0 : 255;
        }
    }
    auto t = r.CreateTextureFromPixels(32, 32, px);
    EXPECT_TRUE(t);
    return *t;
}

// A nine-slice at rest is drawn from a baked copy of itself: the same pixels as its nine
// pieces, one copy instead of nine, and never a stale picture after its size, picture or
// colour changed.
TEST(ImageBake, RestingNineSliceMatchesItsPiecesAndFollowsEveryChange) {
    uitest::UiWorld w;
    auto made = Renderer::CreateHeadless(1080, 1920);
    ASSERT_TRUE(made);
    Renderer& r = **made;
    const UiSprite first{NineSlicePicture(r, 40), {}, {10.f, 10.f, 10.f, 10.f}};
    const UiSprite second{NineSlicePicture(r, 200), {}, {10.f, 10.f, 10.f, 10.f}};
    Image& image = w.ImageBox(*w.canvasNode, "Panel", {100, 100, 300, 120});
    image.SetType(Image::Type::Sliced);
    image.SetSprite(first);
    auto* rt = image.GetNode().GetBehaviour<RectTransform>();

    // The clear wipes the previous look, so each shot depends on this draw alone and see-through
    // parts blend with the same background.
    auto draw = [&](CountingPainter& painter) {
        r.Clear(Color::Hex(0x204060));
        w.ui.DrawAll(painter);
        auto shot = r.ReadPixels();
        EXPECT_TRUE(shot);
        return std::move(*shot);
    };
    CountingPainter baking(r, true);
    struct Step {
        const char* what;
        std::function<void()> change;
        int bakes;  // a new copy only for a new size or picture
    };
    auto resize = [&] { rt->SetSizeDelta({340.f, 150.f}); };
    auto swap = [&] { image.SetSprite(second); };
    auto recolour = [&] { image.SetColor({0.5f, 1.f, 0.5f, 0.6f}); };
    auto move = [&] { rt->SetAnchoredPosition({160.f, 300.f}); };
    // Steps build on each other: the recoloured panel is already resized and shows the second
    // picture. Colour and position cost no new copy, since they can be applied when the copy is
    // drawn.
    const Step steps[] = {
        {"as built", [] {}, 1},      {"resized", resize, 1}, {"another picture", swap, 1},
        {"recoloured", recolour, 0}, {"moved", move, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int bakesBefore = baking.bakes;
        step.change();
        w.Frames(1);
        draw(baking);  // the first look after a new size or picture is drawn piece by piece
        // Textures are counted for the second look alone, where the one copy replaces nine pieces.
        // Bakes are counted over both looks, so the copy is found whichever of them made it.
        baking.textures = 0;
        UniqueSurface cached = draw(baking);
        // This look without baking must leave the image's copy intact, or the next step could not
        // manage with zero bakes.
        CountingPainter plain(r, false);
        UniqueSurface pieces = draw(plain);
        EXPECT_EQ(baking.textures, 1);
        EXPECT_EQ(baking.bakes - bakesBefore, step.bakes);
        int apart = 0, far = 0;
        for (int y = 0; y < 1920; ++y) {
            for (int x = 0; x < 1080; ++x) {
                const auto* a =
                    static_cast<const std::uint8_t*>(cached->pixels) + y * cached->pitch + x * 4;
                const auto* b =
                    static_cast<const std::uint8_t*>(pieces->pixels) + y * pieces->pitch + x * 4;
                int d = 0;
                for (int k = 0; k < 3; ++k) {
                    // The largest difference among red, green and blue decides; alpha is left out.
                    // Up to 3 passes as rounding, while more than 40 means different content.
                    d = std::max(d, std::abs(int(a[k]) - int(b[k])));
                }
                apart += d > 3;
                far += d > 40;
            }
        }
        // Piece seams may round to the next pixel; nothing else may differ.
        EXPECT_LT(apart, 400);
        EXPECT_EQ(far, 0);
    }
}

// In a window of another shape than the canvas, a pixel is a fraction of a canvas unit and
// the slices' edges fall between pixels: the baked copy and the pieces drawn one by one
// (while it grows or shrinks) are still one piece, every pixel inside covered, and alike.
TEST(ImageBake, NineSliceAtAFractionalScaleHasNoSeam) {
    struct Case {
        int windowW, windowH;
        Rect box;  // canvas units
    };
    // None of the boxes lands on whole pixels. Even in the last window, exactly half the canvas
    // size, the left edge falls at 101 × 0.5 = 50.5.
    const Case cases[] = {
        {700, 900, {131.3f, 517.7f, 517.9f, 131.3f}},
        {400, 800, {90.6f, 402.2f, 611.7f, 97.9f}},
        {1200, 900, {233.1f, 977.4f, 431.3f, 153.7f}},
        {540, 960, {101.f, 301.f, 397.f, 121.f}},
    };
    const Color clear = Color::Hex(0x204060);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowW << "x" << c.windowH);
        uitest::UiWorld w;
        w.screen.SetWindowSize(c.windowW, c.windowH);
        auto made = Renderer::CreateHeadless(c.windowW, c.windowH);
        ASSERT_TRUE(made);
        Renderer& r = **made;
        Image& image = w.ImageBox(*w.canvasNode, "Button", c.box);
        image.SetType(Image::Type::Sliced);
        image.SetSprite({NineSlicePicture(r, 40), {}, {10.f, 10.f, 10.f, 10.f}});
        image.SetBorderScale(1.37f);
        w.Frames(1);
        auto draw = [&](CountingPainter& painter) {
            r.Clear(clear);
            w.ui.DrawAll(painter);
            auto shot = r.ReadPixels();
            EXPECT_TRUE(shot);
            return std::move(*shot);
        };
        CountingPainter baking(r, true);
        draw(baking);
        UniqueSurface baked = draw(baking);
        ASSERT_EQ(baking.bakes, 1);
        CountingPainter plain(r, false);
        UniqueSurface pieces = draw(plain);

        // The box in window pixels, one pixel in from its edges.
        const float s = w.screen.Scale();
        const Rect area = w.screen.Area();
        // Edge pixels are partly covered and mix with the background, so they are left out. For
        // the last case x runs from ceil(50.5) + 1 = 52 up to, but not including, 249 - 1 = 248.
        const int x0 = static_cast<int>(std::ceil(area.x + c.box.x * s)) + 1;
        const int x1 = static_cast<int>(area.x + (c.box.x + c.box.width) * s) - 1;
        const int y0 =
            static_cast<int>(std::ceil(area.y + area.height - (c.box.y + c.box.height) * s)) + 1;
        // The box's lower canvas edge gives the larger window y. In the last case y0 is 960 - 211
        // + 1 = 750 and y1 is 809 - 1 = 808.
        const int y1 = static_cast<int>(area.y + area.height - c.box.y * s) - 1;
        auto at = [](const SDL_Surface& shot, int x, int y) {
            return static_cast<const std::uint8_t*>(shot.pixels) + y * shot.pitch + x * 4;
        };
        int holes = 0, pieceHoles = 0, far = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* a = at(*baked, x, y);
                const std::uint8_t* b = at(*pieces, x, y);
                // A hole is a pixel that still has the exact clear colour. The picture's red is 40
                // or 240, never 0x20 (32), so a covered pixel cannot be mistaken for one.
                holes += a[0] == 0x20 && a[1] == 0x40 && a[2] == 0x60;
                pieceHoles += b[0] == 0x20 && b[1] == 0x40 && b[2] == 0x60;
                int d = 0;
                for (int k = 0; k < 3; ++k) {
                    d = std::max(d, std::abs(int(a[k]) - int(b[k])));
                }
                far += d > 40;
            }
        }
        EXPECT_EQ(holes, 0);
        EXPECT_EQ(pieceHoles, 0);
        // Rounding differences lie along the slice edges, so the allowance grows with the box's
        // sides and not its area: (196 + 58) / 4 = 63 pixels in the last case.
        EXPECT_LT(far, (x1 - x0 + y1 - y0) / 4);
    }
}

}  // namespace
