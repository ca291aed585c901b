#pragma once
// Shows the after-hint popup once at a time: a second request while one is up
// completes at once. `complete` is called once the popup has hidden.

#include <functional>

#include "src/ui/AfterHint2ForAdPopupView.h"

namespace quorvane::ui {

class AfterHint2ForAdPopupController {
public:
    // The one view, built with the screens (null: every Show completes at once).
    static void SetView(AfterHint2ForAdPopupView* view);
    // For the hint booster (the only one offered): "You got 2 hints!".
    static void Show(std::function<void()> complete);
    static bool Showing() { return sShowing; }
    static void ResetForTests();

    static std::string HintText();

private:
    static void Close();

    static AfterHint2ForAdPopupView* sView;
    static bool sShowing;
    static std::function<void()> sComplete;
};

}  // namespace quorvane::ui
