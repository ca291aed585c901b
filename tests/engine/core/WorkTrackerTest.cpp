/*
 * Checks that background jobs are counted until they end and that a headless runtime holds its
 * virtual clock for them. A job started through the tracker is in flight until it returns or
 * throws. A headless frame waits for it up to a limit, so within that limit the frame that sees
 * the result does not depend on the job's speed.
 */
#include "engine/core/WorkTracker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <latch>
#include <optional>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/core/Task.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace std::chrono_literals;

struct Seen {
    // Empty means the result was not picked up, which 0 could not say, as it is a valid frame
    // count.
    std::optional<std::int64_t> frame;
    double time = -1.0;
    int value = 0;
};

// Starts `job` on the tracker and notes the frame and virtual time at which its result is
// picked up.
engine::Task AwaitJob(engine::Runtime& rt, std::function<int()> job, Seen& seen) {
    auto future = rt.Work().Async(std::move(job));
    // A wait of zero polls the future without blocking the frame.
    co_await engine::WaitUntil(
        [&future] { return future.wait_for(0s) == std::future_status::ready; });
    seen.frame = rt.GetTime().FrameCount();
    seen.time = rt.GetTime().TotalTime();
    seen.value = future.get();
}

TEST(WorkTracker, AHeadlessFrameWaitsForTheJobInsteadOfSteppingTimePastIt) {
    engine::Runtime rt{engine::RuntimeDef{.targetFrameRate = 60, .headless = true}};
    Seen seen;
    rt.Tasks().Start(AwaitJob(
        rt,
        [] {
            // A slow job: unwaited, a headless run would race hundreds of frames past it.
            std::this_thread::sleep_for(50ms);
            return 7;
        },
        seen));
    rt.Run({.maxFrames = 10});
    ASSERT_TRUE(seen.frame.has_value());
    EXPECT_EQ(seen.value, 7);
    // Started before the first frame, picked up in it, whatever the job cost.
    EXPECT_EQ(*seen.frame, 1);
    EXPECT_NEAR(seen.time, 1.0 / 60.0, 1e-6);
    EXPECT_EQ(rt.Work().InFlight(), 0u);
}

TEST(WorkTracker, TheWaitIsBoundedAndSaysSoOnce) {
    test_support::LogCapture log;
    std::latch release(1);
    // Declared outside the runtime's scope, so the result can still be read after the runtime is
    // gone.
    std::optional<std::future<int>> job;
    {
        engine::Runtime rt{
            engine::RuntimeDef{.targetFrameRate = 60, .headless = true, .workWaitSeconds = 0.02}};
        job = rt.Work().Async([&release] {
            release.wait();
            return 1;
        });
        EXPECT_EQ(rt.Run({.maxFrames = 3}), 3);
        EXPECT_EQ(rt.Work().InFlight(), 1u);
        EXPECT_EQ(log.Count("background work still running"), 1u);
        // Without this the job would stay blocked and WaitIdle would run out its 30 s.
        release.count_down();
        EXPECT_TRUE(rt.Work().WaitIdle(30s));
    }
    EXPECT_EQ(job->get(), 1);
}

TEST(WorkTracker, TicketsEndOnAnyThreadAndAMovedTicketCountsOnce) {
    engine::WorkTracker work;
    auto a = work.Begin();
    auto b = std::move(a);
    auto c = work.Begin();
    EXPECT_EQ(work.InFlight(), 2u);
    std::thread([t = std::move(b)]() mutable { t.End(); }).join();
    EXPECT_EQ(work.InFlight(), 1u);
    // Assigning an empty ticket ends the one c held, leaving the count at 0.
    c = engine::WorkTracker::Ticket();
    EXPECT_TRUE(work.WaitIdle(0ms));
}

TEST(WorkTracker, AJobThatThrowsStillEndsItsTicket) {
    engine::WorkTracker work;
    // The return type is spelled out because a body that only throws would be deduced as void.
    auto future = work.Async([]() -> int { throw std::runtime_error("broken"); });
    EXPECT_THROW(future.get(), std::runtime_error);
    EXPECT_TRUE(work.WaitIdle(30s));
}

}  // namespace
