// Raycast order, canvas groups and the press/click/drag rules of the UI dispatch.

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Vec2;

// The callback captures `this`, so a counter must stay where it is for as long as the watched
// button can still click.
struct ClickCounter {
    int clicks = 0;
    void Watch(engine::Button& b) {
        b.OnClick.Add(this, [this] { ++clicks; });
    }
};

// Puts the button on the same node as an image box: the image is the graphic a raycast can hit,
// the button reacts to the press. The rect is relative to `parent`.
engine::Button& MakeButton(uitest::UiWorld& w, engine::Node& parent, const std::string& name,
                           engine::Rect r) {
    auto& img = w.ImageBox(parent, name, r);
    return img.GetNode().AddBehaviour<engine::Button>();
}

// Builds the same kind of node by hand for a test that has no UiWorld to lend its helpers. No rect
// is set, since its caller clicks from code and never through a pointer position.
engine::Button& MakeButtonFree(engine::Node& parent) {
    engine::Node& n = parent.AddChild("Button");
    n.AddBehaviour<engine::RectTransform>();
    n.AddBehaviour<engine::Image>();
    return n.AddBehaviour<engine::Button>();
}

// Keeps probing one point while taking the hit graphic away in three different ways: the target
// flag, the node's active state and the behaviour's enabled state. Each step must uncover the next
// graphic below, until nothing is left and the result is null.
TEST(UiRaycast, TopmostGraphicWinsAndInactiveOrNonTargetsAreSkipped) {
    uitest::UiWorld w;
    auto& back = w.ImageBox(*w.canvasNode, "Back", {0, 0, 1080, 1920});
    auto& panel = w.ImageBox(*w.canvasNode, "Panel", {100, 100, 400, 400});
    auto& icon = w.ImageBox(panel.GetNode(), "Icon", {50, 50, 100, 100});  // canvas 150..250

    // The point (200, 200) lies in all three boxes, (120, 120) in the panel (100..500) but short
    // of the icon, and (900, 900) in the back alone. Children therefore beat their parent, and
    // later siblings beat earlier ones.
    EXPECT_EQ(w.ui.Raycast({{200, 200}}), &icon);
    EXPECT_EQ(w.ui.Raycast({{120, 120}}), &panel);
    EXPECT_EQ(w.ui.Raycast({{900, 900}}), &back);

    icon.SetRaycastTarget(false);
    EXPECT_EQ(w.ui.Raycast({{200, 200}}), &panel);
    panel.GetNode().SetActive(false);
    EXPECT_EQ(w.ui.Raycast({{200, 200}}), &back);
    back.SetEnabled(false);
    EXPECT_EQ(w.ui.Raycast({{200, 200}}), nullptr);
}

TEST(UiRaycast, HigherSortOrderCanvasIsHitFirst) {
    uitest::UiWorld w;
    auto& low = w.ImageBox(*w.canvasNode, "Low", {0, 0, 500, 500});
    engine::Node& popupNode = w.runtime.CreateNode("Popups");
    auto& popups = popupNode.AddBehaviour<engine::Canvas>(w.ui, 10);
    auto& high = w.ImageBox(popupNode, "High", {0, 0, 200, 200});
    EXPECT_EQ(w.ui.Raycast({{100, 100}}), &high);
    // Outside the 200-wide popup image the higher canvas has nothing to hit, so the search goes on
    // to the canvas below.
    EXPECT_EQ(w.ui.Raycast({{300, 300}}), &low);
    // Dropping the order below that of the world's own canvas must reverse the result on the very
    // next raycast.
    popups.SetSortOrder(-1);
    EXPECT_EQ(w.ui.Raycast({{100, 100}}), &low);
}

