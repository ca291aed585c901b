// The screen base (show/hide, popup stack, events) and the fader's callbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "src/ui/GlobalBackground.h"

namespace {

using quorvane::ui::BaseScreen;
using quorvane::ui::GlobalBackground;
using quorvane::ui::IBaseScreen;

// Overrides setScreenType with an empty body, so the tests exercise the show, hide and stack logic
// of BaseScreen and nothing of a particular screen.
class TestScreen final : public BaseScreen {
protected:
    void setScreenType() override {}
};

class ScreenStackTest : public UiFixture {
protected:
    // Callbacks and screen events both append here as they run, so comparing the whole vector
    // checks their order and their number together.
    std::vector<std::string> log;
    engine::Node* canvasNode = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        canvasNode = &runtime.CreateNode("Canvas");
        canvasNode->AddBehaviour<engine::Canvas>(ui);
    }

    // Builds a popup under the canvas and returns it inactive, with its three events logged as
    // "name:start", "name:shown" and "name:hidden". The dim and the window are optional, because a
    // screen lacking both completes its transitions within the call.
    TestScreen& Make(const std::string& name, bool dim = true, bool window = true) {
        engine::Node& n = canvasNode->AddChild(name);
        n.AddBehaviour<engine::RectTransform>().SetStretch();
        auto& s = n.AddBehaviour<TestScreen>();
        s.isPopup = true;
        if (dim) {
            engine::Node& d = n.AddChild("Dim");
            d.AddBehaviour<engine::RectTransform>().SetStretch();
            s.backgroundFaderImg = &d.AddBehaviour<engine::Image>();
        }
        if (window) {
            engine::Node& w = n.AddChild("Window");
            s.windowRt = &w.AddBehaviour<engine::RectTransform>();
            w.AddBehaviour<engine::Button>();
        }
        // The name is captured by copy because the event fires long after the parameter reference
        // has ended.
        s.OnShowStartEvent().Add(this,
                                 [this, name](IBaseScreen&) { log.push_back(name + ":start"); });
        s.OnShowDoneEvent().Add(this,
                                [this, name](IBaseScreen&) { log.push_back(name + ":shown"); });
        s.OnHideEvent().Add(this, [this, name](IBaseScreen&) { log.push_back(name + ":hidden"); });
        // Every screen begins hidden, so the first showScreen of a test is a real transition and
        // not a call on an open screen.
        n.SetActive(false);
        return s;
    }
    // Turns a label into a completion callback for showScreen or hideScreen. The label is copied
    // for the same reason as in Make: the callback outlives the argument.
    std::function<void()> Note(const std::string& what) {
        return [this, what] { log.push_back(what); };
    }
};

TEST_F(ScreenStackTest, PopupOverPopupHidesTheOneBelowFirstAndClosingBringsItBack) {
    auto& a = Make("A");
    auto& b = Make("B");
    a.showScreen(Note("A:cb"), false);
    Run(0.6f);
    b.showScreen(Note("B:cb"), false);
    // 0.2 s is still inside A's hide. B's node is switched on only when that hide completes, so it
    // must be inactive here.
    Run(0.2f);
    EXPECT_FALSE(b.GetNode().ActiveSelf()) << "B waits for A's hide";
    // Together with the 0.2 s before, this leaves a full second for two transitions in a row: A's
    // hide, then B's show.
    Run(0.8f);
    EXPECT_FALSE(a.GetNode().ActiveSelf());
    EXPECT_EQ(b.CurrentPhase(), BaseScreen::Phase::Shown);
    b.hideScreen(Note("B:hid"));
    // Long enough for B's hide and A's return. A comes back with its start and shown events but no
    // second "A:cb", since the completion given to the first showScreen has already been used.
    Run(1.2f);
    // B starts from A's hide completion, which runs before A's hide event.
    EXPECT_EQ(log,
              (std::vector<std::string>{"A:start", "A:cb", "A:shown", "B:start", "A:hidden", "B:cb",
                                        "B:shown", "B:hid", "B:hidden", "A:start", "A:shown"}));
    // A stayed on the stack while B covered it, and B removed itself on closing, so A is the
    // single entry left.
    ASSERT_EQ(BaseScreen::ActivePopups().size(), 1u);
    EXPECT_EQ(BaseScreen::ActivePopups()[0], &a);
}

TEST_F(ScreenStackTest, ShowingAnOpenScreenCallsBackAtOnceWithoutEvents) {
    auto& a = Make("A");
    a.showScreen(nullptr, false);
    Run(0.6f);
    // Drops the entries of the first show, so anything found in the log afterwards comes from the
    // second one.
    log.clear();
    bool called = false;
    a.showScreen([&] { called = true; }, false);
    EXPECT_TRUE(called);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(BaseScreen::ActivePopups().size(), 1u) << "not pushed twice";
}

