#pragma once
// The in-play offer panel (a booster for a rewarded ad) as play drives it.

#include <functional>

namespace quorvane {

class IHintOfferPanel {
public:
    // What the offer request ended with.
    enum class ShowRes { None = 0, Hint = 1, AddTime = 2, RemoveTime = 3 };

    virtual ~IHintOfferPanel() = default;
    virtual void OnNewLevelStarted() = 0;
    // Hides the panel.
    virtual void OnLevelEnded() = 0;
    // May show the panel; onShow gets a ShowRes exactly once per request.
    virtual void OnSuccessMove(std::function<void(ShowRes)> onShow) = 0;
};

}  // namespace quorvane
