#pragma once
// Ad-targeting events for the social network. Events are queued and logged
// once per frame while the SDK reported itself initialised when this provider
// was (Init asks once); revenue goes to the SDK at once, initialised or not.
// Main thread only.

#include <deque>

#include "engine/core/Behaviour.h"
#include "sdk/analytics/SocialSdk.h"
#include "src/analytics/IAnlyticsProvider.h"
#include "src/analytics/SocialEvent.h"

namespace quorvane::analytics {

class SocialAnalyticsProvider final : public engine::Behaviour, public IAnlyticsProvider {
public:
    void SetupDI(sdk::SocialSdk* sdk) { mSdk = sdk; }
    bool Inited() const { return inited; }
    std::size_t Queued() const { return queueEvents.size(); }

    void Init() override;
    void LOG_EVENT_TUTORIAL_END() override;
    void LOG_EVENT_ADS_VIEWS_COUNT_1() override;
    void LOG_EVENT_ADS_VIEWS_COUNT_5() override;
    void LOG_EVENT_ADS_VIEWS_COUNT_10() override;
    void LOG_EVENT_ADS_VIEWS_COUNT_20() override;
    void LOG_EVENT_ADS_VIEWS_COUNT_40() override;
    void LOG_EVENT_ADS_VIEW(std::int32_t cnt) override;
    void LOG_EVENT_LEVEL_COMPLETED_5() override;
    void LOG_EVENT_LEVEL_COMPLETED_10() override;
    void LOG_EVENT_LEVEL_COMPLETED_20() override;
    void LOG_EVENT_LEVEL_COMPLETED_40() override;
    void LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                              const std::string& adUnitIdentifier, const std::string& networkName,
                              const std::string& countryCode) override;

protected:
    void Update() override;

private:
    void Counted(const char* name) { queueEvents.emplace_back(name, 1.f); }

    sdk::SocialSdk* mSdk = nullptr;
    bool inited = false;
    std::deque<SocialEvent> queueEvents;
};

}  // namespace quorvane::analytics
