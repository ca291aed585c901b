/*
 * Relays each static LOG_EVENT call to the provider list as a stored function. FanOut runs the
 * call at once on the main thread and queues it from any other; Drain, called from FanOut, Update
 * and InitService, empties that queue in order. The instance pointer, the main thread's id and the
 * queue are shared by the whole process, the provider list belongs to one manager. SetupDI must
 * run before InitService, since it claims the instance and stores the services the providers
 * receive.
 */
#include "src/analytics/adstargeting/AdsTargetingAnalyticsManager.h"

#include "engine/core/Node.h"
#include "src/analytics/AttributionAnalyticsProvider.h"
#include "src/analytics/SocialAnalyticsProvider.h"
#include "src/analytics/ThreadSafeQueue.h"
#include "src/analytics/adstargeting/AnalyticsBackendManager.h"

namespace quorvane::analytics::adstargeting {
namespace {

// The instance and thread id are atomic because FanOut reads them from any thread while SetupDI
// and OnDestroy write them.
struct State {
    std::atomic<AdsTargetingAnalyticsManager*> instance{nullptr};
    std::atomic<std::thread::id> mainThread{};
    ThreadSafeQueue<std::function<void(IAnlyticsProvider&)>> pending;
};

// A function-local static is built on first use, and C++ makes that safe when several threads
// arrive together.
State& S() {
    static State state;
    return state;
}

}  // namespace

AdsTargetingAnalyticsManager* AdsTargetingAnalyticsManager::Instance() {
    return S().instance;
}

// Must be called on the main thread, because the calling thread's id is what FanOut later compares
// against.
void AdsTargetingAnalyticsManager::SetupDI(Services services) {
    AdsTargetingAnalyticsManager* expected = nullptr;
    // A failed exchange writes the current instance into expected, so the second test lets the
    // same manager be wired again and turns away a different one.
    if (!S().instance.compare_exchange_strong(expected, this) && expected != this) {
        return;
    }
    S().mainThread = std::this_thread::get_id();
    mServices = std::move(services);
}

// Does nothing for a manager that is not the instance or has already been set up, so the child
// nodes are created once. The token is read only here, as the body never suspends.
engine::Task AdsTargetingAnalyticsManager::InitService(engine::CancellationToken token) {
    if (token.IsCancellationRequested() || S().instance != this || inited) {
        co_return;
    }
    auto& social =
        GetNode().AddChild("SocialAnalyticsProvider").AddBehaviour<SocialAnalyticsProvider>();
    // Dependencies go in before the loop below calls Init, since the providers' Init methods use
    // them.
    social.SetupDI(mServices.social);
    auto& backend =
        GetNode().AddChild("AnalyticsBackendManager").AddBehaviour<AnalyticsBackendManager>();
    backend.SetupDI(mServices.backend, mServices.checkCanUseBackend);
    auto& attribution = GetNode()
                            .AddChild("AttributionAnalyticsProvider")
                            .AddBehaviour<AttributionAnalyticsProvider>();
    providersList = {&social, &backend, &attribution};
    for (auto* provider : providersList) {
        provider->Init();
    }
    inited = true;
    Drain();
}

// Without an instance the call is dropped, also off the main thread. Off the main thread self is
// only tested for null, never dereferenced, so the provider list stays out of reach of other
// threads.
void AdsTargetingAnalyticsManager::FanOut(Call call) {
    AdsTargetingAnalyticsManager* self = S().instance;
    if (!self) {
        return;
    }
    if (std::this_thread::get_id() != S().mainThread.load()) {
        S().pending.Push(std::move(call));
        return;
    }
    self->Drain();  // what other threads queued came first
    for (auto* provider : self->providersList) {
        call(*provider);
    }
}

// Hands one call to the providers in list order before taking the next. TryPop has released the
// queue's lock by the time the call runs, so a push from inside a provider cannot deadlock and is
// picked up by this same loop.
void AdsTargetingAnalyticsManager::Drain() {
    while (auto call = S().pending.TryPop()) {
        for (auto* provider : providersList) {
            (*call)(*provider);
        }
    }
}

void AdsTargetingAnalyticsManager::Update() {
    // The queue is shared, so an inert manager, whose own provider list is empty, would swallow
    // the instance's calls if it drained here.
    if (S().instance == this) {
        Drain();
    }
}

void AdsTargetingAnalyticsManager::OnDestroy() {
    // Exchanges only if this manager is the instance; destroying an inert one leaves the instance
    // alone. Once cleared, another manager can claim the place through SetupDI.
    AdsTargetingAnalyticsManager* expected = this;
    S().instance.compare_exchange_strong(expected, nullptr);
}

// Leaves the stored main thread id as it is; the next successful SetupDI overwrites it.
void AdsTargetingAnalyticsManager::ResetForTests() {
    S().instance = nullptr;
    S().pending.Clear();
    AnalyticsBackendManager::ResetForTests();
}

void AdsTargetingAnalyticsManager::LOG_EVENT_TUTORIAL_END() {
    FanOut([](IAnlyticsProvider& p) { p.LOG_EVENT_TUTORIAL_END(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_1() {
    FanOut([](IAnlyticsProvider& p) { p.LOG_EVENT_ADS_VIEWS_COUNT_1(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_5() {
    FanOut([](IAnlyticsProvider& p) { p.LOG_EVENT_ADS_VIEWS_COUNT_5(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_10() {
    FanOut([](IAnlyticsProvider& p) { p.LOG_EVENT_ADS_VIEWS_COUNT_10(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_20() {
    FanOut([](IAnlyticsProvider& p) { p.LOG_EVENT_ADS_VIEWS_COUNT_20(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEWS_COUNT_40() {
    FanOut([](IAnlyticsProvider& p) { p.LOG_EVENT_ADS_VIEWS_COUNT_40(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_ADS_VIEW(std::int32_t cnt) {
    FanOut([cnt](IAnlyticsProvider& p) { p.LOG_EVENT_ADS_VIEW(cnt); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_LEVEL_COMPLETED_5() {
    FanOut([](IAnlyticsProvider& p) { p.LOG_EVENT_LEVEL_COMPLETED_5(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_LEVEL_COMPLETED_10() {
    FanOut([](IAnlyticsProvider& p) { p.LOG_EVENT_LEVEL_COMPLETED_10(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_LEVEL_COMPLETED_20() {
    FanOut([](IAnlyticsProvider& p) { p.LOG_EVENT_LEVEL_COMPLETED_20(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_LEVEL_COMPLETED_40() {
    FanOut([](IAnlyticsProvider& p) { p.LOG_EVENT_LEVEL_COMPLETED_40(); });
}
void AdsTargetingAnalyticsManager::LOG_EVENT_AD_REVENUE(double revenue,
                                                        const std::string& currencyCode,
                                                        const std::string& adUnitIdentifier,
                                                        const std::string& networkName,
                                                        const std::string& countryCode) {
    // Captures copies, because a queued call runs after the caller's string references may have
    // gone.
    FanOut([=](IAnlyticsProvider& p) {
        p.LOG_EVENT_AD_REVENUE(revenue, currencyCode, adUnitIdentifier, networkName, countryCode);
    });
}

}  // namespace quorvane::analytics::adstargeting
