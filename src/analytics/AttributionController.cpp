/*
 * Ties one controller to the attribution SDK, starts that SDK once and hands it ad revenue. The
 * state behind S() is shared by the process: SetupDI claims the instance, InitService starts the
 * SDK only for that instance, and the static LogAdRevenue reaches the SDK through it. SetupDI
 * therefore has to come before the other two, which otherwise do nothing.
 */
#include "src/analytics/AttributionController.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/Log.h"

namespace quorvane::analytics {
namespace {

struct State {
    AttributionController* instance = nullptr;
    bool isInited = false;
    engine::Event<bool> onInit;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
State& S() {
    static State state;
    return state;
}

// The lambdas take unsigned char because isspace and tolower are undefined for negative char
// values.
std::string LowerTrimmed(const std::string& text) {
    auto first = std::ranges::find_if_not(text, [](unsigned char c) { return std::isspace(c); });
    auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) {
                    return std::isspace(c);
                }).base();
    // For blank text first is the end and last the beginning; the comparison turns that reversed
    // range into an empty string.
    std::string out = first < last ? std::string(first, last) : std::string();
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

AttributionController* AttributionController::Instance() {
    return S().instance;
}
bool AttributionController::IsInited() {
    return S().isInited;
}
engine::Event<bool>& AttributionController::OnInitEvent() {
    return S().onInit;
}

void AttributionController::SetupDI(sdk::AttributionSdk* sdk, Settings settings) {
    // The same controller may be set up again, which replaces its SDK and settings.
    if (S().instance && S().instance != this) {
        return;
    }
    S().instance = this;
    mSdk = sdk;
    mSettings = std::move(settings);
}

engine::Task AttributionController::InitService(engine::CancellationToken token) {
    // The start runs in one step, so there is nothing to wait for unless cancelled first.
    if (!token.IsCancellationRequested() && S().instance == this) {
        StartSdk();
    }
    co_return;
}

void AttributionController::StartSdk() {
    if (mStarted || !mSdk) {
        return;
    }
    mStarted = true;
    mSdk->SetIsDebug(false);
    mSdk->InitSdk(mSettings.devKey, mSettings.appId,
                  {.onConversionDataSuccess =
                       [this](const std::string& data) { onConversionDataSuccess(data); },
                   .onConversionDataFail =
                       [this](const std::string& error) { onConversionDataFail(error); }});
    mSdk->StartSdk();
    mSdk->StartAdRevenue();
    // Set before the event is raised, so a listener that asks IsInited gets true.
    S().isInited = true;
    S().onInit.Raise(true);
}

void AttributionController::LogAdRevenue(const std::string& mediationNetworkName,
                                         double revenueValue, const std::string& currency) {
    AttributionController* self = S().instance;
    if (!self || !self->mSdk) {
        return;
    }
    std::map<std::string, std::string> additional{{"af_quantity", "1"}};
    // Any name containing admob, whatever its case, has its amount divided by a million: 2500
    // becomes 0.0025. The lowered copy serves only this test; the SDK gets the name as it was
    // passed.
    if (LowerTrimmed(mediationNetworkName).find("admob") != std::string::npos) {
        revenueValue /= 1'000'000.0;
    }
    const auto platform = sdk::AttributionSdk::kMediationNetworkStandIn;
    self->mSdk->LogAdRevenue(mediationNetworkName, platform, currency, revenueValue, additional);
    engine::Log::Info("[AttributionController::LogAdRevenue] network:{} platform:{} revenue:{} {}",
                      mediationNetworkName, platform, revenueValue, currency);
}

// The payloads hold install and campaign data about the player: not for the log.
void AttributionController::onConversionDataSuccess(const std::string&) {
    engine::Log::Info("[AttributionController] onConversionDataSuccess: success");
}
void AttributionController::onConversionDataFail(const std::string&) {
    engine::Log::Info("[AttributionController] onConversionDataFail: failure");
}
void AttributionController::onAppOpenAttribution(const std::string&) {
    engine::Log::Info("[AttributionController] onAppOpenAttribution: success");
}
void AttributionController::onAppOpenAttributionFailure(const std::string&) {
    engine::Log::Info("[AttributionController] onAppOpenAttributionFailure: failure");
}

void AttributionController::OnDestroy() {
    // A later controller that stayed inert must not clear the active one's registration when it is
    // destroyed.
    if (S().instance == this) {
        S().instance = nullptr;
    }
}

// mStarted belongs to the controller and is not touched, so a test needs a new controller to start
// the SDK again.
void AttributionController::ResetForTests() {
    S().instance = nullptr;
    S().isInited = false;
    S().onInit.Clear();
}

}  // namespace quorvane::analytics
