#pragma once
// Stand-in for the social network's SDK: app events and purchases, written to
// the "social" event log. Calls before start-up are written too (the real SDK
// buffers them); IsInitialized tells the game whether start-up has run.
//
// Start-up as the real SDK does it: Init answers on a thread of its own (scripted:
// success, failure, or never), ActivateApp marks the app active. Initialize is the
// same start-up done at once, for callers that need no answer.
// Threads: any (the log is thread-safe); the flags are atomic. The destructor joins the
// answering threads.

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/WorkTracker.h"
#include "sdk/core/EventLog.h"

namespace sdk {

class SocialSdk {
public:
    struct InitScript {
        bool answers = true;      // false: Init never calls back
        bool succeeds = true;     // the SDK counts as initialised afterwards
        bool coversGame = false;  // shows its own screen over the game while starting
    };

    explicit SocialSdk(EventLog& log) : log_(log) {}
    ~SocialSdk();
    SocialSdk(const SocialSdk&) = delete;
    SocialSdk& operator=(const SocialSdk&) = delete;

    void Initialize();
    bool IsInitialized() const { return initialized_.load(); }

    void SetInitScript(InitScript script);
    // `onInitComplete` once, on the SDK's thread, when start-up ended (see IsInitialized);
    // `onHideUnity(false)` when the SDK covers the game with its own screens, true when it
    // gives the screen back (the stand-in has none).
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity);
    void ActivateApp();
    // Each answer holds a ticket of `work` until it has been given, so a headless frame
    // waits for it. Null: none.
    void TrackWork(engine::WorkTracker* work) { work_ = work; }
    int InitCalls() const { return initCalls_.load(); }
    // Ends the screen of a start-up scripted with coversGame (from any thread).
    void GiveScreenBack();

    void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                     const std::optional<nlohmann::json>& parameters);
    void LogPurchase(float amount, std::string_view currency, const nlohmann::json& parameters);

private:
    EventLog& log_;
    std::atomic<bool> initialized_{false};
    std::atomic<int> initCalls_{0};
    engine::WorkTracker* work_ = nullptr;
    std::mutex mutex_;
    InitScript script_;
    std::vector<std::thread> threads_;
    std::function<void(bool)> onHideUnity_;
};

}  // namespace sdk
