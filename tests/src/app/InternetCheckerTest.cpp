// The internet check against a real HTTP server on 127.0.0.1, on virtual time: answers,
// the buttons it withdraws, the panel's pacing, immediate checks, a server that never
// answers, and the offline lock of the need-load screen asking through it.

#include "src/app/InternetChecker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/data/DataContext.h"
#include "src/data/GlobalGameData.h"
#include "src/ui/AddTimeScreen.h"
#include "src/ui/BoosterHintBtn.h"
#include "src/ui/NeedLoadLevelScreen.h"
#include "src/ui/NoInternetBtnHelper.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ProcessStateFixture.h"

namespace {

using quorvane::InternetChecker;
using test_support::LoopbackRoute;
using test_support::LoopbackServer;

// Virtual seconds per step, so 30 frames make one second for the checker however long the real
// wait takes.
constexpr float kFrame = 1.f / 30.f;

// Pumps the web client once per frame from inside the runtime. It only borrows the client, and the
// runtime only borrows it, so a test whose runtime outlives both must call RemoveSystem first.
class WebPoll final : public engine::IRuntimeSystem {
public:
    explicit WebPoll(engine::WebClient& web) : web_(web) {}
    void PollEvents(engine::Runtime&) override { web_.Poll(); }

private:
    engine::WebClient& web_;
};

// Counts locks instead of keeping a flag, so a doubled lock reads 2 and a lock given back twice
// reads -1.
struct CountingBooster final : quorvane::IInternetBoosterButton {
    int locks = 0;
    void EnableBtn(bool enable) override { locks += enable ? -1 : 1; }
};

// One checker on its own runtime. With `track`, each frame first waits (bounded) for the
// request in flight, so a loopback answer always arrives on the next frame; without it
// nothing waits and a server that never answers is left to the checker's own limit.
class Harness {
public:
    explicit Harness(std::string url, bool track = true, double timeoutSecs = 10.0)
        : track_(track) {
        if (track_) {
            // Hands the requests to the runtime's work queue, which is what lets WaitIdle in Frame
            // wait for them.
            web_.TrackWork(&rt_.Work());
        }
        rt_.AddSystem(poll_);
        auto& node = rt_.CreateNode("InternetChecker");
        // The node stays inactive until the panel and both listeners are in place; otherwise the
        // checker could start before anyone hears its first answer.
        node.SetActive(false);
        checker = &node.AddBehaviour<InternetChecker>(quorvane::InternetCheckerSettings{
            .web = &web_, .probeUrl = std::move(url), .probeTimeoutSecs = timeoutSecs});
        auto& panelNode = rt_.CreateNode("Panel");
        panel = &panelNode.AddBehaviour<engine::RectTransform>();
        // The panel's resting place is y = -140 and its height 200; the slide test works out its
        // start position from both.
        panel->SetFixed({0.5f, 1.f}, {900.f, 200.f}, {0.f, -140.f});
        checker->checkConnectionPanel = panel;
        // These events are static and shared by the whole process, so the harness is given as the
        // key and takes its listeners off again when it goes.
        InternetChecker::OnInternetConnectionCheckedEvent().Add(
            this, [this](bool answer) { answers.push_back(answer); });
        InternetChecker::OnInternetAvailableEvent().Add(this,
                                                        [this] { availableAt.push_back(Now()); });
        node.SetActive(true);
    }
    ~Harness() {
        InternetChecker::OnInternetConnectionCheckedEvent().Remove(this);
        InternetChecker::OnInternetAvailableEvent().Remove(this);
    }

    double Now() const { return rt_.GetTime().UnscaledTotalTime(); }
    void Frame() {
        if (track_) {
            // Blocks in real time for up to 10 s while virtual time stands still, so a slow
            // machine does not change the timings under test.
            rt_.Work().WaitIdle(std::chrono::seconds(10));
        }
        rt_.Step(kFrame);
        // Compares the count after each step, so a show is stamped with the end of its frame. One
        // caused by a press between frames is stamped a frame later.
        if (checker->PanelShows() != lastShows_) {
            lastShows_ = checker->PanelShows();
            panelShownAt.push_back(Now());
        }
    }
    void Run(double seconds) {
        const double until = Now() + seconds;
        // The small margin absorbs rounding in the summed frame times, which could otherwise add a
        // frame. Run(0.5) is 15 frames.
        while (Now() < until - 1e-6) {
            Frame();
        }
    }
    engine::Runtime& Runtime() { return rt_; }

