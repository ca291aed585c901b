/*
 * Lets a test drive the real interface frame by frame. A test calls BuildUi to hang the tree under
 * the runtime's root, then mixes Run, which moves time, with Tap, which sends pointer events
 * through the same UiSystem the tree was built with. UIManager state is static, so it is reset on
 * both sides of each test.
 */
#pragma once
// The game's interface built headless on a 1080×1920 screen (one screen pixel
// per canvas unit), with saved state in a temp folder, virtual time and taps
// fed straight to the UI dispatch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFixture.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "src/standins/PopupsStandIn.h"
#include "src/ui/BaseScreen.h"
#include "src/ui/UIManager.h"
#include "src/ui/UiRoot.h"

inline engine::Screen ReferenceScreen() {
    engine::Screen s;
    s.SetWindowSize(engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight);
    return s;
}

class UiFixture : public DataFixture {
protected:
    engine::Runtime runtime{engine::RuntimeDef{.headless = true}};
    engine::Screen screen = ReferenceScreen();
    // Declared after `screen`: members are initialised in declaration order and this initialiser
    // uses it.
    engine::UiSystem ui{screen, nullptr, {.fontsDir = "/usr/share/fonts/truetype/dejavu"}};

    void SetUp() override {
        DataFixture::SetUp();
        quorvane::ui::UIManager::ResetForTests();
    }
    void TearDown() override {
        // Reset comes before the base teardown, while the fixture's runtime and UI still exist.
        quorvane::ui::UIManager::ResetForTests();
        DataFixture::TearDown();
    }

    quorvane::ui::UiRootHandles BuildUi(quorvane::ui::GameScreenHooks hooks = {},
                                        bool boot = false) {
        auto handles = quorvane::ui::UiRoot::Build(
            runtime, runtime.Root(), {.ui = &ui, .hooks = std::move(hooks), .bootScreen = boot});
        return handles;
    }
    // Virtual seconds in 1/60 s frames.
    void Run(float seconds) {
        // Rounds up to whole frames: Run(0.01f) steps one, Run(0) none.
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) {
            runtime.Step(1.f / 60.f);
        }
    }

    bool Tap(engine::Vec2 p, int id = 0) {
        std::vector<engine::PointerEvent> events{
            {id, engine::PointerPhase::Down, engine::ScreenPoint{p}, false},
            {id, engine::PointerPhase::Up, engine::ScreenPoint{p}, false}};
        ui.Dispatch(events);
        // Only the Down event decides the result; the Up may be consumed or not.
        return events[0].consumed;
    }
    bool Tap(engine::Button& button) {
        // The rect is in canvas units, while Tap takes screen points.
        engine::Vec2 centre = engine::RectTransform::Of(button.GetNode())->CanvasRect().Center();
        return Tap(engine::Canvas::CanvasToScreen(centre, screen).v);
    }
};