// Runs one popup through the group's settings in turn. The click counters are never reset, so each
// step checks the running totals of both buttons.
TEST(UiRaycast, CanvasGroupsDecideWhetherTheTapReachesTheWorld) {
    uitest::UiWorld w;
    ClickCounter below, popup;
    auto& under = MakeButton(w, *w.canvasNode, "Under", {0, 0, 600, 600});
    below.Watch(under);
    auto& popupRect = w.Box(*w.canvasNode, "Popup", {0, 0, 400, 400});
    auto& group = popupRect.GetNode().AddBehaviour<engine::CanvasGroup>();
    auto& popupButton = MakeButton(w, popupRect.GetNode(), "Ok", {0, 0, 400, 400});
    popup.Watch(popupButton);

    // Normal: the popup's button takes the tap.
    EXPECT_TRUE(w.Tap({100, 100}));
    EXPECT_EQ(popup.clicks, 1);
    EXPECT_EQ(below.clicks, 0);

    // Not interactable: the popup still swallows the tap (consumed), nothing clicks.
    group.SetInteractable(false);
    EXPECT_TRUE(w.Tap({100, 100}));
    EXPECT_EQ(popup.clicks, 1);
    EXPECT_EQ(below.clicks, 0);
    // The button's own flag was not touched: its disabled state comes from the group on the parent
    // node.
    EXPECT_EQ(popupButton.CurrentState(), engine::Selectable::State::Disabled);

    // Not blocking: the tap passes to the button beneath.
    group.SetInteractable(true);
    group.SetBlocksRaycasts(false);
    EXPECT_TRUE(w.Tap({100, 100}));
    EXPECT_EQ(below.clicks, 1);
    EXPECT_EQ(popup.clicks, 1);

    // Nothing of the UI beneath either: the event is left to the world.
    under.GetNode().SetActive(false);
    // The popup's group still lets raycasts through and the button beneath is now inactive, so
    // this press finds no target. A press that was not taken captures no pointer, which is why the
    // matching release is not consumed either.
    auto events = w.Send(0, engine::PointerPhase::Down, {100, 100});
    EXPECT_FALSE(events[0].consumed);
    EXPECT_FALSE(w.ui.IsPointerCaptured(0));
    EXPECT_FALSE(w.Up({100, 100}));
}

// The inner image first inherits the outer group's refusal to block, so the raycast finds nothing.
// Its own group, told to ignore parents, starts the cascade afresh with default values: it blocks
// again and its alpha is 1 rather than 0.5.
TEST(UiRaycast, IgnoreParentGroupsRestoresAChildsOwnSettings) {
    uitest::UiWorld w;
    auto& outer = w.Box(*w.canvasNode, "Outer", {0, 0, 400, 400});
    auto& outerGroup = outer.GetNode().AddBehaviour<engine::CanvasGroup>();
    outerGroup.SetBlocksRaycasts(false);
    outerGroup.SetAlpha(0.5f);
    auto& inner = w.ImageBox(outer.GetNode(), "Inner", {0, 0, 100, 100});
    EXPECT_EQ(w.ui.Raycast({{50, 50}}), nullptr);
    auto& innerGroup = inner.GetNode().AddBehaviour<engine::CanvasGroup>();
    innerGroup.SetIgnoreParentGroups(true);
    EXPECT_EQ(w.ui.Raycast({{50, 50}}), &inner);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::Cascade(inner.GetNode()).alpha, 1.f);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::Cascade(outer.GetNode()).alpha, 0.5f);
}

TEST(UiRaycast, MaskedChildrenMissOutsideTheMask) {
    uitest::UiWorld w;
    auto& view = w.Box(*w.canvasNode, "View", {100, 100, 200, 200});
    view.GetNode().AddBehaviour<engine::RectMask>();
    // In canvas units the image spans x 0..600 while the mask shows only 100..300. The points at x
    // 50 and 350 are thus inside the image, and only the mask can make them miss.
    auto& wide = w.ImageBox(view.GetNode(), "Wide", {-100, 0, 600, 200});
    EXPECT_EQ(w.ui.Raycast({{150, 150}}), &wide);
    EXPECT_EQ(w.ui.Raycast({{50, 150}}), nullptr);
    EXPECT_EQ(w.ui.Raycast({{350, 150}}), nullptr);
}

// One gesture: a press at (150, 150), the listed moves, then a release at `up`, with the number of
// clicks it should give.
struct PressCase {
    const char* name;
    std::vector<Vec2> moves;
    Vec2 up;
    int clicks;
};

