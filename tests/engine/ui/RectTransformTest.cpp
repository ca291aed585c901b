/*
 * Checks how a rect is worked out from its parent's rect in canvas units, with y pointing up.
 * Anchors choose a point or span of the parent, the size delta is added to that span, and the
 * anchored position moves the pivot away from it. A table of anchor set-ups is run against several
 * parent sizes; the remaining tests change one input afterwards, such as parent size, scale,
 * rotation, node position or safe area, and read the rect again.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiTestKit.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Compares with a small tolerance, as anchor fractions, scale and rotation leave float rounding
// behind.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    // Expected canvas rect for a parent at (100, 200) of size W×H.
    Rect (*expected)(float W, float H);
};

const AnchorCase kCases[] = {
    {"centred point",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {10, 20},
     [](float W, float H) {
         // For a 400×300 parent the anchor is (300, 350) and the offset puts the pivot at (310,
         // 370). Taking off half the size gives a corner at (210, 320).
         return Rect{100 + W / 2 + 10 - 100, 200 + H / 2 + 20 - 50, 200, 100};
     }},
    {"stretched with insets",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-40, -60},
     {-10, -10},
     [](float W, float H) {
         // The size is the parent's less 40 and 60. At W = 400 the pivot is at x 290, and half of
         // 360 to its left is 110.
         return Rect{110, 220, W - 40, H - 60};
     }},
    {"top bar",
     {0, 1},
     {1, 1},
     {0.5f, 1},
     {0, 150},
     {0, 0},
     [](float W, float H) {
         // Both anchors share y = 1, so the span has no height and the delta is the height itself.
         // Pivot y 1 hangs the bar from the parent's top edge.
         return Rect{100, 200 + H - 150, W, 150};
     }},
    {"bottom-right corner",
     {1, 0},
     {1, 0},
     {1, 0},
     {50, 60},
     {-5, 5},
     [](float W, float) {
         return Rect{100 + W - 5 - 50, 205, 50, 60};
     }},
    {"right column stretched vertically",
     {1, 0},
     {1, 1},
     {1, 0.5f},
     {80, -20},
     {0, 0},
     [](float W, float H) {
         // The delta of -20 with a centred pivot leaves 10 free at each end, hence y 210.
         return Rect{100 + W - 80, 210, 80, H - 20};
     }},
};

TEST(RectTransform, AnchorsFollowTheParentAtSeveralSizes) {
    for (Vec2 parentSize : {Vec2{400, 300}, Vec2{1000, 800}, Vec2{1080, 1920}}) {
        uitest::UiWorld w;
        auto& parent = w.Box(*w.canvasNode, "Parent", {100, 200, parentSize.x, parentSize.y});
        for (const AnchorCase& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(parentSize.x));
            engine::Node& n = parent.GetNode().AddChild(c.name);
            auto& rt = n.AddBehaviour<engine::RectTransform>();
            rt.SetAnchors(c.anchorMin, c.anchorMax);
            rt.SetPivot(c.pivot);
            rt.SetSizeDelta(c.sizeDelta);
            rt.SetAnchoredPosition(c.position);
            ExpectRect(rt.CanvasRect(), c.expected(parentSize.x, parentSize.y));
        }
    }
}

TEST(RectTransform, StretchedChildFollowsAParentResize) {
    uitest::UiWorld w;
    auto& parent = w.Box(*w.canvasNode, "Parent", {0, 0, 400, 300});
    engine::Node& n = parent.GetNode().AddChild("Fill");
    auto& child = n.AddBehaviour<engine::RectTransform>();
    // The insets run left, bottom, right, top: 400 - 10 - 30 = 360 wide and 300 - 20 - 40 = 240
    // high.
    child.SetStretch(10, 20, 30, 40);
    ExpectRect(child.CanvasRect(), {10, 20, 360, 240});
    parent.SetSizeDelta({600, 500});
    ExpectRect(child.CanvasRect(), {10, 20, 560, 440});
    EXPECT_NEAR(child.OffsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(child.OffsetMax().y, -40, 1e-4f);
    // Moves only the upper right corner: the lower left stays at (10, 20), so the width is 600 -
    // 10 - 5 = 585.
    child.SetOffsetMax({-5, -5});
    ExpectRect(child.CanvasRect(), {10, 20, 585, 475});
}

TEST(RectTransform, ScaleAndRotationTurnAboutThePivot) {
    uitest::UiWorld w;
    auto& corner = w.Box(*w.canvasNode, "Corner", {100, 100, 200, 100});  // pivot bottom-left
    corner.GetNode().SetLocalScale({0.5f, 0.5f});
    ExpectRect(corner.CanvasRect(), {100, 100, 100, 50});

    auto& centred = w.Box(*w.canvasNode, "Centred", {100, 100, 200, 100});
    centred.SetPivot({0.5f, 0.5f});
    centred.SetAnchoredPosition({200, 150});  // same rect, pivot at its centre
    ExpectRect(centred.CanvasRect(), {100, 100, 200, 100});
    centred.GetNode().SetLocalScale({0.5f, 0.5f});
    ExpectRect(centred.CanvasRect(), {150, 125, 100, 50});
    centred.GetNode().SetLocalScale({1, 1});
    centred.GetNode().SetLocalRotation(90.f);
    // A quarter turn about (200, 150) swaps the sides, and CanvasRect gives the upright box around
    // the result.
    ExpectRect(centred.CanvasRect(), {150, 50, 100, 200});
    EXPECT_TRUE(centred.ContainsCanvasPoint({200, 240}));
    // This point was inside the rect before the turn, so the hit test has to take rotation into
    // account.
    EXPECT_FALSE(centred.ContainsCanvasPoint({110, 150}));
}

TEST(RectTransform, NodePositionMirrorsTheLayoutBothWays) {
    uitest::UiWorld w;
    auto& box = w.Box(*w.canvasNode, "Box", {100, 200, 50, 50});
    EXPECT_EQ(box.GetNode().LocalPosition().XY(), (Vec2{100, 200}));
    // Moving the node (as a plain position tween would) moves the layout.
    box.GetNode().SetLocalPosition({130, 190, 0});
    w.canvas->Refresh(w.screen);
    EXPECT_EQ(box.AnchoredPosition(), (Vec2{130, 190}));
    ExpectRect(box.CanvasRect(), {130, 190, 50, 50});
}

TEST(RectTransform, SafeAreaReplacesTheParentRect) {
    uitest::UiWorld w;
    w.canvas->SetSafeArea({0, 100, 1080, 1720});
    engine::Node& n = w.canvasNode->AddChild("Safe");
    auto& rt = n.AddBehaviour<engine::RectTransform>();
    rt.SetStretch();
    rt.SetFitSafeArea(true);
    // A plain stretch would cover the full 1920 height; the safe area leaves out 100 units at both
    // ends.
    ExpectRect(rt.CanvasRect(), {0, 100, 1080, 1720});
}

}  // namespace
