/*
 * Checks scripted touches from end to end: the phases a finger goes through, the id it gets and
 * the pointer events sent alongside. A test queues a gesture on script, steps 1/60 s frames with
 * Run, then reads the recorded frames_ or the current state through In(). Touches describe a
 * finger's state and are repeated while it rests, whereas pointer events appear only in the frame
 * where something happened. Where a whole gesture is checked, Run must carry virtual time past its
 * last event, or the closing phases are missing.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"

namespace input_test {
namespace {

using engine::PointerPhase;
using TP = engine::TouchPhase;

class Touches : public InputFixture {};

TEST_F(Touches, TapGoesBeganStationaryEndedThenDisappears) {
    // Pressed at frame 6 and released at 0.15 s, frame 9, which leaves resting frames in between
    // for Stationary.
    script->Tap(0.1, P(100, 200), 0, 0.05);
    Run(15);
    EXPECT_EQ(Runs(Phases(0)), (std::vector{TP::Began, TP::Stationary, TP::Ended}));
    EXPECT_EQ(Phases(0).front(), TP::Began);
    EXPECT_EQ(frames_.back().touches.size(), 0u);
    EXPECT_EQ(PointerPhases(), (std::vector{PointerPhase::Down, PointerPhase::Up}));
    // Every frame with the finger reports where it is, in screen points (y up).
    for (const auto& f : frames_) {
        for (const auto& t : f.touches) {
            EXPECT_NEAR(t.position.v.x, 100.f, 0.01f);
            EXPECT_NEAR(t.position.v.y, 200.f, 0.01f);
        }
    }
}

TEST_F(Touches, PressAndReleaseBetweenTwoFramesStillShowsBegan) {
    script->Tap(0.1, P(100, 200), 0, 0.0);
    Run(10);
    // A touch has one phase per frame, so with press and release at the same instant Ended moves
    // to the following frame. Phases is compared without Runs, so a second Began or Ended frame
    // would fail.
    EXPECT_EQ(Phases(0), (std::vector{TP::Began, TP::Ended}));
    // Pointer events keep their real order within the one frame.
    int frame = -1;
    for (int i = 0; i < static_cast<int>(frames_.size()); ++i) {
        if (!frames_[i].pointers.empty()) {
            frame = i;
            break;
        }
    }
    ASSERT_GE(frame, 0);
    ASSERT_EQ(frames_[frame].pointers.size(), 2u);
    EXPECT_EQ(frames_[frame].pointers[0].phase, PointerPhase::Down);
    EXPECT_EQ(frames_[frame].pointers[1].phase, PointerPhase::Up);
}

TEST_F(Touches, DragMovesWithDeltasThatAddUpToTheWay) {
    script->Drag(0.1, P(100, 100), P(160, 20), 0.5, 5);
    Run(50);
    auto runs = Runs(Phases(0));
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs.front(), TP::Began);
    EXPECT_EQ(runs.back(), TP::Ended);
    int moved = 0;
    engine::Vec2 sum;
    for (const auto& f : frames_) {
        for (const auto& t : f.touches) {
            // Over all frames the deltas must add up to (160 - 100, 20 - 100) = (60, -80); a step
            // lost or counted twice shows up in this sum.
            sum += t.deltaPosition;
            moved += t.phase == TP::Moved ? 1 : 0;
            EXPECT_NEAR(t.startPosition.v.x, 100.f, 0.01f);
            if (t.phase == TP::Stationary) {
                EXPECT_EQ(t.deltaPosition, engine::Vec2{});
            }
        }
    }
    EXPECT_EQ(moved, 5);
    EXPECT_NEAR(sum.x, 60.f, 0.05f);
    EXPECT_NEAR(sum.y, -80.f, 0.05f);
    auto pointers = PointerPhases();
    EXPECT_EQ(pointers.front(), PointerPhase::Down);
    EXPECT_EQ(pointers.back(), PointerPhase::Up);
    EXPECT_EQ(std::count(pointers.begin(), pointers.end(), PointerPhase::Move), 5);
}

TEST_F(Touches, TwoFingersGetTheSmallestFreeIds) {
    // Device finger numbers are arbitrary; reported ids are 0, 1, ... reused once free.
    script->Touch(0.10, 70, TP::Began, P(100, 100));
    script->Touch(0.20, 93, TP::Began, P(300, 100));
    // Lifting finger 70 frees id 0 while finger 93 keeps id 1, so finger 12 gets 0 and not 2.
    script->Touch(0.30, 70, TP::Ended, P(100, 100));
    script->Touch(0.40, 12, TP::Began, P(200, 500));
    Run(30);  // to t = 0.5
    const auto& last = frames_.back();
    ASSERT_EQ(last.touches.size(), 2u);
    const engine::Touch* second = In().FindTouch(1);
    const engine::Touch* reused = In().FindTouch(0);
    ASSERT_TRUE(second && reused);
    EXPECT_NEAR(second->position.v.x, 300.f, 0.01f);
    EXPECT_NEAR(reused->position.v.y, 500.f, 0.01f);
    // Two fingers down at once were counted as two touches.
    bool sawTwo = false;
    for (const auto& f : frames_) {
        sawTwo = sawTwo || f.touches.size() == 2;
    }
    EXPECT_TRUE(sawTwo);
    std::vector<int> downIds;
    for (const auto& f : frames_) {
        for (const auto& p : f.pointers) {
            if (p.phase == PointerPhase::Down) {
                downIds.push_back(p.pointerId);
            }
        }
    }
    EXPECT_EQ(downIds, (std::vector{0, 1, 0}));
}

TEST_F(Touches, ScriptedPinchMovesBothFingersApart) {
    script->Pinch(0.1, P(270, 480), 100.f, 300.f, 0.4, 4);
    Run(40);
    // A distance cannot be negative, so -1 marks that no frame with both fingers has been seen
    // yet.
    float first = -1.f, last = -1.f;
    for (const auto& f : frames_) {
        if (f.touches.size() == 2) {
            float d = engine::Vec2::Distance(f.touches[0].position.v, f.touches[1].position.v);
            if (first < 0.f) {
                first = d;
            }
            last = d;
        }
    }
    EXPECT_NEAR(first, 100.f, 0.05f);
    EXPECT_NEAR(last, 300.f, 0.05f);
    EXPECT_EQ(Runs(Phases(1)).back(), TP::Ended);
}

TEST_F(Touches, ScriptIsTimedByUnscaledVirtualTime) {
    runtime.GetTime().SetTimeScale(0.f);  // a paused game still gets its taps
    script->Tap(0.5, P(10, 10));
    int beganFrame = -1;
    // Leaves the loop at the frame with Began, before the release is due. The bound of 60 frames
    // makes a tap that does not come fail the checks below instead of looping forever.
    for (int i = 0; i < 60 && beganFrame < 0; ++i) {
        Run(1);
        if (In().TouchCount() == 1 && In().GetTouch(0).phase == TP::Began) {
            beganFrame = static_cast<int>(runtime.GetTime().FrameCount());
        }
    }
    EXPECT_EQ(beganFrame, 30);         // 30 frames of 1/60 s
    EXPECT_EQ(script->Pending(), 1u);  // the release is still ahead
}

TEST_F(Touches, ConsumedPointerEventsStayConsumedForTheFrame) {
    script->Tap(0.02, P(50, 50), 0, 0.0);
    Run(2);
    auto events = In().PointerEvents();
    ASSERT_EQ(events.size(), 2u);
    // The argument is a position in this frame's list, not a finger id: both events belong to the
    // same finger, yet only the first gets marked.
    In().Consume(0);
    EXPECT_TRUE(In().PointerEvents()[0].consumed);
    EXPECT_FALSE(In().PointerEvents()[1].consumed);
    Run(1);
    EXPECT_TRUE(In().PointerEvents().empty());
}

TEST_F(Touches, InputMarksTheRuntimeChangedOnlyWhenSomethingArrives) {
    script->Tap(0.5, P(10, 10));
    Run(5);
    // The baseline is taken at frame 5. The next five frames end near 0.17 s, well before the tap
    // at 0.5 s, and the last 30 run past it.
    auto idle = runtime.ChangeCount();
    Run(5);
    EXPECT_EQ(runtime.ChangeCount(), idle);
    Run(30);
    EXPECT_GT(runtime.ChangeCount(), idle);
}

}  // namespace
}  // namespace input_test