TEST(Button, ClickOnlyWhenReleasedInsideWithoutDragging) {
    const PressCase cases[] = {
        {"down-up inside", {}, {150, 150}, 1},
        {"small wobble", {{155, 152}, {148, 149}}, {150, 150}, 1},
        {"moved beyond the threshold and back", {{190, 150}, {150, 150}}, {150, 150}, 0},
        {"released outside", {}, {500, 500}, 0},
        {"dragged off and released outside", {{300, 150}, {500, 150}}, {500, 150}, 0},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world, so no press, drag or click total carries over from the one
        // before.
        uitest::UiWorld w;
        ClickCounter counter;
        // The button covers 100..200 on both axes. The move to (190, 150) is therefore still
        // inside it: the 40 units travelled lose the click, not leaving the button, and coming
        // back does not restore it.
        auto& b = MakeButton(w, *w.canvasNode, "Button", {100, 100, 100, 100});
        counter.Watch(b);
        EXPECT_TRUE(w.Down({150, 150}));
        EXPECT_TRUE(b.IsPressed());
        for (Vec2 m : c.moves) {
            // Moves and the release count as consumed even far outside the button, because the
            // press captured the pointer.
            EXPECT_TRUE(w.Move(m));
        }
        EXPECT_TRUE(w.Up(c.up));
        EXPECT_FALSE(b.IsPressed());
        EXPECT_EQ(counter.clicks, c.clicks);
    }
}

TEST(Button, PressedLookFollowsThePointerAndDisabledNeverClicks) {
    uitest::UiWorld w;
    ClickCounter counter;
    auto& b = MakeButton(w, *w.canvasNode, "Button", {100, 100, 100, 100});
    auto* image = b.GetNode().GetBehaviour<engine::Image>();
    counter.Watch(b);
    w.Down({150, 150});
    EXPECT_EQ(image->StateTint(), (engine::Selectable::ColorBlock{}.pressed));
    // At x 400 the pointer is off the button, so the tint returns to plain white although the
    // pointer is still down.
    w.Move({400, 150});
    EXPECT_EQ(image->StateTint(), engine::Color::White());
    w.Up({400, 150});

    b.SetInteractable(false);
    EXPECT_EQ(image->StateTint(), (engine::Selectable::ColorBlock{}.disabled));
    EXPECT_TRUE(w.Tap({150, 150}));  // still swallowed
    EXPECT_EQ(counter.clicks, 0);
}

// Button A has no sound of its own and falls back to the system's. B's own sound replaces that one
// rather than adding to it, so the log holds exactly one sound ahead of each callback.
TEST(Button, ClickPlaysTheSoundHookBeforeOnClick) {
    uitest::UiWorld w;
    std::vector<std::string> log;
    w.ui.SetClickSound([&] { log.push_back("system sound"); });
    auto& a = MakeButton(w, *w.canvasNode, "A", {0, 0, 100, 100});
    auto& b = MakeButton(w, *w.canvasNode, "B", {200, 0, 100, 100});
    a.OnClick.Add(&log, [&] { log.push_back("a"); });
    b.SetClickSound([&] { log.push_back("own sound"); });
    b.OnClick.Add(&log, [&] { log.push_back("b"); });
    w.Tap({50, 50});
    w.Tap({250, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"system sound", "a", "own sound", "b"}));
}

TEST(Button, ADragStartedOnAButtonScrollsItsScrollViewInstead) {
    uitest::UiWorld w;
    auto& view = w.ImageBox(*w.canvasNode, "View", {0, 0, 500, 500});
    auto& scroll = view.GetNode().AddBehaviour<engine::ScrollRect>();
    auto& content = w.Box(view.GetNode(), "Content", {0, 0, 1500, 500});
    scroll.SetContent(&content);
    scroll.SetDirections(true, false);
    ClickCounter counter;
    auto& b = MakeButton(w, content.GetNode(), "Item", {100, 100, 200, 200});
    counter.Watch(b);

    w.Down({200, 200});
    w.Move({180, 200});  // within the threshold: still a press
    EXPECT_TRUE(b.IsPressed());
    EXPECT_FALSE(scroll.IsDragging());
    // Now 50 units from the press point, the gesture becomes a drag: the scroll view takes it over
    // and the button loses its press, so the later release cannot click.
    w.Move({150, 200});
    EXPECT_TRUE(scroll.IsDragging());
    EXPECT_FALSE(b.IsPressed());
    w.Move({100, 200});
    w.Up({100, 200});
    EXPECT_EQ(counter.clicks, 0);
    // The bound is loose on purpose of the numbers: the last move alone, from 150 to 100, covers
    // 50 units.
    EXPECT_LT(content.AnchoredPosition().x, -40.f);
}

