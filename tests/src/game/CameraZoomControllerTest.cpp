#include "src/game/CameraZoomController.h"
#include "tests/support/ProcessStateFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/WorldPointerSystem.h"
#include "src/game/CamZoomInfo.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

constexpr float kFrame = 1.f / 60.f;
constexpr float kDefSize = 240.f;  // half the 480-pixel picture height
constexpr float kMaxZoom = 3.f;

// The level picture of SceneFixture (540×480, bottom view on the lower half of
// a 1080×1920 screen, top view above it), driven through the real input path:
// scripted SDL events → Input → world pointer dispatch to the scene's
// backgrounds and items → the controller's per-frame update.
class ZoomTest : public test_support::ProcessStateFixture {
protected:
    engine::Screen screen;
    engine::InputSystem inputSystem{screen};
    engine::WorldPointerSystem pointers{inputSystem.GetInput()};
    std::shared_ptr<engine::ScriptedInput> script = std::make_shared<engine::ScriptedInput>();
    engine::Runtime rt;
    engine::Camera* bottomCam = nullptr;
    engine::Camera* topCam = nullptr;
    HOGameCamZoomController* zoom = nullptr;
    HOGameSceneManager* scene = nullptr;
    engine::Node* holder = nullptr;
    int wrongTaps = 0;
    int finds = 0;

    InputGate gate;

    void SetUp() override {
        ProcessStateFixture::SetUp();
        screen.SetWindowSize(1080, 1920);
        rt.AddSystem(inputSystem);
        rt.AddSystem(pointers);
        inputSystem.SetScript(script);
        bottomCam =
            &rt.CreateNode("bottomRig").AddChild("bottomCam").AddBehaviour<engine::Camera>(screen);
        topCam = &rt.CreateNode("topRig").AddChild("topCam").AddBehaviour<engine::Camera>(screen);
        topCam->SetDepth(1.f);
        // Each camera has its own depth, which no pan or zoom may change.
        bottomCam->GetNode().SetLocalPosition({0.f, 0.f, -10.f});
        topCam->GetNode().SetLocalPosition({0.f, 0.f, -20.f});
        zoom = &rt.CreateNode("zoom").AddBehaviour<HOGameCamZoomController>(inputSystem.GetInput());
        zoom->SetCams(bottomCam, topCam);
        zoom->SetMaxZoomSource([] { return kMaxZoom; });
        zoom->SetInputGate(&gate);
        holder = &rt.CreateNode("controller");
    }
    void TearDown() override { ProcessStateFixture::TearDown(); }

    void Load(float holderY = 0.f) {
        holder->SetLocalPosition({0.f, holderY, 0.f});
        auto tmpl = SceneTemplate::FromJson(MakeSceneJson(3));
        ASSERT_TRUE(tmpl.has_value()) << tmpl.error().message;
        scene = SceneBuilder::Build(**tmpl, *holder, screen).value_or(nullptr);
        ASSERT_NE(scene, nullptr);
        scene->InitForGame(3, 3, false, bottomCam, topCam, {0.f, 0.f, 1.f, 0.5f},
                           {0.f, 0.5f, 1.f, 0.5f}, zoom);
        scene->StartGame(false);
        scene->OnMistakeClickEvent.Add(
            this, [this](engine::ScreenPoint, engine::ScreenPoint) { ++wrongTaps; });
        scene->OnItemFindedEvent.Add(this, [this](std::vector<HOGameHiddenItem*>) { ++finds; });
        scene->SetInputGate(&gate);
        gate.Set(true);
        Frame();
    }