    InternetChecker* checker = nullptr;
    engine::RectTransform* panel = nullptr;
    std::vector<bool> answers;
    std::vector<double> availableAt;
    std::vector<double> panelShownAt;

private:
    bool track_;
    // Declared before web_ and so destroyed after it, which keeps the work queue alive for as long
    // as the client may use it.
    engine::Runtime rt_;
    engine::WebClient web_;
    WebPoll poll_{web_};
    int lastShows_ = 0;
};

class InternetCheckerTest : public test_support::ProcessStateFixture {
protected:
    // Outlives each Harness, which is a local of the test body.
    LoopbackServer server;
};

TEST_F(InternetCheckerTest, EachKindOfReplyGivesItsAnswer) {
    server.Set("/ok", {.status = 200});
    server.Set("/gone", {.status = 404});
    server.Set("/broken", {.status = 503});
    struct Case {
        std::string url;
        bool online;
    } cases[] = {
        {server.Url("/ok"), true},
        {server.Url("/gone"), true},  // the server answers: the network is there
        {server.Url("/broken"), false},
        {"http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/", false},
        {"file:///nowhere/at/all/", true},  // content on disk needs no network
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // A new checker for each row, as FirstCheck is true only until the first answer.
        Harness h(c.url);
        EXPECT_TRUE(h.checker->InternetAvailable()) << "online until the first answer";
        EXPECT_TRUE(h.checker->FirstCheck());
        // Long enough for one answer and well inside the 5 s wait before the next probe, so the
        // list below holds exactly one entry.
        h.Run(0.5);
        EXPECT_FALSE(h.checker->FirstCheck());
        EXPECT_EQ(h.checker->InternetAvailable(), c.online);
        EXPECT_EQ(h.answers, std::vector<bool>{c.online});
    }
    EXPECT_EQ(server.Requests("/ok"), 1) << "one HEAD per probe";
}

TEST_F(InternetCheckerTest, GoingOfflineWithdrawsButtonsAndPacesThePanel) {
    server.Set("/", {.status = 200});
    Harness h(server.Url("/"));
    auto& node = h.Runtime().CreateNode("AdButton");
    auto& button = node.AddBehaviour<engine::Button>();
    CountingBooster booster;
    h.checker->RegisterButton(button);
    h.checker->RegisterBoosterButton(booster);
    h.checker->RegisterBoosterButton(booster);  // twice: no second lock
    // Six seconds cover the first probe, the 5 s wait and the first available event.
    h.Run(6.0);
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(booster.locks, 0);
    EXPECT_TRUE(h.panelShownAt.empty()) << "no panel while online";

    server.Set("/", {.status = 503});  // the way out is down
    const double down = h.Now();
    h.Run(5.2);  // the next probe comes within 5 s
    EXPECT_FALSE(h.checker->InternetAvailable());
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(booster.locks, 1);
    h.Run(60.0);
    EXPECT_EQ(booster.locks, 1) << "one lock for as long as it stays offline";
    // The first panel comes within 10.2 s and each later one within 25.2 s, so the third is up by
    // 60.6 s at the latest, inside the 65.2 s run since the server went down.
    ASSERT_GE(h.panelShownAt.size(), 3u);
    // The first panel 5 s after the probe that found nothing, then every 20 s at most,
    // at the first probe past the 20 s.
    EXPECT_GT(h.panelShownAt[0] - down, 5.0);
    // At worst 5 s until a probe notices, then 5 s until the panel, with 0.2 s to spare for
    // frames.
    EXPECT_LT(h.panelShownAt[0] - down, 10.2);
    for (std::size_t i = 1; i < h.panelShownAt.size(); ++i) {
        const double gap = h.panelShownAt[i] - h.panelShownAt[i - 1];
        EXPECT_GE(gap, InternetChecker::kPanelMinIntervalSecs);
        // Panels are tied to probes about 5 s apart, so one that just misses the interval waits
        // for the next probe.
        EXPECT_LT(gap, InternetChecker::kPanelMinIntervalSecs + 5.2);
    }
    EXPECT_TRUE(h.availableAt.size() >= 1u);
    const std::size_t availableWhileOnline = h.availableAt.size();

    // Back again: buttons return at the next probe, the event 5 s after it and after
    // every probe from then on.
    server.Set("/", {.status = 200});
    // Stepping until the list grows finds the very frame of the first good answer, from which the
    // 5 s to the event are measured.
    const std::size_t answersBefore = h.answers.size();
    while (h.answers.size() == answersBefore) {
        h.Frame();
    }
    const double back = h.Now();
    EXPECT_TRUE(h.checker->InternetAvailable());
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(booster.locks, 0);
    EXPECT_EQ(h.availableAt.size(), availableWhileOnline);
    // Holds the events at about 5 s and 10 s after the answer but not the one at about 15 s, hence
    // exactly two more.
    h.Run(11.0);
    ASSERT_EQ(h.availableAt.size(), availableWhileOnline + 2);
    EXPECT_NEAR(h.availableAt[availableWhileOnline] - back, 5.0, 0.1);

    // Unregistering leaves them pressable, whatever comes next.
    h.checker->UnregisterButton(button);
    h.checker->UnregisterBoosterButton(booster);
    server.Set("/", {.status = 503});
    // Long enough for a probe to find the server down, so the button had its chance to be
    // withdrawn.
    h.Run(6.0);
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(booster.locks, 0);
}

TEST_F(InternetCheckerTest, RegisteringWhileOfflineWithdrawsAtOnceAndUnregisteringGivesBack) {
    Harness h("http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/");
    // The first answer has to be in, because the checker counts as online until then and
    // registering would withdraw nothing.
    h.Run(0.5);
    ASSERT_FALSE(h.checker->InternetAvailable());
    auto& button = h.Runtime().CreateNode("AdButton").AddBehaviour<engine::Button>();
    CountingBooster booster;
    h.checker->RegisterButton(button);
    h.checker->RegisterBoosterButton(booster);
    EXPECT_FALSE(button.Interactable());
    EXPECT_EQ(booster.locks, 1);
    h.checker->UnregisterBoosterButton(booster);
    h.checker->UnregisterBoosterButton(booster);  // not registered any more: nothing
    h.checker->UnregisterButton(button);
    // Zero and not -1: the second unregister did not enable the button again.
    EXPECT_EQ(booster.locks, 0);
    EXPECT_TRUE(button.Interactable());
}

TEST_F(InternetCheckerTest, APressWhileOfflineShowsThePanelAtOnceUnlessItIsUp) {
    Harness h("http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/");
    auto& button = h.Runtime().CreateNode("HintButton").AddBehaviour<engine::Button>();
    quorvane::ui::NoInternetBtnHelper::Attach(button, h.checker, h.checker);
    // Calls the handler directly, so the press reaches the helper whether or not the button is
    // interactable.
    auto press = [&] { button.OnUiPointerDown(engine::UiPointerEvent{}); };

    h.Run(5.5);  // offline found, and 5 s later the panel
    ASSERT_EQ(h.checker->PanelShows(), 1);
    ASSERT_TRUE(h.checker->PanelShowing());
    press();
    EXPECT_EQ(h.checker->PanelShows(), 1) << "the panel is on screen already";

    h.Run(5.5);  // slid in, stayed 4 s, slid out
    ASSERT_FALSE(h.checker->PanelShowing());
    EXPECT_EQ(h.checker->PanelShows(), 1) << "the probe loop waits its 20 s";
    button.SetInteractable(false);  // a withdrawn button still answers a press
    press();
    // A press does not wait for the 20 s that hold back the probe loop's own panels.
    EXPECT_EQ(h.checker->PanelShows(), 2);
    EXPECT_TRUE(h.checker->PanelShowing());
    // Two panel heights above its place: -140 + 2 * 200 = 260.
    EXPECT_NEAR(h.panel->AnchoredPosition().y, -140.f + 2.f * 200.f, 1.f)
        << "it starts above its place";
    h.Run(0.6);
    EXPECT_NEAR(h.panel->AnchoredPosition().y, -140.f, 1.f);
}

TEST_F(InternetCheckerTest, APressWhileOnlineShowsNothing) {
    server.Set("/", {.status = 200});
    Harness h(server.Url("/"));
    auto& button = h.Runtime().CreateNode("HintButton").AddBehaviour<engine::Button>();
    quorvane::ui::NoInternetBtnHelper::Attach(button, h.checker, h.checker);
    // Lets the first good answer arrive, so the press meets a checker that has really found the
    // network.
    h.Run(0.5);
    button.OnUiPointerDown(engine::UiPointerEvent{});
    EXPECT_EQ(h.checker->PanelShows(), 0);
}

TEST_F(InternetCheckerTest, AnImmediateCheckProbesAtOnceAndAnswersEveryCaller) {
    server.Set("/", {.status = 200});
    Harness h(server.Url("/"));
    h.Run(2.0);  // answered online; now in the 5 s wait
    ASSERT_EQ(server.Requests("/"), 1);
    server.Set("/", {.status = 503});
    // Sized up front and never grown, so the references the callbacks hold to its elements stay
    // valid.
    std::vector<std::vector<bool>> heard(3);
    for (auto& calls : heard) {
        h.checker->CheckInternetConnectionImmediate([&calls](bool a) { calls.push_back(a); });
    }
    // One frame sends the request and the next hears the reply. Both fall inside the 5 s wait, so
    // the second request can only come from the immediate check.
    h.Frame();
    h.Frame();
    EXPECT_EQ(server.Requests("/"), 2) << "one probe for all three, at once";
    for (const auto& calls : heard) {
        EXPECT_EQ(calls, std::vector<bool>{false});
    }
    // Ordinary probes go on during these 10 s, and their answers must not reach the callers again.
    h.Run(10.0);
    for (const auto& calls : heard) {
        EXPECT_EQ(calls.size(), 1u) << "answered exactly once";
    }
}

TEST_F(InternetCheckerTest, AServerThatNeverAnswersIsOfflineAtTheTimeout) {
    server.Set("/", {.status = 200, .delay = std::chrono::minutes(5)});
    // With tracking on, each frame would block in WaitIdle for a reply that is five minutes away.
    Harness h(server.Url("/"), /*track=*/false, /*timeoutSecs=*/2.0);
    std::vector<bool> heard;
    h.checker->CheckInternetConnectionImmediate([&](bool a) { heard.push_back(a); });
    h.Run(1.9);
    EXPECT_TRUE(h.checker->FirstCheck()) << "still waiting for the reply";
    EXPECT_TRUE(heard.empty());
    // 2.2 s in all, just past the 2 s limit.
    h.Run(0.3);
    EXPECT_FALSE(h.checker->InternetAvailable());
    EXPECT_EQ(heard, std::vector<bool>{false});
    // One answer served both the first check and the immediate caller.
    EXPECT_EQ(h.answers, std::vector<bool>{false});
}

TEST_F(InternetCheckerTest, CallersStillWaitingWhenTheCheckerGoesHearNo) {
    server.Set("/", {.status = 200, .delay = std::chrono::minutes(5)});
    // Declared outside the block because the callback still writes to it while the harness is
    // being destroyed.
    std::vector<bool> heard;
    {
        Harness h(server.Url("/"), /*track=*/false);
        h.checker->CheckInternetConnectionImmediate([&](bool a) { heard.push_back(a); });
        h.Run(0.2);
        EXPECT_TRUE(heard.empty());
    }
    EXPECT_EQ(heard, std::vector<bool>{false});
}

// The offline lock before a level asks the real checker, and lifts once it finds the
// internet again.
class OfflineLockThroughCheckerTest : public UiFixture {};

TEST_F(OfflineLockThroughCheckerTest, LockEngagesOfflineAndLiftsOnceTheServerAnswers) {
    using quorvane::ui::NeedLoadLevelScreen;
    LoopbackServer server;
    server.Set("/", {.status = 503});
    WriteConfig(R"({"LockGameIfNoInternetFeature": {"Active": 1, "StartAfterSeconds": 60,
                    "AvailableLevelsCountPerSession": 2}})");
    WriteTable(1, 50, 1, 3);
    InitGame();
    BuildUi();
    engine::WebClient web;
    web.TrackWork(&runtime.Work());
    WebPoll poll(web);
    // The runtime belongs to the fixture while web and poll are locals, so RemoveSystem at the end
    // has to come before they go out of scope.
    runtime.AddSystem(poll);
    auto& checker = runtime.CreateNode("InternetChecker")
                        .AddBehaviour<InternetChecker>(quorvane::InternetCheckerSettings{
                            .web = &web, .probeUrl = server.Url("/")});
    auto* needLoad = quorvane::ui::UIManager::Instance()->needLoadLevelScreenUI;
    ASSERT_NE(needLoad, nullptr);
    needLoad->internet = &checker;
    auto frames = [&](float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) {
            runtime.Work().WaitIdle(std::chrono::seconds(10));
            runtime.Step(1.f / 60.f);
        }
    };
    // Lets the first probe fail; before that the checker would still report the network as there.
    frames(0.5f);
    ASSERT_FALSE(checker.InternetAvailable());

    // Both conditions of the config are met before the screen is asked: two levels finished of the
    // two allowed, and 120 s gone where 60 are enough.
    GlobalGameData::LevelsPerSessionFinished = 2;
    clock.Advance(120.);
    int played = 0;
    needLoad->ShowFake([&] { ++played; });
    frames(0.6f);
    EXPECT_EQ(played, 0);
    EXPECT_TRUE(needLoad->WaitsForOk());
    // The lock is stored as well as shown, so that a new run can hold it.
    EXPECT_EQ(DataContext::Current().GetInt(NeedLoadLevelScreen::SAVEDATA_WAS_LOCKED, 0), 1);

    // Still down: the retry asks the server again and the popup returns.
    const int before = server.Requests("/");
    ASSERT_TRUE(Tap(*needLoad->okBtn));
    frames(1.5f);
    // Only 2.6 s of frames have run so far, less than the wait between regular probes, so the
    // extra request comes from the tap.
    EXPECT_GT(server.Requests("/"), before);
    EXPECT_EQ(played, 0);
    EXPECT_TRUE(needLoad->WaitsForOk());

    server.Set("/", {.status = 200});
    ASSERT_TRUE(Tap(*needLoad->okBtn));
    frames(1.5f);
    // The callback held back since ShowFake runs once, though the button was tapped twice.
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(needLoad->GetNode().ActiveSelf());
    // Lifting the lock removes the key altogether instead of storing 0.
    EXPECT_FALSE(DataContext::Current().HasKey(NeedLoadLevelScreen::SAVEDATA_WAS_LOCKED));
    runtime.RemoveSystem(poll);
}

