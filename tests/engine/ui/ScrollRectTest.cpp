#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/ui/RectMask.h"

namespace {

using namespace engine;

// A 500-wide viewport over five 500-wide pages.
struct Carousel {
    uitest::UiWorld w;
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<int> snapped;

    explicit Carousel(ScrollRect::SnapMode mode = ScrollRect::SnapMode::Pages) {
        auto& view = w.ImageBox(*w.canvasNode, "View", {0, 0, 500, 500});
        view.GetNode().AddBehaviour<RectMask>();
        scroll = &view.GetNode().AddBehaviour<ScrollRect>();
        content = &w.Box(view.GetNode(), "Content", {0, 0, 2500, 500});
        for (int i = 0; i < 5; ++i) {
            w.ImageBox(content->GetNode(), "Page" + std::to_string(i), {500.f * i, 0, 500, 500});
        }
        scroll->SetContent(content);
        scroll->SetDirections(true, false);
        scroll->SetSnap(mode);
        scroll->OnPageSnapped.Add(this, [this](int p) { snapped.push_back(p); });
    }

    // Drags from x0 by `dx` in `frames` frames, one move per frame, then releases.
    void Drag(float x0, float dx, int frames) {
        w.Down({x0, 250});
        w.Frames(1);
        for (int i = 1; i <= frames; ++i) {
            w.Move({x0 + dx * static_cast<float>(i) / static_cast<float>(frames), 250});
            w.Frames(1);
        }
        w.Up({x0 + dx, 250});
    }
    float X() const { return content->AnchoredPosition().x; }
};

TEST(ScrollRect, FlingSnapsToTheNextPageShortDragBack) {
    Carousel c;
    ASSERT_EQ(c.scroll->PageCount(), 5);
    c.Drag(400, -150, 5);  // fast: 1800 units/s, less than half a page
    c.w.Frames(30);
    EXPECT_FLOAT_EQ(c.X(), -500.f);
    EXPECT_EQ(c.scroll->CurrentPage(), 1);
    EXPECT_EQ(c.snapped, (std::vector<int>{1}));

    c.Drag(400, -100, 60);  // slow and short: back to where it was
    c.w.Frames(30);
    EXPECT_FLOAT_EQ(c.X(), -500.f);

    c.Drag(400, -300, 60);  // slow but past half a page: the nearest is the next
    c.w.Frames(30);
    EXPECT_FLOAT_EQ(c.X(), -1000.f);

    c.Drag(100, 150, 5);  // fling back
    c.w.Frames(30);
    EXPECT_FLOAT_EQ(c.X(), -500.f);
    EXPECT_EQ(c.snapped.back(), 1);
}

TEST(ScrollRect, AViewScaledToNothingLeavesItsContentAlone) {
    // A popup pops in from scale 0: the list must still start where it was put.
    Carousel c(ScrollRect::SnapMode::None);
    c.scroll->SetMovementType(ScrollRect::MovementType::Elastic);
    Node& view = *c.content->GetNode().Parent();
    view.SetLocalScale({0.f, 0.f});
    c.w.Frames(5);
    EXPECT_TRUE(c.scroll->Collapsed());
    view.SetLocalScale({1.f, 1.f});
    c.w.Frames(30);
    EXPECT_FLOAT_EQ(c.X(), 0.f);
}

TEST(ScrollRect, ScrollToPageGlidesAndClamps) {
    Carousel c;
    c.scroll->ScrollToPage(3);
    c.w.Frames(2);
    EXPECT_GT(c.X(), -1500.f);  // still on its way
    c.w.Frames(20);
    EXPECT_FLOAT_EQ(c.X(), -1500.f);
    c.scroll->ScrollToPage(10, 0.f);
    EXPECT_FLOAT_EQ(c.X(), -2000.f);
    EXPECT_FLOAT_EQ(c.scroll->NormalizedPosition().x, 1.f);
    // A fling past the last page stays on it.
    c.Drag(400, -150, 5);
    c.w.Frames(30);
    EXPECT_FLOAT_EQ(c.X(), -2000.f);
    EXPECT_EQ(c.snapped, (std::vector<int>{3, 4, 4}));
}

TEST(ScrollRect, ChildSnapCentresAChild) {
    Carousel c(ScrollRect::SnapMode::Children);
    c.scroll->ScrollToPage(2, 0.f);
    EXPECT_FLOAT_EQ(c.X(), -1000.f);
}

TEST(ScrollRect, ElasticEdgePullsBackAndValueChangedReports) {
    Carousel c;
    c.scroll->SetSnap(ScrollRect::SnapMode::None);
    std::vector<float> seen;
    c.scroll->OnValueChanged.Add(&seen, [&](Vec2 n) { seen.push_back(n.x); });
    c.Drag(100, 200, 20);  // past the left edge
    EXPECT_GT(c.X(), 0.f);
    EXPECT_LT(c.X(), 200.f);  // rubber band: less than the pointer moved
    c.w.Frames(60);
    EXPECT_NEAR(c.X(), 0.f, 0.5f);
    ASSERT_FALSE(seen.empty());

    // Inertia: a fling keeps moving after release, slowing down, and stops inside.
    c.Drag(400, -150, 5);
    float atRelease = c.X();
    c.w.Frames(10);
    EXPECT_LT(c.X(), atRelease - 50.f);
    c.w.Frames(300);
    EXPECT_NEAR(c.scroll->Velocity().x, 0.f, 1e-3f);
    EXPECT_GE(c.X(), -2000.f - 0.5f);
}

}  // namespace
