#pragma once
// The challenge win screen: a medal filling up by the stages won, its stars once full, a
// title and a description, the main button and (between stages) the back-to-challenges
// button. Revealed from under the fader, left under the fader when it goes.
//
// Either button works once: the first press makes both non-interactive, so a double tap
// never reports twice. Main may be preceded by the next-level interstitial.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/UIManager.h"

namespace quorvane::ads {
class IAdsManager;
}
namespace quorvane::ui {
class UiKit;
}

namespace quorvane::modules::dc {

class DailyChallenges_WinScreen_View : public engine::Behaviour {
public:
    using BtnTypes = ui::DCWinBtnTypes;

    engine::CanvasGroup* m_BackCG = nullptr;
    engine::Node* m_MedalTr = nullptr;
    engine::Node* m_MedalStarsGO = nullptr;
    engine::Image* m_MedalFillImg = nullptr;
    engine::Node* m_TitleTextsTr = nullptr;
    engine::Node* m_BtnsTr = nullptr;
    engine::Text* m_TitleText = nullptr;
    engine::Text* m_DescrText = nullptr;
    engine::Text* m_MainBtnText = nullptr;
    engine::Button* m_MainBtn = nullptr;
    engine::Button* m_BackToDCBtn = nullptr;
    // Null: no interstitials.
    ads::IAdsManager* ads = nullptr;

    // The screen's nodes under `parent`, stretched over it; the view starts hidden.
    static DailyChallenges_WinScreen_View& Build(const ui::UiKit& kit, engine::Node& parent);

    // Texts for the stage won; `shown` once the buttons may be pressed, `pressed` with the
    // result once the screen is gone under the fader.
    void Show(const ui::DCWinScreenRequest& request, std::function<void()> onShow,
              std::function<void(BtnTypes)> pressed);
    // Both buttons pressable.
    bool IsShown() const { return shown_; }
    void OnMainClick();
    void OnBackClick();

protected:
    void OnDestroy() override;

private:
    void Reveal();
    void AfterMedal();
    void GrowButtons();
    void ShowStars();
    bool BeginLeave();
    void Leave(BtnTypes result);
    std::shared_ptr<engine::Sequence> NewSeq();
    void KillSeqs();
    engine::Ref<DailyChallenges_WinScreen_View> Self() {
        return engine::Ref<DailyChallenges_WinScreen_View>(*this);
    }

    ui::DCWinScreenRequest request_;
    std::function<void()> onShow_;
    std::function<void(BtnTypes)> pressed_;
    std::shared_ptr<engine::Tween> mSeq;
    std::vector<std::shared_ptr<engine::Tween>> starSpins_;
    bool mIsFake = false;
    bool mNextLevelAdShowed = false;
    bool shown_ = false;
    bool leaving_ = false;
};

}  // namespace quorvane::modules::dc
