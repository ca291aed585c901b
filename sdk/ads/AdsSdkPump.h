#pragma once
// Advances the ad stand-ins once per frame, at the start of the frame, on the
// runtime's unscaled clock, so their callbacks have run before the game's
// updates read what they recorded.

#include "engine/core/Runtime.h"
#include "sdk/ads/BiddingSdk.h"
#include "sdk/ads/MediationSdk.h"

namespace sdk::ads {

class AdsSdkPump final : public engine::IRuntimeSystem {
public:
    AdsSdkPump(MediationSdk* mediation, BiddingSdk* bidder)
        : mediation_(mediation), bidder_(bidder) {}
    void PollEvents(engine::Runtime& runtime) override {
        double now = runtime.GetTime().UnscaledTotalTime();
        if (bidder_) {
            bidder_->Pump(now);
        }
        if (mediation_) {
            mediation_->Pump(now);
        }
    }

private:
    MediationSdk* mediation_;
    BiddingSdk* bidder_;
};

}  // namespace sdk::ads
