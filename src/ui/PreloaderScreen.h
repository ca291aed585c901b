#pragma once
// The full-screen progress overlay: a spinner that shows after a delay, or a
// progress bar in percent, and a line telling that an ad is loading. It hides
// itself after a given time unless that time is negative.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/BaseScreen.h"
#include "src/services/IPreloaderScreen.h"

namespace quorvane::ui {

class PreloaderScreen : public BaseScreen, public IPreloaderScreen {
public:
    static constexpr float kSpinnerFade = 0.2f;
    static constexpr float kSpinnerStep = 0.1f;

    // Set by whoever builds the screen; any may be null.
    engine::CanvasGroup* preloader = nullptr;  // the spinner
    engine::Node* spinnerCells = nullptr;      // turned a step at a time while spinning
    engine::Node* progressSlider = nullptr;
    engine::Image* progressFill = nullptr;
    engine::Text* progressText = nullptr;  // "{0}%"
    engine::Node* m_AdLoadingTextGO = nullptr;

    float indicatorShowShowDelay = 1.f;
    float mHideAfterSec = -1.f;

    void Show(float delay, float hideAfterSecs, bool isTransparent,
              std::function<void()> complete) override;
    void ShowProgress(float delay, float hideAfterSecs) override;
    void SetProgressValue(int percent) override;
    void ShowAd(std::function<void()> complete) override;
    void Hide(std::function<void()> complete) override;
    void HideImmediate() override;

    // Fading in or shown, not on its way out.
    bool SpinnerShowing() const { return spinnerShowing_; }
    bool ProgressShowing() const { return progressSlider && progressSlider->ActiveSelf(); }
    int ProgressValue() const { return progressValue_; }
    static std::string PercentText(int percent);

protected:
    void setScreenType() override { CurrentScreenType = ScreenTypes::Other; }
    void OnDestroy() override;

private:
    void Begin(float delay, float hideAfterSecs, bool isTransparent, bool bar,
               std::function<void()> complete);
    void StartSpinner();
    void StopSpinnerNow();
    void SetProgressVisible(bool visible);
    void KillSteps();
    void CompleteHides();
    std::shared_ptr<engine::Sequence> NewSteps();

    std::vector<std::shared_ptr<engine::Sequence>> steps_;  // the delay and the auto-hide
    std::shared_ptr<engine::Sequence> spinnerSeq_;
    std::shared_ptr<engine::Sequence> spinnerHideSeq_;
    std::vector<std::function<void()>> pendingHides_;
    bool spinnerShowing_ = false;
    int progressValue_ = 0;
};

}  // namespace quorvane::ui
