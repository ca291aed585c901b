#pragma once
// Shown when a quick run of wrong taps locks play: the message pops, then a
// countdown of LockOnMissClick_Countdown numbers pops one by one (about a
// second each), and the screen hides and calls the completion, which gives
// play back. Each pop: the content fades in while the text grows to 1.4 and
// settles at 1, then the text rises (to y 223) as the content fades out.
// Disabling or destroying the screen cancels the animation.

#include <functional>
#include <memory>

#include "engine/core/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/ui/BaseScreen.h"
#include "src/ui/IMissClickLockScreen.h"

namespace quorvane::ui {

class MissClickLockScreen final : public BaseScreen, public IMissClickLockScreen {
public:
    static constexpr float kRiseY = 223.f;

    engine::CanvasGroup* m_CG = nullptr;
    engine::Text* m_Text = nullptr;

    void Show(std::function<void()> complete) override;
    void Hide();

    // The texts popped, in order, with the given countdown (message first).
    static std::vector<std::string> PopTexts(int countdown);
    const std::string& ShownText() const;

protected:
    void setScreenType() override { CurrentScreenType = ScreenTypes::Other; }
    void OnDisable() override;

private:
    void StartAnimation();
    void KillSeq();
    void AppendPop(engine::Sequence& s, const std::string& text);

    std::shared_ptr<engine::Sequence> mSeq;
    std::function<void()> mComplete;
};

}  // namespace quorvane::ui
