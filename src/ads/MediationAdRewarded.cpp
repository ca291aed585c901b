/*
 * Requests the rewarded-video bid that the base class waits for before each load.
 */
#include "src/ads/MediationAdRewarded.h"

#include "src/ads/HeaderBidAds.h"

namespace quorvane::ads {

std::shared_ptr<BidTicket> MediationAdRewarded::RequestBid() {
    return HeaderBidAds::RequestRewardedVideo(adUnitId_);
}

}  // namespace quorvane::ads
