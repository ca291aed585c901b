#pragma once
// The progress screen as the loader, the level loop and the ad layer use it; a
// run without screens gets a stand-in that completes every call at once.

#include <functional>

namespace quorvane::ui {

class IPreloaderScreen {
public:
    virtual ~IPreloaderScreen() = default;
    virtual void Show(float delay, float hideAfterSecs, bool isTransparent,
                      std::function<void()> complete) = 0;
    virtual void ShowProgress(float delay, float hideAfterSecs) = 0;
    virtual void SetProgressValue(int percent) = 0;
    virtual void ShowAd(std::function<void()> complete) = 0;
    virtual void Hide(std::function<void()> complete) = 0;
    virtual void HideImmediate() = 0;
};

}  // namespace quorvane::ui
