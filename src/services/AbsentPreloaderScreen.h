#pragma once
// The progress screen of a run without screens: every call completes at once.

#include <functional>

#include "src/services/IPreloaderScreen.h"

namespace quorvane::ui {

class AbsentPreloaderScreen final : public IPreloaderScreen {
public:
    void Show(float, float, bool, std::function<void()> complete) override { Call(complete); }
    void ShowProgress(float, float) override {}
    void SetProgressValue(int) override {}
    void ShowAd(std::function<void()> complete) override { Call(complete); }
    void Hide(std::function<void()> complete) override { Call(complete); }
    void HideImmediate() override {}

private:
    static void Call(const std::function<void()>& cb) {
        if (cb) {
            cb();
        }
    }
};

}  // namespace quorvane::ui
