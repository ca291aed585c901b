#pragma once
// The test provider's stand-in for an ad: a full-screen panel with Cancel
// (reports Canceled) and Complete (reports Watched). Reports at most once,
// then deactivates itself.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "src/ads/AdsTypes.h"

namespace quorvane::ads {

class FakeAdView final : public engine::Behaviour {
public:
    engine::Button* cancelBtn = nullptr;
    engine::Button* completeBtn = nullptr;

    // A new view stretched over `container` (the "FakeAdsContainer" node).
    static FakeAdView& Build(engine::Node& container);
    void StartShow(std::function<void(AdShowResTypes)> onShowCompleteResult);

private:
    void Report(AdShowResTypes result);
    std::function<void(AdShowResTypes)> onShowCompleteResult;
};

}  // namespace quorvane::ads
