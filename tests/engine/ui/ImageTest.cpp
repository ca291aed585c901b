#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiTestKit.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace engine;
using Call = uitest::RecordingPainter::Call;

float Area(const std::vector<Vec2>& tris) {
    float a = 0.f;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 p = tris[i], q = tris[i + 1], r = tris[i + 2];
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

TEST(ImageFill, RadialAreaAtEachEighthOfAnyRect) {
    const Rect rect{10, 20, 300, 100};
    std::vector<Vec2> tris;
    for (float amount : {0.f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.f}) {
        SCOPED_TRACE(amount);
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
    EXPECT_TRUE(allInside([](Vec2 p) { return p.x >= 50.f - 1e-3f && p.y >= 50.f - 1e-3f; }));
    // Counter-clockwise from the top: the top-left quadrant.
    Image::RadialFill(rect, 0, false, 0.25f, tris);
    EXPECT_TRUE(allInside([](Vec2 p) { return p.x <= 50.f + 1e-3f && p.y >= 50.f - 1e-3f; }));
    // From the bottom, clockwise, half: the left half.
    Image::RadialFill(rect, 2, true, 0.5f, tris);
    EXPECT_TRUE(allInside([](Vec2 p) { return p.x <= 50.f + 1e-3f; }));
    EXPECT_NEAR(Area(tris), 5000.f, 0.5f);
}

TEST(ImageFill, LinearFillsFromEachOrigin) {
    const Rect r{0, 0, 200, 100};
    EXPECT_EQ(Image::LinearFill(r, Image::FillMethod::Horizontal, 0, 0.25f), (Rect{0, 0, 50, 100}));
    EXPECT_EQ(Image::LinearFill(r, Image::FillMethod::Horizontal, 1, 0.25f),
              (Rect{150, 0, 50, 100}));
    EXPECT_EQ(Image::LinearFill(r, Image::FillMethod::Vertical, 0, 0.5f), (Rect{0, 0, 200, 50}));
    EXPECT_EQ(Image::LinearFill(r, Image::FillMethod::Vertical, 1, 0.5f), (Rect{0, 50, 200, 50}));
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
    EXPECT_FLOAT_EQ(c.color.a, 0.4f);

    img.SetFillAmount(0.f);
    painter.calls.clear();
    w.canvas->Draw(painter, w.ui.Fonts(), w.screen);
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
    EXPECT_EQ(painter.calls[0].vertices.size() % 3, 0u);

    img.SetType(Image::Type::Simple);
    auto* rt = img.GetNode().GetBehaviour<RectTransform>();
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({50, 50});
    img.GetNode().SetLocalScale({0.5f, 0.5f});
    painter.calls.clear();
    w.canvas->Draw(painter, w.ui.Fonts(), w.screen);
    ASSERT_EQ(painter.calls.size(), 1u);
    EXPECT_EQ(painter.calls[0].dst, (Rect{25, 1920 - 75, 50, 50}));
}

}  // namespace
