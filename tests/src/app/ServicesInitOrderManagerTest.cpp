/*
 * Checks the timing and the order in which the manager starts its services, using small coroutines
 * that finish, hang, throw or take a second. Add puts them into the manager's two lists, Begin
 * starts the ordered run, and Seconds moves the runtime frame by frame. The services write into
 * one shared record while the manager's callbacks fill the progress list and the completion time.
 * The lists have to be filled before the first frame, because the immediate services start without
 * Begin.
 */
#include "src/app/ServicesInitOrderManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/app/InitOrderServiceFn.h"
#include "tests/support/LogCapture.h"

namespace {

using quorvane::services::initordermanager::InitOrderServiceFn;
using quorvane::services::initordermanager::ServicesInitOrderManager;

enum class Behaves { Ready, Hangs, Throws, TakesOneSecond };

// A name is in started but not in finished when its service threw, was cut off or is still
// waiting.
struct Record {
    std::vector<std::string> started;
    std::vector<std::string> finished;
    // Set only when a hanging service notices its cancelled token, which tells a cancelled service
    // from one that merely ran out of time.
    bool sawCancel = false;
};

// The name and the token are taken by value, so they live in the coroutine's frame across its
// waits; the record is only pointed to and has to outlive the task.
engine::Task Serve(Record* rec, std::string name, Behaves how, engine::CancellationToken token) {
    rec->started.push_back(name);
    switch (how) {
        case Behaves::Ready:
            break;
        case Behaves::Hangs:
            // Ends only through the token, and then skips the entry in finished.
            co_await engine::WaitUntil([&] { return token.IsCancellationRequested(); });
            rec->sawCancel = true;
            co_return;
        case Behaves::Throws:
            // Thrown inside a coroutine, so it goes into the task, and the manager has to deal
            // with it there.
            throw std::runtime_error("service broke");
        case Behaves::TakesOneSecond:
            co_await engine::WaitRealSeconds(1.f);
            break;
    }
    rec->finished.push_back(name);
}

class ServicesInitOrderManagerTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    ServicesInitOrderManager* manager = nullptr;
    Record rec;
    std::vector<std::pair<float, float>> progress;
    int completes = 0;
    double completedAt = -1.0;

    // Makes a new manager node on each call, so each test calls it once.
    void Add(std::vector<std::pair<std::string, Behaves>> ordered,
             std::vector<std::pair<std::string, Behaves>> immediate = {}) {
        manager = &rt.CreateNode("Order").AddBehaviour<ServicesInitOrderManager>();
        auto make = [this](std::pair<std::string, Behaves> s) {
            // Each service keeps its own copy of the name and the behaviour, because the lists
            // given to Add are gone by the time it runs.
            return std::make_shared<InitOrderServiceFn>(
                s.first, [this, s](engine::CancellationToken t) {
                    return Serve(&rec, s.first, s.second, t);
                });
        };
        for (auto& s : ordered) {
            manager->m_ServicesByOrderList.push_back(make(s));
        }
        for (auto& s : immediate) {
            manager->m_ServicesStartImmediateList.push_back(make(s));
        }
    }
    void Begin() {
        manager->InitServices([this](float c, float n) { progress.emplace_back(c, n); },
                              [this] {
                                  ++completes;
                                  completedAt = rt.GetTime().UnscaledTotalTime();
                              });
    }
    // Adding 0.5 rounds to the nearest frame, so a product such as 191.999 still gives 192 frames.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            rt.Step(1.f / 60.f);
        }
    }
};

// Each service is announced with the share done before it and the share it will reach, and a
// closing report of 1 and 1 follows: three services give four reports. Completion comes after the
// first wait and one 0.2 s wait per service, at 0.9 s.
TEST_F(ServicesInitOrderManagerTest, ReadyServicesReportEveryStepAndCompleteAfterTheWaits) {
    Add({{"a", Behaves::Ready}, {"b", Behaves::Ready}, {"c", Behaves::Ready}});
    Begin();
    Seconds(0.25);
    EXPECT_TRUE(rec.started.empty());  // the first 300 ms wait
    Seconds(2.0);
    EXPECT_EQ(rec.started, (std::vector<std::string>{"a", "b", "c"}));
    std::vector<std::pair<float, float>> want{
        {0.f, 1.f / 3}, {1.f / 3, 2.f / 3}, {2.f / 3, 1.f}, {1.f, 1.f}};
    ASSERT_EQ(progress.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_FLOAT_EQ(progress[i].first, want[i].first) << i;
        EXPECT_FLOAT_EQ(progress[i].second, want[i].second) << i;
    }
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(completedAt, 0.3 + 3 * 0.2, 0.1);
}

