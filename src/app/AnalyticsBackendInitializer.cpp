#include "src/app/AnalyticsBackendInitializer.h"

#include <atomic>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "sdk/analytics/AnalyticsBackendSdk.h"

namespace quorvane::services::initordermanager {

void AnalyticsBackendInitializer::ResetForTests() {
    s_instance = nullptr;
    mInited = false;
    mCanUseBackend = false;
    mCheckCanUseCallbacksList.clear();
}

void AnalyticsBackendInitializer::Awake() {
    if (!s_instance) {
        s_instance = this;
    }
}

void AnalyticsBackendInitializer::OnDestroy() {
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void AnalyticsBackendInitializer::CheckCanUseBackend(std::function<void(bool)> checkCallback) {
    if (!checkCallback) {
        return;
    }
    if (mInited) {
        checkCallback(mCanUseBackend);
        return;
    }
    mCheckCanUseCallbacksList.push_back(std::move(checkCallback));
}

engine::Task AnalyticsBackendInitializer::InitService(engine::CancellationToken token) {
    if (token.IsCancellationRequested() || mInited) {
        co_return;
    }
    // -1 until the SDK's thread answers, then 0 or 1.
    auto answer = std::make_shared<std::atomic<int>>(-1);
    if (backend_) {
        auto onAnswer = [answer](bool available) { answer->store(available ? 1 : 0); };
        backend_->CheckAndFixDependenciesAsync(std::move(onAnswer));
    } else {
        answer->store(0);
    }
    // The answer is taken on a frame, never inside the start call, however fast the SDK's
    // thread is: callers asking before the start always wait the same way.
    do {
        co_await engine::NextFrame();
        if (token.IsCancellationRequested()) {
            co_return;
        }
    } while (answer->load() < 0);
    const bool success = answer->load() == 1;
    if (success) {
        engine::Log::Info("[AnalyticsBackendInitializer] dependencies available");
    } else {
        engine::Log::Error("[AnalyticsBackendInitializer] dependencies not available");
    }
    mInited = true;
    mCanUseBackend = success;
    // A callback may ask again; it is answered at once now.
    auto callbacks = std::exchange(mCheckCanUseCallbacksList, {});
    for (auto& callback : callbacks) {
        callback(success);
    }
}

}  // namespace quorvane::services::initordermanager
