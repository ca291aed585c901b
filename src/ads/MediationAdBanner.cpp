/*
 * Creates the banner once its bid ticket is done, and keeps what is on screen in step with Show
 * and Hide calls that may come earlier. SDK callbacks only push events into a queue, which Update
 * drains on the frame loop. The flags created_, pendingShow_ and mBannerShowNow decide whether a
 * call is stored, forwarded to the SDK or ignored.
 */
#include "src/ads/MediationAdBanner.h"

#include "src/ads/HeaderBidAds.h"

namespace quorvane::ads {

using Kind = MediationUnitEvent::Kind;

void MediationAdBanner::Init() {
    // The callbacks hold the queue by shared pointer instead of this, so one that arrives after
    // the unit is gone still writes to a live object.
    auto q = events_;
    deps_.sdk->SetBannerCallbacks(deps_.settings.bannerUnitId,
                                  {.onLoaded =
                                       [q](const sdk::ads::AdInfo& ad) {
                                           q->Push({Kind::Loaded, ad, {}});
                                       },
                                   .onRevenuePaid =
                                       [q](const sdk::ads::AdInfo& ad) {
                                           q->Push({Kind::Revenue, ad, {}});
                                       }});
    StartTask(CreateTask());
}

engine::Task MediationAdBanner::CreateTask() {
    std::shared_ptr<BidTicket> ticket = HeaderBidAds::RequestBanner(deps_.settings.bannerUnitId);
    // By reference: GCC 12 destroys a by-value capture inside a co_await expression twice.
    co_await engine::WaitUntil([&ticket] { return ticket->done.load(); });
    const std::string& unit = deps_.settings.bannerUnitId;
    // The bid goes on the banner before it is created, which starts its load.
    HeaderBidAds::Attach(*ticket, *deps_.sdk);
    deps_.sdk->CreateBanner(unit, sdk::ads::BannerPosition::BottomCenter);
    deps_.sdk->SetBannerExtraParameter(unit, "adaptive_banner", adaptive_ ? "true" : "false");
    deps_.sdk->SetBannerBackgroundColor(unit, 0x00000000u);
    created_ = true;
    // Until created_ is set, Show and Hide only change flags, so the last of them decides: Show
    // then Hide leaves nothing to display here.
    if (pendingShow_) {
        pendingShow_ = false;
        mBannerShowNow = true;
        deps_.sdk->ShowBanner(unit);
    }
}

void MediationAdBanner::Show(const std::string&, std::function<void(AdShowResTypes)> complete) {
    if (!created_) {
        pendingShow_ = true;
    } else if (!mBannerShowNow) {
        mBannerShowNow = true;
        deps_.sdk->ShowBanner(deps_.settings.bannerUnitId);
    }
    // Answered even when the show is only pending, so Watched does not mean that a banner has been
    // on screen.
    if (complete) {
        complete(AdShowResTypes::Watched);
    }
}

void MediationAdBanner::Hide() {
    pendingShow_ = false;
    if (mBannerShowNow) {
        mBannerShowNow = false;
        deps_.sdk->HideBanner(deps_.settings.bannerUnitId);
    }
}

void MediationAdBanner::Update() {
    for (MediationUnitEvent& e : events_->Drain()) {
        // Loaded events are drained and dropped; revenue alone is passed on, with an empty country
        // when no source for it is set.
        if (e.kind == Kind::Revenue && deps_.targeting) {
            deps_.targeting->LOG_EVENT_AD_REVENUE(
                e.ad.revenue, "USD", e.ad.adUnitId, e.ad.networkName,
                deps_.countryCode ? deps_.countryCode() : std::string{});
        }
    }
}

}  // namespace quorvane::ads
