/*
 * Hooks a behaviour onto a button's pointer-down event; a press while the checker reports offline
 * makes the panel show a localized warning.
 */
#include "src/ui/NoInternetBtnHelper.h"

#include "engine/core/Node.h"
#include "src/localization/LocalizationManager.h"

namespace quorvane::ui {

NoInternetBtnHelper& NoInternetBtnHelper::Attach(engine::Button& button,
                                                 const IInternetChecker* internet,
                                                 IInternetButtons* panel) {
    auto& helper = button.GetNode().AddBehaviour<NoInternetBtnHelper>();
    helper.button_ = engine::Ref<engine::Button>(button);
    helper.internet_ = internet;
    helper.panel_ = panel;
    // The panel interface is not itself a behaviour, hence the cast; a null panel leaves this
    // empty and OnPress returns early.
    helper.alive_ = engine::Ref<engine::Behaviour>(dynamic_cast<engine::Behaviour*>(panel));
    button.OnPointerDown.Add(&helper, [&helper] { helper.OnPress(); });
    return helper;
}

void NoInternetBtnHelper::OnPress() {
    if (!IsActiveAndEnabled() || !alive_ || !internet_ || !panel_ ||
        internet_->InternetAvailable()) {
        return;
    }
    panel_->ShowWarningPanel(localization::LocalizationManager::GetLoca(kTextKey));
}

void NoInternetBtnHelper::OnDestroy() {
    // The handler refers to this helper, so it has to go with it, unless the button went first.
    if (button_) {
        button_->OnPointerDown.Remove(this);
    }
}

}  // namespace quorvane::ui
