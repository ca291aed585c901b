/*
 * Builds a level scene from generated JSON, runs it in an engine runtime with two cameras, and
 * turns picture positions into pointer presses on it. SetUp makes the screen and the cameras; Load
 * then parses the JSON, builds the scene under a new node, starts it and opens its input gate.
 * Presses go through the dispatcher, so a test reaches items by position and not by calling them.
 * A fake zoom controller gives the answers a test sets in its fields.
 */
#pragma once
// A small level picture in two views on a 1080×1920 screen, without textures:
// a 540×480 picture, so each view (half the screen) shows it at two screen
// pixels per picture pixel. Bottom view: screen (2x, 2y) is picture (x, y);
// top view: screen (2x, 960 + 2y).

#include <gtest/gtest.h>
#include "tests/support/ProcessStateFixture.h"

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldPointerDispatcher.h"
#include "src/game/HOGameSceneManager.h"
#include "src/game/IZoomController.h"
#include "src/game/SceneBuilder.h"

// Camera moves finish inside the call unless held, so a test needs no frames for them. The
// completion callbacks are called unchecked and must not be empty.
class FakeZoom final : public IZoomController {
public:
    bool moving = false, inZoom = false, wasZoom = false, locked = false;
    float initSize = 0.f;
    void Init(float size) override { initSize = size; }
    bool IsMoving() const override { return moving; }
    bool NowInZoom() const override { return inZoom; }
    bool WasZoom() const override { return wasZoom; }
    float zoomFactor = 1.f;
    float CurZoom() const override { return zoomFactor; }
    // A camera change to `factor`, told as the real controller tells it.
    void ZoomTo(float factor) {
        // Set before the event, so that a subscriber asking CurZoom() gets the new factor.
        zoomFactor = factor;
        camPos.Raise();
    }
    engine::Event<> camPos;
    void AddOnCamPosChangedEvent(const void* subscriber, std::function<void()> cb) override {
        camPos.Add(subscriber, std::move(cb));
    }
    void RemoveOnCamPosChangedEvent(const void* subscriber) override { camPos.Remove(subscriber); }
    void SetLock(bool l) override { locked = l; }
    void ZoomOutCam(std::function<void()> complete) override { complete(); }
    // With `holdMoves` the move ends when the test calls `heldMove`.
    bool holdMoves = false;
    std::function<void()> heldMove;
    void ZoomOutAndMoveCam(engine::Vec3, float, std::function<void()> complete) override {
        if (holdMoves) {
            // Only one move can wait: a second held move replaces the first callback.
            heldMove = std::move(complete);
            return;
        }
        complete();
    }
};