TEST_F(ServicesInitOrderManagerTest, AHangingServiceIsCutAtThreeSecondsAndAFailedOneCountsAsDone) {
    test_support::LogCapture log;
    Add({{"hang", Behaves::Hangs}, {"broken", Behaves::Throws}, {"slow", Behaves::TakesOneSecond}});
    Begin();
    // The hanging service starts at 0.3 s and is cut at 3.3 s, so at 3.2 s nothing else may have
    // started.
    Seconds(3.2);
    EXPECT_EQ(rec.started, (std::vector<std::string>{"hang"}));
    Seconds(0.4);
    EXPECT_TRUE(log.Contains("[ServicesInitializer] service: hang; init timout!"));
    // By now 3.6 s have passed; the broken service started at about 3.5 s, and the slow one is due
    // only at about 3.7 s.
    EXPECT_EQ(rec.started.size(), 2u);
    Seconds(2.0);
    EXPECT_EQ(rec.started, (std::vector<std::string>{"hang", "broken", "slow"}));
    EXPECT_TRUE(log.Contains("[ServicesInitializer] service: broken; init secs:"));
    EXPECT_TRUE(log.Contains("[ServicesInitializer] service: slow; init secs:"));
    // Neither the time limit nor the exception stops the run: completion is still reported, and
    // reported once.
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(rec.finished, (std::vector<std::string>{"slow"}));
    // 0.3 + (3 + 0.2) + (0 + 0.2) + (1 + 0.2), give or take a frame per step.
    EXPECT_NEAR(completedAt, 4.9, 0.1);
    EXPECT_FALSE(rec.sawCancel);  // the cut service goes on unwatched
}

// With no services there are no shares to report, so a single full report stands for the whole
// run.
TEST_F(ServicesInitOrderManagerTest, AnEmptyListReportsOneOfOneAndCompletes) {
    Add({});
    Begin();
    Seconds(1.0);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_FLOAT_EQ(progress[0].first, 1.f);
    EXPECT_FLOAT_EQ(progress[0].second, 1.f);
    EXPECT_EQ(completes, 1);
}

// Destroyed at 0.1 s, inside the first 0.3 s wait. Whoever waits for completion is still told,
// exactly once, although no service ran.
TEST_F(ServicesInitOrderManagerTest, DestroyedDuringTheFirstWaitCompletesAndStartsNothing) {
    Add({{"a", Behaves::Ready}});
    Begin();
    Seconds(0.1);
    manager->GetNode().Destroy();
    Seconds(1.0);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(rec.started.empty());
}

// At 1 s the hanging service is well inside its three seconds, so it is the destruction that ends
// it. Here its token is cancelled, unlike when the time limit passes, and the service behind it
// does not start.
TEST_F(ServicesInitOrderManagerTest, DestroyedWhileWaitingCancelsTheServiceAndCompletes) {
    Add({{"hang", Behaves::Hangs}, {"b", Behaves::Ready}});
    Begin();
    Seconds(1.0);
    manager->GetNode().Destroy();
    Seconds(1.0);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(rec.sawCancel);
    EXPECT_EQ(rec.started, (std::vector<std::string>{"hang"}));
}

// Begin is not called: these start by themselves, and the hanging one does not hold up the one
// after it.
TEST_F(ServicesInitOrderManagerTest, ImmediateServicesStartTogetherWithoutWaiting) {
    Add({}, {{"x", Behaves::Hangs}, {"y", Behaves::Ready}});
    Seconds(0.05);
    EXPECT_EQ(rec.started, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(rec.finished, (std::vector<std::string>{"y"}));
}

}  // namespace
