/*
 * Fills the provider interface with empty bodies for every event but ad revenue, which goes on to
 * the attribution controller's static call. Init only sets a flag, and no event method waits for
 * it.
 */
#pragma once
// Ad-targeting events for the attribution service: only ad revenue is
// reported (through AttributionController); everything else is not its concern.

#include "engine/core/Behaviour.h"
#include "src/analytics/IAnlyticsProvider.h"

namespace quorvane::analytics {

class AttributionAnalyticsProvider final : public engine::Behaviour, public IAnlyticsProvider {
public:
    bool Inited() const { return inited; }

    // Starts no SDK; AttributionController does that in its own service turn.
    void Init() override { inited = true; }
    // The interface declares these pure virtual, so the empty bodies are needed for the class to
    // be created at all.
    void LOG_EVENT_TUTORIAL_END() override {}
    void LOG_EVENT_ADS_VIEWS_COUNT_1() override {}
    void LOG_EVENT_ADS_VIEWS_COUNT_5() override {}
    void LOG_EVENT_ADS_VIEWS_COUNT_10() override {}
    void LOG_EVENT_ADS_VIEWS_COUNT_20() override {}
    void LOG_EVENT_ADS_VIEWS_COUNT_40() override {}
    void LOG_EVENT_ADS_VIEW(std::int32_t) override {}
    void LOG_EVENT_LEVEL_COMPLETED_5() override {}
    void LOG_EVENT_LEVEL_COMPLETED_10() override {}
    void LOG_EVENT_LEVEL_COMPLETED_20() override {}
    void LOG_EVENT_LEVEL_COMPLETED_40() override {}
    void LOG_EVENT_AD_REVENUE(double revenue, const std::string& currencyCode,
                              const std::string& adUnitIdentifier, const std::string& networkName,
                              const std::string& countryCode) override;

private:
    bool inited = false;
};

}  // namespace quorvane::analytics