// Scene JSON with `count` 40×40 differences "item_<i>" at (20 + 100 i, 100).
inline std::string MakeSceneJson(int count) {
    // The camera and background come first, so each item added below can start with a comma. The
    // background's collider covers the whole picture, so a press that misses the items lands on
    // it.
    std::string children =
        R"({"name":"camera","position":[270,240,-10],"components":[{"type":"Camera","orthographicSize":240}]},
           {"name":"background","position":[0,0,0],"components":[
             {"type":"SpriteRenderer","sprite":"background.png","pivot":[0,0],"sortingOrder":0},
             {"type":"PolygonCollider","points":[[0,0],[540,0],[540,480],[0,480]]},
             {"type":"HOGameBackground"}]})";
    std::string items, circles;
    for (int i = 0; i < count; ++i) {
        std::string n = "item_" + std::to_string(i);
        // Item 2 gets [220,100,0] and covers x 220 to 260. Item 4 ends at 460, but item 5 would
        // end at 560, past the picture's width of 540, so five is the most that fit.
        std::string pos = "[" + std::to_string(20 + 100 * i) + ",100,0]";
        // Item 0 alone has an itemName, Red_Cup, that differs from its node name; the manager's
        // tests see it as red_cup.
        children += R"(,{"name":")" + n + R"(","position":)" + pos + R"(,"components":[
             {"type":"SpriteRenderer","sprite":")" +
                    n + R"(.png","pivot":[0,0],"sortingOrder":1},
             {"type":"PolygonCollider","points":[[0,0],[40,0],[40,40],[0,40]]},
             {"type":"HOGameHiddenItem","id":)" +
                    std::to_string(i) + R"(,"itemName":")" + (i == 0 ? std::string("Red_Cup") : n) +
                    R"(","curItemType":1,"circleAddonPos":[20,20,0]}]})";
        // The circle shares the item's id and position. It has no collider of its own for a press
        // to hit, and for item 0 its itemName stays item_0.
        children += R"(,{"name":")" + n + R"(_circle","position":)" + pos +
                    R"(,"components":[{"type":"HOGameHiddenItem","id":)" + std::to_string(i) +
                    R"(,"itemName":")" + n + R"(","curItemType":2,"circleAddonPos":[20,20,0]}]})";
        items += (i ? "," : "") + std::string("\"") + n + "\"";
        circles += (i ? "," : "") + std::string("\"") + n + "_circle\"";
    }
    return R"({"format":"corvellan.scene","name":"test_scene","pixelsPerUnit":1,"root":{"name":"test_scene",
        "position":[0,0,0],"components":[{"type":"HOGameSceneManager","SceneWidth":540,"SceneHeight":480,
        "backgroundItem":"background","hiddenItems":[)" +
           items + R"(],"circlePlacesItems":[)" + circles + R"(]}],"children":[)" + children +
           "]}}";
}

// Screen point of picture pixel (x, y) in the bottom or the top view.
inline engine::Vec2 BottomView(float x, float y) {
    return {2.f * x, 2.f * y};
}
inline engine::Vec2 TopView(float x, float y) {
    return {2.f * x, 960.f + 2.f * y};
}

class SceneFixture : public test_support::ProcessStateFixture {
protected:
    engine::Runtime rt;
    engine::Screen screen;
    FakeZoom zoom;
    engine::Camera* bottomCam = nullptr;
    engine::Camera* topCam = nullptr;
    HOGameSceneManager* scene = nullptr;
    engine::WorldPointerDispatcher dispatcher;
    int nextPointer = 1;
    InputGate gate;  // the play controller's, in the game

    void SetUp() override {
        ProcessStateFixture::SetUp();
        screen.SetWindowSize(1080, 1920);
        bottomCam =
            &rt.CreateNode("bottomRig").AddChild("bottomCam").AddBehaviour<engine::Camera>(screen);
        topCam = &rt.CreateNode("topRig").AddChild("topCam").AddBehaviour<engine::Camera>(screen);
        topCam->SetDepth(1.f);
    }

    // Can be called again in one test: every call adds another controller node, and scene then
    // points to the newest. It returns void because gtest's ASSERT macros require that.
    void Load(int differences, int itemsCnt) {
        auto tmpl = SceneTemplate::FromJson(MakeSceneJson(differences));
        ASSERT_TRUE(tmpl.has_value()) << tmpl.error().message;
        auto& holder = rt.CreateNode("controller");
        scene = SceneBuilder::Build(**tmpl, holder, screen).value_or(nullptr);
        ASSERT_NE(scene, nullptr);
        // The rectangles are fractions of the screen: the bottom camera gets the lower half, the
        // top camera the upper. The zoom controller stays owned by the fixture.
        scene->InitForGame(3, itemsCnt, false, bottomCam, topCam, {0.f, 0.f, 1.f, 0.5f},
                           {0.f, 0.5f, 1.f, 0.5f}, &zoom);
        scene->StartGame(false);
        scene->SetInputGate(&gate);
        gate.Set(true);
        // One frame lets the differences beyond itemsCnt, which are destroyed at the frame's end,
        // disappear before a test looks.
        rt.Step(1.f / 60.f);
    }

    void Send(engine::PointerPhase phase, int id, engine::Vec2 screenPos) {
        dispatcher.Dispatch(rt, engine::PointerEvent{id, phase, {screenPos}, false});
    }
    // A press at `down` released at `up`.
    void Press(engine::Vec2 down, engine::Vec2 up) {
        // Down and up share one id, which makes them a single press; the next press gets a new
        // one.
        int id = nextPointer++;
        Send(engine::PointerPhase::Down, id, down);
        Send(engine::PointerPhase::Up, id, up);
    }
    void Tap(engine::Vec2 p) { Press(p, p); }
    // Screen point of picture pixel (x, y) in either view.
    static engine::Vec2 Bottom(float x, float y) { return BottomView(x, y); }
    static engine::Vec2 Top(float x, float y) { return TopView(x, y); }
};
