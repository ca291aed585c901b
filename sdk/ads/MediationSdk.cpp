/*
 * Simulates an ad mediation SDK with full-screen units and banners, driven by a clock that only
 * Pump moves. A unit goes from Idle through Loading to Ready: LoadAd sets a due time, Pump decides
 * the outcome, and ShowAd uses the ad up and fills showing_, which Dismiss clears. Requests and
 * outcomes are reported to the sink as they happen, while game callbacks are posted and run when
 * Pump delivers them. The mutex is recursive because the surface may call back in: during ShowAd
 * the overlay asks for CountdownLeft.
 */
#include "sdk/ads/MediationSdk.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace sdk::ads {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

const char* ErrorCodeName(ErrorCode code) {
    switch (code) {
        case ErrorCode::NoFill:
            return "NO_FILL";
        case ErrorCode::NetworkError:
            return "NETWORK_ERROR";
        case ErrorCode::AdNotReady:
            return "AD_NOT_READY";
        case ErrorCode::DisplayFailed:
            return "DISPLAY_FAILED";
    }
    return "UNSPECIFIED";
}

namespace {

constexpr std::array<const char*, 3> kNetworks{"Bluebird Ads", "Meadow Exchange", "Harbor Media"};
constexpr const char* kWaterfall = "Default Waterfall";
constexpr double kInitSecs = 0.2;

// Fields that are still empty are left out, so the report of a show without a loaded ad has no
// network or creative.
nlohmann::json AdJson(const AdInfo& ad) {
    nlohmann::json j{{"ad_unit", ad.adUnitId}, {"format", AdFormatName(ad.format)}};
    if (!ad.networkName.empty()) {
        j["network"] = ad.networkName;
    }
    if (!ad.creativeId.empty()) {
        j["creative_id"] = ad.creativeId;
    }
    if (!ad.placement.empty()) {
        j["placement"] = ad.placement;
    }
    return j;
}

}  // namespace

MediationSdk::MediationSdk(AdsSdkSettings settings, EventSink sink)
    : settings_(std::move(settings)), sink_(std::move(sink)), random_(settings_.seed) {}

MediationSdk::~MediationSdk() = default;

double MediationSdk::Draw() {
    // The result lies in 0..1 with 1 normally excluded, so "Draw() < rate" always holds at rate 1
    // and never at rate 0. Each call advances the shared generator, so adding, removing or
    // reordering draws changes the later outcomes for a given seed.
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
}

void MediationSdk::Report(const std::string& event, nlohmann::json params) const {
    if (sink_) {
        sink_(event, params);
    }
}

AdInfo MediationSdk::MakeAd(const std::string& adUnitId, AdFormat format) {
    AdInfo ad;
    ad.adUnitId = adUnitId;
    ad.format = format;
    // A draw of 0.5 gives 1.5, cut to index 1, "Meadow Exchange". The remainder keeps the index in
    // range should a draw round up to 1.0.
    ad.networkName = kNetworks[static_cast<size_t>(Draw() * kNetworks.size()) % kNetworks.size()];
    // Full-screen ads and banners share this counter, so the first ad of a run is "cr-00001"
    // whichever kind it is.
    ad.creativeId = fmt::format("cr-{:05}", ++creativeCounter_);
    ad.waterfallName = kWaterfall;
    ad.revenue = settings_.revenue;
    return ad;
}

void MediationSdk::SetSdkInitializedCallback(
    std::function<void(const SdkConfiguration&)> callback) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    onInitialized_ = std::move(callback);
}

void MediationSdk::SetVerboseLogging(bool on) {
    Report("sdk_verbose_logging", {{"on", on}});
}

void MediationSdk::SetSdkKey(std::string key) {
    sdkKey_ = std::move(key);
}

void MediationSdk::InitializeSdk() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // A repeated call neither restarts the delay nor reports again.
    if (initializing_ || initialized_) {
        return;
    }
    initializing_ = true;
    // Only sets the time; Pump finishes the initialisation and posts the callback.
    initDueAt_ = now_ + kInitSecs;
    // The key is a credential of the build: its length is enough to tell runs apart.
    Report("sdk_init_request", {{"sdk_key_length", sdkKey_.size()}});
}

bool MediationSdk::IsInitialized() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return initialized_;
}

void MediationSdk::SetHasUserConsent(bool consent) {
    // Counts calls, not changes: setting the same value again counts too.
    ++consentWrites_;
    Report("consent", {{"has_user_consent", consent}});
}

void MediationSdk::SetIsAgeRestrictedUser(bool restricted) {
    ++consentWrites_;
    Report("consent", {{"age_restricted", restricted}});
}

void MediationSdk::SetDoNotSell(bool doNotSell) {
    ++consentWrites_;
    Report("consent", {{"do_not_sell", doNotSell}});
}

