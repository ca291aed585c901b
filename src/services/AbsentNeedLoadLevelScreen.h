#pragma once
// The need-load popup of a run without screens: OK is pressed at once and no offline
// lock stops play.

#include <functional>

#include "src/services/INeedLoadLevelScreen.h"

namespace quorvane::ui {

class AbsentNeedLoadLevelScreen final : public INeedLoadLevelScreen {
public:
    void ShowForDLC(std::function<void(ActionBtnTypes)> cb, bool) override { Press(cb); }
    void ShowWindowOnly(std::function<void(ActionBtnTypes)> cb, bool) override { Press(cb); }
    void HideWindowOnly(std::function<void()> complete) override { Call(complete); }
    void Hide(std::function<void()> complete) override { Call(complete); }
    void ShowFake(std::function<void()> onHideComplete) override { Call(onHideComplete); }

private:
    static void Press(const std::function<void(ActionBtnTypes)>& cb) {
        if (cb) {
            cb(ActionBtnTypes::Ok);
        }
    }
    static void Call(const std::function<void()>& cb) {
        if (cb) {
            cb();
        }
    }
};

}  // namespace quorvane::ui
