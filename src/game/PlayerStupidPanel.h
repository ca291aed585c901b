#pragma once
// The in-play offer of two hints for a rewarded ad, for a player running out
// of time with no hint in stock. The countdown asks every second while little
// time is left (OnSuccessMove); the panel rolls its chance at most once per
// level, on the first request that finds a rewarded ad ready, and then slides
// in with a draining bar (held while the game is paused) and slides out when
// the bar runs out, the player accepts, or the level ends.
//
// Rules: shown only when not already shown, the offer is on, the level is at
// least GamePlayHintOffer_StartOnLevel, the stock is exactly 0, the level has
// not rolled yet, and GamePlayHintOffer_ProgressSecs is above 0 (0 or less:
// off, as a bar of no length cannot drain). A draw r of 0..99 shows the panel
// when r is below GamePlayHintOffer_ShowChancePercent (0 never, 100 always).

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/ads/IAdsManager.h"
#include "src/game/IHintOfferPanel.h"

namespace quorvane::modules::playerstupidpanel {

class PlayerStupidPanel final : public engine::Behaviour, public IHintOfferPanel {
public:
    enum class ShowStates { Hided = 0, Showed = 1 };
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr int kHintsForAd = 2;

    // Set by whoever builds the screen.
    engine::Button* m_AddHint2Btn = nullptr;
    engine::Image* m_ProgressImg = nullptr;
    engine::RectTransform* m_MovePanel = nullptr;
    engine::Vec2 m_HidePos{};
    engine::Vec2 m_ShowPos{};
    engine::Image* m_IconImg = nullptr;

    struct Collaborators {
        ads::IAdsManager* ads = nullptr;
        engine::IRandom* random = nullptr;
        // The picture's input gate (closed while the ad runs).
        std::function<void(bool)> setCanInput;
        // The "you got two hints" popup; its argument is called once it has closed.
        std::function<void(std::function<void()>)> showAfterHintPopup;
    };
    void SetupDI(Collaborators c) {
        auto* ads = deps_.ads;
        deps_ = std::move(c);
        if (!deps_.ads) {
            deps_.ads = ads;
        }
    }
    void SetAds(ads::IAdsManager* ads) { deps_.ads = ads; }
    // Wires the accept button; call once the fields are set.
    void Wire();

    // IHintOfferPanel
    void OnNewLevelStarted() override { mCheckCnt = 0; }
    void OnLevelEnded() override { HidePanel(); }
    void OnSuccessMove(std::function<void(ShowRes)> onShow) override;

    void OnAcceptClick();
    // Slides the panel in whatever the rules say (the headless tour's picture of it).
    void ShowOffer();

    // The panel of the game screen (the last one woken), or null.
    static PlayerStupidPanel* Instance() { return sInstance; }
    static void ResetForTests() { sInstance = nullptr; }
    ShowStates ShowState() const { return mShowState; }
    int CheckCount() const { return mCheckCnt; }
    float Progress() const;

protected:
    void Awake() override { sInstance = this; }
    void Update() override;
    void OnDestroy() override;

private:
    void ShowPanel(const std::function<void(ShowRes)>& onShow);
    void HidePanel();
    void Slide(engine::Vec2 to, engine::Ease ease);
    void StartWobble();
    void KillSlide();
    void KillWobble(bool complete);

    static PlayerStupidPanel* sInstance;

    Collaborators deps_;
    std::shared_ptr<engine::Tween> mMoveSeq;
    std::shared_ptr<engine::Sequence> mIdleSeq;
    ShowStates mShowState = ShowStates::Hided;
    int mCheckCnt = 0;
    bool progressing_ = false;
    float elapsed_ = 0.f;
    float limit_ = 0.f;
};

}  // namespace quorvane::modules::playerstupidpanel
