#pragma once
// What the ad stand-ins show: a full-screen ad (the creative, a countdown,
// then a close button; a tap on the creative is a click) and a banner strip
// at the bottom centre. Built on its own canvas above every game canvas, so a
// shown ad covers and blocks the whole game. Main thread.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "sdk/ads/MediationTypes.h"

namespace sdk::ads {

class MediationSdk;

class AdOverlayView final : public engine::Behaviour, public IAdSurface {
public:
    static constexpr int kCanvasOrder = 100;
    // The banner's height in canvas units (1080 wide): the game keeps this strip free.
    static constexpr float kBannerHeight = 150.f;

    // Adds the overlay under `parent`; it draws and answers for `sdk`.
    static AdOverlayView& Build(engine::Node& parent, engine::UiSystem& ui, MediationSdk& sdk);

    void ShowFullscreen(const AdInfo& ad, double countdownSecs) override;
    void HideFullscreen() override;
    void ShowBanner(const AdInfo& ad) override;
    void HideBanner() override;

    // The overlay of this run, if any (the headless tour shows what it draws).
    static AdOverlayView* Current();
    // Leaves the ad on screen early (the back key).
    void Skip();

    bool FullscreenShown() const;
    bool BannerShown() const;
    // The buttons a player (or a bot) presses; the close button is active only once it may close.
    engine::Button* CloseButton() const { return close_; }
    engine::Button* CreativeButton() const { return creative_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    MediationSdk* sdk_ = nullptr;
    engine::Node* fullscreen_ = nullptr;
    engine::Node* banner_ = nullptr;
    engine::Button* close_ = nullptr;
    engine::Button* creative_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::Text* headline_ = nullptr;
    engine::Text* network_ = nullptr;
    engine::Text* bannerText_ = nullptr;
    bool rewarded_ = false;
    int shownSecs_ = -1;
};

}  // namespace sdk::ads
