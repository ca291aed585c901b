/*
 * Starts the outside services in two ways: Start launches the immediate list without waiting, and
 * InitServices hands the ordered list to a task that takes one service at a time. That task starts
 * a service, polls its handle each frame until it ends or its time is up, reports the fraction
 * done and pauses before the next. Destroying the manager cancels both tokens; the task sees this
 * after its current wait and calls complete early.
 */
#include "src/app/ServicesInitOrderManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TaskRunner.h"

namespace quorvane::services::initordermanager {

void ServicesInitOrderManager::Start() {
    auto token = mCancelImmediatesList.Token();
    for (const auto& service : m_ServicesStartImmediateList) {
        if (service) {
            GetRuntime().Tasks().Start(service->InitService(token));
        }
    }
}

void ServicesInitOrderManager::OnDestroy() {
    mCancelImmediatesList.Cancel();
    mCancelOrderedList.Cancel();
}

void ServicesInitOrderManager::InitServices(std::function<void(float, float)> onProgress,
                                            std::function<void()> complete) {
    // On the runtime's runner, not ours: a manager destroyed mid-way must still call
    // complete at the next check instead of having its task dropped.
    GetRuntime().Tasks().Start(Run(std::move(onProgress), std::move(complete)));
}

engine::Task ServicesInitOrderManager::Run(std::function<void(float, float)> onProgress,
                                           std::function<void()> complete) {
    // The token and the runtime are fetched before the first co_await, because the manager may be
    // gone after any wait and its members must not be touched from then on.
    auto token = mCancelOrderedList.Token();
    auto* runtime = &GetRuntime();
    // Copied: the list must not change under a running start-up, nor vanish with us.
    ServiceList services = m_ServicesByOrderList;
    auto progress = [&onProgress](float cur, float next) {
        if (onProgress) {
            onProgress(cur, next);
        }
    };
    auto finish = [&complete] {
        if (complete) {
            // The exchange empties complete before the call, so a second finish would do nothing.
            std::exchange(complete, nullptr)();
        }
    };

    co_await engine::WaitRealSeconds(kFirstWaitSecs);
    if (token.IsCancellationRequested()) {
        finish();
        co_return;
    }
    const auto all = static_cast<float>(services.size());
    if (services.empty()) {
        progress(1.f, 1.f);
        finish();
        co_return;
    }
    progress(0.f, 1.f / all);
    int done = 0;
    for (const auto& service : services) {
        const std::string name = service ? service->ServiceName() : std::string("(none)");
        const double started = runtime->GetTime().UnscaledTotalTime();
        engine::TaskHandle handle;
        // A null entry starts no task but still counts as a step, so it keeps its share of the
        // progress.
        if (service) {
            handle = runtime->Tasks().Start(service->InitService(token));
        }
        bool timedOut = false;
        while (handle.IsRunning()) {
            co_await engine::NextFrame();
            if (token.IsCancellationRequested()) {
                finish();
                co_return;
            }
            if (runtime->GetTime().UnscaledTotalTime() - started > kServiceTimeoutSecs) {
                // The service may have ended during the frame just waited for, so only one that is
                // still unfinished counts as late. Leaving the loop does not cancel it.
                timedOut = !handle.IsDone();
                break;
            }
        }
        if (token.IsCancellationRequested()) {
            finish();
            co_return;
        }
        if (timedOut) {
            engine::Log::Info("[ServicesInitializer] service: {}; init timout!", name);
        } else {
            engine::Log::Info("[ServicesInitializer] service: {}; init secs: {} ", name,
                              runtime->GetTime().UnscaledTotalTime() - started);
        }
        ++done;
        // With four services the calls are (0, 0.25) before the first, (0.25, 0.5) after it and
        // (1, 1) after the last, where min holds 5/4 down to 1.
        progress(static_cast<float>(done) / all, std::min(static_cast<float>(done + 1) / all, 1.f));
        co_await engine::WaitRealSeconds(kBetweenWaitSecs);
        if (token.IsCancellationRequested()) {
            finish();
            co_return;
        }
    }
    finish();
}

}  // namespace quorvane::services::initordermanager
