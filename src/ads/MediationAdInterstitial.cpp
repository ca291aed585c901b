/*
 * Requests the interstitial bid that the base class waits for before each load.
 */
#include "src/ads/MediationAdInterstitial.h"

#include "src/ads/HeaderBidAds.h"

namespace quorvane::ads {

std::shared_ptr<BidTicket> MediationAdInterstitial::RequestBid() {
    return HeaderBidAds::RequestInterstitial(adUnitId_);
}

}  // namespace quorvane::ads
