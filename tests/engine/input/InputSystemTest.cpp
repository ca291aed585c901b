/*
 * Feeds key, touch and window events to the input system, from a timed script or from SDL's own
 * queue, and checks what the game then sees. Script times are seconds on the runtime's clock and a
 * frame is 1/60 s, so an event at 0.1 shows up in frame 6. Run steps the runtime and records
 * touches and pointer events, from which the phase lists are read afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InputFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"

namespace input_test {
namespace {

using engine::Key;
using engine::PointerPhase;
using TP = engine::TouchPhase;

// Notes focus calls in order, so a repeated or missing call shows up as well as a wrong value.
class FocusProbe : public engine::Behaviour {
public:
    std::vector<bool> seen;
    std::vector<int> touchesSeen;

protected:
    void OnApplicationFocus(bool focused) override { seen.push_back(focused); }
};

SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

class System : public InputFixture {};

TEST_F(System, BackIsEscapeOrTheBackKeyForOneFrame) {
    struct Case {
        Key key;
        bool back;
    };
    for (Case c : {Case{Key::Escape, true}, Case{Key::Back, true}, Case{Key::Space, false}}) {
        // Relative to the clock, since the three rows share one runtime. A hold of 0.2 s is 12
        // frames, and the check for 11 leaves one for rounding.
        const double t = runtime.GetTime().UnscaledTotalTime() + 0.02;
        script->KeyPress(t, c.key, 0.2);
        int backFrames = 0, heldFrames = 0;
        for (int i = 0; i < 30; ++i) {
            Run(1);
            backFrames += In().BackPressed() ? 1 : 0;
            heldFrames += In().GetKey(c.key) ? 1 : 0;
        }
        EXPECT_EQ(backFrames, c.back ? 1 : 0) << static_cast<int>(c.key);
        EXPECT_GE(heldFrames, 11) << static_cast<int>(c.key);
        EXPECT_FALSE(In().GetKey(c.key));
    }
}

TEST_F(System, KeyRepeatIsNotANewPress) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    script->Raw(0.02, e);
    // Marks the next two events as auto-repeat of the held key; ten frames, about 0.17 s, take in
    // all three.
    e.key.repeat = 1;
    script->Raw(0.05, e);
    script->Raw(0.08, e);
    int backFrames = 0;
    for (int i = 0; i < 10; ++i) {
        Run(1);
        backFrames += In().BackPressed() ? 1 : 0;
    }
    EXPECT_EQ(backFrames, 1);
}

TEST_F(System, FocusChangesReachBehavioursAndCancelHeldFingers) {
    auto& probe = runtime.CreateNode("probe").AddBehaviour<FocusProbe>();
    script->Touch(0.05, 4, TP::Began, P(100, 100));
    script->Raw(0.20, WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    script->Touch(0.25, 4, TP::Ended, P(100, 100));  // released while away: nothing more
    script->Raw(0.40, WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    Run(12);  // t = 0.2: focus lost this frame
    EXPECT_EQ(probe.seen, (std::vector{false}));
    EXPECT_FALSE(runtime.HasFocus());
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).phase, TP::Cancelled);
    Run(20);
    EXPECT_EQ(probe.seen, (std::vector{false, true}));
    EXPECT_TRUE(runtime.HasFocus());
    // Finger 4 of the script shows up as id 0. There is no Ended, because the release at 0.25 s
    // comes after the finger was cancelled.
    EXPECT_EQ(Runs(Phases(0)), (std::vector{TP::Began, TP::Stationary, TP::Cancelled}));
    EXPECT_EQ(PointerPhases(), (std::vector{PointerPhase::Down, PointerPhase::Cancel}));
}

TEST_F(System, QuitEventStopsTheRuntime) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    script->Raw(0.1, e);
    auto frames = runtime.Run({.maxFrames = 100});
    EXPECT_TRUE(runtime.QuitRequested());
    // The quit at 0.1 s falls in frame 6 of the 100 allowed.
    EXPECT_EQ(frames, 6);
}

// The real queue: SDL's event subsystem alone runs without a display.
class SdlQueue : public System {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void PushFingerDown() {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = 1;
        // SDL gives finger positions as fractions of the window, so 0.5, 0.5 is its centre
        // whatever the size.
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.5f;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
};

TEST_F(SdlQueue, ExclusiveScriptDropsDeviceInputButNotWindowEvents) {
    PushFingerDown();
    SDL_Event resize = WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    resize.window.data1 = 720;
    resize.window.data2 = 1280;
    ASSERT_EQ(SDL_PushEvent(&resize), 1);
    // The fixture set the script without a mode, which is the exclusive case: the finger is
    // dropped while the resize still reaches screen.
    Run(1);
    EXPECT_EQ(In().TouchCount(), 0);
    EXPECT_EQ(screen.WindowWidth(), 720);

    system.SetScript(script, engine::ScriptMode::Mixed);
    PushFingerDown();
    Run(1);
    ASSERT_EQ(In().TouchCount(), 1);
    // Half of the new 720 by 1280 window, so the mapping uses the size from the resize above.
    EXPECT_NEAR(In().GetTouch(0).position.v.x, 360.f, 0.01f);
    EXPECT_NEAR(In().GetTouch(0).position.v.y, 640.f, 0.01f);
}

TEST_F(SdlQueue, WithoutAScriptTheQueueIsTheInput) {
    system.SetScript(nullptr);
    PushFingerDown();
    Run(1);
    EXPECT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().PointerEvents().size(), 1u);
}

}  // namespace
}  // namespace input_test
