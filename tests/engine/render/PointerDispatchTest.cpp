/*
 * Checks how a pointer event gets from a screen position through the cameras to a collider, and
 * from there to the handlers. The TwoViews fixture builds a picture and its copy on separate
 * layers, each seen by its own camera, and Recorder handlers write what they receive into one
 * shared journal that the tests compare. The fixture's tests feed the dispatcher directly, except
 * for one that runs whole frames with scripted input. The last two tests check polygon outlines on
 * their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CircleCollider.h"
#include "engine/render/IPointerHandler.h"
#include "engine/render/PolygonCollider.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldPointerDispatcher.h"
#include "engine/render/WorldPointerSystem.h"

using namespace engine;

namespace {

struct Journal {
    std::vector<std::string> lines;
};

class Recorder : public CloneableBehaviour<Recorder>, public IPointerHandler {
public:
    // Keeps a pointer, so the copy made by Node::Instantiate writes to the same journal as its
    // original; the path tells their lines apart.
    explicit Recorder(Journal& j) : journal_(&j) {}
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }

private:
    // Builds lines such as "Top/Item down 3": the path of the recorder's own node, the event and
    // the pointer id.
    void Note(const char* what, const PointerEventData& e) {
        journal_->lines.push_back(GetNode().Path() + " " + what + " " +
                                  std::to_string(e.pointerId));
    }
    Journal* journal_;
};

constexpr float kPicW = 160.f, kPicH = 120.f;

// The two views of a level: the picture at y 0 seen by the bottom camera, its
// copy two picture heights up seen by the top camera.
class TwoViews : public ::testing::Test {
protected:
    void SetUp() override {
        // In 216 by 384 pixels, with y counted upwards, the bottom viewport spans y 19.2 to 172.8
        // and the top one 192 to 345.6.
        screen.SetWindowSize(216, 384);
        Node& bottom = runtime.CreateNode("Bottom");
        Node& bg = bottom.AddChild("Background");
        // The box is centred on its offset, so half its size puts a corner at the node's origin
        // and it covers 0 to 160 by 0 to 120.
        bg.AddBehaviour<BoxCollider>(Vec2{kPicW, kPicH}).SetOffset({kPicW / 2, kPicH / 2});
        bg.AddBehaviour<Recorder>(journal);
        Node& item = bottom.AddChild("Item");
        item.SetLocalPosition({100.f, 60.f, 0.f});
        item.AddBehaviour<PolygonCollider>(
            std::vector<Vec2>{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
        // This sorting order lifts the item's collider above others with a lower one, whatever
        // their place among the siblings.
        item.AddBehaviour<SpriteRenderer>().SetSortingOrder(1);
        item.AddBehaviour<Recorder>(journal);
        // The copy is made once the children are complete, as later additions to Bottom would not
        // reach it. The layer is added afterwards, to the copy alone, so Bottom stays on the
        // default layer that the bottom camera's mask sees.
        Node& top = Node::Instantiate(bottom, runtime.Root());
        top.SetName("Top");
        top.SetLocalPosition({0.f, 2.f * kPicH, 0.f});
        top.AddBehaviour<RenderLayer>(1);

        topCam = &MakeCamera({kPicW / 2, 2.f * kPicH + kPicH / 2}, {0.f, 0.5f, 1.f, 0.4f}, 2u);
        bottomCam = &MakeCamera({kPicW / 2, kPicH / 2}, {0.f, 0.05f, 1.f, 0.4f}, 1u);
    }

    Camera& MakeCamera(Vec2 at, Rect vp, std::uint32_t mask) {
        Node& n = runtime.CreateNode("Cam");
        n.SetLocalPosition({at.x, at.y, -10.f});
        auto& c = n.AddBehaviour<Camera>(screen);
        // This is half the visible height in world units, so 120 units fill a viewport 153.6
        // pixels high and one unit is 1.28 pixels.
        c.SetOrthographicSize(kPicH / 2);
        c.SetViewportRect(vp);
        c.SetCullingMask(mask);
        return c;
    }

    void Tap(ScreenPoint p, int id = 0) {
        dispatcher.Dispatch(runtime, {id, PointerPhase::Down, p, false});
        dispatcher.Dispatch(runtime, {id, PointerPhase::Up, p, false});
    }

    // Declared ahead of runtime so that it is destroyed after the nodes whose cameras were built
    // with it.
    Screen screen;
    Runtime runtime;
    WorldPointerDispatcher dispatcher;
    Journal journal;
    Camera* topCam = nullptr;
    Camera* bottomCam = nullptr;
};

TEST_F(TwoViews, ATapInEachViewReachesTheColliderSeenThroughIt) {
    Tap(topCam->WorldToScreen({{100.f, 2.f * kPicH + 60.f}}), 3);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"Top/Item down 3", "Top/Item up 3", "Top/Item click 3"}));
    journal.lines.clear();
    Tap(bottomCam->WorldToScreen({{100.f, 60.f}}));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Bottom/Item down 0", "Bottom/Item up 0",
                                                       "Bottom/Item click 0"}));
    journal.lines.clear();
    Tap(bottomCam->WorldToScreen({{20.f, 20.f}}));
    EXPECT_EQ(journal.lines.front(), "Bottom/Background down 0");
}

TEST_F(TwoViews, TapsOutsideEveryViewportOrInAnEmptyOneReachNothing) {
    Tap({{108.f, 5.f}});    // below the bottom view
    Tap({{108.f, 370.f}});  // above the top view
    Tap({{108.f, 185.f}});  // between the views
    Tap({{-5.f, 100.f}});   // off the screen
    EXPECT_TRUE(journal.lines.empty());
    // Taken while the viewport still has a width, so the tap lands where the item was visible and
    // misses only because the view is now empty.
    const ScreenPoint inTop = topCam->WorldToScreen({{100.f, 2.f * kPicH + 60.f}});
    topCam->SetViewportRect({0.f, 0.5f, 0.f, 0.4f});
    Tap(inTop);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(dispatcher.PressedCount(), 0u);
}

TEST_F(TwoViews, UpGoesToThePressedColliderAndClicksOnlyOverIt) {
    const ScreenPoint onItem = bottomCam->WorldToScreen({{100.f, 60.f}});
    const ScreenPoint onBackground = bottomCam->WorldToScreen({{20.f, 20.f}});
    // Released elsewhere, the pressed item still gets its up but no click, and the background
    // hears nothing. The cancel further down ends a press the same way, even over the item.
    dispatcher.Dispatch(runtime, {1, PointerPhase::Down, onItem, false});
    dispatcher.Dispatch(runtime, {1, PointerPhase::Up, onBackground, false});
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Bottom/Item down 1", "Bottom/Item up 1"}));
    journal.lines.clear();
    dispatcher.Dispatch(runtime, {2, PointerPhase::Down, onItem, false});
    dispatcher.Dispatch(runtime, {2, PointerPhase::Cancel, onItem, false});
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Bottom/Item down 2", "Bottom/Item up 2"}));
}

TEST_F(TwoViews, ConsumedDownsAreSkippedAndTheCameraMaskFiltersColliders) {
    const ScreenPoint onItem = bottomCam->WorldToScreen({{100.f, 60.f}});
    EXPECT_FALSE(dispatcher.Dispatch(runtime, {0, PointerPhase::Down, onItem, true}));
    // The consumed down left no press behind, so this up has nothing to go to, although it is not
    // consumed itself.
    EXPECT_FALSE(dispatcher.Dispatch(runtime, {0, PointerPhase::Up, onItem, false}));
    EXPECT_TRUE(journal.lines.empty());
    // The bottom camera looking at the top copy, which is on a layer it does not see.
    bottomCam->GetNode().SetLocalPosition({kPicW / 2, 2.f * kPicH + kPicH / 2, -10.f});
    Tap(onItem);
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(TwoViews, TheTopmostEnabledColliderWins) {
    Node& bottom = *runtime.Root().FindChild("Bottom");
    const ScreenPoint onItem = bottomCam->WorldToScreen({{100.f, 60.f}});
    // A later sibling with a lower sorting order stays beneath the item.
    Node& under = bottom.AddChild("Under");
    under.SetLocalPosition({100.f, 60.f, 0.f});
    // It has no renderer to raise it to the item's order of 1, but as a later sibling it still
    // lies above the background.
    under.AddBehaviour<CircleCollider>(30.f);
    under.AddBehaviour<Recorder>(journal);
    auto hit = dispatcher.HitTest(runtime, onItem);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetNode().Name(), "Item");
    // Disabled or on an inactive node: the next one down takes the tap.
    bottom.FindChild("Item")->GetBehaviour<PolygonCollider>()->SetEnabled(false);
    EXPECT_EQ(dispatcher.HitTest(runtime, onItem)->collider->GetNode().Name(), "Under");
    under.SetActive(false);
    EXPECT_EQ(dispatcher.HitTest(runtime, onItem)->collider->GetNode().Name(), "Background");
}

TEST_F(TwoViews, HandlersOnAnAncestorReceiveEventsOfAChildCollider) {
    Node& bottom = *runtime.Root().FindChild("Bottom");
    Node& group = bottom.AddChild("Group");
    // Part has no handler of its own, so the event climbs to Group, and the journal names Group
    // because the recorder sits there.
    group.AddBehaviour<Recorder>(journal);
    Node& part = group.AddChild("Part");
    part.SetLocalPosition({30.f, 90.f, 0.f});
    part.AddBehaviour<CircleCollider>(8.f);
    part.AddBehaviour<SpriteRenderer>().SetSortingOrder(2);
    Tap(bottomCam->WorldToScreen({{30.f, 90.f}}));
    EXPECT_EQ(journal.lines.front(), "Bottom/Group down 0");
}

// Like the game's items: a find on release switches the hit shape off.
class DisableOnUp : public Behaviour, public IPointerHandler {
public:
    void OnPointerUp(const PointerEventData&) override {
        GetNode().GetBehaviour<Collider2D>()->SetEnabled(false);
    }
};

TEST_F(TwoViews, AClickIsDecidedBeforeUpHandlersChangeTheScene) {
    Node& item = *runtime.Root().Find("Bottom/Item");
    // Reacts to the same up event as the item's recorder. If the click were decided after it, the
    // disabled collider would no longer be found and the click line would be missing.
    item.AddBehaviour<DisableOnUp>();
    Tap(bottomCam->WorldToScreen({{100.f, 60.f}}));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Bottom/Item down 0", "Bottom/Item up 0",
                                                       "Bottom/Item click 0"}));
    journal.lines.clear();
    Tap(bottomCam->WorldToScreen({{100.f, 60.f}}));  // now the background's
    EXPECT_EQ(journal.lines.front(), "Bottom/Background down 0");
}

// Through the frame: scripted taps → InputSystem → (UI) → WorldPointerSystem.
class ConsumeAll : public IRuntimeSystem {
public:
    explicit ConsumeAll(Input& input) : input_(input) {}
    // While on, marks every event of the frame as consumed, as a UI covering the whole screen
    // would.
    void DispatchPointers(Runtime&) override {
        if (on) {
            for (std::size_t i = 0; i < input_.PointerEvents().size(); ++i) {
                input_.Consume(i);
            }
        }
    }
    bool on = false;

private:
    Input& input_;
};

TEST_F(TwoViews, ScriptedTapsTravelTheFramePathAndTheUiGoesFirst) {
    InputSystem inputSystem(screen);
    ConsumeAll ui(inputSystem.GetInput());
    WorldPointerSystem world(inputSystem.GetInput());
    // The order of registration matters: input makes the events, the UI may consume them, and the
    // world system acts on what is left.
    runtime.AddSystem(inputSystem);
    runtime.AddSystem(ui);
    runtime.AddSystem(world);
    auto script = std::make_shared<ScriptedInput>();
    const ScreenPoint onTop = topCam->WorldToScreen({{100.f, 2.f * kPicH + 60.f}});
    script->Tap(0.05, onTop);
    script->Tap(0.5, onTop);
    inputSystem.SetScript(script);
    // 15 frames of 1/60 s reach 0.25 s, past the first tap at 0.05 but short of the second at 0.5.
    // The 40 frames further down end at about 0.92 s, so the second tap falls while the UI
    // consumes.
    for (int i = 0; i < 15; ++i) {
        runtime.Step(1.f / 60.f);
    }
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"Top/Item down 0", "Top/Item up 0", "Top/Item click 0"}));
    ui.on = true;
    journal.lines.clear();
    for (int i = 0; i < 40; ++i) {
        runtime.Step(1.f / 60.f);
    }
    EXPECT_TRUE(journal.lines.empty());
}

// Polygon outlines in local space under the node's world transform.
TEST(PolygonCollider, ConcaveOutlineEvenOddTable) {
    // A "U": two posts joined at the bottom, open at the top middle.
    const std::vector<Vec2> u{{0, 0},   {30, 0},  {30, 30}, {20, 30},
                              {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    struct Case {
        Vec2 p;
        bool inside;
    };
    // By even-odd counting, a line to the right from (15, 20) crosses the edges at x 20 and x 30,
    // an even two, so the point is outside; from (5, 25) it crosses three and the point is inside.
    const Case cases[] = {{{5, 25}, true},   {{25, 25}, true},  {{15, 5}, true},
                          {{15, 20}, false}, {{15, 29}, false}, {{-1, 5}, false},
                          {{31, 5}, false},  {{5, 31}, false},  {{15, 10.5f}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(PolygonCollider::Contains(u, c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    EXPECT_FALSE(PolygonCollider::Contains(std::vector<Vec2>{{0, 0}, {1, 1}}, {0.5f, 0.5f}));
}

TEST(PolygonCollider, FollowsARotatedAndScaledNode) {
    Runtime runtime;
    Node& parent = runtime.CreateNode("P");
    parent.SetLocalPosition({100.f, 50.f, 0.f});
    parent.SetLocalScale({2.f, 2.f});
    Node& n = parent.AddChild("N");
    n.SetLocalRotation(90.f);
    n.SetLocalScale({1.f, 3.f});
    // Local strip x 0..10, y -1..1: scaled 3× in local y, turned 90°, then doubled.
    auto& c =
        n.AddBehaviour<PolygonCollider>(std::vector<Vec2>{{0, -1}, {10, -1}, {10, 1}, {0, 1}});
    // Local (5, 0) → rotated (0, 5) → world (100, 60).
    EXPECT_TRUE(c.OverlapPoint({{100.f, 60.f}}));
    // In full, local (x, y) goes to world (100 - 6y, 50 + 2x), so the strip covers 94 to 106 by 50
    // to 70: 94.5 is inside and 93.5 is not.
    EXPECT_TRUE(c.OverlapPoint({{100.f - 5.5f, 69.f}}));  // local y ≈ 0.92 of the 3× width
    EXPECT_FALSE(c.OverlapPoint({{100.f - 6.5f, 60.f}}));
    EXPECT_FALSE(c.OverlapPoint({{110.f, 50.5f}}));  // where it lay before turning
    EXPECT_FALSE(c.OverlapPoint({{100.f, 71.f}}));
    n.SetLocalScale({0.f, 3.f});  // degenerate: nothing hits
    EXPECT_FALSE(c.OverlapPoint({{100.f, 60.f}}));
}

}  // namespace