// A stored lock holds in a new run even before the checker's first probe has answered
// (until then it counts as online).
TEST_F(OfflineLockThroughCheckerTest, AStoredLockIsNotPassedBeforeTheFirstProbe) {
    using quorvane::ui::NeedLoadLevelScreen;
    LoopbackServer server;
    server.Set("/", {.status = 503});
    WriteConfig(R"({"LockGameIfNoInternetFeature": {"Active": 1, "StartAfterSeconds": 60,
                    "AvailableLevelsCountPerSession": 2}})");
    WriteTable(1, 50, 1, 3);
    InitGame();
    BuildUi();
    // The stored flag is the only sign of a lock here: this test leaves the count of finished
    // levels alone.
    DataContext::Current().SetInt(NeedLoadLevelScreen::SAVEDATA_WAS_LOCKED, 1);
    clock.Advance(120.);
    engine::WebClient web;
    web.TrackWork(&runtime.Work());
    WebPoll poll(web);
    runtime.AddSystem(poll);
    auto& checker = runtime.CreateNode("InternetChecker")
                        .AddBehaviour<InternetChecker>(quorvane::InternetCheckerSettings{
                            .web = &web, .probeUrl = server.Url("/")});
    auto* needLoad = quorvane::ui::UIManager::Instance()->needLoadLevelScreenUI;
    needLoad->internet = &checker;
    // No frame has run yet, so the checker has no answer and would still say online. That is the
    // moment the screen must not trust.
    ASSERT_TRUE(checker.FirstCheck());
    int played = 0;
    needLoad->ShowFake([&] { ++played; });
    // 40 frames are about 0.67 s, enough for the failing probe to be heard and the popup to
    // appear.
    for (int i = 0; i < 40; ++i) {
        runtime.Work().WaitIdle(std::chrono::seconds(10));
        runtime.Step(1.f / 60.f);
    }
    EXPECT_EQ(played, 0);
    EXPECT_TRUE(needLoad->WaitsForOk());
    EXPECT_EQ(DataContext::Current().GetInt(NeedLoadLevelScreen::SAVEDATA_WAS_LOCKED, 0), 1);
    runtime.RemoveSystem(poll);
}