// With neither a dim nor a window there is nothing to animate, so the test never calls Run. In
// both directions the completion runs before the matching event: "A:cb" before "A:shown", "A:hid"
// before "A:hidden".
TEST_F(ScreenStackTest, AScreenWithoutDimOrWindowShowsAndHidesInTheSameCall) {
    auto& a = Make("A", false, false);
    a.showScreen(Note("A:cb"), false);
    a.hideScreen(Note("A:hid"));
    EXPECT_EQ(log, (std::vector<std::string>{"A:start", "A:cb", "A:shown", "A:hid", "A:hidden"}));
    EXPECT_FALSE(a.GetNode().ActiveSelf());
}

TEST_F(ScreenStackTest, TransparentShowLeavesTheDimClear) {
    auto& a = Make("A");
    // The second argument asks for a transparent show. It affects the dim alone: the window still
    // reaches its full scale of 1.
    a.showScreen(nullptr, true);
    Run(0.6f);
    EXPECT_FLOAT_EQ(a.backgroundFaderImg->Alpha(), 0.f);
    EXPECT_FLOAT_EQ(a.windowRt->GetNode().LocalScale().x, 1.f);
}

TEST_F(ScreenStackTest, AShowDuringTheHideWinsAndTheHideStillCallsBackOnce) {
    auto& a = Make("A");
    a.showScreen(nullptr, false);
    Run(0.6f);
    int hideCalls = 0, showCalls = 0;
    a.hideScreen([&] { ++hideCalls; });
    Run(0.1f);
    EXPECT_FALSE(a.IsOpen()) << "a hiding screen is not shown";
    // Turns the hide around 0.1 s after it began. When this call returns the interrupted hide has
    // been answered, while the show's own completion waits for the animation. The later Run must
    // not raise hideCalls to 2.
    a.showScreen([&] { ++showCalls; }, false);
    EXPECT_EQ(showCalls, 0) << "the show has not happened yet";
    EXPECT_EQ(hideCalls, 1);
    Run(1.f);
    EXPECT_EQ(showCalls, 1);
    EXPECT_EQ(hideCalls, 1);
    EXPECT_TRUE(a.GetNode().ActiveSelf()) << "the screen stays up";
    EXPECT_NEAR(a.backgroundFaderImg->Alpha(), BaseScreen::kBackFadeValue, 1e-3);
}

TEST_F(ScreenStackTest, AHideOverARunningShowCallsTheShowsCompletionOnce) {
    auto& a = Make("A");
    int showCalls = 0, hideCalls = 0;
    a.showScreen([&] { ++showCalls; }, false);
    Run(0.1f);
    // The reverse case: the show is cut off after 0.1 s. Its completion must still run, or a
    // caller waiting for the show would wait forever, and it must not run twice.
    a.hideScreen([&] { ++hideCalls; });
    Run(1.f);
    EXPECT_EQ(showCalls, 1);
    EXPECT_EQ(hideCalls, 1);
    EXPECT_FALSE(a.GetNode().ActiveSelf());
    EXPECT_TRUE(BaseScreen::ActivePopups().empty());
}

TEST_F(ScreenStackTest, ButtonsAreLockedDuringTheHideAndRestoredAfter) {
    auto& a = Make("A");
    auto* button = a.windowRt->GetNode().GetBehaviour<engine::Button>();
    a.showScreen(nullptr, false);
    Run(0.6f);
    // The lock takes effect within the hideScreen call, before a frame has run. It has to be
    // lifted once the hide ends, or the window's button would be dead the next time the screen
    // opens.
    a.hideScreen(nullptr);
    EXPECT_FALSE(button->Interactable());
    Run(0.6f);
    EXPECT_TRUE(button->Interactable());
}

TEST_F(ScreenStackTest, APopupLeavesTheStackBeforeItsHideIsReported) {
    auto& a = Make("A");
    auto& b = Make("B");
    a.showScreen(nullptr, false);
    Run(0.6f);
    b.showScreen(nullptr, false);
    Run(1.2f);
    std::vector<BaseScreen*> seen;
    // Copies the stack from inside the completion, because the order is the point: B must already
    // be gone when its caller hears of the hide.
    b.hideScreen([&] { seen = BaseScreen::ActivePopups(); });
    Run(0.6f);
    EXPECT_EQ(seen, (std::vector<BaseScreen*>{&a}));
}

TEST_F(ScreenStackTest, ThePopupBelowComesBackOnlyIfNothingWasPushedMeanwhile) {
    auto& a = Make("A");
    auto& b = Make("B");
    auto& c = Make("C");
    a.showScreen(nullptr, false);
    Run(0.6f);
    b.showScreen(nullptr, false);
    Run(1.2f);
    // C is pushed from inside B's completion, when B has left the stack but A has not yet been
    // brought back. The stack then reads A, C, so A must stay hidden.
    b.hideScreen([&] { c.showScreen(nullptr, false); });
    Run(1.5f);
    EXPECT_FALSE(a.GetNode().ActiveSelf()) << "A stays under C";
    EXPECT_TRUE(c.IsOpen());
    EXPECT_EQ(BaseScreen::ActivePopups(), (std::vector<BaseScreen*>{&a, &c}));
    // This time nothing is pushed during the hide, so A, next on the stack, returns.
    c.hideScreen(nullptr);
    Run(1.2f);
    EXPECT_TRUE(a.IsOpen());
}

