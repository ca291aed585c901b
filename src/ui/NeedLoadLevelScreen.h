#pragma once
// The need-load popup in its two forms. The download form tells the player
// that a level must be downloaded and offers OK (try again) and, when allowed,
// a close button. The offline-lock form stops play when the game has no
// internet once the offline allowance is used up, and lets the player check
// again; the lock is stored, so it holds across restarts until a check succeeds.

#include <functional>
#include <memory>

#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/analytics/IGameEventsAnalytics.h"
#include "src/services/IInternetChecker.h"
#include "src/services/INeedLoadLevelScreen.h"
#include "src/services/IPreloaderScreen.h"
#include "src/ui/BaseScreen.h"

namespace quorvane::ui {

class NeedLoadLevelScreen : public BaseScreen, public INeedLoadLevelScreen {
public:
    static constexpr const char* SAVEDATA_WAS_LOCKED = "savedata_internetcheck_was_locked";

    enum class PopupTypes { DLC = 0, Fake = 1 };

    // Set by whoever builds the screen; any may be null.
    engine::Button* okBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* descrText = nullptr;
    engine::Text* okBtnText = nullptr;
    engine::Node* dlcIcon = nullptr;   // shown in the download form
    engine::Node* lockIcon = nullptr;  // shown in the offline-lock form
    // Spins while the internet is checked again from the offline-lock form.
    IPreloaderScreen* preloaderScreen = nullptr;
    // Whether the device is online, and the check OK asks for in the offline-lock form;
    // null: always online.
    IInternetChecker* internet = nullptr;
    // Where the download form reports that it was shown; null: not reported.
    analytics::IGameEventsAnalytics* events = nullptr;
    void Wire();

    void ShowForDLC(std::function<void(ActionBtnTypes)> okClickCallback,
                    bool hideCloseBtn) override;
    void ShowWindowOnly(std::function<void(ActionBtnTypes)> okClickCallback,
                        bool hideCloseBtn) override;
    void HideWindowOnly(std::function<void()> complete) override;
    void Hide(std::function<void()> complete) override;
    void ShowFake(std::function<void()> onHideComplete) override;

    PopupTypes CurPopupType() const { return mCurPopupType; }
    // The window is up and OK can be pressed (what a player, or the bot, waits for).
    bool WaitsForOk() const;

protected:
    void setScreenType() override { CurrentScreenType = ScreenTypes::Other; }
    void OnDestroy() override;

private:
    void OnOkClick();
    void OnCloseClick();
    void SetCloseVisible(bool visible);
    void SetOkPressable(bool pressable);
    void ApplyTexts();
    void OnInternetResult(bool online);
    // The lock's decision once the internet answer is known.
    void ApplyLock(bool online, std::function<void()> onHideComplete);
    static bool LockApplies();
    bool Online() const { return !internet || internet->InternetAvailable(); }

    std::function<void(ActionBtnTypes)> mOkClickCallback;
    std::function<void()> mOnHideComplete;
    PopupTypes mCurPopupType = PopupTypes::DLC;
    std::shared_ptr<engine::Sequence> checkSeq_;
    bool windowUp_ = false;
};

}  // namespace quorvane::ui
