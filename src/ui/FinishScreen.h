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
#include "engine/ui/Text.h"

namespace quorvane::ui {

class GlobalBackground;

class FinishScreen : public engine::Behaviour {
public:
    // Set by whoever builds the screen.
    engine::CanvasGroup* BackCG = nullptr;
    engine::Button* nextBtn = nullptr;
    engine::Text* descrText = nullptr;
    engine::CanvasGroup* nextBtnCG = nullptr;
    engine::Node* raysTr = nullptr;
    GlobalBackground* fader = nullptr;
    void Wire();
    // Raised when the screen is fully revealed with Next pressable.
    engine::Event<> OnShownEvent;

    void Show(std::function<void()> onShowComplete, std::function<void()> nextClickCallback);
    void Hide(std::function<void()> complete);
    void HideImmediate();
    // Fully revealed with Next pressable.
    bool IsShown() const { return shown_; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Revealed(unsigned gen);
    void OnNextClick();
    void KillSeqs();
    std::shared_ptr<engine::Sequence> NewSeq();

    std::function<void()> mCompleteCallback;
    std::function<void()> mOnShowCallback;
    std::shared_ptr<engine::Tween> mSeq, mBackSeq;
    std::vector<engine::Ref<engine::Button>> locked_;
    unsigned generation_ = 0;
    bool shown_ = false;
};

}  // namespace quorvane::ui
