#pragma once
// Values the mediation stand-in hands to its callbacks.

#include <functional>
#include <string>

namespace sdk::ads {

enum class AdFormat { Interstitial, Rewarded, Banner };
const char* AdFormatName(AdFormat format);

struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;
    std::string creativeId;
    std::string placement;
    std::string waterfallName;
    double revenue = 0.0;  // USD for this impression
};

// Error codes as the mediation service numbers them.
enum class ErrorCode {
    NoFill = 204,
    NetworkError = -1000,
    AdNotReady = -24,
    DisplayFailed = -23,
};
const char* ErrorCodeName(ErrorCode code);

struct ErrorInfo {
    ErrorCode code = ErrorCode::NoFill;
    std::string message;
    std::string waterfallName;
};

enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };

struct SdkConfiguration {
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
    std::string countryCode;
};

// All of these arrive on the SDK's callback thread.
struct FullscreenAdCallbacks {
    std::function<void(const AdInfo&)> onLoaded;
    std::function<void(const std::string& adUnitId, const ErrorInfo&)> onLoadFailed;
    std::function<void(const AdInfo&)> onDisplayed;
    std::function<void(const AdInfo&)> onClicked;
    std::function<void(const AdInfo&)> onHidden;
    std::function<void(const ErrorInfo&, const AdInfo&)> onDisplayFailed;
    std::function<void(const AdInfo&)> onRevenuePaid;
    std::function<void(const AdInfo&)> onRewardReceived;  // rewarded units only
};

struct BannerCallbacks {
    std::function<void(const AdInfo&)> onLoaded;
    std::function<void(const AdInfo&)> onRevenuePaid;
};

// Where the stand-in draws what it shows; the host's UI. Main thread.
class IAdSurface {
public:
    virtual ~IAdSurface() = default;
    virtual void ShowFullscreen(const AdInfo& ad, double countdownSecs) = 0;
    virtual void HideFullscreen() = 0;
    virtual void ShowBanner(const AdInfo& ad) = 0;
    virtual void HideBanner() = 0;
};

// The parameter keys under which a bid is attached to a mediation unit.
inline constexpr const char* kBidResponseKey = "bidder_bid_response";
inline constexpr const char* kBidErrorKey = "bidder_bid_error";

}  // namespace sdk::ads
