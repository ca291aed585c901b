/*
 * Checks how scripted mouse input turns into touches, pointer events and a mouse position, with
 * the left button acting as one finger and the wheel or a right drag as two emulated ones. A test
 * queues events on script at virtual times, then calls Run(n) to step frames of 1/60 s, so an
 * event at t = 0.1 shows up in frame 6. The recorded frames_ hold touches and pointer events frame
 * by frame, while In() gives the state after the latest one. Times and Run counts therefore belong
 * together: changing one shifts which frame the later checks look at.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "InputFixture.h"

namespace input_test {
namespace {

using engine::MouseButton;
using engine::PointerPhase;
using TP = engine::TouchPhase;

class Mouse : public InputFixture {
protected:
    // Needs at least one Run before it, since it reads the latest recorded frame. With fewer than
    // two touches there, at() throws and the test fails instead of reading past the end.
    float Spread() const {
        return engine::Vec2::Distance(frames_.back().touches.at(0).position.v,
                                      frames_.back().touches.at(1).position.v);
    }
    void ExpectSymmetricAbout(ScreenPoint c) const {
        const auto& t = frames_.back().touches;
        // Guards the indexing below. A failing ASSERT leaves just this helper; the calling test
        // goes on.
        ASSERT_EQ(t.size(), 2u);
        engine::Vec2 mid = (t[0].position.v + t[1].position.v) * 0.5f;
        EXPECT_NEAR(mid.x, c.v.x, 0.5f);
        EXPECT_NEAR(mid.y, c.v.y, 0.5f);
        EXPECT_TRUE(t[0].emulated && t[1].emulated);
    }
};

TEST_F(Mouse, LeftButtonIsFingerZero) {
    script->MouseDown(0.1, MouseButton::Left, P(200, 300));
    script->MouseMove(0.2, P(220, 310));
    script->MouseUp(0.3, MouseButton::Left, P(220, 310));
    Run(6);  // t = 0.1: pressed this frame
    EXPECT_TRUE(In().GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(In().GetMouseButton(MouseButton::Left));
    ASSERT_EQ(In().TouchCount(), 1);
    EXPECT_EQ(In().GetTouch(0).fingerId, 0);
    EXPECT_FALSE(In().GetTouch(0).emulated);
    Run(1);
    EXPECT_FALSE(In().GetMouseButtonDown(MouseButton::Left));
    Run(20);
    // Runs folds repeated phases into one entry: between the press at frame 6 and the move at
    // frame 12 the finger rests for several frames, yet Stationary is listed once.
    EXPECT_EQ(Runs(Phases(0)),
              (std::vector{TP::Began, TP::Stationary, TP::Moved, TP::Stationary, TP::Ended}));
    // Pointer events report changes only, so the resting frames add nothing here.
    EXPECT_EQ(PointerPhases(),
              (std::vector{PointerPhase::Down, PointerPhase::Move, PointerPhase::Up}));
    EXPECT_NEAR(In().MousePosition().v.x, 220.f, 0.5f);
    EXPECT_NEAR(In().MousePosition().v.y, 310.f, 0.5f);
    EXPECT_FALSE(In().GetMouseButton(MouseButton::Left));
}

TEST_F(Mouse, APressThatLeavesTheScreenKeepsReportingUntilReleased) {
    script->MouseDown(0.05, MouseButton::Left, P(20, 100));
    script->MouseMove(0.10, P(-40, 100));
    script->MouseUp(0.15, MouseButton::Left, P(-40, 100));
    Run(15);
    EXPECT_EQ(Runs(Phases(0)),
              (std::vector{TP::Began, TP::Stationary, TP::Moved, TP::Stationary, TP::Ended}));
    EXPECT_EQ(PointerPhases(),
              (std::vector{PointerPhase::Down, PointerPhase::Move, PointerPhase::Up}));
    for (const auto& f : frames_) {
        for (const auto& p : f.pointers) {
            // The release is reported where it happened, at x = -40, not pulled back to the screen
            // edge.
            if (p.phase == PointerPhase::Up) {
                EXPECT_NEAR(p.position.v.x, -40.f, 0.5f);
            }
        }
    }
}

TEST_F(Mouse, HoverIsNotATouch) {
    script->MouseMove(0.05, P(100, 100));
    script->MouseMove(0.10, P(150, 120));
    Run(10);
    for (const auto& f : frames_) {
        EXPECT_TRUE(f.touches.empty());
        EXPECT_TRUE(f.pointers.empty());
    }
    // The position follows the cursor even though no frame held a touch or a pointer event.
    EXPECT_NEAR(In().MousePosition().v.x, 150.f, 0.5f);
}

TEST_F(Mouse, WheelNotchMakesAShortPinchAroundTheCursor) {
    const ScreenPoint cursor = P(270, 600);
    const float step = engine::Input::kPinchWheelStep * screen.Scale();
    for (int notches : {+1, -2}) {
        // The limit of ten below counts recorded frames, so each round starts from an empty list.
        frames_.clear();
        // Script times are absolute, so the second round has to be placed relative to the current
        // time, here three frames ahead.
        const double t = runtime.GetTime().UnscaledTotalTime() + 0.05;
        script->Wheel(t, cursor, notches);
        while (frames_.empty() || frames_.back().touches.empty()) {
            Run(1);
            ASSERT_LT(frames_.size(), 10u);
        }
        // Frame 1: two fingers Began, symmetric about the cursor.
        EXPECT_EQ(frames_.back().touches[0].phase, TP::Began);
        EXPECT_EQ(frames_.back().touches[1].phase, TP::Began);
        ExpectSymmetricAbout(cursor);
        const float began = Spread();
        EXPECT_FLOAT_EQ(began, engine::Input::kPinchStartSpread * screen.Scale());
        // Frame 2: both Moved, the distance changed by the notches.
        Run(1);
        EXPECT_EQ(frames_.back().touches[0].phase, TP::Moved);
        EXPECT_EQ(frames_.back().touches[1].phase, TP::Moved);
        // The sign matters: +1 notch widens the spread by one step, -2 narrows it by two.
        EXPECT_NEAR(Spread() - began, notches * step, 0.01f);
        ExpectSymmetricAbout(cursor);
        // Frame 3: Ended; frame 4: gone.
        Run(1);
        EXPECT_EQ(frames_.back().touches.at(0).phase, TP::Ended);
        EXPECT_EQ(frames_.back().touches.at(1).phase, TP::Ended);
        Run(1);
        EXPECT_TRUE(frames_.back().touches.empty());
        // Emulated fingers zoom; they press nothing.
        EXPECT_TRUE(PointerPhases().empty());
    }
}

TEST_F(Mouse, APinchNearTheEdgeKeepsBothFingersOnTheScreen) {
    script->Wheel(0.1, P(5, 300), 1);
    Run(7);  // Began at t = 0.1, Moved next frame
    ASSERT_EQ(frames_.back().touches.size(), 2u);
    for (const auto& t : frames_.back().touches) {
        EXPECT_TRUE(screen.Contains(t.position)) << t.position.v.x;
    }
    // Pinned at the edge, one finger may stay put; the pinch still moves.
    EXPECT_TRUE(frames_.back().touches[0].phase == TP::Moved ||
                frames_.back().touches[1].phase == TP::Moved);
    // Keeping both fingers on the screen must not cost distance: the spread is still the start
    // value plus one step, just as in the middle of the screen.
    EXPECT_NEAR(
        Spread(),
        (engine::Input::kPinchStartSpread + engine::Input::kPinchWheelStep) * screen.Scale(),
        0.01f);
}

TEST_F(Mouse, QuickWheelNotchesExtendOnePinch) {
    // The notches come one frame apart, while a single notch takes three frames from Began to
    // Ended. Handled separately they would repeat Began and Ended; here they only prolong Moved.
    script->Wheel(0.1, P(270, 480), 1);
    script->Wheel(0.1 + 1.0 / 60, P(270, 480), 1);
    script->Wheel(0.1 + 2.0 / 60, P(270, 480), 1);
    Run(20);
    EXPECT_EQ(Runs(Phases(0)), (std::vector{TP::Began, TP::Moved, TP::Ended}));
}

TEST_F(Mouse, RightDragChangesTheSpreadWhileHeld) {
    const ScreenPoint at = P(270, 480);
    script->MouseDown(0.1, MouseButton::Right, at);
    script->MouseMove(0.2, P(270, 520));  // 40 px up: spread
    script->MouseMove(0.3, P(290, 450));  // 70 px down: close
    script->MouseUp(0.5, MouseButton::Right, P(290, 450));
    Run(7);
    ASSERT_EQ(In().TouchCount(), 2);
    ExpectSymmetricAbout(at);
    const float began = Spread();
    Run(6);  // t ≈ 0.217
    EXPECT_NEAR(Spread() - began, 40.f, 0.5f);
    ExpectSymmetricAbout(at);  // the fingers stay around where the drag started
    Run(3);
    EXPECT_EQ(frames_.back().touches[0].phase, TP::Stationary);  // held still: no end
    Run(4);                                                      // t ≈ 0.333
    // The spread follows the height above the press point, not above the last move: 450 - 480 =
    // -30. The 20 px to the side do not count.
    EXPECT_NEAR(Spread() - began, -30.f, 0.5f);
    Run(20);
    EXPECT_EQ(Runs(Phases(0)), (std::vector{TP::Began, TP::Stationary, TP::Moved, TP::Stationary,
                                            TP::Moved, TP::Stationary, TP::Ended}));
    EXPECT_EQ(In().TouchCount(), 0);
}

TEST_F(Mouse, LetterboxBarsAreOutsideTheScreen) {
    // A square window (a wider one shows the wide layout): the 9:16 area is 506.25 px
    // wide, centred.
    int resized = 0;
    system.OnResize.Add(this, [&](int w, int h) {
        resized += 1;
        EXPECT_EQ(w, 900);
        EXPECT_EQ(h, 900);
    });
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 900;
    e.window.data2 = 900;
    script->Raw(0.01, e);
    // Raw events carry window pixels with y down, unlike the other script calls, which take screen
    // points with y up.
    auto click = [&](double t, int x, int y) {
        SDL_Event b{};
        b.type = SDL_MOUSEBUTTONDOWN;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.x = x;
        b.button.y = y;
        script->Raw(t, b);
        b.type = SDL_MOUSEBUTTONUP;
        script->Raw(t + 0.05, b);
    };
    click(0.1, 100, 450);  // left bar
    Run(20);
    EXPECT_EQ(resized, 1);
    // The width of 506.25 is cut to a whole number here, while positions still use the exact bar
    // of (900 - 506.25) / 2 = 196.875 px.
    EXPECT_EQ(screen.Width(), 506);
    for (const auto& f : frames_) {
        EXPECT_TRUE(f.touches.empty());
        EXPECT_TRUE(f.pointers.empty());
    }
    // Pixel 100 in the left bar becomes 100 - 196.875 = -96.875: the position is still reported,
    // only negative.
    EXPECT_LT(In().MousePosition().v.x, 0.f);
    EXPECT_FALSE(screen.Contains(In().MousePosition()));

    click(0.5, 450, 300);  // inside: 450 - 196.875 across, 900 - 300 up
    Run(20);
    ASSERT_FALSE(PointerPhases().empty());
    // Without this flag the checks in the loop would pass just as well if no Down had arrived.
    bool found = false;
    for (const auto& f : frames_) {
        for (const auto& p : f.pointers) {
            if (p.phase == PointerPhase::Down) {
                found = true;
                EXPECT_NEAR(p.position.v.x, 253.125f, 0.01f);
                EXPECT_NEAR(p.position.v.y, 600.f, 0.01f);
            }
        }
    }
    EXPECT_TRUE(found);

    // Script positions are screen points and follow the new letterbox too.
    frames_.clear();
    script->Tap(1.0, P(10, 20));
    Run(40);
    ASSERT_FALSE(frames_.empty());
    bool tapped = false;
    for (const auto& f : frames_) {
        for (const auto& t : f.touches) {
            tapped = true;
            EXPECT_NEAR(t.position.v.x, 10.f, 0.01f);
            EXPECT_NEAR(t.position.v.y, 20.f, 0.01f);
        }
    }
    EXPECT_TRUE(tapped);
}

}  // namespace
}  // namespace input_test
