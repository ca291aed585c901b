/*
 * Runs one shared popup from static state: the view, a showing flag and the waiting completion.
 * SetView connects both buttons to Close and has to come before a Show that is to display
 * something. Show fills in the text and opens the view; Close hides it and releases the flag and
 * the completion when the hide has finished.
 */
#include "src/ui/AfterHint2ForAdPopupController.h"

#include <algorithm>

#include "src/localization/DeviceTools.h"
#include "src/localization/LocalizationManager.h"
#include "src/ui/UIManager.h"

namespace quorvane::ui {

AfterHint2ForAdPopupView* AfterHint2ForAdPopupController::sView = nullptr;
bool AfterHint2ForAdPopupController::sShowing = false;
std::function<void()> AfterHint2ForAdPopupController::sComplete;

void AfterHint2ForAdPopupController::SetView(AfterHint2ForAdPopupView* view) {
    sView = view;
    if (!view) {
        return;
    }
    for (engine::Button* b : {view->m_CloseBtn, view->m_NextBtn}) {
        if (b) {
            b->OnClick.Add(view, [] { Close(); });
        }
    }
}

void AfterHint2ForAdPopupController::ResetForTests() {
    sView = nullptr;
    sShowing = false;
    sComplete = nullptr;
}

std::string AfterHint2ForAdPopupController::HintText() {
    using localization::LocalizationManager;
    const int count = 2;
    // One key per plural form (1, 2 or 3).
    static constexpr const char* kHintKeys[] = {"key_hint1", "key_hint2", "key_hint3"};
    // Clamped so that form - 1 stays inside the three keys: a 0 would become 1 and pick the first.
    int form = std::clamp(devicetools::DeviceTools::GetDeclensionForAllDigit(count), 1, 3);
    std::string hints =
        LocalizationManager::GetLocaFormat(kHintKeys[form - 1], {std::to_string(count)});
    // The counted phrase is built first and then put into the sentence as its argument.
    return LocalizationManager::GetLocaFormat("key_afterhint2foradspopup_descr", {hints});
}

void AfterHint2ForAdPopupController::Show(std::function<void()> complete) {
    // The flag stays set until the hide has finished, so a request made during the hide animation
    // also completes at once and shows nothing.
    if (sShowing || !sView) {
        if (complete) {
            complete();
        }
        return;
    }
    sShowing = true;
    sComplete = std::move(complete);
    if (sView->m_BoosterNameText) {
        sView->m_BoosterNameText->SetText(HintText());
    }
    sView->showScreen([] { UIManager::ScreenShown("afterhint_popup"); }, false);
}

void AfterHint2ForAdPopupController::Close() {
    if (!sShowing || !sView) {
        return;
    }
    sView->hideScreen([] {
        // Cleared before the callback, which can then call Show again; the exchange keeps a
        // completion stored by that call from being lost.
        sShowing = false;
        if (auto cb = std::exchange(sComplete, nullptr)) {
            cb();
        }
    });
}

}  // namespace quorvane::ui