// The hint button and the time-up offer's ad button, as the screens build them, follow the
// checker's answer while they are up.
TEST_F(OfflineLockThroughCheckerTest, TheScreensAdButtonsAreWithdrawnWhileOffline) {
    WriteConfig("{}");
    WriteTable(1, 50, 1, 3);
    InitGame();
    auto handles = BuildUi();
    engine::WebClient web;
    web.TrackWork(&runtime.Work());
    WebPoll poll(web);
    runtime.AddSystem(poll);
    auto& checker =
        runtime.CreateNode("InternetChecker")
            .AddBehaviour<InternetChecker>(quorvane::InternetCheckerSettings{
                .web = &web,
                .probeUrl = "http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort())});
    ASSERT_NE(handles.manager->hintBtn, nullptr);
    ASSERT_NE(handles.addTime, nullptr);
    handles.manager->hintBtn->SetInternet(&checker);
    handles.addTime->SetInternet(&checker);
    auto frames = [&](float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f) {
            runtime.Work().WaitIdle(std::chrono::seconds(10));
            runtime.Step(1.f / 60.f);
        }
    };
    frames(0.5f);
    ASSERT_FALSE(checker.InternetAvailable());

    auto& hint = *handles.manager->hintBtn;
    GlobalGameData::SetBoosterHintCount(2);
    hint.ResetLocks();  // a level starts
    hint.HideImmediate();
    hint.ShowAnim(nullptr);
    frames(0.6f);
    EXPECT_TRUE(handles.hintButton->Interactable()) << "hints in stock work offline";
    // Changing the count alone moves the lock, with no frame in between: no hints left means the
    // button offers one for an ad.
    GlobalGameData::SetBoosterHintCount(0);
    EXPECT_FALSE(handles.hintButton->Interactable()) << "a hint for an ad needs the network";
    hint.EnableBtn(false);  // a hint runs
    // This pair takes and gives back its own lock only, so the offline lock stays in the count.
    hint.EnableBtn(true);
    EXPECT_FALSE(handles.hintButton->Interactable()) << "the offline lock outlasts a hint";
    GlobalGameData::SetBoosterHintCount(1);
    EXPECT_EQ(hint.LockCount(), 0) << "a hint in stock again: the offline lock given back";
    GlobalGameData::SetBoosterHintCount(0);
    hint.HideImmediate();
    EXPECT_EQ(hint.LockCount(), 0) << "hidden, the button gave its offline lock back";

    quorvane::ui::UIManager::AddTimeScreenShow({});
    frames(0.6f);
    EXPECT_FALSE(handles.addTimeAdsButton->Interactable());
    // Restarting needs no ad, so only the ad button follows the checker.
    EXPECT_TRUE(handles.addTimeRestartButton->Interactable());
    quorvane::ui::UIManager::AddTimeScreenHide({});
    frames(0.6f);
    // The checker is still offline here; hiding the screen unregistered the button, which gives it
    // back.
    EXPECT_TRUE(handles.addTimeAdsButton->Interactable()) << "withdrawn from the checker";
    runtime.RemoveSystem(poll);
}

}  // namespace