int MediationSdk::ConsentFlagWrites() const {
    return consentWrites_;
}

void MediationSdk::ShowMediationDebugger() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    engine::Log::Info("[ads sdk] mediation debugger: {} units, {} banners", units_.size(),
                      banners_.size());
    Report("debugger", {{"units", units_.size()}});
}

void MediationSdk::SetFullscreenCallbacks(const std::string& adUnitId, AdFormat format,
                                          FullscreenAdCallbacks callbacks) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Creates the unit on first use. For an existing one only the format and callbacks change, so
    // a load in progress goes on.
    Unit& unit = units_[adUnitId];
    unit.format = format;
    unit.callbacks = std::move(callbacks);
}

void MediationSdk::LoadAd(const std::string& adUnitId) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = units_.find(adUnitId);
    if (it == units_.end() || it->second.state != UnitState::Idle) {
        return;  // unknown unit, or one already loading or loaded
    }
    Unit& unit = it->second;
    unit.state = UnitState::Loading;
    // With now_ at 10 and a latency of 1.5 the answer comes in the first pump at 11.5 or later.
    unit.dueAt = now_ + settings_.latencySecs;
    nlohmann::json params{{"ad_unit", adUnitId}, {"format", AdFormatName(unit.format)}};
    // The bidder's result reaches the load as an extra parameter set beforehand. A bid hides an
    // error when both are present, and extras stay on the unit for later loads.
    if (auto bid = unit.extras.find(kBidResponseKey); bid != unit.extras.end()) {
        params["bid"] = bid->second;
    } else if (auto err = unit.extras.find(kBidErrorKey); err != unit.extras.end()) {
        params["bid_error"] = err->second;
    }
    Report("load_request", params);
}

bool MediationSdk::IsAdReady(const std::string& adUnitId) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.state == UnitState::Ready;
}

void MediationSdk::SetLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                          const std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Creates the unit if needed, so extras may be set before the callbacks.
    units_[adUnitId].extras[key] = value;
}

std::string MediationSdk::LocalExtraParameter(const std::string& adUnitId,
                                              const std::string& key) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = units_.find(adUnitId);
    if (it == units_.end()) {
        // A missing unit and a missing key both give an empty string, the same as a value stored
        // empty.
        return {};
    }
    auto e = it->second.extras.find(key);
    return e == it->second.extras.end() ? std::string{} : e->second;
}

// Ends in one of two ways for a known unit: a failure is reported and posted to onDisplayFailed,
// or showing_ is filled and the ad goes to the surface. An unknown unit is ignored without a
// report.
void MediationSdk::ShowAd(const std::string& adUnitId, const std::string& placement) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = units_.find(adUnitId);
    if (it == units_.end()) {
        return;
    }
    Unit& unit = it->second;
    // A unit that is not ready still needs an ad to describe the failure, so an empty one is
    // filled with the unit, format and placement.
    AdInfo ad = unit.state == UnitState::Ready ? unit.loaded : AdInfo{};
    ad.adUnitId = adUnitId;
    ad.format = unit.format;
    ad.placement = placement;
    Report("show_request", AdJson(ad));
    auto failDisplay = [&](ErrorCode code, const char* message) {
        ErrorInfo error{code, message, ad.waterfallName};
        Report("show_result", {{"ad_unit", adUnitId},
                               {"placement", placement},
                               {"result", "display_failed"},
                               {"error", ErrorCodeName(code)}});
        if (auto cb = unit.callbacks.onDisplayFailed) {
            // Captured by value, because the callback runs in a later delivery, after this call
            // and its locals are gone.
            callbacks_.Post([cb, error, ad] { cb(error, ad); });
        }
    };
    if (unit.state != UnitState::Ready) {
        failDisplay(ErrorCode::AdNotReady, "Ad not ready");
        return;
    }
    // Checked before the state changes, so an ad refused because another is on screen stays Ready
    // and can be shown later.
    if (showing_) {
        failDisplay(ErrorCode::DisplayFailed, "Another ad is showing");
        return;
    }
    unit.state = UnitState::Idle;  // the loaded ad is used up either way
    if (Draw() < settings_.failRate) {
        failDisplay(ErrorCode::DisplayFailed, "Simulated display failure");
        return;
    }
    // Must be set before the surface is called, since the overlay reads CountdownLeft while it is
    // being shown. The callbacks are copied, so reward, click and close go to those registered at
    // the time of the show.
    showing_ = Showing{.adUnitId = adUnitId,
                       .info = ad,
                       .callbacks = unit.callbacks,
                       .startedAt = now_,
                       .rewarded = unit.format == AdFormat::Rewarded,
                       .lost = Draw() < settings_.lostRate};
    // Drawn even if the rate is 0, so a displayed ad always takes three draws: failure, lost
    // callback, click.
    bool clicks = Draw() < settings_.clickRate;
    nlohmann::json shown = AdJson(ad);
    shown["result"] = "displayed";
    shown["countdown_secs"] = settings_.showSecs;
    Report("show_result", shown);
    Report("revenue", {{"ad_unit", adUnitId},
                       {"format", AdFormatName(ad.format)},
                       {"network", ad.networkName},
                       {"revenue", ad.revenue},
                       {"currency", "USD"}});
    // The order of posting is the order the game sees: displayed, revenue paid, then a simulated
    // click.
    if (auto cb = unit.callbacks.onDisplayed) {
        callbacks_.Post([cb, ad] { cb(ad); });
    }
    if (auto cb = unit.callbacks.onRevenuePaid) {
        callbacks_.Post([cb, ad] { cb(ad); });
    }
    if (pauseHook_) {
        // Paired with the false in Dismiss, which runs once per displayed ad.
        pauseHook_(true);
    }
    if (surface_) {
        surface_->ShowFullscreen(ad, settings_.showSecs);
    }
    if (clicks) {
        Report("ad_clicked", AdJson(ad));
        if (auto cb = unit.callbacks.onClicked) {
            callbacks_.Post([cb, ad] { cb(ad); });
        }
    }
}

