/*
 * Asks the bidder for a price ahead of a mediation load and passes the answer on as an extra
 * parameter of the ad unit. Each request returns a ticket that is either finished at once or
 * filled in later on the bidder's thread. The caller waits for done and then calls Attach, which
 * writes the bid or its error to the mediation service. The first-load flags are shared by the
 * whole process, and Init does not reset them.
 */
#include "src/ads/HeaderBidAds.h"

#include "engine/core/Log.h"

namespace quorvane::ads {

void HeaderBidAds::Init(sdk::ads::BiddingSdk* bidder, const MediationAdsSettings& settings) {
    sBidder = bidder;
    sSettings = settings;
    // A null bidder is accepted: it is stored all the same, and every later request then gets a
    // finished ticket.
    if (!bidder) {
        return;
    }
    bidder->Initialize(settings.bidderAppKey);
    bidder->SetTesting(false);
    bidder->SetLogging(false);
    bidder->SetMediationNetwork("mediation");
    bidder->SetRichMediaPolicy({"1.0", "2.0", "3.0"});
}

std::shared_ptr<BidTicket> HeaderBidAds::Immediate(const std::string& adUnitId) {
    auto ticket = std::make_shared<BidTicket>();
    ticket->adUnitId = adUnitId;
    // Here done is set while asked stays false, so the caller goes on without waiting and Attach
    // does nothing.
    ticket->done = true;
    return ticket;
}

std::shared_ptr<BidTicket> HeaderBidAds::Request(const std::string& adUnitId,
                                                 sdk::ads::BidAdKind kind, const std::string& slot,
                                                 int w, int h, bool banner) {
    if (!sBidder) {
        return Immediate(adUnitId);
    }
    auto ticket = std::make_shared<BidTicket>();
    ticket->adUnitId = adUnitId;
    ticket->banner = banner;
    ticket->asked = true;
    // Runs on the bidder's thread: record only.
    sBidder->RequestBid(kind, slot, w, h,
                        [weak = std::weak_ptr<BidTicket>(ticket)](const sdk::ads::BidResult& r) {
                            if (auto t = weak.lock()) {
                                {
                                    std::lock_guard lock(t->mutex);
                                    t->result = r;
                                }
                                // Set after the result is stored, so a thread that sees done also
                                // finds the full answer.
                                t->done = true;
                            }
                        });
    return ticket;
}

std::shared_ptr<BidTicket> HeaderBidAds::RequestInterstitial(const std::string& adUnitId) {
    if (!sInterIsFirstLoad) {
        return Immediate(adUnitId);
    }
    // Cleared before asking and whatever the outcome: the first call uses up the only bid, even if
    // no bidder is set or the bid fails.
    sInterIsFirstLoad = false;
    return Request(adUnitId, sdk::ads::BidAdKind::Video, sSettings.bidderInterstitialSlot, 320, 480,
                   false);
}

std::shared_ptr<BidTicket> HeaderBidAds::RequestRewardedVideo(const std::string& adUnitId) {
    if (!sIsFirstRewardedVideoRequest) {
        return Immediate(adUnitId);
    }
    sIsFirstRewardedVideoRequest = false;
    return Request(adUnitId, sdk::ads::BidAdKind::Video, sSettings.bidderRewardedSlot, 320, 480,
                   false);
}

std::shared_ptr<BidTicket> HeaderBidAds::RequestBanner(const std::string& adUnitId) {
    sBannerAdRequest.reset();  // an answer to the released request is dropped
    sBannerAdRequest =
        Request(adUnitId, sdk::ads::BidAdKind::Banner, sSettings.bidderBannerSlot, 320, 50, true);
    return sBannerAdRequest;
}

void HeaderBidAds::Attach(const BidTicket& ticket, sdk::ads::MediationSdk& mediation) {
    if (!ticket.asked) {
        return;
    }
    sdk::ads::BidResult r;
    {
        // The result is copied under the lock, so the mediation calls below run without holding
        // it.
        std::lock_guard lock(ticket.mutex);
        r = ticket.result;
    }
    // One key is written per ticket: the response when the bid succeeded, otherwise the error
    // text.
    const char* key = r.ok ? sdk::ads::kBidResponseKey : sdk::ads::kBidErrorKey;
    const std::string& value = r.ok ? r.response : r.error;
    if (ticket.banner) {
        mediation.SetBannerExtraParameter(ticket.adUnitId, key, value);
    } else {
        mediation.SetLocalExtraParameter(ticket.adUnitId, key, value);
    }
    if (!r.ok) {
        engine::Log::Info("[HeaderBidAds] no bid for {}: {}", ticket.adUnitId, r.error);
    }
}

void HeaderBidAds::ResetForTests() {
    sBidder = nullptr;
    sSettings = MediationAdsSettings{};
    sInterIsFirstLoad = true;
    sIsFirstRewardedVideoRequest = true;
    sBannerAdRequest.reset();
}

}  // namespace quorvane::ads