    double Now() const { return rt.GetTime().UnscaledTotalTime(); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            rt.Step(kFrame);
        }
    }
    // Finger actions delivered with the next frame.
    void Down(int id, Vec2 p) { script->Touch(Now(), id, TouchPhase::Began, {p}); }
    void Move(int id, Vec2 p) { script->Touch(Now(), id, TouchPhase::Moved, {p}); }
    void Up(int id, Vec2 p) { script->Touch(Now(), id, TouchPhase::Ended, {p}); }

    // Two fingers about a centre of the bottom view, spreading from `from` to
    // `to` screen pixels apart in `steps` frames; they stay down.
    void Spread(Vec2 centre, float from, float to, int steps, bool land = true) {
        if (land) {
            Down(0, centre - Vec2{from / 2.f, 0.f});
            Down(1, centre + Vec2{from / 2.f, 0.f});
            Frame();
        }
        for (int i = 1; i <= steps; ++i) {
            float d = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
            Move(0, centre - Vec2{d / 2.f, 0.f});
            Move(1, centre + Vec2{d / 2.f, 0.f});
            Frame();
        }
    }
    void LiftBoth(Vec2 a, Vec2 b) {
        Up(0, a);
        Up(1, b);
        Frame(2);
    }
    // Magnifies with a pinch in the middle of the bottom view and lifts.
    void ZoomInBy(float pixels) {
        Vec2 c{540.f, 480.f};
        Spread(c, 200.f, 200.f + pixels, 4);
        float d = 200.f + pixels;
        LiftBoth(c - Vec2{d / 2.f, 0.f}, c + Vec2{d / 2.f, 0.f});
    }
    // A one-finger drag from `from` by `by` in `steps` moved frames, then lifted.
    void Drag(Vec2 from, Vec2 by, int steps, int id = 0) {
        Down(id, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Move(id, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        Up(id, from + by);
        Frame(2);
    }

    Vec2 CamPos(engine::Camera* cam) const { return cam->GetNode().LocalPosition().XY(); }
    // The picture rectangle of a view in world units.
    engine::Rect Picture(bool top) const {
        float y = holder->WorldPosition().y + (top ? 960.f : 0.f);
        return {0.f, y, 540.f, 480.f};
    }
    void ExpectInsidePicture(engine::Camera* cam, bool top) const {
        engine::Rect seen = cam->WorldBounds();
        engine::Rect pic = Picture(top);
        const float eps = 0.05f;
        EXPECT_GE(seen.x, pic.x - eps);
        EXPECT_GE(seen.y, pic.y - eps);
        EXPECT_LE(seen.x + seen.width, pic.x + pic.width + eps);
        EXPECT_LE(seen.y + seen.height, pic.y + pic.height + eps);
    }
    void ExpectBothViewsAlike() const {
        EXPECT_FLOAT_EQ(bottomCam->OrthographicSize(), topCam->OrthographicSize());
        EXPECT_NEAR(CamPos(bottomCam).x, CamPos(topCam).x, 1e-4f);
        EXPECT_NEAR(CamPos(bottomCam).y, CamPos(topCam).y, 1e-4f);
        EXPECT_FLOAT_EQ(bottomCam->GetNode().LocalPosition().z, -10.f);
        EXPECT_FLOAT_EQ(topCam->GetNode().LocalPosition().z, -20.f);
    }
};

// --------------------------------------------------------------- pinch and pan

TEST_F(ZoomTest, PinchZoomStaysBetweenTheWholePictureAndTheLargestZoom) {
    Load();
    EXPECT_FLOAT_EQ(zoom->CurZoom(), 1.f);
    Vec2 c{540.f, 480.f};
    // 100 pixels wider: the size shrinks by 0.7 per pixel.
    Spread(c, 200.f, 300.f, 1);
    EXPECT_NEAR(bottomCam->OrthographicSize(), kDefSize - 70.f, 0.1f);
    EXPECT_TRUE(zoom->NowInZoom());
    ExpectBothViewsAlike();
    // Far wider: never beyond the largest zoom.
    Spread(c, 300.f, 1000.f, 5, false);
    EXPECT_FLOAT_EQ(bottomCam->OrthographicSize(), kDefSize / kMaxZoom);
    EXPECT_FLOAT_EQ(zoom->CurZoom(), kMaxZoom);
    // Far closer: never beyond the whole picture.
    Spread(c, 1000.f, 20.f, 5, false);
    EXPECT_FLOAT_EQ(bottomCam->OrthographicSize(), kDefSize);
    EXPECT_FLOAT_EQ(zoom->CurZoom(), 1.f);
    ExpectBothViewsAlike();
    LiftBoth(c - Vec2{10.f, 0.f}, c + Vec2{10.f, 0.f});
    EXPECT_FALSE(zoom->NowInZoom());
    EXPECT_TRUE(zoom->WasZoom());  // until the next touch starts
}

TEST_F(ZoomTest, AMaxZoomBelowOneAllowsNoMagnification) {
    zoom->SetMaxZoomSource([] { return 0.f; });  // the configuration's default
    Load();
    Spread({540.f, 480.f}, 200.f, 600.f, 4);
    EXPECT_FLOAT_EQ(bottomCam->OrthographicSize(), kDefSize);
}

TEST_F(ZoomTest, ADragPansBothViewsAndStaysInsideThePicture) {
    Load();
    ZoomInBy(200.f);  // size 100
    ASSERT_NEAR(bottomCam->OrthographicSize(), 100.f, 0.1f);
    Vec2 start = CamPos(bottomCam);

    // 10 pixels: within the slop, nothing moves and no move is counted.
    Down(0, {500.f, 400.f});
    Frame();
    Move(0, {510.f, 400.f});
    Frame();
    EXPECT_FALSE(zoom->IsMoving());
    EXPECT_EQ(CamPos(bottomCam), start);
    // 20 pixels from the press: the view moves by 0.9 × 20 on this frame, the
    // picture following the finger (finger right → camera left; y likewise).
    Move(0, {520.f, 400.f});
    Frame();
    EXPECT_TRUE(zoom->IsMoving());
    EXPECT_NEAR(CamPos(bottomCam).x, start.x - 18.f, 0.01f);
    Move(0, {520.f, 410.f});
    Frame();
    EXPECT_NEAR(CamPos(bottomCam).y, start.y - 9.f, 0.01f);
    ExpectBothViewsAlike();
    Up(0, {520.f, 410.f});
    Frame(2);

    // Drags far beyond every edge keep each view inside its own picture.
    for (Vec2 by : {Vec2{900.f, 0.f}, Vec2{-900.f, 0.f}, Vec2{0.f, 900.f}, Vec2{0.f, -900.f}}) {
        Vec2 from{540.f - by.x / 2.f, 480.f - by.y / 2.f};
        Drag(from, by * 0.999f, 6);
        ExpectInsidePicture(bottomCam, false);
        ExpectInsidePicture(topCam, true);
        ExpectBothViewsAlike();
    }
    // And the limits are reached: the last drag (finger down) took the view to the top edge.
    EXPECT_NEAR(bottomCam->WorldBounds().y + bottomCam->WorldBounds().height,
                Picture(false).y + Picture(false).height, 0.05f);
}

TEST_F(ZoomTest, AZoomedViewStaysInsideItsPictureWhereverTheSceneSits) {
    Load(1000.f);  // the play controller is not at the world origin
    ZoomInBy(200.f);
    for (Vec2 by : {Vec2{0.f, 900.f}, Vec2{0.f, -900.f}}) {
        Drag({540.f, 480.f - by.y / 2.f}, by * 0.999f, 6);
        ExpectInsidePicture(bottomCam, false);
        ExpectInsidePicture(topCam, true);
    }
    EXPECT_NEAR(topCam->WorldBounds().y + topCam->WorldBounds().height,
                Picture(true).y + Picture(true).height, 0.05f);
}

TEST_F(ZoomTest, ZoomAndPosReportsTheZoomAndWhereTheViewIsInItsRange) {
    Load();
    EXPECT_EQ(zoom->ZoomAndPos(), (engine::Vec3{0.f, 0.f, 1.f}));  // no range at full view
    ZoomInBy(200.f);
    Drag({540.f, 100.f}, {0.f, 800.f}, 6);  // camera down to its lower limit
    engine::Vec3 zp = zoom->ZoomAndPos();
    EXPECT_NEAR(zp.z, 2.4f, 0.01f);
    EXPECT_NEAR(zp.x, 0.5f, 0.01f);
    EXPECT_NEAR(zp.y, 0.f, 0.01f);
}

// ------------------------------------------------- moves are not wrong taps

TEST_F(ZoomTest, OnlyATapThatMovedNothingIsAWrongTap) {
    Load();
    struct Case {
        const char* name;
        Vec2 by;
        int steps;
        int wrong;
    };
    // At full view a drag pans nothing visible, but it still moved the view.
    for (const Case& c : {Case{"tap", {0.f, 0.f}, 0, 1}, Case{"jitter", {8.f, 6.f}, 2, 1},
                          Case{"drag", {60.f, 0.f}, 4, 0}, Case{"long drag", {0.f, 300.f}, 8, 0},
                          Case{"tap after drag", {0.f, 0.f}, 0, 1}}) {
        wrongTaps = 0;
        Drag({700.f, 500.f}, c.by, c.steps);
        EXPECT_EQ(wrongTaps, c.wrong) << c.name;
    }
    EXPECT_EQ(finds, 0);
}

TEST_F(ZoomTest, APinchIsNoWrongTapHoweverTheFingersLift) {
    Load();
    Vec2 c{700.f, 500.f};
    // Together.
    Spread(c, 200.f, 300.f, 3);
    LiftBoth(c - Vec2{150.f, 0.f}, c + Vec2{150.f, 0.f});
    EXPECT_EQ(wrongTaps, 0);

    // Both fingers land in the same frame; one lifts, the other stays a while
    // and then lifts too, without moving, and later moving a little.
    for (int remainingMoves : {0, 1}) {
        Spread(c, 300.f, 400.f, 3);
        Vec2 left = c - Vec2{200.f, 0.f};
        Vec2 right = c + Vec2{200.f, 0.f};
        Up(1, right);
        Frame(3);
        EXPECT_TRUE(zoom->WasZoom());
        if (remainingMoves) {
            Move(0, left + Vec2{5.f, 3.f});
            Frame();
        }
        Up(0, left);
        Frame(2);
        EXPECT_EQ(wrongTaps, 0) << remainingMoves;
    }
    // The next plain tap counts again.
    Drag(c, {0.f, 0.f}, 0);
    EXPECT_EQ(wrongTaps, 1);
}

TEST_F(ZoomTest, TheFingerLeftAfterAPinchPansFromWhereItIs) {
    Load();
    Vec2 c{540.f, 480.f};
    // The first finger lands alone, the second joins and they pinch.
    Down(0, c - Vec2{100.f, 0.f});
    Frame();
    Down(1, c + Vec2{100.f, 0.f});
    Frame();
    Spread(c, 200.f, 400.f, 4, false);
    Up(0, c - Vec2{200.f, 0.f});  // the first finger lifts; finger 1 remains
    Frame();
    Vec2 before = CamPos(bottomCam);
    Vec2 right = c + Vec2{200.f, 0.f};
    // Within 15 pixels of where the remaining finger was, nothing moves; past
    // them it pans by its own way from there, not from the finger that lifted
    // 400 pixels away.
    Move(1, right + Vec2{10.f, 0.f});
    Frame();
    EXPECT_EQ(CamPos(bottomCam), before);
    Move(1, right + Vec2{30.f, 0.f});
    Frame();
    EXPECT_NEAR(CamPos(bottomCam).x, before.x - 0.9f * 30.f, 0.01f);
    Up(1, right + Vec2{30.f, 0.f});
    Frame(2);
    EXPECT_EQ(wrongTaps, 0);
}

TEST_F(ZoomTest, ANewPinchNeverJumpsByAnEarlierFingerDistance) {
    Load();
    Vec2 c{540.f, 480.f};
    struct Case {
        const char* name;
        bool lock;  // else a zoom-out runs while the fingers change
    };
    for (const Case& k : {Case{"lock", true}, Case{"zoom-out", false}}) {
        Spread(c, 200.f, 260.f, 2);  // a pinch at distance 260 in progress
        float size = bottomCam->OrthographicSize();
        ASSERT_LT(size, kDefSize);
        if (k.lock) {
            zoom->LockZoom(true);
        } else {
            zoom->ZoomOut(nullptr);
        }
        // The fingers lift and land again much wider apart while skipped.
        LiftBoth(c - Vec2{130.f, 0.f}, c + Vec2{130.f, 0.f});
        Down(0, c - Vec2{300.f, 0.f});
        Down(1, c + Vec2{300.f, 0.f});
        Frame();
        if (k.lock) {
            EXPECT_FLOAT_EQ(bottomCam->OrthographicSize(), size) << k.name;
            zoom->LockZoom(false);
        } else {
            Frame(40);
            ASSERT_FALSE(zoom->IsZoomOutRunning());
        }
        size = bottomCam->OrthographicSize();
        Spread(c, 600.f, 610.f, 2, false);
        // At most the 10 pixels of this pinch count, not the 340 since the old one.
        EXPECT_LT(bottomCam->OrthographicSize(), size) << k.name;
        EXPECT_GE(bottomCam->OrthographicSize(), size - 0.7f * 10.f - 0.1f) << k.name;
        LiftBoth(c - Vec2{305.f, 0.f}, c + Vec2{305.f, 0.f});
        zoom->ZoomOut(nullptr);
        Frame(40);
    }
}

TEST_F(ZoomTest, LockAndInputOffStopPanAndZoom) {
    Load();
    ZoomInBy(200.f);
    Vec2 pos = CamPos(bottomCam);
    float size = bottomCam->OrthographicSize();

    scene->LockZoom(true);
    EXPECT_TRUE(zoom->ZoomLocked());
    Drag({500.f, 400.f}, {200.f, 0.f}, 4);
    Spread({540.f, 480.f}, 200.f, 400.f, 3);
    EXPECT_EQ(CamPos(bottomCam), pos);
    EXPECT_FLOAT_EQ(bottomCam->OrthographicSize(), size);
    EXPECT_FALSE(zoom->IsMoving());
    LiftBoth({440.f, 480.f}, {640.f, 480.f});
    scene->LockZoom(false);

    gate.Set(false);
    Drag({500.f, 400.f}, {200.f, 0.f}, 4);
    EXPECT_EQ(CamPos(bottomCam), pos);
    EXPECT_FALSE(zoom->WasZoom());
    gate.Set(true);
    Drag({500.f, 400.f}, {200.f, 0.f}, 4);
    EXPECT_NE(CamPos(bottomCam), pos);
}

TEST_F(ZoomTest, AForcedPositionCentresEveryChangeAndKeepsEachCamerasDepth) {
    Load();
    HOGameHiddenItem* item = scene->GetTopItemByName("item_2");
    ASSERT_NE(item, nullptr);
    const engine::Vec3 at = item->CenteredLocalPos();
    zoom->SetZoomPos(at);
    ZoomInBy(300.f);
    EXPECT_NEAR(CamPos(bottomCam).x, at.x, 0.01f);
    EXPECT_NEAR(CamPos(bottomCam).y, at.y, 0.01f);
    ExpectBothViewsAlike();
    zoom->ResetZoomPos();
    Drag({540.f, 480.f}, {100.f, 0.f}, 4);
    EXPECT_NEAR(CamPos(bottomCam).x, at.x - 0.9f * 100.f, 0.01f);
    // A zoom-out towards a position keeps each camera's own depth too.
    zoom->ZoomOutAndMoveCam({10.f, 10.f, 5.f}, 0.3f, nullptr);
    Frame(30);
    ExpectBothViewsAlike();
}

// ------------------------------------------------------------------ zoom-outs

TEST_F(ZoomTest, ZoomOutAtFullViewAnswersAtOnceWithoutNotifications) {
    Load();
    int notes = 0;
    zoom->OnCamPosChangedEvent.Add(this, [&] { ++notes; });
    zoom->OnStartZoomEvent.Add(this, [&] { ++notes; });
    zoom->OnZoomChangedEvent.Add(this, [&](float) { ++notes; });
    int done = 0;
    zoom->ZoomOut([&] { ++done; });
    EXPECT_EQ(done, 1);
    zoom->ZoomOutAndMoveCam({270.f, 240.f, 7.f}, 0.3f, [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(notes, 0);
}

TEST_F(ZoomTest, EveryZoomOutRequestIsAnsweredOnceTheViewIsOut) {
    Load();
    ZoomInBy(200.f);
    Drag({540.f, 480.f}, {150.f, 100.f}, 4);
    int starts = 0;  // as play hears it, through the scene's interface
    IZoomController& asScene = *zoom;
    asScene.AddOnStartZoomEvent(this, [&] { ++starts; });
    ASSERT_EQ(asScene.GetZoomInfo(), static_cast<IZoomInfo*>(zoom));
    std::vector<std::string> done;
    zoom->ZoomOut([&] { done.push_back("first"); });
    EXPECT_TRUE(zoom->IsZoomOutRunning());
    Frame(5);
    zoom->ZoomOut([&] { done.push_back("second"); });
    zoom->ZoomOutAndMoveCam({100.f, 100.f, 5.f}, 0.3f, [&] {
        done.push_back("hint");
        // A callback may ask again: the view is out, so it is answered at once.
        zoom->ZoomOut([&] { done.push_back("nested"); });
        // One that has to move the view is answered when that move ends.
        zoom->ZoomOutAndMoveCam({100.f, 100.f, 0.f}, 0.1f, [&] { done.push_back("moved"); });
    });
    EXPECT_TRUE(done.empty());
    // Touches are not applied meanwhile.
    Drag({540.f, 480.f}, {200.f, 0.f}, 3);
    Frame(40);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second", "hint", "nested", "moved"}));
    EXPECT_FALSE(zoom->IsZoomOutRunning());
    EXPECT_EQ(starts, 2);  // one for each zoom-out that had to move the view
    EXPECT_FLOAT_EQ(bottomCam->OrthographicSize(), kDefSize);
    EXPECT_NEAR(CamPos(bottomCam).x, 270.f, 1e-3f);
    EXPECT_NEAR(CamPos(bottomCam).y, 240.f, 1e-3f);
    ExpectBothViewsAlike();
    // Input works again afterwards.
    ZoomInBy(100.f);
    EXPECT_LT(bottomCam->OrthographicSize(), kDefSize);
}

TEST_F(ZoomTest, ZoomOutTakesHalfASecondAndReportsEachStep) {
    Load();
    ZoomInBy(200.f);
    std::vector<float> zooms;
    zoom->OnZoomChangedEvent.Add(this, [&](float z) { zooms.push_back(z); });
    bool done = false;
    zoom->ZoomOut([&] { done = true; });
    Frame(27);  // 0.45 s
    EXPECT_FALSE(done);
    EXPECT_GT(zoom->CurZoom(), 1.f);
    Frame(5);
    EXPECT_TRUE(done);
    ASSERT_GE(zooms.size(), 20u);
    EXPECT_FLOAT_EQ(zooms.back(), 1.f);
    for (std::size_t i = 1; i < zooms.size(); ++i) {
        EXPECT_LE(zooms[i], zooms[i - 1] + 1e-5f);
    }
}

TEST_F(ZoomTest, ACancelledZoomOutDropsItsCallbackAndFreesTouchInput) {
    Load();
    struct Case {
        const char* name;
        bool disable;  // else a new level's Init
    };
    for (const Case& k : {Case{"disable", true}, Case{"init", false}}) {
        ZoomInBy(200.f);
        int done = 0;
        zoom->ZoomOut([&] { ++done; });
        Frame(3);
        if (k.disable) {
            zoom->SetEnabled(false);
            EXPECT_FALSE(zoom->IsZoomOutRunning()) << k.name;
            zoom->SetEnabled(true);
        } else {
            zoom->Init(kDefSize);
            EXPECT_FALSE(zoom->IsZoomOutRunning()) << k.name;
        }
        Frame(40);
        EXPECT_EQ(done, 0) << k.name;
        // Pinching works again.
        float size = bottomCam->OrthographicSize();
        Spread({540.f, 480.f}, 200.f, 240.f, 2);
        EXPECT_LT(bottomCam->OrthographicSize(), size) << k.name;
        LiftBoth({420.f, 480.f}, {660.f, 480.f});
        zoom->ZoomOut(nullptr);
        Frame(40);
    }
}

// ------------------------------------------------------------------- desktop

TEST_F(ZoomTest, MouseWheelAndRightDragZoomAndALeftDragPans) {
    Load();
    Vec2 c{540.f, 480.f};
    script->Wheel(Now(), {c}, 2);
    Frame(4);
    float wheeled = bottomCam->OrthographicSize();
    EXPECT_LT(wheeled, kDefSize);
    EXPECT_EQ(wrongTaps, 0);

    script->MouseDown(Now(), engine::MouseButton::Right, {c});
    Frame();
    for (int i = 1; i <= 4; ++i) {
        script->MouseMove(Now(), {c + Vec2{0.f, 20.f * static_cast<float>(i)}});
        Frame();
    }
    script->MouseUp(Now(), engine::MouseButton::Right, {c + Vec2{0.f, 80.f}});
    Frame(2);
    EXPECT_LT(bottomCam->OrthographicSize(), wheeled);  // dragging up zooms in

    Vec2 pos = CamPos(bottomCam);
    script->MouseMove(Now(), {c});
    script->MouseDown(Now(), engine::MouseButton::Left, {c});
    Frame();
    for (int i = 1; i <= 4; ++i) {
        script->MouseMove(Now(), {c + Vec2{20.f * static_cast<float>(i), 0.f}});
        Frame();
    }
    script->MouseUp(Now(), engine::MouseButton::Left, {c + Vec2{80.f, 0.f}});
    Frame(2);
    EXPECT_LT(CamPos(bottomCam).x, pos.x);
    EXPECT_EQ(wrongTaps, 0);
    // A plain click on the background is a wrong tap.
    script->MouseClick(Now(), {c});
    Frame(6);
    EXPECT_EQ(wrongTaps, 1);
}

// The wheel zooms toward the pointer: the picture point under it stays put, in either view,
// while the other view follows; zooming back out ends centred on the whole picture.
TEST_F(ZoomTest, TheWheelZoomsTowardThePointerInEitherView) {
    struct Case {
        Vec2 screen;
        int notches[2];
    };
    const Case cases[] = {
        {BottomView(60.f, 50.f), {2, 1}},    // near the bottom view's lower-left corner
        {BottomView(500.f, 420.f), {1, 3}},  // near its upper-right corner
        {TopView(270.f, 240.f), {2, 2}},     // the top view's centre
        {TopView(100.f, 400.f), {3, 1}},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        engine::Camera* cam = c.screen.y < 960.f ? bottomCam : topCam;
        const Vec2 before = cam->ScreenToWorld({c.screen}).v;
        float size = kDefSize;
        for (int notches : c.notches) {
            script->Wheel(Now(), {c.screen}, notches);
            Frame(4);
            EXPECT_LT(bottomCam->OrthographicSize(), size);
            size = bottomCam->OrthographicSize();
            Vec2 now = cam->ScreenToWorld({c.screen}).v;
            EXPECT_NEAR(now.x, before.x, 0.5f);
            EXPECT_NEAR(now.y, before.y, 0.5f);
            EXPECT_NEAR(CamPos(bottomCam).x, CamPos(topCam).x, 1e-4f);
            EXPECT_NEAR(CamPos(bottomCam).y, CamPos(topCam).y, 1e-4f);
        }
        EXPECT_EQ(wrongTaps, 0);
        script->Wheel(Now(), {c.screen}, -20);
        Frame(4);
        EXPECT_FLOAT_EQ(bottomCam->OrthographicSize(), kDefSize);
        EXPECT_NEAR(CamPos(bottomCam).x, 270.f, 1e-3f);
        EXPECT_NEAR(CamPos(bottomCam).y, 240.f, 1e-3f);
    }
}

TEST_F(ZoomTest, TheWheelNeverZoomsPastTheLimits) {
    Load();
    for (int i = 0; i < 12; ++i) {
        script->Wheel(Now(), {BottomView(30.f, 30.f)}, 5);
        Frame(3);
    }
    EXPECT_FLOAT_EQ(bottomCam->OrthographicSize(), kDefSize / kMaxZoom);
    // The view stays on the picture: its lower-left corner at most at the picture's.
    engine::Rect seen = bottomCam->WorldBounds();
    Vec2 rig = bottomCam->GetNode().Parent()->WorldPosition().XY();
    EXPECT_GE(seen.x - rig.x, -1e-3f);
    EXPECT_GE(seen.y - rig.y, -1e-3f);
}

// + and - zoom a step about the centre, arrows pan; all within the same limits, and
// nothing moves while the controller is locked or input is off.
TEST_F(ZoomTest, ZoomAndPanKeys) {
    Load();
    script->KeyPress(Now(), engine::Key::Plus);
    Frame(4);
    EXPECT_NEAR(bottomCam->OrthographicSize(), kDefSize / 1.25f, 1e-3f);
    EXPECT_NEAR(topCam->OrthographicSize(), kDefSize / 1.25f, 1e-3f);
    EXPECT_NEAR(CamPos(bottomCam).x, 270.f, 1e-3f);  // about the centre
    script->KeyPress(Now(), engine::Key::Minus);
    Frame(4);
    EXPECT_FLOAT_EQ(bottomCam->OrthographicSize(), kDefSize);
    for (int i = 0; i < 10; ++i) {
        script->KeyPress(Now(), engine::Key::Plus);
        Frame(4);
    }
    EXPECT_FLOAT_EQ(bottomCam->OrthographicSize(), kDefSize / kMaxZoom);

    // Held for a second: right as far as the limit (270 + 270 × (1 - 1/3)), then up.
    script->KeyPress(Now(), engine::Key::Right, 1.0);
    Frame(70);
    EXPECT_NEAR(CamPos(bottomCam).x, 450.f, 1e-3f);
    EXPECT_NEAR(CamPos(topCam).x, 450.f, 1e-3f);
    script->KeyPress(Now(), engine::Key::Up, 0.1);
    Frame(10);
    EXPECT_GT(CamPos(bottomCam).y, 240.f + 40.f);
    EXPECT_EQ(wrongTaps, 0);

    const Vec2 pos = CamPos(bottomCam);
    zoom->LockZoom(true);
    script->KeyPress(Now(), engine::Key::Left, 0.2);
    script->KeyPress(Now(), engine::Key::Minus);
    Frame(20);
    zoom->LockZoom(false);
    gate.Set(false);
    script->KeyPress(Now(), engine::Key::Down, 0.2);
    Frame(20);
    EXPECT_EQ(CamPos(bottomCam).x, pos.x);
    EXPECT_EQ(CamPos(bottomCam).y, pos.y);
    EXPECT_FLOAT_EQ(bottomCam->OrthographicSize(), kDefSize / kMaxZoom);
}

// ------------------------------------------------------------------ zoom label

TEST_F(ZoomTest, ZoomLabelShowsThePercentOnlyWhenMagnified) {
    EXPECT_EQ(CamZoomInfo::ZoomText(1.255f), "125%");
    EXPECT_EQ(CamZoomInfo::ZoomText(3.f), "300%");
    Load();
    engine::Node& labelNode = rt.CreateNode("label");
    auto& label = labelNode.AddBehaviour<CamZoomInfo>();
    std::string text;
    label.zoomText = [&](const std::string& s) { text = s; };
    label.Init(nullptr);
    EXPECT_FALSE(labelNode.ActiveSelf());
    label.Init(zoom);
    EXPECT_FALSE(labelNode.ActiveSelf());
    ZoomInBy(200.f);  // 240 / 100
    EXPECT_TRUE(labelNode.ActiveSelf());
    EXPECT_EQ(text, "240%");
    zoom->ZoomOut(nullptr);
    Frame(40);
    EXPECT_FALSE(labelNode.ActiveSelf());
}

}  // namespace
