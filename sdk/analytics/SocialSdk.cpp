/*
 * Plays a scripted start-up and writes app events and purchases to the log. Init copies the
 * script, calls the cover hook on the caller's thread, then answers from a new thread, which on
 * success goes through Initialize; that writes its record once however often it is reached. mutex_
 * guards the script, the hook and the thread list. Set the script and the work tracker before
 * Init.
 */
#include "sdk/analytics/SocialSdk.h"

namespace sdk {

SocialSdk::~SocialSdk() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        threads.swap(threads_);
    }
    // An answer's callback may need mutex_, so the joins come after it is released.
    for (auto& t : threads) {
        t.join();
    }
}

void SocialSdk::Initialize() {
    if (!initialized_.exchange(true)) {
        log_.Append("sdk_initialize");
    }
}

void SocialSdk::SetInitScript(InitScript script) {
    std::lock_guard lock(mutex_);
    script_ = script;
}

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    ++initCalls_;
    std::lock_guard lock(mutex_);
    const InitScript script = script_;
    onHideUnity_ = std::move(onHideUnity);
    if (script.coversGame && onHideUnity_) {
        onHideUnity_(false);
    }
    if (!script.answers) {
        log_.Append("sdk_init_started");
        return;
    }
    auto ticket = work_ ? work_->Begin() : engine::WorkTracker::Ticket{};
    threads_.emplace_back(
        [this, script, done = std::move(onInitComplete), ticket = std::move(ticket)]() mutable {
            if (script.succeeds) {
                Initialize();
            } else {
                log_.Append("sdk_init_failed");
            }
            if (done) {
                done();
            }
            ticket.End();
        });
}

void SocialSdk::GiveScreenBack() {
    std::function<void(bool)> shown;
    {
        std::lock_guard lock(mutex_);
        shown = onHideUnity_;
    }
    // Called on a copy with the lock released, so the hook may call back into this object. Without
    // an earlier Init it is empty and nothing happens.
    if (shown) {
        shown(true);
    }
}

void SocialSdk::ActivateApp() {
    log_.Append("sdk_activate_app");
}

void SocialSdk::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                            const std::optional<nlohmann::json>& parameters) {
    nlohmann::json p = nlohmann::json::object();
    if (valueToSum) {
        p["value_to_sum"] = *valueToSum;
    }
    if (parameters) {
        p["parameters"] = *parameters;
    }
    log_.Append(name, p);
}

void SocialSdk::LogPurchase(float amount, std::string_view currency,
                            const nlohmann::json& parameters) {
    log_.Append("purchase",
                {{"amount", amount}, {"currency", currency}, {"parameters", parameters}});
}

}  // namespace sdk
