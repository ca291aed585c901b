/*
 * Gathers requests to start the social SDK into one start-up and passes its result to all that
 * wait. InitSocialSdk queues a callback and launches StartUp, which calls the SDK, polls for its
 * answer and then runs the queue; InitService wraps the same path for the service start-up order.
 * Update turns the SDK's reports of covering the game into the time scale. Unless the SDK already
 * runs, both Awake and SetupDI must come before the first request, or it is answered with false.
 */
#include "src/app/SocialSdkInitializer.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "sdk/analytics/SocialSdk.h"
#include "src/app/CoroutinerInstance.h"

namespace quorvane::services::initordermanager {

void SocialSdkInitializer::ResetForTests() {
    s_instance = nullptr;
    sSdk = nullptr;
    initInProcess = false;
    callbacks.clear();
    sVisibility.reset();
}

void SocialSdkInitializer::Awake() {
    if (!s_instance) {
        s_instance = this;
    }
    if (!sVisibility) {
        sVisibility = std::make_shared<std::atomic<int>>(-1);
    }
}

void SocialSdkInitializer::OnDestroy() {
    // Only the registered component clears the pointer, so a second one going away leaves the
    // first in place.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void SocialSdkInitializer::Update() {
    // The exchange takes the report and leaves -1, so each is applied once. If a hide and a show
    // both arrive between two updates, only the later one counts.
    const int shown = sVisibility ? sVisibility->exchange(-1) : -1;
    if (shown >= 0) {
        GetRuntime().GetTime().SetTimeScale(shown == 1 ? 1.f : 0.f);
    }
}

void SocialSdkInitializer::InitSocialSdk(std::function<void(bool)> completeCallback) {
    if (initInProcess) {
        callbacks.push_back(std::move(completeCallback));
        return;
    }
    if (sSdk && sSdk->IsInitialized()) {
        if (completeCallback) {
            completeCallback(true);
        }
        return;
    }
    if (!sSdk || !s_instance) {
        engine::Log::Error("[SocialSdkInitializer] no social SDK to start");
        if (completeCallback) {
            completeCallback(false);
        }
        return;
    }
    callbacks.push_back(std::move(completeCallback));
    initInProcess = true;  // before the task runs: a second ask this frame only queues
    CoroutinerInstance::StartGlobal(s_instance->GetRuntime(),
                                    StartUp(s_instance->GetRuntime(), sSdk));
}

engine::Task SocialSdkInitializer::StartUp(engine::Runtime& runtime, sdk::SocialSdk* social) {
    co_await engine::NextFrame();
    // The SDK's callbacks share ownership of this flag and of the visibility value, so an answer
    // that arrives after the time limit still writes to live memory.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    auto visibility = sVisibility;
    auto onInitComplete = [answered] { answered->store(true); };
    auto onHideUnity = [visibility](bool isGameShown) {
        if (visibility) {
            visibility->store(isGameShown ? 1 : 0);
        }
    };
    social->Init(std::move(onInitComplete), std::move(onHideUnity));
    const double started = runtime.GetTime().UnscaledTotalTime();
    while (!answered->load() && runtime.GetTime().UnscaledTotalTime() - started < kInitWaitSecs) {
        co_await engine::NextFrame();
    }
    // An answer alone is not success: the SDK may call back without being initialized, and that
    // case gets its own log line below.
    const bool success = answered->load() && social->IsInitialized();
    if (success) {
        social->ActivateApp();
        engine::Log::Info("[SocialSdkInitializer] social SDK started");
    } else if (!answered->load()) {
        engine::Log::Error("[SocialSdkInitializer] social SDK gave no answer within {} s",
                           kInitWaitSecs);
    } else {
        engine::Log::Error("[SocialSdkInitializer] social SDK failed to start");
    }
    // Cleared first: a caller that asks again from its callback starts afresh.
    auto waiting = std::exchange(callbacks, {});
    initInProcess = false;
    for (auto& callback : waiting) {
        if (callback) {
            callback(success);
        }
    }
}

engine::Task SocialSdkInitializer::InitService(engine::CancellationToken token) {
    // Shared with the callback because a cancelled token ends this coroutine while the callback is
    // still queued. A plain local would be gone by the time StartUp sets it.
    auto finished = std::make_shared<bool>(false);
    auto onDone = [finished](bool) { *finished = true; };
    InitSocialSdk(std::move(onDone));
    while (!*finished && !token.IsCancellationRequested()) {
        co_await engine::NextFrame();
    }
}

}  // namespace quorvane::services::initordermanager