bool MediationSdk::IsFullscreenAdShowing() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return showing_.has_value();
}

double MediationSdk::CountdownLeft() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!showing_) {
        return 0.0;
    }
    // Started at 10 with 5 s to show, the ad has 2.5 s left at 12.5. The value is held at 0
    // afterwards and changes only when Pump moves now_.
    return std::max(0.0, showing_->startedAt + settings_.showSecs - now_);
}

bool MediationSdk::CanClose() const {
    // The first test is needed because CountdownLeft is also 0 when no ad is showing.
    return IsFullscreenAdShowing() && CountdownLeft() <= 0.0;
}

void MediationSdk::CloseAd() {
    // A close during the countdown, or with no ad up, does nothing.
    if (!CanClose()) {
        return;
    }
    Dismiss();
}

// Leaves out the countdown test. Since Pump gives the reward only when the countdown ends, a
// rewarded ad skipped before that closes with "rewarded" false.
void MediationSdk::SkipAd() {
    if (IsFullscreenAdShowing()) {
        Dismiss();
    }
}

// Requires an ad on screen, because showing_ is read without a check; both callers test for it
// first.
void MediationSdk::Dismiss() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    Showing s = std::move(*showing_);
    // Cleared before the surface and the pause hook run, so if they ask, no ad is showing any
    // more.
    showing_.reset();
    if (surface_) {
        surface_->HideFullscreen();
    }
    if (pauseHook_) {
        pauseHook_(false);
    }
    nlohmann::json closed = AdJson(s.info);
    closed["rewarded"] = s.rewardGiven;
    // A lost ad is hidden and the pause lifted as usual, but onHidden is never posted, so the game
    // has to cope without it.
    if (s.lost) {
        closed["callback"] = "lost";
    }
    Report("ad_closed", closed);
    if (!s.lost) {
        if (auto cb = s.callbacks.onHidden) {
            callbacks_.Post([cb, ad = s.info] { cb(ad); });
        }
    }
}

// A tap leaves the ad open, and each tap reports another click, in addition to a simulated one
// from ShowAd.
void MediationSdk::ClickAd() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!showing_) {
        return;
    }
    Report("ad_clicked", AdJson(showing_->info));
    if (auto cb = showing_->callbacks.onClicked) {
        callbacks_.Post([cb, ad = showing_->info] { cb(ad); });
    }
}

void MediationSdk::SetBannerCallbacks(const std::string& adUnitId, BannerCallbacks callbacks) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    banners_[adUnitId].callbacks = std::move(callbacks);
}

void MediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    Banner& banner = banners_[adUnitId];
    // A banner is created once, and a second call does not restart its load or change its
    // position.
    if (banner.created) {
        return;
    }
    banner.created = true;
    banner.dueAt = now_ + settings_.latencySecs;
    Report(
        "banner_create",
        {{"ad_unit", adUnitId},
         {"position", position == BannerPosition::BottomCenter ? "bottom_center" : "top_center"}});
}

void MediationSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                           const std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    banners_[adUnitId].extras[key] = value;
}

void MediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, std::uint32_t rgba) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Padded to eight hex digits, so 0x80 becomes "#00000080".
    banners_[adUnitId].extras["background"] = fmt::format("#{:08x}", rgba);
}