TEST_F(ScreenStackTest, HideImmediateReportsAndRestoresBelow) {
    auto& a = Make("A");
    auto& b = Make("B");
    a.showScreen(nullptr, false);
    Run(0.6f);
    b.showScreen(nullptr, false);
    Run(1.2f);
    log.clear();
    // Both entries appear without a Run: B's hide is reported within the call and A's show begins
    // in it. A's show is still animated, so "A:shown" is not in the log yet.
    b.hideScreenImmediate();
    EXPECT_EQ(log, (std::vector<std::string>{"B:hidden", "A:start"}));
    Run(0.6f);
    EXPECT_TRUE(a.IsOpen());
}

// --- fader

class FaderTest : public UiFixture {
protected:
    GlobalBackground* fader = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        auto handles = BuildUi();
        fader = handles.fader;
    }
};

TEST_F(FaderTest, ShowCallsBackOnlyOnceTheScreenIsCovered) {
    bool covered = false;
    fader->Show([&] { covered = true; });
    // The fade-in ends somewhere between 0.3 s and 0.6 s, which is why the callback is checked at
    // both times.
    Run(0.3f);
    EXPECT_FALSE(covered);
    Run(0.3f);
    EXPECT_TRUE(covered);
    EXPECT_FLOAT_EQ(fader->Alpha(), 1.f);
    bool again = false;
    fader->Show([&] { again = true; });
    EXPECT_TRUE(again) << "already covering";
}

TEST_F(FaderTest, ASecondShowDuringTheFadeInWaitsForCover) {
    int first = 0, second = 0;
    fader->Show([&] { ++first; });
    Run(0.2f);
    // Arrives 0.2 s into the fade-in and joins it. Both callbacks have run 0.6 s after the first
    // Show, each once.
    fader->Show([&] { ++second; });
    EXPECT_EQ(second, 0);
    Run(0.4f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(FaderTest, HideOnAHiddenFaderCompletesAtOnce) {
    bool done = false;
    fader->Hide([&] { done = true; });
    EXPECT_TRUE(done);
}

TEST_F(FaderTest, AReversedFadeKeepsTheOtherDirectionsCallback) {
    int shown = 0, hidden = 0;
    fader->Show([&] { ++shown; });
    Run(0.2f);
    // The pending show callback is neither called nor dropped by the reversal. It stays queued
    // until the fader next covers the screen, so the next Show answers two callbacks: this one and
    // its own.
    fader->Hide([&] { ++hidden; });  // reverses the fade-in
    Run(0.6f);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 0) << "the screen was never covered";
    EXPECT_FALSE(fader->GetNode().ActiveSelf());
    int again = 0;
    fader->Show([&] { ++again; });
    Run(0.6f);
    EXPECT_EQ(shown, 1) << "the queued show callback runs once covered";
    EXPECT_EQ(again, 1);

    // And the other way round: a hide reversed by a show.
    fader->Hide([&] { ++hidden; });
    // The same rule for hides: the second hide callback waits while the fade is turned back, so
    // hidden stays at 1. The later Hide(nullptr) brings no callback of its own, yet raises hidden
    // to 2.
    Run(0.2f);
    fader->Show([&] { ++shown; });
    EXPECT_EQ(hidden, 1);
    Run(0.6f);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(hidden, 1) << "not hidden yet";
    fader->Hide(nullptr);
    Run(0.6f);
    EXPECT_EQ(hidden, 2);
}

TEST_F(FaderTest, EveryHideDuringOneFadeOutIsAnsweredOnce) {
    // Starts from a covering fader, so the first HideFader begins a real fade-out and the second
    // joins it 0.2 s later.
    fader->ShowNow();
    int first = 0, second = 0;
    quorvane::ui::UIManager::HideFader([&] { ++first; });
    Run(0.2f);
    quorvane::ui::UIManager::HideFader([&] { ++second; });
    Run(0.6f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(FaderTest, ShowNowCoversAtOnce) {
    fader->ShowNow();
    EXPECT_TRUE(fader->IsCovering());
    bool covered = false;
    quorvane::ui::UIManager::ShowFader([&] { covered = true; });
    EXPECT_TRUE(covered);
}

}  // namespace

namespace {

TEST_F(FaderTest, TakesTapsWhileCoveringButNotWhileLifting) {
    fader->ShowNow();
    // The same point is tapped before and during the fade-out, so the two results differ only
    // through the state of the fader.
    EXPECT_TRUE(Tap({540.f, 500.f}));
    fader->Hide(nullptr);
    Run(0.1f);
    EXPECT_FALSE(Tap({540.f, 500.f})) << "the screen beneath is usable as it appears";
}

}  // namespace
