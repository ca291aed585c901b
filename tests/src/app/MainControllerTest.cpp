/*
 * Drives the main controller through whole play sessions with a scripted level player in place of
 * the real one. Boot builds an inactive node tree, puts the level results in place and then
 * activates it, so the wiring and the first level happen together. Seconds moves the fixture's
 * clock and the runtime in step, and each scripted level hands its result back after one second.
 * The tests then read the outcome from the stored keys, the global level number, the captured log
 * and the fakes. The tables and the config have to be written before Boot, and the runtime has to
 * go before the base fixture is torn down.
 */
#include "src/app/MainController.h"

#include <gtest/gtest.h>

#include <deque>

#include "DataFixture.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/app/FPSCounterLight.h"
#include "src/app/RootDI.h"
#include "src/standins/ServicesStandIn.h"
#include "tests/support/FakeServicesInitOrder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PlayFakes.h"

namespace {

using quorvane::MainController;

// A play controller whose levels end with scripted results after a few frames.
class ScriptedPlay final : public engine::Behaviour, public ILevelPlayController {
public:
    // Consumed from the front, one per StartGame; once the queue is empty the next level starts
    // but does not end, which parks the controller there.
    std::deque<FinishResults> results;
    int inits = 0;
    // Counts levels that never end too: two scripted wins lead to a third start.
    int starts = 0;
    void UnloadUnUsed(std::function<void()> cb) override { cb(); }
    void Init(bool needRestore, InitCallback cb) override {
        // These tests start every level fresh, so a request to restore a saved one fails the test
        // here.
        EXPECT_FALSE(needRestore);
        ++inits;
        cb({});
    }
    // Returns at once and reports later through a task, so the controller gets its result on a
    // later frame and not inside its own call.
    void StartGame(std::function<void(FinishResults)> finish) override {
        ++starts;
        if (results.empty()) {
            return;  // this level never ends
        }
        FinishResults r = results.front();
        results.pop_front();
        // The result and the callback are coroutine parameters, not captures: parameters are
        // copied into the coroutine's frame, while captures would die with this temporary lambda
        // at the first wait.
        StartTask([](FinishResults r, std::function<void(FinishResults)> f) -> engine::Task {
            co_await engine::WaitSeconds(1.f);
            f(r);
        }(r, std::move(finish)));
    }
};

class MainControllerTest : public DataFixture {
protected:
    std::unique_ptr<engine::Runtime> rt;
    ScriptedPlay* play = nullptr;
    test_support::PlayFakes fakes;
    test_support::FakeRateGameScreen* rate = nullptr;
    MainController* main = nullptr;

    void SetUp() override {
        DataFixture::SetUp();
        // Level 2 with period 3 puts the first rate step right after the second win, and the last
        // scripted win of the first test lands on it.
        WriteConfig(R"({"MaxLoopLevel":5,"RatePopupShowLevel":2,"RatePopupShowLevelPeriod":3})");
        WriteTable(1, 50, 1, 5);
    }
    // Leaving out the rate popup is the one way to build an incomplete tree; the remaining
    // collaborators are added in every case.
    void Boot(std::deque<FinishResults> results, bool withRatePopup = true) {
        rt = std::make_unique<engine::Runtime>(engine::RuntimeDef{.clock = &clock});
        auto& root = rt->CreateNode("RootDI");
        // With the root inactive the children can be added in any order, and nothing looks for a
        // collaborator before it exists.
        root.SetActive(false);
        root.AddBehaviour<quorvane::RootDI>();
        main = &root.AddChild("Main").AddBehaviour<MainController>();
        root.AddChild("FPS").AddBehaviour<quorvane::FPSCounterLight>();
        root.AddChild("DLC").AddBehaviour<quorvane::DLCLoaderStandIn>();
        root.AddChild("Services").AddBehaviour<test_support::FakeServicesInitOrder>();
        play = &root.AddChild("Play").AddBehaviour<ScriptedPlay>();
        auto& services = root.AddChild("Collaborators");
        fakes.AddTo(services);
        if (withRatePopup) {
            rate = &services.AddBehaviour<test_support::FakeRateGameScreen>();
        }
        services.AddBehaviour<test_support::FakeGDPR>();
        services.AddBehaviour<test_support::FakeDailyHint>();
        // Set before activation, so the script is already there when the controller asks for its
        // first level.
        play->results = std::move(results);
        root.SetActive(true);
    }
    // Cuts the fraction to whole frames: 0.1 s gives 6 frames and 1.1 s gives 66. The clock moves
    // first, so each frame already sees the new time.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.f); ++i) {
            clock.Advance(1.0 / 60.0);
            rt->Step(1.f / 60.f);
        }
    }
    void TearDown() override {
        // The nodes use the clock and the data of the base fixture, so they have to be destroyed
        // while those still exist.
        rt.reset();
        DataFixture::TearDown();
    }
};

