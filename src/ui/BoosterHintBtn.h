#pragma once
// The hint button: the stock of hints on a badge (an ad badge at 0), a lock
// count so every disable must be matched by an enable, and fades in and out
// with the stage interface.

#include <functional>
#include <memory>
#include "src/ads/IAdPreloader.h"
#include "src/ui/AdSpinner.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/game/tutorial/ITutorHintButton.h"
#include "src/services/IInternetButtons.h"

namespace quorvane::ui {

class BoosterHintBtn : public engine::Behaviour,
                       public ads::IAdPreloader,
                       public ITutorHintButton,
                       public IInternetBoosterButton {
public:
    engine::Button* btn = nullptr;
    engine::Text* countText = nullptr;
    engine::Node* counterPanel = nullptr;
    engine::Node* adsPanel = nullptr;
    engine::CanvasGroup* cg = nullptr;
    AdSpinner* m_AdPreloader = nullptr;  // shown while the hint's ad loads
    // While the stock is 0 a hint costs a rewarded ad, which needs the network: the button
    // is then withdrawn while offline (as long as it is enabled). With hints in stock it
    // works offline. `internet` is a behaviour; once it is gone the button is left alone.
    // Null: never withdrawn.
    void SetInternet(IInternetButtons* internet);
    // Subscribes to the hint stock and shows it; call once the fields are set.
    void Wire();

    engine::Node& ButtonNode() override { return GetNode(); }
    engine::Event<>& OnClick() override { return onClick_; }
    void ResetLocks();
    void EnableBtn(bool enable) override;
    void HideImmediate() override;
    void ShowAnim(std::function<void()> complete) override;
    void HideAnim(std::function<void()> complete);

    // A rewarded ad for a hint: the button stays locked from the press until the result.
    void Lock() override { EnableBtn(false); }
    void HideUI() override {}
    void ShowPreloader() override;
    void HidePreloader() override;
    void ShowUI() override {}
    void Unlock() override { EnableBtn(true); }

    int LockCount() const { return lockCounter; }
    int ShownCount() const { return mCurCounter; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowCount(int count);
    void ApplyLock();
    void KillFade();
    // A fade cut short by disabling lands on its end state and answers its caller.
    void FinishFade();

    IInternetButtons* Internet() const { return internetAlive_ ? internet_ : nullptr; }
    // Registered with the checker exactly while enabled with an empty stock.
    void UpdateInternetRegistration();

    engine::Event<> onClick_;
    IInternetButtons* internet_ = nullptr;
    engine::Ref<engine::Behaviour> internetAlive_;
    bool internetRegistered_ = false;
    int lockCounter = 0;
    int mCurCounter = -1;
    std::shared_ptr<engine::Tween> mFadeSeq;
};

}  // namespace quorvane::ui
