#pragma once
// Base of modal screens and popups: the animated show and hide (a dimming layer
// fading behind a window that pops in), the stack of open popups (opening B over
// A hides A first; closing B shows A again), and the three screen events.
//
// A screen is shown or hidden by its node's active state, plus a phase so that a
// screen in the middle of hiding does not count as shown. A show or hide that is
// superseded by the other calls its completion at once, so every completion is
// called exactly once.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/IBaseScreen.h"

namespace quorvane::ui {

enum class ScreenTypes { StartScreen = 0, Other = 1 };

class BaseScreen : public engine::Behaviour, public IBaseScreen {
public:
    static constexpr float kBackFadeValue = 0.68f;

    enum class Phase { Hidden, Showing, Shown, Hiding };

    // Set by whoever builds the screen; both optional.
    engine::Image* backgroundFaderImg = nullptr;
    engine::RectTransform* windowRt = nullptr;
    bool isPopup = false;

    engine::Event<IBaseScreen&>& OnShowStartEvent() override { return onShowStart_; }
    engine::Event<IBaseScreen&>& OnShowDoneEvent() override { return onShowDone_; }
    engine::Event<IBaseScreen&>& OnHideEvent() override { return onHide_; }
    void DoHide(std::function<void()> complete) override { hideScreen(std::move(complete)); }
    void DoShow(std::function<void()> complete) override { showScreen(std::move(complete), false); }

    void showScreen(std::function<void()> completeCallback, bool isTransparent);
    void hideScreen(std::function<void()> completeCallback);
    void hideScreenImmediate();
    void showWindowOnly(std::function<void()> completeCallback);
    void showPopup(std::function<void()> completeCallback);
    void hideWindowOnly(std::function<void()> completeCallback);
    void hidePopup(std::function<void()> completeCallback);

    Phase CurrentPhase() const { return phase_; }
    // Shown or showing, and not on its way out.
    bool IsOpen() const;

    static ScreenTypes CurrentScreenType;
    // The open popups, bottom first.
    static const std::vector<BaseScreen*>& ActivePopups() { return s_ActivePopups; }
    static void ResetForTests();

protected:
    virtual void setScreenType() = 0;
    void OnDestroy() override;

private:
    void BeginShow(std::function<void()> completeCallback, bool isTransparent);
    void FinishShow();
    void FinishHide();
    void RestoreButtons();
    void RestorePopupBelow(BaseScreen* below);
    void KillSeq();
    // Calls the completion of a show or hide that will no longer finish.
    void CompleteSuperseded();
    std::shared_ptr<engine::Sequence> NewSeq();
    void WindowTween(float to, float duration, engine::Ease ease, std::function<void()> done);

    static std::vector<BaseScreen*> s_ActivePopups;

    engine::Event<IBaseScreen&> onShowStart_, onShowDone_, onHide_;
    std::shared_ptr<engine::Sequence> mShowSeq;
    std::shared_ptr<engine::Sequence> windowSeq_;
    Phase phase_ = Phase::Hidden;
    std::function<void()> pending_;  // completion of the running show or hide
    std::vector<engine::Ref<engine::Button>> lockedButtons_;
    unsigned generation_ = 0;  // bumped by every show and hide; stale continuations stop
};

}  // namespace quorvane::ui
