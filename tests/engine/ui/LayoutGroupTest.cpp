/*
 * Places children with the row, column and grid layouts and compares the resulting rectangles with
 * sums worked out by hand. Each test builds a parent box, adds a layout group and children, then
 * refreshes the canvas, since positions are read after that pass. Canvas y points up, so rows and
 * columns that start at the top are computed down from the parent's upper edge. The last test
 * covers the opposite duty: a refresh without a layout change must leave a moving child alone.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

// All children start at the parent's origin, so any spread seen later comes from the layout. The
// pointers refer to boxes owned by the world and must not outlive it.
std::vector<RectTransform*> Children(uitest::UiWorld& w, Node& parent, int n, Vec2 size) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(&w.Box(parent, "c" + std::to_string(i), {0, 0, size.x, size.y}));
    }
    return out;
}

TEST(HorizontalLayoutGroup, CentredOrLeftAlignedRowWithSpacing) {
    // A row of slots as the item panel lays them out: centred up to 7, left-aligned beyond.
    struct Case {
        ChildAlignment align;
        float firstX;
    };
    // Five active slots take 5 × 80 + 4 × 10 = 440, so the centred row starts at 100 + 180 = 280;
    // aligned left, it starts after the padding, at 120. Equal padding on both sides leaves the
    // centre where it is.
    for (Case c : {Case{ChildAlignment::MiddleCenter, 100 + (800 - (5 * 80 + 4 * 10)) / 2.f},
                   Case{ChildAlignment::MiddleLeft, 100 + 20}}) {
        uitest::UiWorld w;
        auto& row = w.Box(*w.canvasNode, "Row", {100, 100, 800, 120});
        auto& group = row.GetNode().AddBehaviour<HorizontalLayoutGroup>();
        group.SetSpacing(10);
        group.SetAlignment(c.align);
        group.SetPadding({.left = 20, .right = 20});
        auto kids = Children(w, row.GetNode(), 6, {80, 60});
        kids[5]->GetNode().SetActive(false);  // inactive slots take no room
        w.canvas->Refresh(w.screen);
        for (int i = 0; i < 5; ++i) {
            Rect r = kids[static_cast<std::size_t>(i)]->CanvasRect();
            EXPECT_FLOAT_EQ(r.x, c.firstX + static_cast<float>(i) * 90.f);
            // The row is 120 high and a slot 60, which leaves 30 below and above.
            EXPECT_FLOAT_EQ(r.y, 100 + 30);  // vertically centred
            EXPECT_FLOAT_EQ(r.width, 80);
        }
    }
}

TEST(VerticalLayoutGroup, ControlsWidthAndFitsItsHeight) {
    uitest::UiWorld w;
    auto& list = w.Box(*w.canvasNode, "List", {0, 0, 500, 100});
    // With the pivot on the top edge, fitting the height to the content moves the bottom edge and
    // keeps the top at 1000.
    list.SetPivot({0, 1});
    list.SetAnchoredPosition({0, 1000});  // top edge at 1000
    auto& group = list.GetNode().AddBehaviour<VerticalLayoutGroup>();
    group.SetSpacing(5);
    group.SetPadding({.left = 10, .right = 10, .top = 8, .bottom = 8});
    // Width is controlled and height is not: children become 500 - 10 - 10 = 480 wide but stay 100
    // high.
    group.SetControlChildSize(true, false);
    group.SetFitToContent(true);
    auto kids = Children(w, list.GetNode(), 3, {50, 100});
    kids[1]->GetNode().AddBehaviour<LayoutElement>().ignoreLayout = true;
    w.canvas->Refresh(w.screen);
    // The ignored child adds neither its height nor a second gap, so two children and one spacing
    // make 221.
    EXPECT_FLOAT_EQ(list.Size().y, 8 + 100 + 5 + 100 + 8);
    Rect a = kids[0]->CanvasRect(), c = kids[2]->CanvasRect();
    EXPECT_EQ(a, (Rect{10, 1000 - 8 - 100, 480, 100}));
    EXPECT_EQ(c, (Rect{10, 1000 - 8 - 100 - 5 - 100, 480, 100}));
}

TEST(GridLayoutGroup, CalendarOfSevenColumns) {
    uitest::UiWorld w;
    auto& grid = w.Box(*w.canvasNode, "Days", {0, 0, 7 * 100 + 6 * 10, 1000});
    auto& group = grid.GetNode().AddBehaviour<GridLayoutGroup>();
    group.SetCellSize({100, 90});
    group.SetSpacing({10, 20});
    group.SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 7);
    auto kids = Children(w, grid.GetNode(), 31, {1, 1});
    w.canvas->Refresh(w.screen);
    // Day 9 is row 1, column 1, counted from the top-left.
    EXPECT_EQ(kids[8]->CanvasRect(), (Rect{110, 1000 - 90 - 110, 100, 90}));
    // Index 30 is row 4, column 2 (30 = 4 × 7 + 2), so x is 2 × 110 = 220 and y is 1000 - 440 - 90
    // = 470.
    EXPECT_EQ(kids[30]->CanvasRect(), (Rect{220, 1000 - 4 * 110 - 90, 100, 90}));

    // Flexible: as many columns as fit, the block centred.
    group.SetConstraint(GridLayoutGroup::Constraint::Flexible);
    group.SetAlignment(ChildAlignment::UpperCenter);
    grid.SetSizeDelta({350, 1000});
    w.canvas->Refresh(w.screen);
    // Three columns need 320 and four would need 430, so 350 holds three. Child 3 therefore opens
    // the second row at the same x as child 0.
    EXPECT_FLOAT_EQ(kids[0]->CanvasRect().x, (350 - 320) / 2.f);
    EXPECT_FLOAT_EQ(kids[3]->CanvasRect().x, (350 - 320) / 2.f);
}

}  // namespace

namespace {

TEST(HorizontalLayoutGroup, AChildsOwnPositionTweenPlaysUntilTheLayoutChanges) {
    uitest::UiWorld w;
    auto& row = w.Box(*w.canvasNode, "Row", {0, 0, 500, 100});
    auto& group = row.GetNode().AddBehaviour<engine::HorizontalLayoutGroup>();
    group.SetSpacing(10);
    auto kids = Children(w, row.GetNode(), 3, {80, 80});
    w.canvas->Refresh(w.screen);
    const engine::Vec2 rest = kids[1]->AnchoredPosition();
    kids[1]->TweenAnchoredPosition(rest + engine::Vec2{0, 15}, 0.1f);
    w.Frames(3);
    // Nothing in the layout has changed, so this refresh must not put the child back; otherwise
    // the tween would never be visible.
    w.canvas->Refresh(w.screen);
    EXPECT_GT(kids[1]->AnchoredPosition().y, rest.y);
    // A new slot changes the layout: everyone is placed again.
    w.Frames(10);
    Children(w, row.GetNode(), 1, {80, 80});
    w.canvas->Refresh(w.screen);
    // The row fills from its start, so a fourth child leaves the second one's place as it was.
    EXPECT_EQ(kids[1]->AnchoredPosition(), rest);
}

}  // namespace