TEST_F(MainControllerTest, ANewPlayerGoesStraightIntoLevelOneAndWinsAreStored) {
    test_support::LogCapture log;
    Boot({FinishResults::Success, FinishResults::Success});
    Seconds(0.1f);
    EXPECT_FALSE(log.Contains("StartPauseScreenShow"));  // no start screen on the first run
    EXPECT_EQ(fakes.events->Count("user_props_debug"), 1u);
    EXPECT_EQ(play->starts, 1);
    EXPECT_EQ(store->GetInt("savedata_gameplay_showed"), 1);
    // A level lasts 1 s, so a step of 1.1 s ends exactly one level and leaves the next one
    // running.
    Seconds(1.1f);
    EXPECT_EQ(GlobalGameData::Level(), 2);
    EXPECT_EQ(store->GetInt("qourvane_tessary_level"), 2);  // saved before the level number rose
    EXPECT_EQ(GlobalGameData::LevelsPerSessionFinished, 1);
    Seconds(1.1f);
    EXPECT_EQ(GlobalGameData::Level(), 3);
    // Level 2 equals RatePopupShowLevel: the rate step was reached although only 2 < 3 wins.
    EXPECT_EQ(rate->shows, 1);
    // Reaching the rate step puts the win count back to zero.
    EXPECT_EQ(main->WinCountForRateGameShow(), 0);
    EXPECT_EQ(store->GetInt("quorvane_sessions_counter"), 1);
}

TEST_F(MainControllerTest, ALaterStartShowsTheStartScreenAndBackReturnsToIt) {
    // With the current app version already stored, this start is not taken for a first run.
    store->SetString("quorvane_tessary_app_ver", appVersion).value();
    test_support::LogCapture log;
    Boot({FinishResults::Back, FinishResults::RestartByTime, FinishResults::Next});
    Seconds(0.1f);
    EXPECT_EQ(log.Count("StartPauseScreenShow Start"), 1u);
    EXPECT_EQ(fakes.events->Count("user_props_debug"), 0u);
    Seconds(1.1f);  // Back: start screen again, same level
    EXPECT_EQ(log.Count("StartPauseScreenShow Start"), 2u);
    EXPECT_EQ(GlobalGameData::Level(), 1);
    Seconds(1.1f);  // restart: the same level, no start screen
    EXPECT_EQ(log.Count("StartPauseScreenShow Start"), 2u);
    EXPECT_EQ(GlobalGameData::Level(), 1);
    EXPECT_EQ(play->starts, 3);
    Seconds(1.1f);  // Next: the next level, nothing stored
    EXPECT_EQ(GlobalGameData::Level(), 2);
    EXPECT_FALSE(store->HasKey("qourvane_tessary_level"));
}

// One runtime serves both cases, so the expected count is a running total: 29 minutes away leaves
// it at 1, and exactly 30 minutes is already enough for 2.
TEST_F(MainControllerTest, SessionsCountAfterThirtyMinutesAway) {
    Boot({});
    Seconds(0.1f);
    EXPECT_EQ(store->GetInt("quorvane_sessions_counter"), 1);
    struct Case {
        double awaySeconds;
        int sessions;
    };
    for (Case c : {Case{29 * 60.0, 1}, Case{30 * 60.0, 2}}) {
        rt->PostFocus(false);
        // A few frames run after the loss and again after the return, so that each focus change
        // has been handled before the clock jumps or the count is read.
        Seconds(0.05f);
        clock.Advance(c.awaySeconds);
        rt->PostFocus(true);
        Seconds(0.05f);
        EXPECT_EQ(store->GetInt("quorvane_sessions_counter"), c.sessions) << c.awaySeconds;
    }
}

// Away time counts from the focus loss, not from the start: 40 minutes played, 1 minute
// away is the same session.
TEST_F(MainControllerTest, ALongPlayThenAShortAbsenceIsTheSameSession) {
    Boot({});
    Seconds(0.1f);
    clock.Advance(40 * 60.0);
    Seconds(0.05f);
    rt->PostFocus(false);
    Seconds(0.05f);
    clock.Advance(60.0);
    rt->PostFocus(true);
    Seconds(0.05f);
    EXPECT_EQ(store->GetInt("quorvane_sessions_counter"), 1);
}

TEST_F(MainControllerTest, ServicesFillTheUpperHalfOfThePrestartBar) {
    Boot({});
    test_support::LogCapture log;
    // The first value is squeezed into the upper half, 0.5 + 0.5 / 2 = 0.75, and the second is
    // passed on as it is, so 0 and 0 come out as 0.50 and 0.00.
    main->ShowServicesProgress(0.5f, 1.f);
    main->ShowServicesProgress(0.f, 0.f);
    EXPECT_TRUE(log.Contains("GamePrestartScreenSetProgress 0.75 1.00"));
    EXPECT_TRUE(log.Contains("GamePrestartScreenSetProgress 0.50 0.00"));
}

// A collaborator left out of the tree is a wiring mistake: the program stops at creation
// naming it, instead of dereferencing null frames later.
TEST_F(MainControllerTest, AMissingCollaboratorStopsTheProgramNamingIt) {
    // This style runs the test again in a fresh process instead of only forking, which matters
    // when threads may be running. Boot then happens in the child, so the parent's runtime stays
    // null.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Boot({}, false), "wiring: no rate popup");
}

}  // namespace
