// The social SDK and analytics back-end starters over their SDK stand-ins, whose answers
// come from threads of their own (held by the runtime's work tracker, so each arrives on
// the next frame).

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "sdk/analytics/AnalyticsBackendSdk.h"
#include "sdk/analytics/SocialSdk.h"
#include "sdk/core/EventLog.h"
#include "src/app/AnalyticsBackendInitializer.h"
#include "src/app/SocialSdkInitializer.h"
#include "tests/support/ProcessStateFixture.h"
#include "tests/support/TempDir.h"

namespace {

using quorvane::services::initordermanager::AnalyticsBackendInitializer;
using quorvane::services::initordermanager::SocialSdkInitializer;

// The order of the members matters: the log needs the folder and the clock, and both SDKs need the
// log, so each is built after what it refers to.
class ServiceStartersTest : public test_support::ProcessStateFixture {
protected:
    test_support::TempDir dir;
    engine::ManualClock clock{engine::DateTime::FromCivil({.year = 2026, .month = 12, .day = 23})};
    sdk::EventLog log{dir.Path(), "social", clock};
    sdk::SocialSdk social{log};
    sdk::AnalyticsBackendSdk backend{log};
    engine::Runtime rt;

    // Hands the runtime's work tracker to both SDKs; Seconds relies on it to know that an answer
    // is still on its way.
    ServiceStartersTest() {
        social.TrackWork(&rt.Work());
        backend.TrackWork(&rt.Work());
    }
    // Waits for the outstanding SDK threads before each frame, so an answer cannot miss its frame
    // on a slow machine. It counts unscaled time because the game's time scale may be zero
    // meanwhile, and a scaled count would then never reach the end.
    void Seconds(double s) {
        const double until = rt.GetTime().UnscaledTotalTime() + s;
        // The small margin absorbs rounding in the summed frame times, which could otherwise add a
        // frame: 0.5 s should be 30 frames, not 31.
        while (rt.GetTime().UnscaledTotalTime() < until - 1e-6) {
            rt.Work().WaitIdle(std::chrono::seconds(10));
            rt.Step(1.f / 60.f);
        }
    }
    // The starter gets its SDK right after creation, before a frame has run; the tests then ask
    // through the static functions.
    SocialSdkInitializer& AddSocial() {
        auto& starter = rt.CreateNode("SocialSdkInitializer").AddBehaviour<SocialSdkInitializer>();
        starter.SetupDI(&social);
        return starter;
    }
};

// The second ask comes while the first is still in progress, so it joins the running start instead
// of making its own.
TEST_F(ServiceStartersTest, TwoAsksInOneFrameStartTheSdkOnceAndBothHearSuccess) {
    AddSocial();
    std::vector<bool> first, second;
    SocialSdkInitializer::InitSocialSdk([&](bool ok) { first.push_back(ok); });
    SocialSdkInitializer::InitSocialSdk([&](bool ok) { second.push_back(ok); });
    EXPECT_TRUE(SocialSdkInitializer::InitInProcess());
    Seconds(0.5);
    EXPECT_EQ(social.InitCalls(), 1);
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_FALSE(SocialSdkInitializer::InitInProcess());

    // Started: a later ask is answered at once, without starting again.
    std::vector<bool> later;
    // No frame runs between this ask and the check, so the answer has to come from inside the
    // call.
    SocialSdkInitializer::InitSocialSdk([&](bool ok) { later.push_back(ok); });
    EXPECT_EQ(later, std::vector<bool>{true});
    EXPECT_EQ(social.InitCalls(), 1);
}

TEST_F(ServiceStartersTest, AnSdkThatNeverAnswersIsGivenUpWithFalseAndMayBeAskedAgain) {
    social.SetInitScript({.answers = false});
    AddSocial();
    std::vector<bool> heard;
    SocialSdkInitializer::InitSocialSdk([&](bool ok) { heard.push_back(ok); });
    // Stops half a second short of the limit; the next step of one second then crosses it by the
    // same amount.
    Seconds(SocialSdkInitializer::kInitWaitSecs - 0.5);
    EXPECT_TRUE(heard.empty());
    Seconds(1.0);
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(SocialSdkInitializer::InitInProcess());

    // Giving up clears the in-progress state, so this ask makes a second real start. The list
    // keeps the earlier false, and the new answer is added behind it.
    social.SetInitScript({.answers = true, .succeeds = true});
    SocialSdkInitializer::InitSocialSdk([&](bool ok) { heard.push_back(ok); });
    Seconds(0.5);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_EQ(social.InitCalls(), 2);
}

// Runs the service start and a direct ask side by side: the ask hears false, while the service
// task still finishes, so the services after it are not held up.
TEST_F(ServiceStartersTest, AFailedStartAnswersFalse) {
    social.SetInitScript({.answers = true, .succeeds = false});
    auto& starter = AddSocial();
    bool serviceDone = false;
    // Has to stay a named local: the coroutine reaches its captures through the lambda object,
    // which must outlive each wait inside it.
    auto run = [&]() -> engine::Task {
        co_await starter.InitService({});
        serviceDone = true;
    };
    rt.Tasks().Start(run());
    std::vector<bool> heard;
    SocialSdkInitializer::InitSocialSdk([&](bool ok) { heard.push_back(ok); });
    Seconds(0.5);
    EXPECT_TRUE(serviceDone) << "the start-up order goes on after a failure";
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(social.IsInitialized());
}

TEST_F(ServiceStartersTest, GameTimeStandsStillWhileTheSdkCoversTheGame) {
    social.SetInitScript({.coversGame = true});
    AddSocial();
    SocialSdkInitializer::InitSocialSdk([](bool) {});
    // Frames go on while the game's time scale is 0, so the step still ends and the SDK can give
    // the screen back.
    Seconds(0.2);
    EXPECT_EQ(rt.GetTime().TimeScale(), 0.f);
    social.GiveScreenBack();
    Seconds(0.1);
    EXPECT_EQ(rt.GetTime().TimeScale(), 1.f);
}

TEST_F(ServiceStartersTest, BackendCallersBeforeTheAnswerWaitAndLaterOnesHearAtOnce) {
    for (bool available : {true, false}) {
        SCOPED_TRACE(available);
        // The answer is kept in static state, so the second round would otherwise hear the first
        // round's result.
        AnalyticsBackendInitializer::ResetForTests();
        backend.SetDependencyScript({.answers = true, .available = available});
        auto& starter = rt.CreateNode("AnalyticsBackendInitializer")
                            .AddBehaviour<AnalyticsBackendInitializer>();
        starter.SetupDI(&backend);
        std::vector<bool> early, late;
        AnalyticsBackendInitializer::CheckCanUseBackend([&](bool ok) { early.push_back(ok); });
        rt.Tasks().Start(starter.InitService({}));
        // The answer comes from another thread and is delivered on a later frame, so nobody can
        // have heard it yet.
        EXPECT_TRUE(early.empty());
        Seconds(0.2);
        EXPECT_EQ(early, std::vector<bool>{available});
        // A negative answer is remembered as well: in the second round this caller hears false at
        // once, not silence.
        AnalyticsBackendInitializer::CheckCanUseBackend([&](bool ok) { late.push_back(ok); });
        EXPECT_EQ(late, std::vector<bool>{available});
        starter.GetNode().Destroy();
        // Lets the destruction finish before the next round adds a starter of the same name.
        Seconds(0.1);
    }
}

// Silence from the back end is not turned into false: the service task ends only through the
// token, the caller hears nothing, and the starter does not count as started.
TEST_F(ServiceStartersTest, BackendStartCancelledBeforeTheAnswerLeavesCallersWaiting) {
    backend.SetDependencyScript({.answers = false});
    auto& starter =
        rt.CreateNode("AnalyticsBackendInitializer").AddBehaviour<AnalyticsBackendInitializer>();
    starter.SetupDI(&backend);
    engine::CancellationSource cancel;
    bool ended = false;
    auto run = [&]() -> engine::Task {
        co_await starter.InitService(cancel.Token());
        ended = true;
    };
    rt.Tasks().Start(run());
    std::vector<bool> heard;
    AnalyticsBackendInitializer::CheckCanUseBackend([&](bool ok) { heard.push_back(ok); });
    Seconds(1.0);
    // One second without an answer has not ended the task, so it is the cancel below that does.
    EXPECT_FALSE(ended);
    cancel.Cancel();
    Seconds(0.1);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(AnalyticsBackendInitializer::Inited());
}

}  // namespace