// Expects a loaded banner and the mutex held. Each call posts revenue, so callers first make sure
// the banner is not already shown.
void MediationSdk::ShowBannerNow(const std::string& adUnitId, Banner& banner) {
    banner.shown = true;
    nlohmann::json j = AdJson(banner.info);
    j["revenue"] = banner.info.revenue;
    if (auto a = banner.extras.find("adaptive_banner"); a != banner.extras.end()) {
        j["adaptive"] = a->second;
    }
    Report("banner_show", j);
    if (surface_) {
        surface_->ShowBanner(banner.info);
    }
    if (auto cb = banner.callbacks.onRevenuePaid) {
        callbacks_.Post([cb, ad = banner.info] { cb(ad); });
    }
    (void)adUnitId;
}

void MediationSdk::ShowBanner(const std::string& adUnitId) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = banners_.find(adUnitId);
    if (it == banners_.end() || !it->second.created) {
        return;
    }
    Banner& banner = it->second;
    // Remembers the wish when the ad is still loading; Pump then shows the banner as soon as it
    // arrives.
    banner.wantShown = true;
    if (banner.loaded && !banner.shown) {
        ShowBannerNow(adUnitId, banner);
    }
}

void MediationSdk::HideBanner(const std::string& adUnitId) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) {
        return;
    }
    Banner& banner = it->second;
    // Cleared even if nothing is on screen, so a banner hidden while loading does not pop up
    // later. The loaded ad is kept, and the next ShowBanner shows it again at once.
    banner.wantShown = false;
    if (banner.shown) {
        banner.shown = false;
        Report("banner_hide", {{"ad_unit", adUnitId}});
        if (surface_) {
            surface_->HideBanner();
        }
    }
}

bool MediationSdk::BannerShown(const std::string& adUnitId) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = banners_.find(adUnitId);
    return it != banners_.end() && it->second.shown;
}

// Moves the clock and settles what has come due, in a fixed order: initialisation, unit loads,
// banners, then the reward. It returns only after the posted callbacks have run.
void MediationSdk::Pump(double nowSecs) {
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        now_ = std::max(now_, nowSecs);
        if (initializing_ && now_ >= initDueAt_) {
            initializing_ = false;
            initialized_ = true;
            SdkConfiguration config{ConsentDialogState::DoesNotApply, settings_.country};
            Report("sdk_initialized", {{"country", config.countryCode}});
            if (auto cb = onInitialized_) {
                callbacks_.Post([cb, config] { cb(config); });
            }
        }
        for (auto& [id, unit] : units_) {
            if (unit.state != UnitState::Loading || now_ < unit.dueAt) {
                continue;
            }
            // At a fill rate of 0.8 a draw of 0.63 loads an ad and one of 0.85 does not.
            if (Draw() < settings_.fillRate) {
                unit.state = UnitState::Ready;
                unit.loaded = MakeAd(id, unit.format);
                nlohmann::json j = AdJson(unit.loaded);
                j["result"] = "loaded";
                Report("load_result", j);
                if (auto cb = unit.callbacks.onLoaded) {
                    callbacks_.Post([cb, ad = unit.loaded] { cb(ad); });
                }
            } else {
                // Back to Idle, so the game may call LoadAd again; there is no retry here.
                unit.state = UnitState::Idle;
                ErrorInfo error{ErrorCode::NoFill, "No fill", kWaterfall};
                Report("load_result", {{"ad_unit", id},
                                       {"format", AdFormatName(unit.format)},
                                       {"result", "no_fill"},
                                       {"error_code", static_cast<int>(error.code)}});
                if (auto cb = unit.callbacks.onLoadFailed) {
                    callbacks_.Post([cb, id, error] { cb(id, error); });
                }
            }
        }
        for (auto& [id, banner] : banners_) {
            // Banners make no fill draw, so a created one always loads, and loads only once.
            if (banner.created && !banner.loaded && now_ >= banner.dueAt) {
                banner.loaded = true;
                banner.info = MakeAd(id, AdFormat::Banner);
                Report("banner_loaded", AdJson(banner.info));
                if (auto cb = banner.callbacks.onLoaded) {
                    callbacks_.Post([cb, ad = banner.info] { cb(ad); });
                }
                if (banner.wantShown) {
                    ShowBannerNow(id, banner);
                }
            }
        }
        // rewardGiven makes the reward come once, however long the ad stays open afterwards. It is
        // given when the countdown ends, without waiting for the close.
        if (showing_ && showing_->rewarded && !showing_->rewardGiven &&
            now_ >= showing_->startedAt + settings_.showSecs) {
            showing_->rewardGiven = true;
            Report("reward", AdJson(showing_->info));
            if (auto cb = showing_->callbacks.onRewardReceived) {
                callbacks_.Post([cb, ad = showing_->info] { cb(ad); });
            }
        }
    }
    // Outside the lock on purpose: Deliver waits for the callback thread, and a callback that
    // calls back into this class needs the mutex, so holding it here would block both threads for
    // good.
    callbacks_.Deliver();
}

}  // namespace sdk::ads