TEST(Toggle, ClickFlipsTheValueAndItsGraphics) {
    uitest::UiWorld w;
    auto& img = w.ImageBox(*w.canvasNode, "Toggle", {0, 0, 100, 100});
    auto& on = w.ImageBox(img.GetNode(), "On", {0, 0, 100, 100});
    auto& toggle = img.GetNode().AddBehaviour<engine::Toggle>();
    toggle.SetOnGraphic(&on.GetNode());
    std::vector<bool> seen;
    toggle.OnValueChanged.Add(&seen, [&](bool v) { seen.push_back(v); });
    // Assigning the graphic already brings it in line with the value, so it is hidden before any
    // click.
    EXPECT_FALSE(on.GetNode().ActiveSelf());
    w.Tap({50, 50});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(on.GetNode().ActiveSelf());
    // With the "on" graphic active the tap lands on it; the toggle above still flips.
    w.Tap({50, 50});
    EXPECT_FALSE(toggle.IsOn());
    // The second argument suppresses the event: `seen` keeps its two entries from the taps, yet
    // the graphic still follows the new value.
    toggle.SetIsOn(true, false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(on.GetNode().ActiveSelf());
}

}  // namespace

namespace {

// The system sits in a unique_ptr so that it can be destroyed while the runtime, the canvas and
// the button live on. The canvas must then report a null system, and clicking or toggling the node
// must cope with that.
TEST(Canvas, OutlivingItsSystemIsHarmless) {
    engine::Runtime runtime(engine::RuntimeDef{.headless = true});
    engine::Screen screen = uitest::UiWorld::MakeScreen();
    auto ui = std::make_unique<engine::UiSystem>(screen, nullptr, engine::UiSystemDef{});
    engine::Node& node = runtime.CreateNode("Canvas");
    auto& canvas = node.AddBehaviour<engine::Canvas>(*ui);
    auto& button = MakeButtonFree(node);
    ui.reset();
    EXPECT_EQ(canvas.System(), nullptr);
    button.Click();  // no system sound to look up any more
    node.SetActive(false);
    node.SetActive(true);
}

}  // namespace

namespace {

// One counter runs through every way a press can end. It stays 0 after CancelAll and after the
// Cancel event, reaches 1 after the doubled press, and 2 after the two-finger part.
TEST(Button, CancelledPressesNeverClick) {
    uitest::UiWorld w;
    ClickCounter counter;
    auto& b = MakeButton(w, *w.canvasNode, "Button", {0, 0, 100, 100});
    counter.Watch(b);
    // Focus lost mid-press.
    w.Down({50, 50});
    EXPECT_TRUE(w.ui.IsPointerCaptured(0));
    w.ui.CancelAll();
    EXPECT_FALSE(w.ui.IsPointerCaptured(0));
    EXPECT_FALSE(b.IsPressed());
    EXPECT_FALSE(w.Up({50, 50}));  // no longer the UI's
    // A cancel event from the input.
    w.Down({50, 50});
    EXPECT_TRUE(w.Send(0, engine::PointerPhase::Cancel, {50, 50})[0].consumed);
    // A second down of the same pointer (its up was lost) ends the first press.
    w.Down({50, 50});
    w.Down({50, 50});
    w.Up({50, 50});
    EXPECT_EQ(counter.clicks, 1);
    // Two fingers: each press is its own.
    w.Down({20, 20}, 1);
    w.Down({80, 80}, 2);
    // Pointer 1 lets go outside and gives no click; pointer 2, still held inside the same button,
    // must not be affected and supplies the second one.
    w.Up({500, 500}, 1);
    w.Up({80, 80}, 2);
    EXPECT_EQ(counter.clicks, 2);
}

}  // namespace
