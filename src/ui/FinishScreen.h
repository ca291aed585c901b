#pragma once
// The screen after a won level: revealed from under the fader, the description
// naming the level pops in, then the Next button. Hiding covers the screen
// with the fader and leaves it up for the caller.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ads/IAdsManager.h"

namespace quorvane::modules::achieves {
class AchieveMenuIcon;
}

namespace quorvane::ui {

class GlobalBackground;

class FinishScreen : public engine::Behaviour {
public:
    // Set by whoever builds the screen.
    engine::CanvasGroup* BackCG = nullptr;
    modules::achieves::AchieveMenuIcon* achievesIcon = nullptr;  // null: none
    engine::Button* nextBtn = nullptr;
    engine::Text* descrText = nullptr;
    // The level's figures under the description: seconds left (its cell hidden when the
    // level had no countdown) and wrong taps; null: none.
    engine::Node* timeLeftCell = nullptr;
    engine::Text* timeLeftText = nullptr;
    engine::Text* wrongTapsText = nullptr;
    std::function<int()> wrongTaps;  // the finished level's wrong taps; empty: 0
    // When set, the description of the next showing instead of the level's (then cleared).
    std::string descrOverride;
    engine::CanvasGroup* nextBtnCG = nullptr;
    engine::Node* raysTr = nullptr;
    // Shown (and falling) only without reduced motion; may be null.
    engine::Node* confettiGO = nullptr;
    GlobalBackground* fader = nullptr;
    // The ads; null: no between-levels ad.
    ads::IAdsManager* ads = nullptr;
    // Offers the cross-promotion for the next level, then calls back; empty: at once.
    std::function<void(std::function<void()>)> crossPromoNextLevel;
    // The cross-promotion banner among the screen's children; started once the
    // description has popped in.
    std::function<void()> bannerStartInit;
    // Lets the remove-ads popup open itself, then calls back; empty: at once.
    std::function<void(std::function<void()>)> removeAdsAutoShow;
    // The side panel with the achievements button, slid in with the Next button.
    engine::RectTransform* m_LeftPanelRT = nullptr;
    engine::Vec2 m_AchievesBtnHidePos;
    engine::Vec2 m_AchievesBtnShowPos;
    void Wire();
    // Raised when the screen is fully revealed with Next pressable.
    engine::Event<> OnShownEvent;

    void Show(std::function<void()> onShowComplete, std::function<void()> nextClickCallback);
    void Hide(std::function<void()> complete);
    void HideImmediate();
    // Fully revealed with Next pressable.
    bool IsShown() const { return shown_; }
    // Active again as it was shown, after a screen that covered it closed.
    void Reactivate();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Revealed(unsigned gen);
    void PopDescription(unsigned gen);
    void PopNext(unsigned gen);
    // An interstitial for `placement` when ready, else the cross-promotion; then `done`.
    void OfferNextLevel(ads::PlacementId placement, std::function<void()> done);
    void OnNextClick();
    void KillSeqs();
    std::shared_ptr<engine::Sequence> NewSeq();

    std::function<void()> mCompleteCallback;
    std::function<void()> mOnShowCallback;
    std::shared_ptr<engine::Tween> mSeq, mBackSeq;
    std::vector<engine::Ref<engine::Button>> locked_;
    unsigned generation_ = 0;
    bool shown_ = false;
    bool mNextLevelAdShowed = false;
};

}  // namespace quorvane::ui
