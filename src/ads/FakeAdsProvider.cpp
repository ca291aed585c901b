/*
 * Plays the part of an ad service by opening a local panel for each request and passing the
 * caller's callback to it.
 */
#include "src/ads/FakeAdsProvider.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Runtime.h"
#include "src/ads/FakeAdView.h"

namespace quorvane::ads {

void FakeAdsProvider::Init(std::function<void()> complete) {
    if (complete) {
        complete();
    }
}

void FakeAdsProvider::ShowAd(PlacementId, AdTypes,
                             std::function<void(AdShowResTypes)> completeShowCallback) {
    // Looked up on every show, so the container may be created after this provider.
    engine::Node* container = GetRuntime().Root().FindDeep("FakeAdsContainer");
    if (!container) {
        engine::Log::Error("[FakeAdsProvider] no FakeAdsContainer: reported as watched");
        if (completeShowCallback) {
            completeShowCallback(AdShowResTypes::Watched);
        }
        return;
    }
    // The earlier panel is destroyed first, so panels do not pile up in the container.
    if (lastView_) {
        lastView_->GetNode().Destroy();
    }
    lastView_ = FakeAdView::Build(*container);
    lastView_->StartShow(std::move(completeShowCallback));
}

}  // namespace quorvane::ads
