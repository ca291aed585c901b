#pragma once
// The bid request to the second network that precedes a mediation load. Only
// the first interstitial and the first rewarded request of the process ask the
// bidder; later ones complete at once. The bidder answers on its own thread;
// a ticket records the answer and the asking unit attaches it to its mediation
// unit on the main thread (Attach). Class-wide state, reset by ResetForTests.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "sdk/ads/BiddingSdk.h"
#include "sdk/ads/MediationSdk.h"
#include "src/ads/MediationAdsSettings.h"

namespace quorvane::ads {

struct BidTicket {
    std::string adUnitId;
    bool banner = false;
    bool asked = false;  // false: completed at once without a bid
    std::atomic<bool> done{false};
    mutable std::mutex mutex;
    sdk::ads::BidResult result;
};

class HeaderBidAds {
public:
    // Sets the bidder up (application key, testing and logging off, the
    // mediation service as the network, rich media versions 1.0 to 3.0).
    static void Init(sdk::ads::BiddingSdk* bidder, const MediationAdsSettings& settings);
    static std::shared_ptr<BidTicket> RequestInterstitial(const std::string& adUnitId);
    static std::shared_ptr<BidTicket> RequestRewardedVideo(const std::string& adUnitId);
    // Every call releases the earlier banner request and makes a new one.
    static std::shared_ptr<BidTicket> RequestBanner(const std::string& adUnitId);
    // Main thread, once the ticket is done: the bid or its error as a local extra parameter.
    static void Attach(const BidTicket& ticket, sdk::ads::MediationSdk& mediation);

    static bool interIsFirstLoad() { return sInterIsFirstLoad; }
    static bool isFirstRewardedVideoRequest() { return sIsFirstRewardedVideoRequest; }
    static void ResetForTests();

private:
    static std::shared_ptr<BidTicket> Request(const std::string& adUnitId, sdk::ads::BidAdKind kind,
                                              const std::string& slot, int w, int h, bool banner);
    static std::shared_ptr<BidTicket> Immediate(const std::string& adUnitId);

    static inline sdk::ads::BiddingSdk* sBidder = nullptr;
    static inline MediationAdsSettings sSettings;
    static inline bool sInterIsFirstLoad = true;
    static inline bool sIsFirstRewardedVideoRequest = true;
    static inline std::shared_ptr<BidTicket> sBannerAdRequest;
};

}  // namespace quorvane::ads
