#pragma once
// The download form; until it is built it presses OK at once.

#include <functional>

namespace quorvane::ui {

class NeedLoadLevelScreen {
public:
    enum class ActionBtnTypes { Ok = 0, Close = 1 };
    void ShowForDLC(std::function<void(ActionBtnTypes)> okClickCallback, bool /*hideCloseBtn*/) {
        if (okClickCallback) {
            okClickCallback(ActionBtnTypes::Ok);
        }
    }
    void ShowWindowOnly(std::function<void(ActionBtnTypes)> okClickCallback,
                        bool /*hideCloseBtn*/) {
        if (okClickCallback) {
            okClickCallback(ActionBtnTypes::Ok);
        }
    }
    void HideWindowOnly(std::function<void()> complete) { Call(complete); }
    void Hide(std::function<void()> complete) { Call(complete); }
    void ShowFake(std::function<void()> onHideComplete) { Call(onHideComplete); }

private:
    static void Call(const std::function<void()>& cb) {
        if (cb) {
            cb();
        }
    }
};

}  // namespace quorvane::ui
