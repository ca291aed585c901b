#pragma once
// Starts the attribution SDK at its service turn and reports ad revenue to it.
// The SDK's conversion and app-open callbacks carry install and campaign data:
// only the callback's name and whether it succeeded are logged.
// Process-wide: the instance, IsInited and OnInitEvent; ResetForTests() clears them.
// Main thread only.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "sdk/analytics/AttributionSdk.h"

namespace quorvane::analytics {

class AttributionController final : public engine::Behaviour {
public:
    struct Settings {
        std::string devKey;  // a deployment setting; never logged
        std::string appId;
    };

    static AttributionController* Instance();
    static bool IsInited();
    // Raised once, with true, when the SDK has been started.
    static engine::Event<bool>& OnInitEvent();

    // The first controller wired becomes the instance; a later one stays inert.
    void SetupDI(sdk::AttributionSdk* sdk, Settings settings);
    engine::Task InitService(engine::CancellationToken token);

    static void LogAdRevenue(const std::string& mediationNetworkName, double revenueValue,
                             const std::string& currency);

    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

    static void ResetForTests();

protected:
    void OnDestroy() override;

private:
    void StartSdk();

    sdk::AttributionSdk* mSdk = nullptr;
    Settings mSettings;
    bool mStarted = false;
};

}  // namespace quorvane::analytics
